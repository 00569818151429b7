// The company overview in each of its modes under the Qt display on the smallest screen it is
// made for: laid out without faults (the check runs on every window that comes up), pictured
// in the build folder's screenshots.
#ifdef CRV_WITH_QT_DISPLAY
#include <QTest>

#include "crvm2/overview/dashboard/window/overview_window.h"
#include "harness.h"
#include "tests/platform/display/qt/driven.h"

namespace {

using namespace ovwtest;

using OverviewLayout = OverviewTest;

TEST_F(OverviewLayout, EachModeFitsTheScreenWithoutFaults)
{
    for (const char* mode : {"O", "R", "P"}) {
        SCOPED_TRACE(mode);
        crvdata::ACCOUNTFIELD = mode;
        crvtest::Driven d(crvm2::Overview);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&d.form()));
        QTest::qWait(100);
        EXPECT_TRUE(d.screenshot(std::string("overview_") + mode));
        EXPECT_EQ(d.layoutFaults(), "");
        int close = 0;
        for (const crv::Control& c : d.form().window()->controls())
            if (c.label == "?CLOSE") close = c.feq;
        ASSERT_NE(close, 0);
        d.act([&] { QTest::mouseClick(d.form().widgetOf(close), Qt::LeftButton); });
        d.finish();
        EXPECT_EQ(d.error, "");
    }
}

} // namespace
#endif
