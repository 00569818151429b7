// The account list, a prior reconciliation on each of its tabs and a bank line's source detail
// on the medium demo company under the Qt display; the pictures go to the build's screenshots.
#include <QTabWidget>
#include <QTest>
#include <cstdlib>
#include <filesystem>

#include "crvdata/files.h"
#include "crvm2/bankrec/bankrec.h"
#include "platform/crvdata/globals/globals.h"
#include "tests/platform/crvdata/generated_demo.h"
#include "tests/platform/display/qt/driven.h"

namespace {

namespace fs = std::filesystem;

int labelled(crvtest::Driven& d, const std::string& label)
{
    for (const crv::Control& c : d.form().window()->controls())
        if (c.label == label)
            return c.feq;
    return 0;
}

TEST(PriorScreens, TheAccountListAPriorReconciliationAndItsTabs)
{
    if (!fs::exists(crv::test::demoGenerator()))
        GTEST_SKIP() << "the demo generator is not built: " << crv::test::demoGenerator();
    crv::test::openGeneratedDemo("bankrec-prior-medium", "medium");
    crvdata::USERID = "ADM";

    crvtest::Driven d([] { crvm2::BrowseGLRec(); });
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&d.form()));
    auto click = [&](const char* label) {
        const int feq = labelled(d, label);
        ASSERT_NE(feq, 0) << label << " on " << d.form().window()->title;
        d.act([&] { QTest::mouseClick(d.form().widgetOf(feq), Qt::LeftButton); });
        QTest::qWait(80);
    };
    auto procedure = [&] { return d.form().window()->procedure; };
    EXPECT_TRUE(d.screenshot("bankrec_account_list"));
    click("?PRIOR");
    ASSERT_TRUE(d.until([&] { return procedure() == "BrowsePrior"; }));
    EXPECT_TRUE(d.screenshot("bankrec_prior_list"));
    click("?VIEWDETAILS");
    ASSERT_TRUE(d.until([&] { return procedure() == "UpdatePrior"; }));
    auto* tabs = d.widget<QTabWidget>(labelled(d, "?SHEET"));
    ASSERT_NE(tabs, nullptr);
    ASSERT_EQ(tabs->count(), 5);
    for (int i = 0; i < 5; ++i) {
        d.act([&] { tabs->setCurrentIndex(i); });
        QTest::qWait(80);
        EXPECT_TRUE(d.screenshot("bankrec_prior_tab" + std::to_string(i + 1)));
    }
    click("?CLOSE");
    ASSERT_TRUE(d.until([&] { return procedure() == "BrowsePrior"; }));
    click("?CLOSE");
    ASSERT_TRUE(d.until([&] { return procedure() == "BrowseGLRec"; }));
    click("?CLOSE");
    d.finish();
    EXPECT_EQ(d.error, "");
}

TEST(PriorScreens, ABankLinesSourceDetailOpensOnItsJournalsPage)
{
    const fs::path folder = fs::path(testing::TempDir()) / "bankrec-prior-medium";
    if (!fs::exists(folder / "company.db"))
        GTEST_SKIP() << "made by the test before";
    crvdata::registerAllFiles();
    crvdata::resetGlobals();
    crv::test::openAsProgram(folder.string());
    crvdata::USERID = "PM1"; // no pay right: a payroll check shows "Masked"
    // The demo's receipts name the bank line they deposited, so a deposit opens on its
    // receipts; a journal entry of its own has no page but "None".
    struct Case {
        const char* journal;
        const char* page;
        const char* shot;
    };
    for (const Case& c : {Case{"A/P", "AP", "bankrec_source_ap"}, Case{"P/R", "PR", "bankrec_source_pr"},
                          Case{"C/R", "AR", "bankrec_source_cr"}, Case{"G/J", "None", "bankrec_source_none"}}) {
        crvdata::GLTRANS.open();
        crvdata::GLTRANS.clear();
        crvdata::GLTRANS.set();
        bool found = false;
        while (!found && crvdata::GLTRANS.next() == 0)
            found = crvdata::GLT.JournalID == c.journal &&
                    crvdata::GLT.AccountNumber == crv::Str<12>(std::string(c.journal) == "P/R" ? "101000" : "100000") &&
                    (std::string(c.journal) != "A/P" || crvdata::GLT.VendorID != 0) &&
                    (std::string(c.journal) != "P/R" || crvdata::GLT.EmployeeID != 0);
        const uint32_t id = crvdata::GLT.RecordID;
        crvdata::GLTRANS.close();
        if (!found) {
            ADD_FAILURE() << "no " << c.journal << " line on a bank account";
            continue;
        }
        // The window runs on its own thread, with the line in that thread's buffer.
        crvtest::Driven d([id] {
            crvdata::GLTRANS.open();
            crvdata::GLTRANS.clear();
            crvdata::GLT.RecordID = id;
            const bool read = crvdata::GLTRANS.fetch(crvdata::GLTRANS.KeyRecordID) == 0;
            crvdata::GLTRANS.close();
            if (read)
                crvm2::ViewTransInfo();
        });
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&d.form()));
        auto* tabs = d.widget<QTabWidget>(labelled(d, "?SHEET"));
        ASSERT_NE(tabs, nullptr);
        QTest::qWait(80);
        EXPECT_EQ(tabs->tabText(tabs->currentIndex()).toStdString(), c.page) << c.journal;
        EXPECT_TRUE(d.screenshot(c.shot));
        d.act([&] { QTest::mouseClick(d.form().widgetOf(labelled(d, "?CLOSE")), Qt::LeftButton); });
        d.finish();
        EXPECT_EQ(d.error, "");
    }
}

} // namespace
