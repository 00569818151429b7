// The Qt front end under the offscreen platform: a person's clicks and keys, sent as Qt
// events, must reach the window as the same runtime events a script gives headless.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeWidget>
#include <QUrl>
#include <atomic>
#include <filesystem>
#include <functional>
#include <thread>

#include "driven.h"
#include "every_kind.h"
#include "platform/display/qt/form.h"
#include "platform/display/qt/icons/icon_table.h"
#include "platform/display/qt/qt_display.h"
#include "platform/display/qt/step_box.h"
#include "platform/runtime/window/dialogs.h"
#include "platform/runtime/window/headless.h"
#include "platform/runtime/window/threads.h"
#include "platform/runtime/window/window.h"

using namespace crv;
using namespace crvtest;

namespace {

void fill(EveryKindData& d, const std::string& image)
{
    d.rows.add({Value(1), Value("Alpha"), Value(255), Value(-1), Value(-1), Value(-1), Value(1)});
    d.rows.add({Value(2), Value("Beta"), Value(0), Value(0xCCFFCC), Value(-1), Value(-1), Value(2)});
    d.rows.add({Value(3), Value("Gamma"), Value(-1), Value(-1), Value(-1), Value(-1), Value(0)});
    for (auto [node, level] : {std::pair{"Site", 1}, {"Office", 2}, {"Yard", 2}, {"Depot", 1}})
        d.tree.add({Value(node), Value(level)});
    d.image = image;
}

// In a private folder that goes with the test.
std::string pictureFile(const QTemporaryDir& folder)
{
    std::string path = folder.filePath("logo.png").toStdString();
    QImage img(120, 60, QImage::Format_RGB32);
    for (int y = 0; y < 60; ++y)
        for (int x = 0; x < 120; ++x) img.setPixel(x, y, qRgb(40 + x, 90 + y, 200));
    img.save(QString::fromStdString(path));
    return path;
}

// On the box itself: a check box's row is wider than what answers a click.
void clickBox(QWidget* w) { QTest::mouseClick(w, Qt::LeftButton, {}, QPoint(8, w->height() / 2)); }

QPoint cellCentre(QTreeWidget* t, int row, int col)
{
    return t->visualRect(t->model()->index(row - 1, col - 1)).center();
}

// One thing a person does: as a script step for the headless display, and as Qt events.
struct Action {
    std::function<void(WindowScript&)> step;
    std::function<void(Driven&)> qt;
    std::function<void(Driven&)> check = {}; // read back through Qt afterwards
};

TEST(QtDisplay, PersonsActionsGiveTheSameEventsAsTheHeadlessScript)
{
    using namespace ek;
    const QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    std::string image = pictureFile(folder);
    auto keys = [](int feq, const char* text) {
        return [=](Driven& d) {
            QWidget* w = d.form().widgetOf(feq);
            if (auto* c = qobject_cast<QComboBox*>(w)) w = c->lineEdit();
            QTest::keyClicks(w, text);
            QTest::keyClick(w, Qt::Key_Tab);
        };
    };
    std::vector<Action> actions = {
        {[](WindowScript& s) { s.type("TST:Name", "Ada"); }, keys(Name, "Ada")},
        {[](WindowScript& s) { s.type("TST:Amount", "1234.5"); }, keys(Amount, "1234.5"),
         [](Driven& d) { EXPECT_EQ(d.widget<QLineEdit>(Amount)->text().trimmed(), "1,234.50"); }},
        {[](WindowScript& s) { s.key("Up"); }, [](Driven& d) { QTest::keyClick(d.form().widgetOf(Due), Qt::Key_Up); }},
        {[](WindowScript& s) { s.key("Up"); }, [](Driven& d) { d.widget<qt::StepBox>(Due)->stepBy(1); },
         [](Driven& d) { EXPECT_EQ(d.widget<qt::StepBox>(Due)->text().trimmed(), "1/7/2026") << "the arrows step a day"; }},
        {[](WindowScript& s) { s.press("&Formal"); }, [](Driven& d) { clickBox(d.form().widgetOf(Formal)); },
         [](Driven& d) { EXPECT_TRUE(d.widget<QCheckBox>(Formal)->isChecked()); }},
        {[](WindowScript& s) { s.press("&Tab"); }, [](Driven& d) { clickBox(d.form().widgetOf(Tab)); },
         [](Driven& d) {
             EXPECT_TRUE(d.widget<QRadioButton>(Tab)->isChecked());
             EXPECT_FALSE(d.widget<QRadioButton>(Comma)->isChecked());
         }},
        {[](WindowScript& s) { s.click("?List", 2, 1); },
         [](Driven& d) {
             auto* t = d.widget<QTreeWidget>(List);
             QTest::mouseClick(t->viewport(), Qt::LeftButton, {}, cellCentre(t, 2, 1));
         },
         [](Driven& d) { EXPECT_EQ(d.widget<QTreeWidget>(List)->currentItem()->text(1), "Beta"); }},
        {[](WindowScript& s) { s.click("?List", 3, 2).doubleClick("?List", 3, 2); },
         [](Driven& d) {
             auto* t = d.widget<QTreeWidget>(List);
             // A double click comes as a click and then the double click.
             QTest::mouseClick(t->viewport(), Qt::LeftButton, {}, cellCentre(t, 3, 2));
             QTest::mouseDClick(t->viewport(), Qt::LeftButton, {}, cellCentre(t, 3, 2));
         }},
        {[](WindowScript& s) { s.clickHeader("?List", 2); },
         [](Driven& d) {
             QHeaderView* h = d.widget<QTreeWidget>(List)->header();
             QTest::mouseClick(h->viewport(), Qt::LeftButton, {}, QPoint(h->sectionViewportPosition(1) + 10, h->height() / 2));
         }},
        {[](WindowScript& s) { s.rightClick("?List", 1, 1); },
         [](Driven& d) {
             auto* t = d.widget<QTreeWidget>(List);
             QTest::mouseClick(t->viewport(), Qt::RightButton, {}, cellCentre(t, 1, 1));
         }},
        {[](WindowScript& s) { s.drop("?List", {"/tmp/a.pdf", "/tmp/b.pdf"}); },
         [](Driven& d) {
             auto* t = d.widget<QTreeWidget>(List);
             QMimeData mime;
             mime.setUrls({QUrl::fromLocalFile("/tmp/a.pdf"), QUrl::fromLocalFile("/tmp/b.pdf")});
             QDragEnterEvent enter(cellCentre(t, 1, 1), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
             QApplication::sendEvent(t->viewport(), &enter);
             QDropEvent drop(QPointF(cellCentre(t, 1, 1)), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
             QApplication::sendEvent(t->viewport(), &drop);
         }},
        {[](WindowScript& s) { s.columnWidth("?List", 1, 50); },
         [](Driven& d) { d.widget<QTreeWidget>(List)->header()->resizeSection(0, d.form().units().x(50)); }},
        {[](WindowScript& s) { s.contract("?Tree", 1); },
         [](Driven& d) { d.widget<QTreeWidget>(Tree)->topLevelItem(0)->setExpanded(false); }},
        {[](WindowScript& s) { s.choose("TST:State", 2); }, [](Driven& d) { emit d.widget<QComboBox>(State)->activated(1); },
         [](Driven& d) { EXPECT_EQ(d.widget<QComboBox>(State)->currentText(), "Closed"); }},
        {[](WindowScript& s) { s.type("TST:Colour", "Blue"); }, keys(Colour, "Blue")},
        {[](WindowScript& s) { s.tab("Notes"); },
         [](Driven& d) {
             QTabBar* bar = d.widget<QTabWidget>(Sheet)->tabBar();
             QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(1).center());
         },
         [](Driven& d) { EXPECT_EQ(d.widget<QTabWidget>(Sheet)->currentIndex(), 1); }},
        {[](WindowScript& s) { s.tab("General"); },
         [](Driven& d) {
             QTabBar* bar = d.widget<QTabWidget>(Sheet)->tabBar();
             QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(0).center());
         }},
        {[](WindowScript& s) { s.type("TST:Notes", "Gate code 4411"); }, keys(NotesText, "Gate code 4411")},
        {[](WindowScript& s) { s.click("TST:Name", 0, 0); }, [](Driven& d) { QTest::mouseClick(d.form().widgetOf(Name), Qt::LeftButton); }},
        {[](WindowScript& s) { s.key("F2"); }, [](Driven& d) { QTest::keyClick(d.form().widgetOf(Name), Qt::Key_F2); }},
        {[](WindowScript& s) { s.key("Ctrl+'"); },
         [](Driven& d) { QTest::keyClick(d.form().widgetOf(Name), Qt::Key_Apostrophe, Qt::ControlModifier); }},
        {[](WindowScript& s) { s.mouse("?Region", "down", 3, 3); },
         [](Driven& d) { QTest::mousePress(d.form().widgetOf(Region), Qt::LeftButton, {}, QPoint(4, 4)); }},
        {[](WindowScript& s) { s.mouse("?Region", "up", 3, 3); },
         [](Driven& d) { QTest::mouseRelease(d.form().widgetOf(Region), Qt::LeftButton, {}, QPoint(4, 4)); }},
        {[](WindowScript& s) { s.press("&About"); }, [](Driven& d) { d.form().actionOf(About)->trigger(); }},
    };

    EveryKindData headless;
    fill(headless, image);
    {
        Script script;
        WindowScript& ws = script.window("Every Kind");
        for (auto& a : actions) a.step(ws);
        ws.press("&OK");
        HeadlessDisplay hd(script);
        runMain([&] { EveryKind(headless); });
        hd.check();
    }

    EveryKindData shown;
    fill(shown, image);
    {
        Driven d([&] { EveryKind(shown); });
        ASSERT_TRUE(QTest::qWaitForWindowActive(&d.form()));
        for (auto& a : actions) {
            d.act([&] { a.qt(d); });
            if (a.check) a.check(d);
        }
        std::filesystem::create_directories(CRV_BINARY_DIR "/screenshots");
        EXPECT_TRUE(d.form().grab().save(CRV_BINARY_DIR "/screenshots/every_kind.png"));
        QTest::mouseClick(d.form().widgetOf(Ok), Qt::LeftButton);
        d.finish();
        EXPECT_EQ(d.error, "");
    }
    auto lines = [](const std::vector<std::string>& v) {
        std::string s;
        for (auto& l : v) s += l + "\n";
        return s;
    };
    EXPECT_EQ(lines(shown.log()), lines(headless.log()));
    EXPECT_EQ(shown.name.clip(), "Ada");
    EXPECT_EQ(shown.notes.clip(), "Gate code 4411");
}

TEST(QtDisplay, TheWindowTimerTicksUntilTheProcedureCloses)
{
    EveryKindData d;
    fill(d, "");
    d.timerEvents = 3;
    Driven run([&] { EveryKind(d); });
    run.finish();
    auto log = d.log();
    EXPECT_EQ(std::count(log.begin(), log.end(), "Timer"), 3);
    EXPECT_EQ(run.error, "");
}

TEST(QtDisplay, AListDrawsThePicturesItsIconListNamesAndStandardIconsForTheRest)
{
    EveryKindData d;
    fill(d, "");
    d.iconList = {"~redlist.ico"}; // rows give icons 1 and 2: only 1 is named
    Driven run([&] { EveryKind(d); });
    ASSERT_TRUE(QTest::qWaitForWindowActive(&run.form()));
    auto* t = run.widget<QTreeWidget>(ek::List);
    ASSERT_TRUE(t);
    ASSERT_GE(t->topLevelItemCount(), 2);
    auto picture = [](const QIcon& i) { return i.pixmap(16, 16).toImage().convertToFormat(QImage::Format_ARGB32); };
    const QIcon named = t->topLevelItem(0)->icon(1), other = t->topLevelItem(1)->icon(1);
    ASSERT_FALSE(named.isNull());
    ASSERT_FALSE(other.isNull()) << "a number the list does not name still draws";
    EXPECT_EQ(picture(named), picture(qt::iconFor("redlist.ico")));
    EXPECT_NE(picture(other), picture(qt::iconFor("redlist.ico")));
    run.form().close();
    run.finish();
    EXPECT_EQ(run.error, "");
}

// A mark column names its icons: the marks show as check boxes and check marks, and the code
// letter behind each ("N", "M") is not shown beside its icon.
TEST(QtDisplay, AMarkColumnShowsItsCheckMarksAlone)
{
    TableRows rows;
    rows.add({Value("N"), Value(1), Value("1001"), Value("Harbor Lumber")});
    rows.add({Value("M"), Value(2), Value("1002"), Value("Bayside Concrete")});
    Driven run([&] {
        Window w("Marks", "Marks");
        const int list = w.list({}, "20L(2)I@s1@#1#40L(2)|M~Check #~@s10@#3#80L(2)|M~Description~@s30@#4#", &rows);
        w.ctl(list).iconList = {"~Checkoff.ico", "~Checkon.ico"};
        w.button("&Close");
        w.open();
        while (w.accept())
            if (w.event() == event::Accepted && w.field() == 2) w.post(event::CloseWindow);
    });
    auto* t = run.widget<QTreeWidget>(1);
    ASSERT_TRUE(t);
    ASSERT_EQ(t->topLevelItemCount(), 2);
    auto picture = [](const QIcon& i) { return i.pixmap(16, 16).toImage().convertToFormat(QImage::Format_ARGB32); };
    EXPECT_EQ(picture(t->topLevelItem(0)->icon(0)), picture(qt::iconFor("checkoff.ico")));
    EXPECT_EQ(picture(t->topLevelItem(1)->icon(0)), picture(qt::iconFor("checkon.ico")));
    EXPECT_EQ(t->topLevelItem(0)->text(0), "");
    EXPECT_EQ(t->topLevelItem(1)->text(0), "");
    EXPECT_EQ(t->topLevelItem(1)->text(1), "1002") << "other columns show their text";
    run.act([&] { QTest::mouseClick(run.form().widgetOf(2), Qt::LeftButton); });
    run.finish();
}

// The steps of a wizard show which one is current, and a click on another turns nothing.
TEST(QtDisplay, AClickOnAWizardsStepTurnsNothing)
{
    Driven run([&] {
        Window w("Wizard", "Wizard");
        const int sheet = w.sheet();
        w.ctl(sheet).wizard = true;
        w.inside(sheet);
        for (const char* step : {"Step 1", "Step 2", "Step 3"}) w.tab(step);
        w.inside(0);
        w.button("&Close");
        w.open();
        while (w.accept())
            if (w.event() == event::Accepted && w.field() == 5) w.post(event::CloseWindow);
    });
    auto* sheet = run.widget<QTabWidget>(1);
    ASSERT_TRUE(sheet);
    QTabBar* bar = sheet->tabBar();
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(2).center());
    QApplication::processEvents();
    EXPECT_EQ(sheet->currentIndex(), 0);
    EXPECT_EQ(run.form().window()->ctl(1).selected, 1u);
    run.act([&] { QTest::mouseClick(run.form().widgetOf(5), Qt::LeftButton); });
    run.finish();
}

} // namespace
