// The runtime's modal calls answered through Qt dialogs.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QCalendarWidget>
#include <QFileDialog>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <filesystem>
#include <fstream>
#include <functional>

#include "driven.h"
#include "modal.h"
#include "platform/display/qt/icons/icon_table.h"
#include "platform/runtime/window/dialogs.h"
#include "platform/runtime/values/str.h"
#include "platform/runtime/window/window.h"

using namespace crv;
using namespace crvtest;

namespace {

TEST(QtDialogs, MessageBoxShowsTheButtonTextsAndAnswersByPosition)
{
    int answer = -1;
    QString title, text, defaultText;
    QStringList texts;
    QImage shownIcon;
    whenShown<QMessageBox>(&QApplication::activeModalWidget, [&](QMessageBox* box) {
        title = box->windowTitle(), text = box->text(), defaultText = box->defaultButton()->text();
        shownIcon = box->iconPixmap().toImage();
        for (QAbstractButton* b : box->buttons()) texts << b->text();
        for (QAbstractButton* b : box->buttons())
            if (b->text() == "&Discard") b->click();
    });
    askFromWindow([&] {
        answer = message("Save the changes?|Your edits are kept", "Update", Icon::Question, "&Save|&Discard|&Cancel", 1);
    });
    EXPECT_EQ(answer, 2);
    EXPECT_EQ(title, "Update");
    EXPECT_EQ(text, "Save the changes?\nYour edits are kept");
    texts.sort();
    EXPECT_EQ(texts, QStringList({"&Cancel", "&Discard", "&Save"}));
    EXPECT_EQ(defaultText, "&Save");
    // The question mark of the bundled theme, not the platform style's.
    const QImage theme = qt::messageIcon(Icon::Question).pixmap(shownIcon.size()).toImage();
    EXPECT_FALSE(shownIcon.isNull());
    EXPECT_EQ(shownIcon.convertToFormat(QImage::Format_ARGB32), theme.convertToFormat(QImage::Format_ARGB32));
}

TEST(QtDialogs, EscOnAMessageBoxAnswersItsCancelOrNoAndIsIgnoredWhereThereIsNeither)
{
    struct Case {
        int standard;        // standard buttons, or
        const char* text;    // buttons as text
        int answer;          // after Esc
        bool stays = false;  // Esc did nothing: the first button is clicked
    } cases[] = {
        {button::Yes | button::No, nullptr, button::No},
        {0, "&Yes|&No", 2},
        {button::Yes | button::No | button::Cancel, nullptr, button::Cancel},
        {button::Ok, nullptr, button::Ok},
        {0, "&Print Now|&View Limits", 1, true},
    };
    for (const Case& c : cases) {
        int answer = -1;
        bool stayed = false;
        whenShown<QMessageBox>(&QApplication::activeModalWidget, [&](QMessageBox* box) {
            QTest::keyClick(box, Qt::Key_Escape);
            QApplication::processEvents();
            if (box->isVisible()) {
                stayed = true;
                box->buttons().constFirst()->click();
            }
        });
        askFromWindow([&] {
            answer = c.text ? message("Delete it?", "Confirm Delete", Icon::Question, c.text, 1)
                            : message("Delete it?", "Confirm Delete", Icon::Question, c.standard, 0);
        });
        EXPECT_EQ(stayed, c.stays) << (c.text ? c.text : "standard");
        if (!c.stays) EXPECT_EQ(answer, c.answer) << (c.text ? c.text : "standard");
    }
}

TEST(QtDialogs, EnterInAPasswordEntryAcceptsWhatIsTypedAndPressesTheDefaultButton)
{
    Str<10> typed;
    int pressed = 0;
    Driven run([&] {
        Window w("Sign In", "Sign In");
        w.prompt("Password");
        const int entry = w.entry({ref(typed), "PASSWORD"}, "@s10");
        w.ctl(entry).password = true;
        const int ok = w.button("OK");
        w.ctl(ok).isDefault = true;
        w.ctl(w.button("Cancel")).isCancel = true;
        w.open();
        while (w.accept())
            if (w.event() == event::Accepted && w.field() > entry) {
                pressed = w.field();
                w.post(event::CloseWindow);
            }
    });
    auto* entry = run.widget<QLineEdit>(2);
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->echoMode(), QLineEdit::Password);
    QTest::keyClicks(entry, "Secret");
    QTest::keyClick(entry, Qt::Key_Return);
    run.finish();
    EXPECT_EQ(pressed, 3);
    EXPECT_EQ(typed.clip(), "Secret");
}

// A search entry the window acts on by itself keeps Enter to itself; another entry's Enter
// presses the default button after accepting what was typed.
TEST(QtDialogs, EnterInASearchEntrySearchesAndPressesNoDefaultButton)
{
    Str<10> search, amount;
    std::vector<std::string> log;
    Driven run([&] {
        Window w("Worksheet", "Worksheet");
        w.prompt("Search for");
        const int find = w.entry({ref(search), "SEARCH"}, "@s10");
        w.prompt("Amount");
        w.entry({ref(amount), "AMOUNT"}, "@s10");
        const int next = w.button("Next>>");
        w.ctl(next).isDefault = true;
        w.open();
        while (w.accept()) {
            if (w.event() != event::Accepted) continue;
            if (w.field() == find) {
                log.push_back("searched " + std::string(search.clip()));
                w.select(find);
            } else if (w.field() == next) {
                log.push_back("next");
                w.post(event::CloseWindow);
            }
        }
    });
    auto* find = run.widget<QLineEdit>(2);
    auto* amountEntry = run.widget<QLineEdit>(4);
    ASSERT_TRUE(find && amountEntry);
    QTest::keyClicks(find, "Smith");
    run.act([&] { QTest::keyClick(find, Qt::Key_Return); });
    EXPECT_EQ(log, std::vector<std::string>{"searched Smith"}) << "the search alone";
    EXPECT_EQ(run.form().window()->focus(), 2) << "the focus stays for the next search";
    QTest::keyClicks(amountEntry, "12.50");
    run.act([&] { QTest::keyClick(amountEntry, Qt::Key_Return); });
    run.finish();
    EXPECT_EQ(log, (std::vector<std::string>{"searched Smith", "next"}));
    EXPECT_EQ(amount.clip(), "12.50");
}

TEST(QtDialogs, PopupMenuAnswersTheChosenItemsNumber)
{
    int chosen = -1;
    Driven run([&] {
        Window w("Menu", "Menu");
        w.button("&Go");
        w.open();
        while (w.accept())
            if (w.event() == event::Accepted) {
                chosen = popup("[(~copy.ico)]&Copy|-|~Cu&t|&Paste");
                w.post(event::CloseWindow);
            }
    });
    bool cutGreyed = false, copyIcon = false, pasteIcon = true;
    whenShown<QMenu>(&QApplication::activePopupWidget, [&](QMenu* menu) {
        for (QAction* a : menu->actions()) {
            if (a->text() == "&Copy") copyIcon = !a->icon().isNull();
            if (a->text() == "&Paste") pasteIcon = !a->icon().isNull();
            if (a->text() == "Cu&t") cutGreyed = !a->isEnabled();
            if (a->text() == "&Paste") {
                menu->setActiveAction(a);
                QTest::keyClick(menu, Qt::Key_Return);
            }
        }
    });
    QTest::mouseClick(run.form().widgetOf(1), Qt::LeftButton);
    run.finish();
    EXPECT_EQ(chosen, 3) << "separators are not counted";
    EXPECT_TRUE(cutGreyed);
    EXPECT_TRUE(copyIcon) << "an item's icon shows beside it";
    EXPECT_FALSE(pasteIcon);
}

TEST(QtDialogs, FileDialogOffersTheRuntimesFiltersAndGivesThePath)
{
    std::string path = "/tmp/report.pdf";
    bool chosen = false;
    QStringList filters;
    whenShown<QFileDialog>(&QApplication::activeModalWidget, [&](QFileDialog* d) {
        filters = d->nameFilters();
        d->selectFile("/tmp/overview.pdf");
        static_cast<QDialog*>(d)->accept();
    });
    askFromWindow([&] { chosen = fileDialog("Save the Report", path, "PDF Files|*.pdf;*.PDF|All Files|*.*", FileMode::Save); });
    EXPECT_TRUE(chosen);
    EXPECT_EQ(path, "/tmp/overview.pdf");
    EXPECT_EQ(filters, QStringList({"PDF Files (*.pdf *.PDF)", "All Files (*.*)"}));
}

TEST(QtDialogs, CalendarGivesTheChosenDayAndNothingWhenCancelled)
{
    for (bool cancel : {false, true}) {
        Date got = -1;
        whenShown<QDialog>(&QApplication::activeModalWidget, [&](QDialog* d) {
            d->findChild<QCalendarWidget*>()->setSelectedDate(QDate(2026, 2, 14));
            cancel ? d->reject() : d->accept();
        });
        askFromWindow([&] { got = calendar(date(1, 5, 2026), "Due Date"); });
        EXPECT_EQ(got, cancel ? Date() : date(2, 14, 2026)) << (cancel ? "cancelled" : "chosen");
    }
}

} // namespace

namespace {

TEST(QtDialogs, OpenDocumentRefusesProgramsAndMissingFiles)
{
    app();
    qt::QtDisplay display;
    auto dir = std::filesystem::temp_directory_path() / "display_qt_open_document";
    std::filesystem::create_directories(dir);
    std::string script = (dir / "install.sh").string();
    {
        std::ofstream out(script);
        out << "#!/bin/sh\ntouch " << (dir / "ran").string() << "\n";
    }
    std::filesystem::permissions(script, std::filesystem::perms::owner_all);
    EXPECT_EQ(display.openDocument(script, nullptr), document::NoProgram);
    EXPECT_FALSE(std::filesystem::exists(dir / "ran"));
    EXPECT_EQ(display.openDocument((dir / "gone.pdf").string(), nullptr), document::FileNotFound);
    EXPECT_EQ(display.openDocument((dir / "no" / "gone.pdf").string(), nullptr), document::PathNotFound);
    std::filesystem::remove_all(dir);
}

} // namespace
