// The invoice views and the payment hold on the medium demo company under the Qt display, as a
// person sees them; the pictures go to the build folder's screenshots.
#ifdef CRV_WITH_QT_DISPLAY
#include <QTest>
#include <filesystem>

#include "crvdata/APINV.h"
#include "crvdata/ARINV.h"
#include "crvdata/files.h"
#include "crvm2/overview/ledgers/ar_invoice_view.h"
#include "platform/crvdata/globals/globals.h"
#include "demo_company.h"
#include "tests/platform/display/qt/driven.h"

namespace {

namespace fs = std::filesystem;
using namespace crvdata;

class InvoiceScreens : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(ledtest::makeDemoCompany("crv-invscreens", root_));
    }
    void TearDown() override { ledtest::removeDemoCompany(root_); }
    fs::path root_;
};

// The first record of the file in key order whose test holds, into its buffer.
template <class F>
void first(crv::data::File& file, crv::data::KeyRef key, F test)
{
    file.open();
    file.set(key);
    while (file.next() == 0)
        if (test())
            break;
    file.close();
}

TEST_F(InvoiceScreens, InvoiceViewsAndPaymentHold)
{
    {
        crvtest::Driven d([] {
            first(ARINV, ARINV.KeyInvoiceID, [] { return ARI.Retention != 0 || ARI.AmountReconciled != 0; });
            crvdata::GLOBALREQUEST = Request::Change;
            crvm2::OVViewARInv();
        });
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&d.form()));
        QTest::qWait(100);
        EXPECT_TRUE(d.screenshot("ledgers_ar_invoice_view"));
        EXPECT_EQ(d.layoutFaults(), "");
        d.act([&] { d.form().close(); });
        d.finish();
        EXPECT_EQ(d.error, "");
    }
    {
        crvtest::Driven d([] {
            first(APINV, APINV.KeyInvoiceID, [] { return API.Payments != 0; });
            crvdata::GLOBALREQUEST = Request::Change;
            crvm2::OVViewAPInv();
        });
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&d.form()));
        QTest::qWait(100);
        EXPECT_TRUE(d.screenshot("ledgers_ap_invoice_view"));
        EXPECT_EQ(d.layoutFaults(), "");
        d.act([&] { d.form().close(); });
        d.finish();
        EXPECT_EQ(d.error, "");
    }
    {
        crvtest::Driven d(crvm2::OVHoldPayment);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&d.form()));
        QTest::qWait(100);
        EXPECT_TRUE(d.screenshot("ledgers_payment_hold"));
        EXPECT_EQ(d.layoutFaults(), "");
        d.act([&] { d.form().close(); });
        d.finish();
        EXPECT_EQ(d.error, "");
    }
}

} // namespace
#endif
