// The cash list, the account view and the recent-transaction windows on the medium demo company
// under the Qt display, as a person sees them; the pictures go to the build folder's screenshots.
#ifdef CRV_WITH_QT_DISPLAY
#include <gtest/gtest.h>

#include <QTest>
#include <filesystem>

#include "crvdata/EQLOG.h"
#include "crvdata/GLMASTER.h"
#include "crvm2/frame/clipboard_menu.h"
#include "crvm2/overview/activity/cash/cash.h"
#include "crvm2/overview/dashboard/module_values.h"
#include "demo_company.h"
#include "platform/crvdata/globals/globals.h"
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

class CashScreens : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(ledtest::makeDemoCompany("crv-cashscreens", root_));
        crvdata::USERID = "ADM";
        crvm2::installClipboardMenu();
    }
    void TearDown() override
    {
        crvm2::removeClipboardMenu();
        ledtest::removeDemoCompany(root_);
    }
    void shoot(const std::function<void()>& proc, const std::string& file, const std::string& close)
    {
        const std::string shots = CRV_BINARY_DIR "/screenshots";
        fs::create_directories(shots);
        crvtest::Driven d(proc);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&d.form()));
        QTest::qWait(200);
        EXPECT_TRUE(d.form().grab().save(QString::fromStdString(shots + "/" + file)));
        EXPECT_LE(d.form().width(), 1280);
        EXPECT_LE(d.form().height(), 800);
        d.act([&] { QTest::mouseClick(d.form().widgetOf(feqOf(d, close)), Qt::LeftButton); });
        d.finish();
        EXPECT_EQ(d.error, "");
    }
    fs::path root_;
};

TEST_F(CashScreens, CashListsAndRecentTransactions)
{
    auto kind = [](const char* k, void (*proc)()) {
        return [k, proc] {
            crvm2::OvViewKind = k;
            proc();
        };
    };
    shoot(kind("Cash", crvm2::OVBrowseCash), "cash_accounts.png", "?CLOSE");
    shoot(kind("Credit", crvm2::OVBrowseCredit), "cash_credit_accounts.png", "?CLOSE");
    shoot(kind("AR", crvm2::OVViewRecentAR), "cash_recent_receivables.png", "?CLOSE");
    shoot(kind("PR", crvm2::OVViewRecentAR), "cash_recent_payroll.png", "?CLOSE");
    shoot(kind("EQ", crvm2::OVViewRecentAR), "cash_recent_equipment.png", "?CLOSE");
    shoot(kind("Cash", crvm2::OVViewRecentCash), "cash_recent_cash.png", "?CLOSE");
    shoot(kind("Adj", crvm2::OVViewRecentCash), "cash_recent_adjustments.png", "?CLOSE");
    shoot(
        [] {
            crvdata::GLMASTER.open();
            crvdata::GLM.AccountNumber = "100000";
            crvdata::GLMASTER.fetch(crvdata::GLMASTER.KeyAccount);
            crvdata::GLMASTER.close();
            crvdata::GLOBALREQUEST = 2;
            crvm2::OvViewKind = "Cash";
            crvm2::OVViewCash();
        },
        "cash_account_view.png", "?CANCEL");
    shoot(
        [] {
            crvdata::EQLOG.open();
            crvdata::EQLOG.set();
            crvdata::EQLOG.next();
            crvdata::EQLOG.close();
            crvdata::GLOBALREQUEST = 2;
            crvm2::OVViewEQLog();
        },
        "cash_equipment_log_entry.png", "?CLOSE:2");
    // Opened tall, what stands below the lists follows the bottom edge.
    crvdata::OPENMAX = 1;
    crvdata::MAXHEIGHT = 420;
    shoot(kind("EQ", crvm2::OVViewRecentAR), "cash_recent_equipment_tall.png", "?CLOSE");
    crvdata::OPENMAX = 0;
}

} // namespace
#endif
