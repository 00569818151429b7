// Payment holds: the reason dialog's protocol on one invoice, and the holds on a vendor's
// listed or open invoices.
#include "crvdata/APINV.h"
#include "crvdata/APVENDOR.h"
#include "crvm2/overview/ledgers/ar_invoice_view.h"
#include "crvm2/overview/ledgers/holds.h"
#include "tests/crvm2/projectdocs/harness.h"

using namespace crvdata;
using namespace crvm2;
using pdtest::run;

namespace {

class PaymentHoldTest : public pdtest::Company {
protected:
    void SetUp() override
    {
        Company::SetUp();
        add<APVENDOR_File, APVENDOR_Record>(APVENDOR, APV, [](APVENDOR_Record& r) { r.VendorID = 7; });
        for (uint32_t id : {11u, 12u, 13u})
            add<APINV_File, APINV_Record>(APINV, API, [&](APINV_Record& r) {
                r.InvoiceID = id;
                r.VendorID = 7;
                r.ApprovedAmount = id == 13 ? 0 : 100; // 13: nothing open
            });
    }
    void TearDown() override
    {
        while (APINV.isOpen())
            APINV.close();
        Company::TearDown();
    }
    static std::vector<int> holds()
    {
        std::vector<int> v;
        APINV.open();
        APINV.set(APINV.KeyInvoiceID);
        while (APINV.next() == 0)
            v.push_back(API.HoldPayment);
        APINV.close();
        APVENDOR.open();
        APVENDOR.set();
        if (APVENDOR.next() == 0)
            v.push_back(APV.HoldPayment);
        APVENDOR.close();
        return v;
    }
    static void load(uint32_t id)
    {
        APINV.open();
        APINV.clear();
        API.InvoiceID = id;
        APINV.fetch(APINV.KeyInvoiceID);
        APINV.close();
    }
};

// Hold All holds the vendor's open invoices and the vendor's own flag for its future ones;
// an invoice with nothing open is left alone. Release All takes them off again.
TEST_F(PaymentHoldTest, HoldAllTakesTheVendorsOpenInvoicesAndItsFlag)
{
    crv::Script s;
    run([] { ledgers::holdAllOfVendor(7, true); }, s);
    EXPECT_EQ(holds(), (std::vector<int>{1, 1, 0, 1}));
    run([] { ledgers::holdAllOfVendor(7, false); }, s);
    EXPECT_EQ(holds(), (std::vector<int>{0, 0, 0, 0}));
}

// A single hold asks its reason and writes it only on Place Hold; an invoice already held opens
// no dialog and keeps its reason; a release clears the flag and keeps the reason.
TEST_F(PaymentHoldTest, OnlyPlaceHoldWritesTheReason)
{
    struct Case {
        const char* button; // "" closes the dialog
        int held;
        const char* reason;
        uint32_t invoice;
    };
    for (const Case& c : {Case{"Place Hold", 1, "Lien waiver missing", 11}, Case{"Cancel", 0, "", 12},
                          Case{"", 0, "", 13}}) {
        SCOPED_TRACE(c.button);
        crv::Script s;
        auto& w = s.window("Placing a Payment Hold").type("?HoldReason", "Lien waiver missing");
        if (*c.button)
            w.press(c.button);
        else
            w.close();
        run([&] {
            load(c.invoice);
            EXPECT_EQ(ledgers::holdInvoice(true), c.held == 1);
        }, s);
        load(c.invoice);
        EXPECT_EQ(API.HoldPayment, c.held);
        EXPECT_EQ(API.HoldReason.str(), c.reason);
    }
    // Held already: no dialog comes up and nothing changes.
    crv::Script none;
    run([] {
        load(11);
        EXPECT_FALSE(ledgers::holdInvoice(true));
    }, none);
    run([] {
        load(11);
        EXPECT_TRUE(ledgers::holdInvoice(false));
        load(11);
        EXPECT_FALSE(ledgers::holdInvoice(false)); // not held: nothing to write
    }, none);
    load(11);
    EXPECT_EQ(API.HoldPayment, 0);
    EXPECT_EQ(API.HoldReason.str(), "Lien waiver missing");
}

} // namespace
