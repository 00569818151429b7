// The payroll overview on the medium demo company under the Qt display, every tab as a person
// sees it; the pictures go to the build folder's screenshots.
#ifdef CRV_WITH_QT_DISPLAY
#include <gtest/gtest.h>

#include <QTabWidget>
#include <QTest>
#include <filesystem>
#include <functional>
#include <vector>

#include "crvdata/PREMP.h"
#include "crvdata/PRTRANS.h"
#include "crvdata/SYSTEMS.h"
#include "crvm2/overview/activity/payroll/payroll.h"
#include "crvm2/overview/activity/payroll/payroll_figures.h"
#include "platform/crvdata/globals/globals.h"
#include "tests/crvm2/overview/jobs/demo_company.h"
#include "tests/platform/display/qt/driven.h"

namespace {

namespace fs = std::filesystem;
using namespace crvdata;

int feqOf(crvtest::Driven& d, const std::string& label)
{
    for (const crv::Control& c : d.form().window()->controls())
        if (c.label == label)
            return c.feq;
    return 0;
}

TEST(PayrollScreens, EveryTabOfThePayrollOverviewOnTheDemoCompany)
{
    fs::path root;
    jobstest::openMediumDemo(root);
    ASSERT_FALSE(HasFatalFailure());
    const std::string shots = CRV_BINARY_DIR "/screenshots";
    fs::create_directories(shots);
    {
        crvtest::Driven d([] {
            SYSTEMS.open();
            SYSTEMS.set();
            if (SYSTEMS.next() == 0)
                CURRENTFISCALPERIOD = uint32_t(crv::Number(SYS.CURRENTFISCALPERIOD).toInt());
            SYSTEMS.close();
            crvm2::OVPayroll();
        });
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&d.form()));
        auto* sheet = d.widget<QTabWidget>(feqOf(d, "?SHEET1"));
        ASSERT_NE(sheet, nullptr);
        const char* names[] = {"total", "federal", "state", "hours", "employees"};
        for (int i = 0; i < sheet->count() && i < 5; ++i) {
            d.act([&] { sheet->setCurrentIndex(i); });
            QTest::qWait(150);
            EXPECT_TRUE(d.form().grab().save(QString::fromStdString(shots + "/payroll_overview_" + names[i] + ".png")));
        }
        d.act([&] { QTest::mouseClick(d.form().widgetOf(feqOf(d, "?CLOSE")), Qt::LeftButton); });
        d.finish();
        EXPECT_EQ(d.error, "");
    }
    // One employee and one paycheck of the demo, each tab.
    struct View {
        const char* name;
        std::function<void()> open;
        std::vector<const char*> tabs;
    };
    const View views[] = {
        {"employee",
         [] {
             PREMP.open();
             PREMP.set(PREMP.KeyEmployeeID);
             PREMP.next();
             PREMP.close();
             GLOBALREQUEST = 2;
             crvm2::OVViewEmp();
         },
         {"personal", "federal", "state", "local", "deductions", "cost", "attachments", "notes"}},
        {"paycheck",
         [] {
             PRTRANS.open();
             PRTRANS.set(PRTRANS.KeyTransID);
             PRTRANS.next();
             PRTRANS.close();
             GLOBALREQUEST = 2;
             crvm2::OVViewPRTrans();
         },
         {"timesheet", "deductions", "attachments", "notes"}},
    };
    for (const View& v : views) {
        crvtest::Driven d(v.open);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&d.form()));
        auto* sheet = d.widget<QTabWidget>(feqOf(d, "?SHEET1"));
        ASSERT_NE(sheet, nullptr);
        for (int i = 0; i < sheet->count() && i < int(v.tabs.size()); ++i) {
            d.act([&] { sheet->setCurrentIndex(i); });
            QTest::qWait(100);
            EXPECT_TRUE(d.form().grab().save(
                QString::fromStdString(shots + "/payroll_" + v.name + "_" + v.tabs[size_t(i)] + ".png")));
        }
        d.act([&] { d.form().close(); });
        d.finish();
        EXPECT_EQ(d.error, "");
    }
    // The demo's payroll shows: gross pay for the year and hours behind it.
    EXPECT_FALSE(crvm2::payroll::PayrollSet.PAYROLL[crvm2::payroll::kYtd].isZero());
    EXPECT_FALSE(crvm2::payroll::PayrollSet.BURDEN[crvm2::payroll::kYtd].isZero());
    std::error_code ec;
    fs::remove_all(root, ec);
}

} // namespace
#endif
