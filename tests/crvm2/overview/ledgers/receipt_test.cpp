// The receipt view: its amounts, the invoices it was reconciled to, its void and miscellaneous
// texts.
#include "crvdata/ARINV.h"
#include "crvdata/ARINVREC.h"
#include "crvdata/ARRCPT.h"
#include "crvm2/overview/ledgers/ledgers.h"
#include "ledger_company.h"
#include "list_rows.h"
#include "platform/crvdata/globals/globals.h"

namespace {

using namespace ledtest;
using namespace crvdata;

using ReceiptView = LedgerTest;

crv::Number num(const char* text) { return *crv::Number::parse(text); }

template <class Fill>
void row(crv::data::File& f, Fill fill)
{
    ASSERT_EQ(f.open(), 0);
    f.clear();
    fill();
    ASSERT_EQ(f.add(), 0);
    f.close();
}

void receipt(uint32_t number, uint32_t customer, const char* amount, const char* refund, uint32_t voidId = 0,
             int misc = 0, const char* job = "")
{
    row(ARRCPT, [&] {
        ARR.ReceiptNumber = number;
        ARR.CustomerID = customer;
        ARR.Amount = num(amount);
        ARR.RefundAmount = num(refund);
        ARR.VoidID = voidId;
        ARR.MiscReceipt = uint8_t(misc);
        ARR.MiscSource = "Walk-in";
        ARR.JobID = job;
        ARR.GLAccount = "4100";
        ARR.ReceiptDate = daysAgo(2);
    });
}

TEST_F(ReceiptView, ReconciledAmountsAndWhatIsLeftOpen)
{
    writeLedgerCompany();
    receipt(900, 1, "1000.00", "50.00");
    row(ARINVREC, [] { ARIR.ReceiptNumber = 900, ARIR.InvoiceID = 102, ARIR.AmountReceived = num("400.00"),
                       ARIR.RetentionReceived = num("40.00"); });
    row(ARINVREC, [] { ARIR.ReceiptNumber = 900, ARIR.InvoiceID = 103, ARIR.AmountReceived = num("500.00"); });
    crv::Script s;
    s.window("Receipt Information").read("all").close();
    run(s, [] {
        ARRCPT.open();
        ARR.ReceiptNumber = 900;
        ARRCPT.fetch(ARRCPT.KeyReceiptNumber);
        ARRCPT.close();
        GLOBALREQUEST = 2;
        crvm2::OVViewARRcpt();
    });
    const std::string all = reading("all");
    const Rows rows = listRows(all, "list ?BROWSE:2");
    ASSERT_EQ(rows.size(), 2u) << all;
    EXPECT_EQ(rows[0][0], "A-102");
    EXPECT_EQ(rows[0][4], "360.00");
    EXPECT_EQ(rows[0][5], "40.00");
    EXPECT_EQ(rows[1][4], "500.00");
    EXPECT_EQ(value(all, "?AMOUNTRECONCILED"), "940.00");
    EXPECT_EQ(value(all, "?OPENAMOUNT"), "10.00");
    EXPECT_EQ(value(all, "?LOC:CUSTOMERNAME"), "Alder Homes");
    EXPECT_EQ(value(all, "?VOIDMESSAGE"), "");
}

TEST_F(ReceiptView, VoidAndMiscellaneousTexts)
{
    writeLedgerCompany();
    receipt(1200, 1, "100.00", "0", 1180);
    receipt(1180, 1, "100.00", "0", 1200);
    receipt(1300, 0, "75.00", "0", 0, 1);
    receipt(1301, 0, "75.00", "0", 0, 1, "J-9");
    struct Case {
        uint32_t number;
        const char* name;
        const char* text;
    };
    for (const Case& c : {Case{1200, "?VOIDMESSAGE", "This Receipt Voids a Prior Receipt (reference #1180)."},
                          Case{1180, "?VOIDMESSAGE", "This Receipt was Voided."},
                          Case{1300, "?MISCRECEIPTPROMPT", "Miscellaneous Receipt Charged to GL Account 4100."},
                          Case{1301, "?MISCRECEIPTPROMPT", "Miscellaneous Receipt Charged to Job Income for Job J-9."}}) {
        crv::Script s;
        s.window("Receipt Information").read("all").close();
        const uint32_t number = c.number;
        run(s, [number] {
            ARRCPT.open();
            ARR.ReceiptNumber = number;
            ARRCPT.fetch(ARRCPT.KeyReceiptNumber);
            ARRCPT.close();
            GLOBALREQUEST = 2;
            crvdata::CLOSEALL = 9;
            crvm2::OVViewARRcpt();
        });
        const std::string all = reading("all");
        EXPECT_EQ(value(all, c.name), c.text) << all;
        if (number >= 1300) {
            // A miscellaneous receipt: its payer by name, no reconciliation tab.
            EXPECT_EQ(value(all, "?LOC:CUSTOMERNAME"), "Walk-in");
            EXPECT_EQ(all.find("tab \"Reconciliation\""), std::string::npos);
        }
        // Opened with Close All at 9: the flag is cleared and the button hidden.
        EXPECT_EQ(crvdata::CLOSEALL, 0);
        EXPECT_EQ(all.find("button \"Close &All\"\n"), std::string::npos) << all;
    }
}

} // namespace
