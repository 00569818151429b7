// The customer overview and the payables overview on the medium demo company under the Qt
// display, as a person sees them; the pictures go to the build folder's screenshots.
#ifdef CRV_WITH_QT_DISPLAY
#include <gtest/gtest.h>

#include <QTabWidget>
#include <QTest>
#include <filesystem>

#include "crvdata/APVENDOR.h"
#include "crvdata/ARCUST.h"
#include "crvdata/ARRCPT.h"
#include "crvm2/overview/dashboard/module_values.h"
#include "crvdata/catalog.h"
#include "crvm2/frame/clipboard_menu.h"
#include "crvm2/overview/dashboard/refresh.h"
#include "crvm2/overview/ledgers/ledgers.h"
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

class LedgerScreens : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(ledtest::makeDemoCompany("crv-ledscreens", root_));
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

// Each of the payables overview's five tabs with its own list, totals or legend, nothing
// clipped or overlapping.
TEST_F(LedgerScreens, EveryTabOfThePayablesOverview)
{
    const std::string shots = CRV_BINARY_DIR "/screenshots";
    fs::create_directories(shots);
    crvtest::Driven d([] { crvm2::OVBrowseAPInv(); });
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&d.form()));
    auto* sheet = d.widget<QTabWidget>(feqOf(d, "?CURRENTTAB"));
    ASSERT_NE(sheet, nullptr);
    ASSERT_EQ(sheet->count(), 5);
    const char* names[] = {"vendor", "job", "due", "discount", "invoice_date"};
    for (int i = 0; i < 5; ++i) {
        d.act([&] { sheet->setCurrentIndex(i); });
        QTest::qWait(150);
        EXPECT_TRUE(d.form().grab().save(QString::fromStdString(shots + "/ledgers_payables_" + names[i] + ".png")));
        EXPECT_EQ(d.layoutFaults(), "") << names[i];
    }
    d.act([&] { QTest::mouseClick(d.form().widgetOf(feqOf(d, "&Close")), Qt::LeftButton); });
    d.finish();
    EXPECT_EQ(d.error, "");
}

TEST_F(LedgerScreens, CustomerOverviewAndPayablesOverview)
{
    shoot(
        [] {
            crvm2::refreshOverview('O', 0);
            // A customer with something past due.
            crvdata::ARCUST.open();
            crvdata::ARCUST.set(crvdata::ARCUST.KeyCustomerName);
            while (crvdata::ARCUST.next() == 0)
                if (crvdata::ARC.Aging1 == 1 && crvdata::ARC.Aging0 == 1)
                    break;
            crvdata::ARCUST.close();
            crvdata::GLOBALREQUEST = 2;
            crvm2::OVViewARCust();
        },
        "ledgers_customer_overview.png", "&Close");
    shoot([] { crvm2::OVBrowseAPInv(); }, "ledgers_payables_overview.png", "&Close");
    // The other drill-downs fit the screen too.
    shoot([] { crvm2::OVBrowseARCust(); }, "ledgers_receivables_overview.png", "&Close");
    shoot([] { crvm2::OvPeriodIndex = 1; crvm2::OVBrowseARCustByPeriod(); }, "ledgers_receivables_period.png", "&Close");
    shoot([] { crvm2::OvPeriodIndex = 1; crvm2::OVBrowseAPVendorByPeriod(); }, "ledgers_payables_period.png", "&Close");
    shoot(
        [] {
            crvdata::APVENDOR.open();
            crvdata::APVENDOR.set(crvdata::APVENDOR.KeyVendorName);
            while (crvdata::APVENDOR.next() == 0)
                if (crvdata::APV.Aging0 == 1)
                    break;
            crvdata::APVENDOR.close();
            crvdata::GLOBALREQUEST = 2;
            crvm2::OVViewAPVendor();
        },
        "ledgers_vendor_overview.png", "&Close");
    shoot(
        [] {
            crvdata::ARRCPT.open();
            crvdata::ARRCPT.set(crvdata::ARRCPT.KeyReceiptNumber);
            crvdata::ARRCPT.next();
            crvdata::ARRCPT.close();
            crvdata::GLOBALREQUEST = 2;
            crvm2::OVViewARRcpt();
        },
        "ledgers_receipt_view.png", "&Close");
}

} // namespace
#endif
