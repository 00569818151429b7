// Where the Qt form puts a window's controls, and how it follows what the program changes.
#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "driven.h"
#include "platform/runtime/values/str.h"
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

} // namespace
