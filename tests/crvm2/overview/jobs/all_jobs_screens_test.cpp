// The all-jobs overview on the medium demo company under the Qt display, as a person sees it;
// the pictures go to the build folder's screenshots.
#include <gtest/gtest.h>

#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <filesystem>
#include <functional>

#include "crvdata/files.h"
#include "crvdata/JCCOST.h"
#include "crvdata/JCLIMITS.h"
#include "crvdata/POMASTER.h"
#include "crvm2/overview/jobs/all_jobs.h"
#include "crvm2/overview/jobs/po_view.h"
#include "crvm2/overview/jobs/sign_in.h"
#include "crvm2/overview/jobs/subcontract_status.h"
#include "crvm2/overview/jobs/super_browse.h"
#include "crvm2/overview/jobs/sign_in_values.h"
#include "platform/crvdata/globals/globals.h"
#include "demo_company.h"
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

TEST(AllJobsScreens, TheAllJobsOverviewOnTheMediumDemoCompany)
{
    fs::path root;
    jobstest::openMediumDemo(root);
    ASSERT_FALSE(HasFatalFailure());

    const std::string shots = CRV_BINARY_DIR "/screenshots";
    fs::create_directories(shots);
    {
        crvtest::Driven d(crvm2::OVBrowseJCHeader);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&d.form()));
        EXPECT_TRUE(d.form().grab().save(QString::fromStdString(shots + "/jobs_all_jobs_general.png")));
        auto* tabs = d.widget<QTabWidget>(feqOf(d, "?SHEET"));
        ASSERT_NE(tabs, nullptr);
        d.act([&] { tabs->setCurrentIndex(4); });
        QTest::qWait(100);
        EXPECT_TRUE(d.form().grab().save(QString::fromStdString(shots + "/jobs_all_jobs_bonding.png")));
        d.act([&] { tabs->setCurrentIndex(5); });
        QTest::qWait(300);
        EXPECT_TRUE(d.form().grab().save(QString::fromStdString(shots + "/jobs_all_jobs_graph.png")));
        d.act([&] { QTest::mouseClick(d.form().widgetOf(feqOf(d, "?CLOSE")), Qt::LeftButton); });
        d.finish();
        EXPECT_EQ(d.error, "");
    }
    // The smaller windows, each as it opens.
    const std::pair<const char*, std::function<void()>> windows[] = {
        {"jobs_sign_in.png", crvm2::ManagerName},
        {"jobs_limits.png",
         [] {
             crvdata::JCLIMITS.open();
             crvdata::JCLIMITS.clear();
             crvm2::LimitJobOverview();
             crvdata::JCLIMITS.close();
         }},
        {"jobs_po_view.png",
         [] {
             crvdata::POMASTER.open();
             crvdata::POMASTER.set();
             crvdata::POMASTER.next();
             crvdata::POMASTER.close();
             crvdata::GLOBALREQUEST = 2;
             crvm2::OVViewPO();
         }},
        {"jobs_superintendent.png",
         [] {
             // Every open job, the inactive ones in green.
             crvdata::REPORTFILTER = "JCH:Closed=0";
             crvm2::OvSuperintendentName = "Demo Superintendent";
             crvm2::SuperBrowseJCHeader();
             crvm2::OvSuperintendentName = ""; // as the sign-in leaves it
             crvdata::REPORTFILTER = "";
         }},
        {"jobs_subcontract_status.png",
         [] {
             crvdata::JCCOST.open();
             crvdata::JCCOST.set();
             while (crvdata::JCCOST.next() == 0 && (crvdata::JCC.CostType.clip() != "S" || crvdata::JCC.VendorNo == 0)) {
             }
             crvdata::JCCOST.close();
             crvdata::GLOBALREQUEST = 2;
             crvm2::OVSubStatus();
         }},
    };
    // The purchase-order view's four tabs: lines, reconciliation, attachments and notes.
    {
        crvtest::Driven d(windows[2].second);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&d.form()));
        auto* tabs = d.widget<QTabWidget>(feqOf(d, "?SHEET"));
        ASSERT_NE(tabs, nullptr);
        const char* names[] = {"lines", "reconciliation", "attachments", "notes"};
        for (int i = 0; i < 4; ++i) {
            d.act([&] { tabs->setCurrentIndex(i); });
            QTest::qWait(100);
            EXPECT_TRUE(d.form().grab().save(QString::fromStdString(shots + "/jobs_po_view_" + names[i] + ".png")));
            EXPECT_EQ(d.layoutFaults(), "") << names[i];
        }
        d.act([&] { d.form().window()->post(crv::event::CloseWindow); });
        d.finish();
        EXPECT_EQ(d.error, "");
    }
    for (const auto& [file, proc] : windows) {
        crvtest::Driven d(proc);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&d.form())) << file;
        QTest::qWait(100);
        EXPECT_TRUE(d.form().grab().save(QString::fromStdString(shots + "/" + file)));
        d.act([&] { d.form().window()->post(crv::event::CloseWindow); });
        d.finish();
        EXPECT_EQ(d.error, "") << file;
    }
    std::error_code ec;
    fs::remove_all(root, ec);
}

} // namespace
