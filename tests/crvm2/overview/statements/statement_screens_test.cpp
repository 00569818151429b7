// The statement windows on the medium demo company under the Qt display, as a person sees them;
// the pictures go to the build folder's screenshots.
#ifdef CRV_WITH_QT_DISPLAY
#include <gtest/gtest.h>

#include <QTest>
#include <filesystem>
#include <functional>

#include "crvm2/overview/statements/statement_windows.h"
#include "platform/crvdata/globals/globals.h"
#include "tests/crvm2/overview/jobs/demo_company.h"
#include "tests/platform/display/qt/driven.h"

namespace {

namespace fs = std::filesystem;

int feqOf(crvtest::Driven& d, const std::string& label)
{
    for (const crv::Control& c : d.form().window()->controls())
        if (c.label == label || c.text == label)
            return c.feq;
    return 0;
}

TEST(StatementScreens, TheStatementWindowsOnTheMediumDemoCompany)
{
    fs::path root;
    jobstest::openMediumDemo(root);
    ASSERT_FALSE(HasFatalFailure());
    {
        crvtest::Driven d(crvm2::OVFinancialStatementTree);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&d.form()));
        EXPECT_TRUE(d.screenshot("statement_tree"));
        d.act([&] { QTest::mouseClick(d.form().widgetOf(feqOf(d, "?EXPANDALL")), Qt::LeftButton); });
        QTest::qWait(100);
        EXPECT_TRUE(d.screenshot("statement_tree_expanded"));
        d.act([&] { QTest::mouseClick(d.form().widgetOf(feqOf(d, "?OKBUTTON")), Qt::LeftButton); });
        d.finish();
        EXPECT_EQ(d.error, "");
    }
    const std::pair<const char*, std::function<void()>> windows[] = {
        {"statement_confirm_export", crvm2::ConfirmFinancialExport},
        {"statement_over_under", crvm2::OVOverUnder},
    };
    for (const auto& [name, proc] : windows) {
        crvtest::Driven d(proc);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&d.form())) << name;
        QTest::qWait(100);
        EXPECT_TRUE(d.screenshot(name));
        d.act([&] { d.form().window()->post(crv::event::CloseWindow); });
        d.finish();
        EXPECT_EQ(d.error, "") << name;
    }
    std::error_code ec;
    fs::remove_all(root, ec);
}

} // namespace
#endif
