// Payment holds: the reason dialog's protocol, and holds on many invoices as one change.
#include "crvdata/APINV.h"
#include "crvdata/APVENDOR.h"
#include "crvm2/overview/ledgers/ar_invoice_view.h"
#include "crvm2/overview/ledgers/payment_hold.h"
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

TEST_F(PaymentHoldTest, AHoldInterruptedHalfwayLeavesEveryInvoiceAsItWas)
{
    crv::Script s;
    run([] {
        EXPECT_FALSE(ledgers::setPaymentHolds(false, {11, 12, 13}, 1, 7, [](size_t i) { return i < 1; }));
    }, s);
    EXPECT_EQ(holds(), (std::vector<int>{0, 0, 0, 0}));
    run([] { EXPECT_TRUE(ledgers::setPaymentHolds(false, {11, 12, 13}, 1, 7)); }, s);
    EXPECT_EQ(holds(), (std::vector<int>{1, 1, 1, 1}));
}

TEST_F(PaymentHoldTest, AViewOnlyWindowHoldsNothing)
{
    crv::Script s;
    run([] { EXPECT_TRUE(ledgers::setPaymentHolds(true, {11, 12, 13}, 1, 7)); }, s);
    EXPECT_EQ(holds(), (std::vector<int>{0, 0, 0, 0}));
}

TEST_F(PaymentHoldTest, AHoldWhoseRecordIsMissingKeepsNothing)
{
    crv::Script s;
    s.outside.answer("OK", "No invoice was changed.");
    run([] { EXPECT_FALSE(ledgers::setPaymentHolds(false, {11, 99}, 1)); }, s);
    EXPECT_EQ(holds(), (std::vector<int>{0, 0, 0, 0}));
}

TEST_F(PaymentHoldTest, OnlyPlaceHoldWritesTheReason)
{
    struct Case {
        const char* button;
        bool viewOnly;
        int held;
        const char* reason;
        uint32_t invoice;
    };
    for (const Case& c : {Case{"Place Hold", false, 1, "Lien waiver missing", 11},
                          Case{"Cancel", false, 0, "", 12}, Case{"Place Hold", true, 0, "", 13}}) {
        crv::Script s;
        if (!c.viewOnly)
            s.window("Placing a Payment Hold").type("?HoldReason", "Lien waiver missing").press(c.button);
        run([&] {
            load(c.invoice);
            EXPECT_TRUE(ledgers::holdHighlightedInvoice(c.viewOnly));
        }, s);
        load(c.invoice);
        EXPECT_EQ(API.HoldPayment, c.held) << c.button;
        EXPECT_EQ(API.HoldReason.str(), c.reason) << c.button;
    }
}

TEST_F(PaymentHoldTest, ClosingTheDialogPlacesNoHold)
{
    crv::Script s;
    s.window("Placing a Payment Hold").type("?HoldReason", "x").close();
    run([] { load(11); ledgers::holdHighlightedInvoice(false); }, s);
    EXPECT_EQ(holds(), (std::vector<int>{0, 0, 0, 0}));
}

} // namespace
