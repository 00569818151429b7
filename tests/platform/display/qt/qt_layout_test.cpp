// Where the Qt form puts a window's controls, and how it follows what the program changes.
#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QTest>

#include "driven.h"
#include "platform/runtime/values/decimal.h"
#include "platform/runtime/values/str.h"
#include "platform/runtime/window/rows.h"
#include <vector>
#include "platform/runtime/window/window.h"

using namespace crv;
using namespace crvtest;

namespace {

TEST(QtLayout, PositionsInDialogUnitsScaleWithTheFont)
{
    Str<10> code;
    int entry = 0, hide = 0;
    Driven run([&] {
        Window w("Placed", "Placed");
        w.width = 160, w.height = 60;
        w.prompt("&Code:");
        w.ctl(1).x = 4, w.ctl(1).y = 6, w.ctl(1).width = 30, w.ctl(1).height = 10;
        entry = w.entry({ref(code), "TST:Code"}, "@s10");
        w.ctl(entry).x = 40, w.ctl(entry).y = 4, w.ctl(entry).width = 80, w.ctl(entry).height = 12;
        hide = w.button("&Hide");
        w.ctl(hide).x = 100, w.ctl(hide).y = 40, w.ctl(hide).width = 50, w.ctl(hide).height = 14;
        w.open();
        while (w.accept())
            if (w.event() == event::Accepted && w.field() == hide) {
                w.ctl(entry).hide = true;
                w.title = "Placed and hidden";
                w.statusText = "The code is hidden";
            }
    });
    Form& f = run.form();
    const qt::Units& u = f.units();
    QFontMetricsF m(f.font());
    EXPECT_DOUBLE_EQ(u.charWidth, m.horizontalAdvance("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz") / 52);
    EXPECT_DOUBLE_EQ(u.charHeight, QFontMetrics(f.font()).height());
    EXPECT_EQ(f.widgetOf(entry)->geometry(), u.rect(40, 4, 80, 12));
    EXPECT_EQ(f.widgetOf(hide)->geometry(), u.rect(100, 40, 50, 14));
    EXPECT_EQ(f.widgetOf(entry)->parentWidget()->size(), QSize(u.x(160), u.y(60)));

    run.act([&] { QTest::mouseClick(f.widgetOf(hide), Qt::LeftButton); });
    EXPECT_FALSE(f.widgetOf(entry)->isVisible()) << "the program hid it";
    EXPECT_EQ(f.windowTitle(), "Placed and hidden");
    bool status = false;
    for (QLabel* l : f.findChildren<QLabel*>()) status |= l->isVisible() && l->text() == "The code is hidden";
    EXPECT_TRUE(status) << "the status text shows below the window's controls";
    f.close(); // the window's close box: the procedure lets it close
    run.finish();
}

TEST(QtLayout, WindowsWithoutPositionsGetAFormGrid)
{
    Str<10> first, last;
    Driven run([&] {
        Window w("Grid", "Grid");
        w.prompt("&First:");
        w.entry({ref(first), "TST:First"}, "@s10");
        w.prompt("&Last:");
        w.entry({ref(last), "TST:Last"}, "@s10");
        w.button("&OK");
        w.button("&Cancel");
        w.open();
        while (w.accept())
            if (w.event() == event::Accepted && w.field() >= 5) w.post(event::CloseWindow);
    });
    Form& f = run.form();
    QRect p1 = f.widgetOf(1)->geometry(), e1 = f.widgetOf(2)->geometry(), e2 = f.widgetOf(4)->geometry();
    QRect ok = f.widgetOf(5)->geometry(), cancel = f.widgetOf(6)->geometry();
    EXPECT_LT(p1.right(), e1.left()) << "the prompt stands left of its field";
    EXPECT_NEAR(p1.center().y(), e1.center().y(), 3);
    EXPECT_EQ(e1.left(), e2.left()) << "fields line up";
    EXPECT_LT(e1.bottom(), e2.top());
    EXPECT_GT(ok.top(), e2.bottom()) << "buttons in a row below";
    EXPECT_EQ(ok.top(), cancel.top());
    EXPECT_LT(ok.right(), cancel.left());
    EXPECT_EQ(static_cast<QLabel*>(f.widgetOf(1))->buddy(), f.widgetOf(2)) << "the prompt's access key reaches its field";
    run.act([&] { QTest::mouseClick(f.widgetOf(6), Qt::LeftButton); });
    run.finish();
}

// A window that closes on its last button.
void closeOnLastButton(Window& w)
{
    w.open();
    int last = 0;
    for (const Control& c : w.controls())
        if (c.type == CtlType::Button) last = c.feq;
    while (w.accept())
        if (w.event() == event::Accepted && w.field() == last) w.post(event::CloseWindow);
}

TEST(QtLayout, AFieldsButtonsStandBesideItAndTabReadsOnInThatOrder)
{
    Str<10> job, date;
    Driven run([&] {
        Window w("Beside", "Beside");
        w.prompt("&Job:");
        int entry = w.entry({ref(job), "TST:Job"}, "@s10");
        int look = w.button("...");
        w.ctl(look).serves = entry;
        w.prompt("&Date:");
        int when = w.entry({ref(date), "TST:Date"}, "@s10");
        int calendar = w.button("...");
        w.ctl(calendar).serves = when;
        w.button("&Close");
        closeOnLastButton(w);
    });
    Form& f = run.form();
    for (auto [entry, button] : {std::pair{2, 3}, {5, 6}}) {
        QRect e = f.widgetOf(entry)->geometry(), b = f.widgetOf(button)->geometry();
        EXPECT_LT(e.right(), b.left());
        EXPECT_LT(b.left() - e.right(), f.units().x(8)) << "right after its field";
        EXPECT_NEAR(e.center().y(), b.center().y(), 3);
    }
    EXPECT_GT(f.widgetOf(7)->geometry().top(), f.widgetOf(5)->geometry().bottom()) << "the window's own buttons below";
    run.act([&] { QTest::keyClick(f.widgetOf(2), Qt::Key_Tab); });
    EXPECT_EQ(f.window()->focus(), 3) << "Tab goes to the button the eye sees next";
    run.act([&] { QTest::mouseClick(f.widgetOf(7), Qt::LeftButton); });
    run.finish();
}

TEST(QtLayout, AWindowTallerThanTheScreenScrollsInsideIt)
{
    std::vector<Str<10>> fields(240); // more rows than four columns hold
    Driven run([&] {
        Window w("Tall", "Tall");
        for (size_t i = 0; i < fields.size(); ++i) {
            w.prompt("Field " + std::to_string(i + 1) + ":");
            w.entry({ref(fields[i]), "TST:F" + std::to_string(i + 1)}, "@s10");
        }
        w.button("&Close");
        closeOnLastButton(w);
    });
    Form& f = run.form();
    const QRect screen = f.screen()->availableGeometry();
    EXPECT_TRUE(screen.contains(f.outerFrame())) << "the window fits the screen";
    auto* scroll = f.findChild<QScrollArea*>();
    ASSERT_NE(scroll, nullptr);
    EXPECT_GT(scroll->widget()->height(), scroll->viewport()->height()) << "what does not fit scrolls";
    EXPECT_TRUE(f.widgetOf(f.window()->controls().size())->isVisible()) << "the buttons stay in view below";
    EXPECT_EQ(run.layoutFaults(), "");
    run.act([&] { QTest::mouseClick(f.widgetOf(f.window()->controls().size()), Qt::LeftButton); });
    run.finish();
}

TEST(QtLayout, AWindowPlacedOffTheScreenOpensInsideIt)
{
    Driven run([&] {
        Window w("Far", "Far");
        w.x = 4000, w.y = 3000;
        w.button("&Close");
        closeOnLastButton(w);
    });
    Form& f = run.form();
    EXPECT_TRUE(f.screen()->availableGeometry().contains(f.outerFrame()));
    run.act([&] { QTest::mouseClick(f.widgetOf(1), Qt::LeftButton); });
    run.finish();
}

// A window whose own area fits while its title bar and borders would not: placed by its frame.
TEST(QtLayout, AWindowNearAnEdgeOfTheScreenOpensWithItsWholeFrameInside)
{
    app();
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    const qt::Units u = qt::Units::of(QApplication::font());
    const int width = 200, height = 100; // dialog units
    const struct {
        const char* where;
        int x, y; // dialog units
    } cases[] = {
        {"the bottom 5 pixels above the screen's", 20, u.toY(area.bottom() - 5) - height},
        {"the right 5 pixels inside the screen's", u.toX(area.right() - 5) - width, 60},
        {"the top left corner, where its title bar would be above the screen", 0, 1},
    };
    for (const auto& c : cases) {
        Driven run([&] {
            Window w("Edge", "Edge");
            w.x = c.x, w.y = c.y, w.width = width, w.height = height;
            w.button("&Close");
            closeOnLastButton(w);
        });
        Form& f = run.form();
        EXPECT_TRUE(area.contains(f.outerFrame())) << c.where;
        EXPECT_GE(f.geometry().top() - area.top(), 40) << c.where << ": room for the title bar";
        EXPECT_EQ(run.layoutFaults(), "") << c.where;
        run.act([&] { QTest::mouseClick(f.widgetOf(1), Qt::LeftButton); });
        run.finish();
    }
}

// The check itself, on a window laid out badly on purpose.
TEST(QtLayout, TheLayoutCheckNamesOverlapsBlankButtonsAndCutTexts)
{
    Driven run([&] {
        Window w("Faulty", "Faulty");
        w.width = 200, w.height = 60;
        int a = w.prompt("A caption far too long for its place");
        w.ctl(a).x = 4, w.ctl(a).y = 4, w.ctl(a).width = 30, w.ctl(a).height = 10;
        int b = w.button("");
        w.ctl(b).x = 20, w.ctl(b).y = 6, w.ctl(b).width = 40, w.ctl(b).height = 14;
        int c = w.button("");
        w.ctl(c).icon = "~print.ico"; // drawn from its icon
        w.ctl(c).x = 100, w.ctl(c).y = 6, w.ctl(c).width = 20, w.ctl(c).height = 14;
        int d = w.button("&Close");
        w.ctl(d).x = 150, w.ctl(d).y = 40, w.ctl(d).width = 80, w.ctl(d).height = 14;
        closeOnLastButton(w);
    });
    const std::string faults = run.layoutFaults();
    EXPECT_NE(faults.find("control 1 \"A caption far too long for its place\": \"A caption far too long for its place\" needs"),
              std::string::npos) << faults;
    EXPECT_NE(faults.find("control 1 \"A caption far too long for its place\" at"), std::string::npos) << faults;
    EXPECT_NE(faults.find("overlaps control 2"), std::string::npos) << faults;
    EXPECT_NE(faults.find("control 2 \"\" shows neither a text nor an icon"), std::string::npos) << faults;
    EXPECT_EQ(faults.find("control 3"), std::string::npos) << "a button with an icon name is drawn from it";
    EXPECT_NE(faults.find("control 4 \"&Close\" at"), std::string::npos) << "out of its window: " << faults;
    run.faults.clear(); // found on purpose
    run.act([&] { QTest::mouseClick(run.form().widgetOf(4), Qt::LeftButton, {}, QPoint(5, 5)); });
    run.finish();
}

// Lists: a cell wider than its column is cut short on screen; a total below a list stands under
// its column or reads as another figure.
TEST(QtLayout, TheLayoutCheckNamesCutCellsAndTotalsBesideTheirColumns)
{
    TableRows rows({"Name", "Amount"});
    rows.add({Value("Harbor Ridge Builders, Inc."), Value(1234.5)});
    rows.add({Value("Bayside"), Value(20)});
    Decimal<10, 2> under(1254.5), beside(1254.5);
    Driven run([&] {
        Window w("Totals", "Totals");
        w.width = 220, w.height = 110;
        const int list = w.list({}, "50L(2)|M~Name~@s30@60R(2)|M~Amount~@n10.2@40R(2)|M~Amount~@n10.2@", &rows);
        w.ctl(list).label = "?List";
        w.ctl(list).x = 4, w.ctl(list).y = 4, w.ctl(list).width = 200, w.ctl(list).height = 60;
        const int a = w.string({ref(under), "UNDER"}, "@n10.2"); // ends where the first amount column ends
        w.ctl(a).x = 4 + 50 + 60 - 50, w.ctl(a).y = 68, w.ctl(a).width = 50, w.ctl(a).height = 10;
        const int b = w.string({ref(beside), "BESIDE"}, "@n10.2"); // ten units short of the second
        w.ctl(b).x = 4 + 50 + 60 + 40 - 60, w.ctl(b).y = 80, w.ctl(b).width = 50, w.ctl(b).height = 10;
        w.button("&Close");
        w.ctl(w.controls().back().feq).x = 150, w.ctl(w.controls().back().feq).y = 92;
        w.ctl(w.controls().back().feq).width = 50, w.ctl(w.controls().back().feq).height = 14;
        closeOnLastButton(w);
    });
    const std::string faults = run.layoutFaults();
    EXPECT_NE(faults.find("control 1 ?List column 1 \"Name\": \"Harbor Ridge Builders, Inc.\" needs"), std::string::npos) << faults;
    EXPECT_EQ(faults.find("column 2"), std::string::npos) << "the amounts fit: " << faults;
    EXPECT_EQ(faults.find("UNDER"), std::string::npos) << faults;
    EXPECT_NE(faults.find("control 3 BESIDE \"1,254.50\" ends at"), std::string::npos) << faults;
    EXPECT_NE(faults.find("under no column of control 1 ?List"), std::string::npos) << faults;
    run.faults.clear(); // found on purpose
    run.act([&] { QTest::mouseClick(run.form().widgetOf(4), Qt::LeftButton, {}, QPoint(5, 5)); });
    run.finish();
}

} // namespace
