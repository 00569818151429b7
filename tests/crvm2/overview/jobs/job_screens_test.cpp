// The job overview on the medium demo company under the Qt display, every tab as a person sees
// it; the pictures go to the build folder's screenshots.
#ifdef CRV_WITH_QT_DISPLAY
#include <gtest/gtest.h>

#include <QTabWidget>
#include <QTest>
#include <filesystem>

#include "crvdata/JCCOH.h"
#include "crvdata/JCCOST.h"
#include "crvdata/JCHEADER.h"
#include "crvdata/catalog.h"
#include "crvm2/overview/jobs/job_overview.h"
#include "platform/crvdata/globals/globals.h"
#include "demo_company.h"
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

TEST(JobScreens, EveryTabOfTheJobOverviewOnTheDemoCompany)
{
    fs::path root;
    jobstest::openMediumDemo(root);
    ASSERT_FALSE(HasFatalFailure());
    const std::string shots = CRV_BINARY_DIR "/screenshots";
    fs::create_directories(shots);
    {
        // A job with change orders, so every figure has something to show.
        crvtest::Driven d([] {
            JCCOH.open();
            JCCOH.set(JCCOH.KeyJobID);
            const bool any = JCCOH.next() == 0;
            const crv::Str<10> job = JCCOH_.JobID;
            JCCOH.close();
            JCHEADER.open();
            if (any)
                JCH.JobID = job;
            else
                JCHEADER.set(), JCHEADER.next();
            JCHEADER.fetch(JCHEADER.KeyJobID);
            JCHEADER.close();
            // Its second cost line inactive, so the list shows it in green.
            JCCOST.open();
            JCCOST.clear();
            JCC.JobID = JCH.JobID;
            JCCOST.set(JCCOST.KeyJobID, JCCOST.KeyJobID);
            if (JCCOST.next() == 0 && JCCOST.next() == 0 && JCC.JobID == JCH.JobID) {
                JCC.Inactive = 1;
                JCCOST.put();
            }
            JCCOST.close();
            GLOBALREQUEST = 2;
            crvm2::OVViewJCHeader();
        });
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&d.form()));
        auto* sheet = d.widget<QTabWidget>(feqOf(d, "?SHEET1"));
        ASSERT_NE(sheet, nullptr);
        const char* names[] = {"summary", "bonding", "costs", "financial", "breakdown", "subcontracts",
                               "ap", "pos", "ar", "notes", "attachments"};
        for (int i = 0; i < sheet->count() && i < 11; ++i) {
            d.act([&] { sheet->setCurrentIndex(i); });
            QTest::qWait(150);
            EXPECT_TRUE(d.form().grab().save(QString::fromStdString(shots + "/job_overview_" + names[i] + ".png")));
            EXPECT_EQ(d.layoutFaults(), "") << names[i];
        }
        d.act([&] { QTest::mouseClick(d.form().widgetOf(feqOf(d, "?CANCEL")), Qt::LeftButton); });
        d.finish();
        EXPECT_EQ(d.error, "");
    }
    // The first cost line and the change orders of a job that has some.
    {
        crvtest::Driven d([] {
            JCCOST.open();
            JCCOST.set(JCCOST.KeyJobID);
            JCCOST.next();
            JCCOST.close();
            GLOBALREQUEST = 2;
            crvm2::OVViewJCCost();
        });
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&d.form()));
        QTest::qWait(100);
        EXPECT_TRUE(d.form().grab().save(QString::fromStdString(shots + "/job_cost_code_overview.png")));
        EXPECT_EQ(d.layoutFaults(), "");
        d.act([&] { QTest::mouseClick(d.form().widgetOf(feqOf(d, "?CANCEL")), Qt::LeftButton); });
        d.finish();
        EXPECT_EQ(d.error, "");
    }
    {
        crvtest::Driven d([] {
            JCCOH.open();
            JCCOH.set(JCCOH.KeyJobID);
            JCCOH.next();
            JCCOH.close();
            JOBFIELD = JCCOH_.JobID;
            crvm2::OVBrowseJCCOH();
        });
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&d.form()));
        QTest::qWait(100);
        EXPECT_TRUE(d.form().grab().save(QString::fromStdString(shots + "/job_change_orders.png")));
        EXPECT_EQ(d.layoutFaults(), "");
        d.act([&] { QTest::mouseClick(d.form().widgetOf(feqOf(d, "?CLOSE")), Qt::LeftButton); });
        d.finish();
        EXPECT_EQ(d.error, "");
    }
    std::error_code ec;
    fs::remove_all(root, ec);
}

} // namespace
#endif
