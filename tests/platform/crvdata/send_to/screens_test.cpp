// The Send To window under the Qt display, with a long header: laid out within 1280x800 with
// nothing clipped or overlapping; the picture goes to the build folder's screenshots.
#ifdef CRV_WITH_QT_DISPLAY
#include <gtest/gtest.h>

#include <QTest>

#include "platform/crvdata/send_to.h"
#include "tests/platform/display/qt/driven.h"

namespace {

TEST(SendToScreens, TheWindowLaysOutWellAndCancelClosesIt)
{
    crv::TableRows rows;
    rows.add({crv::Value("1010"), crv::Value("Cash in Bank")});
    crv::Window caller("Caller", "Caller");
    const int list = caller.list({}, "40L(2)|~Account~@s12@120L(2)|~Description~@s30@", &rows);
    crvtest::Driven d([&] {
        crvdata::SendToRecord r;
        r.ListControl = list;
        r.Header = "GL Detail for Account (1000) Cash in Bank, Fiscal Period (2) February 2026 and a header "
                   "long enough to wrap onto its second line";
        crvdata::SendTo_Window(caller, r);
    });
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&d.form()));
    QTest::qWait(150);
    EXPECT_EQ(d.form().window()->title, "Send To");
    EXPECT_TRUE(d.screenshot("send_to"));
    EXPECT_EQ(d.layoutFaults(), "");
    EXPECT_LE(d.form().width(), 1280);
    EXPECT_LE(d.form().height(), 800);
    int cancel = 0;
    for (const crv::Control& c : d.form().window()->controls())
        if (c.text == "Cancel")
            cancel = c.feq;
    ASSERT_NE(cancel, 0);
    d.act([&] { QTest::mouseClick(d.form().widgetOf(cancel), Qt::LeftButton); });
    d.finish();
    EXPECT_EQ(d.error, "");
}

} // namespace
#endif
