// What a person does with the mouse in a real Qt window: a right click on text selected in an
// entry brings the Copy/Cut/Paste menu over that selection; a window opened from a window comes
// in front of it with a title; a row's double click and a divider's double click on one list
// each do their own thing.
#include <gtest/gtest.h>

#include <QHeaderView>
#include <QLineEdit>
#include <QMenu>
#include <QTest>
#include <QTreeWidget>
#include <QWindow>
#include <atomic>

#include "crvm2/frame/clipboard_menu.h"
#include "crvm2/frame/column_fit.h"
#include "platform/framework/window/window_manager.h"
#include "platform/runtime/window/rows.h"
#include "platform/runtime/values/text.h"
#include "platform/runtime/window/dialogs.h"
#include "tests/platform/display/qt/modal.h"

using namespace crv;

namespace {

int feqOf(const Window& w, CtlType type, const std::string& text = {})
{
    for (const Control& c : w.controls())
        if (c.type == type && (text.empty() || c.text == text)) return c.feq;
    return 0;
}

TEST(QtWindowMouse, ARightClickOnSelectedTextCutsWhatIsSelected)
{
    crvm2::installClipboardMenu();
    setClipboard("");
    std::string shownAtEnd;
    crvtest::Driven d([&] {
        struct Call : WindowManager {
            Str<30> subject = "Harbor Lumber";
            std::string* atEnd;
            explicit Call(std::string* end) : WindowManager("UpdatePDCalls", "Changing a Call Record"), atEnd(end)
            {
                entry("&Subject:", {ref(subject), "PDC:Subject"}, "@s30");
                window().ctl(window().button("&OK")).isDefault = true;
            }
            int takeAccepted() override
            {
                if (window().ctl(field()).type == CtlType::Button) {
                    *atEnd = clip(window().contents(feqOf(window(), CtlType::Entry)));
                    window().post(event::CloseWindow);
                }
                return WindowManager::takeAccepted();
            }
        } w(&shownAtEnd);
        w.run();
    });
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&d.form()));
    auto* entry = d.widget<QLineEdit>(feqOf(*d.form().window(), CtlType::Entry));
    ASSERT_NE(entry, nullptr);
    // The person double clicks the first word, then right clicks on it.
    const QPoint onHarbor(entry->fontMetrics().horizontalAdvance("Har") + 4, entry->height() / 2);
    d.act([&] { QTest::mouseDClick(entry, Qt::LeftButton, {}, onHarbor); });
    ASSERT_EQ(entry->selectedText(), "Harbor");
    QStringList offered;
    crvtest::whenShown<QMenu>(&QApplication::activePopupWidget, [&](QMenu* menu) {
        for (QAction* a : menu->actions())
            if (!a->isSeparator()) offered << a->text() + (a->isEnabled() ? "" : " (greyed)");
        for (QAction* a : menu->actions())
            if (a->text() == "Cu&t") {
                menu->setActiveAction(a);
                QTest::keyClick(menu, Qt::Key_Return);
            }
    });
    d.act([&] { QTest::mouseClick(entry, Qt::RightButton, {}, onHarbor); });
    ASSERT_TRUE(d.until([&] { return entry->text() == " Lumber"; })) << entry->text().toStdString();
    EXPECT_EQ(offered, QStringList({"&Copy", "Cu&t", "&Paste (greyed)"}));
    EXPECT_EQ(clipboard(), "Harbor");
    d.act([&] { QTest::mouseClick(d.form().widgetOf(feqOf(*d.form().window(), CtlType::Button, "&OK")), Qt::LeftButton); });
    d.finish();
    crvm2::removeClipboardMenu();
    EXPECT_EQ(d.error, "");
    EXPECT_EQ(shownAtEnd, " Lumber");
}

// A modal list opens a small untitled question: it stands over the list, takes the clicks, and
// is known by the list's title.
TEST(QtWindowMouse, AWindowOpenedFromAModalWindowComesInFrontWithATitle)
{
    std::atomic<int> answered{0};
    crvtest::Driven d([&] {
        Window list("BrowseMemLimit", "Favorite Reports");
        list.modal = true;
        list.button("&Select");
        list.open();
        while (list.accept())
            if (list.event() == event::Accepted) {
                Window ask("MemorizedQuillmark", "");
                ask.button("&Print Report");
                ask.open();
                while (ask.accept())
                    if (ask.event() == event::Accepted) {
                        answered = 1;
                        ask.close();
                    }
                list.post(event::CloseWindow);
            }
    });
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&d.form()));
    crvtest::Form* opener = &d.form();
    d.act([&] { QTest::mouseClick(opener->widgetOf(1), Qt::LeftButton); });
    ASSERT_TRUE(d.until([&] { return &d.form() != opener; }));
    crvtest::Form& question = d.form();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&question));
    EXPECT_EQ(question.windowTitle(), "Favorite Reports");
    ASSERT_NE(question.windowHandle(), nullptr);
    EXPECT_EQ(question.windowHandle()->transientParent(), opener->windowHandle()) << "kept above its opener";
    EXPECT_TRUE(d.until([&] { return QApplication::activeWindow() == &question; })) << "it has the focus";
    d.act([&] { QTest::mouseClick(question.widgetOf(1), Qt::LeftButton); });
    d.finish();
    EXPECT_EQ(d.error, "");
    EXPECT_EQ(answered, 1);
}

// A list that opens its row on a double click and fits its columns: a double click on a row
// opens the row, one on a divider fits the column and opens nothing.
TEST(QtWindowMouse, ARowsDoubleClickOpensItAndADividersFitsTheColumn)
{
    std::vector<int> opened;
    int widthAtEnd = 0;
    crvtest::Driven d([&] {
        struct Views : WindowManager {
            TableRows rows{{"TITLE", "USER"}};
            crvm2::ColumnFitClass fit{window()};
            int list = 0;
            std::vector<int>* opened;
            int* width;
            Views(std::vector<int>* o, int* w) : WindowManager("BrowseLensgrid", "Lensgrid Views"), opened(o), width(w)
            {
                rows.add({Value("Trial Balance"), Value("ADM")});
                rows.add({Value("Aging"), Value("ANN")});
                list = window().list({}, "120L(2)|M~Report Title~@s40@24L(2)|M~User~@s3@", &rows);
                window().ctl(list).label = "?List";
                fit.addListBox(list, rows);
                addService(fit);
            }
            int takeEvent() override
            {
                Window& w = window();
                if (w.field() == list && w.event() == event::Accepted && w.keyCode() == key::MouseLeft2)
                    opened->push_back(int(w.choice(list)));
                return WindowManager::takeEvent();
            }
            int kill() override
            {
                *width = window().ctl(list).columns[0].width;
                return WindowManager::kill();
            }
        } w(&opened, &widthAtEnd);
        w.run();
    });
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&d.form()));
    auto* tree = d.widget<QTreeWidget>(feqOf(*d.form().window(), CtlType::List));
    ASSERT_NE(tree, nullptr);
    d.act([&] { QTest::mouseDClick(tree->viewport(), Qt::LeftButton, {}, tree->visualItemRect(tree->topLevelItem(1)).center()); });
    d.act([&] {
        QHeaderView* h = tree->header();
        QTest::mouseDClick(h->viewport(), Qt::LeftButton, {}, QPoint(h->sectionViewportPosition(1) - 1, h->height() / 2));
    });
    const int fitted = d.form().window()->ctl(feqOf(*d.form().window(), CtlType::List)).columns[0].width;
    EXPECT_LT(fitted, 120) << "fitted to the titles";
    EXPECT_EQ(tree->header()->sectionSize(0), d.form().units().x(fitted));
    d.act([&] { d.form().close(); });
    d.finish();
    EXPECT_EQ(d.error, "");
    EXPECT_EQ(opened, std::vector<int>{2}) << "the row was opened once, the divider opened nothing";
    EXPECT_EQ(widthAtEnd, fitted);
}

// A marking list takes its double click itself; the module's divider service fits it, adding
// its measuring control to the open window, and the window runs on: the row is marked once.
TEST(QtWindowMouse, AMarkingListFitsOnItsDividerAndMarksOnItsRow)
{
    crvm2::installDividerFit();
    std::vector<int> marked;
    crvtest::Driven d([&] {
        struct Marking : WindowManager {
            TableRows rows{{"MARK", "NAME", "AMOUNT"}};
            int list = 0;
            std::vector<int>* marked;
            explicit Marking(std::vector<int>* m) : WindowManager("Worksheet", "Reconciliation Worksheet"), marked(m)
            {
                rows.add({Value("N"), Value("Harbor Lumber and Supply"), Value("125.00")});
                rows.add({Value("N"), Value("Acme"), Value("7.50")});
                list = window().list({}, "20L(2)@s1@#1#150L(2)M~Name~@s40@#2#40R(2)M~Amount~@s10@#3#", &rows);
                window().ctl(list).alert(key::MouseLeft2);
            }
            int takeFieldEvent() override
            {
                Window& w = window();
                if (w.field() == list && w.event() == event::AlertKey && w.keyCode() == key::MouseLeft2) {
                    marked->push_back(w.ctl(list).mouseRow);
                    return level::Notify;
                }
                return WindowManager::takeFieldEvent();
            }
        } w(&marked);
        w.run();
    });
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&d.form()));
    const Window& w = *d.form().window();
    const int list = feqOf(w, CtlType::List);
    auto* tree = d.widget<QTreeWidget>(list);
    ASSERT_NE(tree, nullptr);
    d.act([&] {
        QHeaderView* h = tree->header();
        QTest::mouseDClick(h->viewport(), Qt::LeftButton, {}, QPoint(h->sectionViewportPosition(2) - 1, h->height() / 2));
    });
    EXPECT_LT(w.ctl(list).columns[1].width, 150) << "fitted to the names";
    d.act([&] { QTest::mouseDClick(tree->viewport(), Qt::LeftButton, {}, tree->visualItemRect(tree->topLevelItem(1)).center()); });
    d.act([&] { d.form().close(); });
    d.finish();
    crvm2::removeDividerFit();
    EXPECT_EQ(d.error, "");
    EXPECT_EQ(marked, std::vector<int>{2});
}

} // namespace
