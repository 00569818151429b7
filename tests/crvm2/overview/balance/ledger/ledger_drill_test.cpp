// The ledger drill-downs headless over the fixture company: the period list and the account
// detail agree with SQL over the ledger, the transaction view masks pay, and the prints read
// the data.
#include <gtest/gtest.h>

#include "balance_company.h"
#include "crvm2/frame/procedure_registry.h"
#include "crvm2/overview/balance/balance_values.h"
#include "crvm2/overview/balance/ledger/ledger.h"
#include "crvm2/overview/balance/ledger/period_lines.h"
#include "crvm2/overview/balance/ledger/transaction_texts.h"
#include "crvdata/GLLIMITS.h"
#include "crvdata/IMAGES.h"
#include "platform/runtime/report/page.h"
#include "tests/crvm2/lensgrid/lensgrid_test_support.h"
#include "platform/kits/previewer/printing.h"
#include "platform/runtime/values/picture.h"
#include "platform/runtime/window/headless.h"
#include "platform/runtime/window/threads.h"

namespace {

using namespace baltest;
using crvm2::FPTo;

std::string money(int64_t cents) { return crv::format(crv::Value(crv::Decimal<15, 2>(double(cents) / 100)), "n-19.2"); }

class LedgerDrill : public BalanceCompanyTest {
protected:
    void SetUp() override
    {
        BalanceCompanyTest::SetUp();
        crvm2::registerProcedure("OVVIEWTRANSACTION", crvm2::OVViewTransaction);
    }
    void TearDown() override
    {
        crvm2::registerProcedure("OVVIEWTRANSACTION", nullptr);
        BalanceCompanyTest::TearDown();
    }
    // The net of a period's lines, debits less credits, in cents, by SQL.
    int64_t sqlNet(const std::string& where) const
    {
        return q("SELECT SUM(CASE WHEN CreditDebit='C' THEN -Amount ELSE Amount END) FROM GLTRANS WHERE " + where);
    }
};

TEST_F(LedgerDrill, PeriodLinesRunningBalanceEqualsTheLedgersNet)
{
    std::vector<crvm2::balance::PeriodLine> lines;
    crv::runMain([&] {
        lines = crvm2::balance::readPeriodLines(2, false);
        crvm2::balance::sortPeriodLines(lines, -1, false);
        crvm2::balance::runningBalances(lines);
    });
    ASSERT_EQ(int64_t(lines.size()), q("SELECT COUNT(*) FROM GLTRANS WHERE FiscalPeriod=2"));
    // Journal id, then number: CD 102 first, PR 104 last.
    EXPECT_EQ(lines.front().journalNo, 102u);
    EXPECT_EQ(lines.back().journalNo, 104u);
    // Each row's balance is the SQL net of the rows up to it in that order.
    for (size_t i = 0; i < lines.size(); ++i) {
        std::string ids;
        for (size_t j = 0; j <= i; ++j)
            ids += (j ? "," : "") + std::to_string(lines[j].recordId);
        EXPECT_EQ(lines[i].balance.raw(), sqlNet("RecordID IN (" + ids + ")")) << i;
    }
    // Eleven digits before the point fit the amount columns.
    EXPECT_EQ(lines.back().balance.raw(), sqlNet("FiscalPeriod=2"));
    const auto big = std::find_if(lines.begin(), lines.end(), [](const auto& l) { return l.journalNo == 105; });
    EXPECT_EQ(big->debit.raw(), 1234567890123);
}

TEST_F(LedgerDrill, SalesModeListsOnlySalesAccountsOfTheCurrentPeriod)
{
    std::vector<crvm2::balance::PeriodLine> lines;
    crv::runMain([&] { lines = crvm2::balance::readPeriodLines(3, true); });
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].account.clip(), "4000");
}

TEST_F(LedgerDrill, OutOfBalancePostingsAreRunsOfOneJournalNumber)
{
    using crvm2::balance::PeriodLine;
    auto row = [](uint32_t journal, const char* id, double debit, double credit) {
        PeriodLine l;
        l.journalNo = journal;
        l.journalId = id;
        l.period = 2;
        l.fpLabel = "P2";
        l.debit = debit;
        l.credit = credit;
        return l;
    };
    struct Case {
        const char* name;
        std::vector<PeriodLine> rows;
        int count;
    };
    const Case cases[] = {
        {"empty", {}, 0},
        {"balanced", {row(1, "GJ", 10, 0), row(1, "GJ", 0, 10)}, 0},
        // The journal id is not compared: two ids of one number are one posting.
        {"same number, two ids", {row(7, "GJ", 10, 0), row(7, "CD", 0, 10)}, 0},
        // A journal split by another is two postings, each out of balance.
        {"split", {row(1, "GJ", 10, 0), row(2, "GJ", 5, 0), row(2, "GJ", 0, 5), row(1, "GJ", 0, 10)}, 2},
        {"last one", {row(1, "GJ", 10, 0), row(1, "GJ", 0, 10), row(3, "GJ", 0, 4)}, 1},
    };
    for (const Case& c : cases) {
        const crvm2::balance::OutOfBalance r = crvm2::balance::findOutOfBalancePostings(c.rows);
        EXPECT_EQ(r.count, c.count) << c.name;
    }
    const auto r = crvm2::balance::findOutOfBalancePostings({row(3, "GJ", 0, 4)});
    EXPECT_EQ(r.text, "|(2) P2   \tGJ  3\t              -4.00");
    std::vector<PeriodLine> many;
    for (uint32_t j = 1; j <= 21; ++j)
        many.push_back(row(j, "GJ", 1, 0));
    const auto m = crvm2::balance::findOutOfBalancePostings(many);
    EXPECT_EQ(m.count, 21);
    EXPECT_LE(m.text.size(), 200u);
}

TEST_F(LedgerDrill, TransactionListWindowFindsTheUnbalancedPayrollPosting)
{
    crv::Script s;
    s.window("Transaction List")
        .read("list")
        .press("&Out of Balance Transactions")
        .answer("OK", "The following 2 postings are out of balance:")
        .type("?LOC:Lookup", "99999")
        .answer("OK", "Record number 99999 does not exist in this fiscal period.")
        .press("Search")
        .answer("OK", "Record number 99999 does not exist in this fiscal period.")
        .type("?LOC:Lookup", "7")
        .read("found")
        .clickHeader("?List", 1)
        .clickHeader("?List", 1)
        .read("sorted")
        .press("&Close");
    crv::HeadlessDisplay d(s);
    crv::runMain([] {
        FPTo = 2;
        crvm2::TBFISCALDESC = "February 2026";
        crvm2::OVGLTrans();
    });
    d.check();
    const std::string& list = d.reading("list");
    EXPECT_NE(list.find("12,345,678,901.23"), std::string::npos) << list;
    EXPECT_NE(list.find("February 2026"), std::string::npos);
    EXPECT_NE(d.reading("found").find("  9* 7 |"), std::string::npos) << d.reading("found");
    // Two clicks on a header: ascending, then descending, the mark in the header.
    const std::string& sorted = d.reading("sorted");
    EXPECT_NE(sorted.find("Rec #[-]"), std::string::npos) << sorted;
    EXPECT_NE(sorted.find("  1* 9 |"), std::string::npos) << sorted;
    EXPECT_NE(sorted.find("  9 1 |"), std::string::npos);
}

TEST_F(LedgerDrill, AccountDetailBalancesAndTotalsEqualSql)
{
    crv::Script s;
    s.window("General Ledger Detail").read("detail").press("?SENDTO").choose("?List", 2).press("&View Transaction").press("&Close");
    s.window("Send To").press("&Copy to Clipboard");
    s.window("Reviewing a Transaction").read("line").press("Close");
    crv::HeadlessDisplay d(s);
    crv::runMain([] {
        FPTo = 2;
        crvm2::DETAILACCOUNT = "1000";
        crvm2::OVGLDetail();
    });
    d.check();
    const std::string& r = d.reading("detail");
    // The chosen line opens to view only: no OK.
    EXPECT_NE(d.reading("line").find("\"            4\""), std::string::npos) << d.reading("line");
    EXPECT_EQ(d.reading("line").find("button ?OK"), std::string::npos) << d.reading("line");
    // Send To: the header, the column headings, then every listed line.
    const std::string sent = d.clipboard();
    EXPECT_EQ(sent.rfind("GL Detail for Account (1000) Cash in Bank, Fiscal Period (2) February 2026\n", 0), 0u) << sent;
    EXPECT_EQ(std::count(sent.begin(), sent.end(), '\n'), 5) << sent;
    EXPECT_NE(sent.find("930.00"), std::string::npos) << sent;
    const std::string where = "AccountNumber='1000' AND FiscalPeriod=2";
    EXPECT_NE(line(r, "?ENDINGBALANCE").find("\"" + money(q("SELECT RunningBalance FROM GLBAL WHERE " + where)) + "\""),
              std::string::npos)
        << r;
    EXPECT_NE(line(r, "?BEGINNINGBALANCE")
                  .find("\"" + money(q("SELECT RunningBalance-Balance FROM GLBAL WHERE " + where)) + "\""),
              std::string::npos)
        << r;
    // Only posted lines count: the unposted 50.00 debit is neither listed nor totalled.
    const int64_t debits = q("SELECT SUM(Amount) FROM GLTRANS WHERE Posted<>0 AND CreditDebit='D' AND " + where);
    const int64_t credits = q("SELECT SUM(Amount) FROM GLTRANS WHERE Posted<>0 AND CreditDebit='C' AND " + where);
    EXPECT_NE(line(r, "?TOTALDEBITS").find("\"" + money(debits) + "\""), std::string::npos) << r;
    EXPECT_NE(line(r, "?TOTALCREDITS").find("\"" + money(credits) + "\""), std::string::npos) << r;
    EXPECT_NE(line(r, "?LISTEDBALANCE").find("\"" + money(debits - credits) + "\""), std::string::npos) << r;
    EXPECT_EQ(r.find("50.00"), std::string::npos);
    EXPECT_NE(r.find("Cash in Bank"), std::string::npos);
    EXPECT_NE(r.find("February 2026"), std::string::npos);
}

TEST_F(LedgerDrill, AccountDetailFromLensgridTakesTheRowsAccountAndPeriodAndKeepsPickersShut)
{
    crv::Script s;
    s.window("General Ledger Detail")
        .read("opened")
        .press("?PERIODLOOKUP") // view request: no picker
        .type("?FPTo", "9")     // a period that does not exist keeps the focus in its entry
        .read("refused")
        .press("&Close");
    crv::HeadlessDisplay d(s);
    crv::runMain([] {
        FPTo = 1;
        crvm2::DETAILACCOUNT = "1000";
        GLMASTER.open();
        GLM.AccountNumber = baltest::kQuoted;
        ASSERT_EQ(GLMASTER.fetch(GLMASTER.KeyAccount), 0);
        GLMASTER.close();
        REPORTFILTER = "From Lensgrid";
        DECIMALVARIABLE = 2;
        GLOBALREQUEST = 6;
        crvm2::OVGLDetail();
        EXPECT_EQ(crvm2::DETAILACCOUNT.clip(), baltest::kQuoted);
    });
    d.check();
    const std::string& r = d.reading("opened");
    // The quoted account is ranged on, not pasted into the filter: its line shows.
    EXPECT_NE(r.find("12,345,678,901.23"), std::string::npos) << r;
    EXPECT_NE(r.find("Retainage O'Brien"), std::string::npos);
    EXPECT_NE(r.find("February 2026"), std::string::npos);
}

TEST_F(LedgerDrill, AccountDetailFollowsATypedAccountAndPicksAnUnknownOne)
{
    crv::Script s;
    s.window("General Ledger Detail")
        .type("?DetailAccount", "1200'X")
        .read("typed")
        .type("?DetailAccount", "9999") // unknown: the picker opens
        .read("after cancel")
        .type("?DetailAccount", "8888")
        .read("picked")
        .press("&Close");
    s.window("Select an Account").press("&Close");
    s.window("Select an Account").choose("?List", 1).press("&Select");
    crv::HeadlessDisplay d(s);
    crv::runMain([] {
        FPTo = 2;
        crvm2::DETAILACCOUNT = "1000";
        GLOBALREQUEST = 0;
        crvm2::OVGLDetail();
    });
    d.check();
    // The list, the description and both balances change together.
    const std::string& t = d.reading("typed");
    EXPECT_NE(t.find("Retainage O'Brien"), std::string::npos) << t;
    EXPECT_NE(line(t, "?BEGINNINGBALANCE").find("\"               0.00\""), std::string::npos) << t;
    EXPECT_NE(line(t, "?ENDINGBALANCE").find("12,345,678,901.23"), std::string::npos) << t;
    EXPECT_EQ(t.find("930.00"), std::string::npos);
    // A cancelled pick keeps the focus in the entry.
    EXPECT_NE(d.reading("after cancel").find("focus entry ?DetailAccount"), std::string::npos) << d.reading("after cancel");
    // A pick puts the account into the entry: the first in account order.
    EXPECT_NE(d.reading("picked").find("DETAILACCOUNT prompt \"General Ledger Account:\" = \"1000\""), std::string::npos)
        << d.reading("picked");
}

TEST_F(LedgerDrill, TransactionViewMasksEveryPayAmountWithoutTheRight)
{
    struct Case {
        const char* user;
        bool masked;
    };
    // ADM sees pay; CLK has no pay right; MGR may not see an executive's; XYZ has no record.
    for (const Case c : {Case{"ADM", false}, {"CLK", true}, {"MGR", true}, {"XYZ", true}}) {
        crv::Script s;
        s.window("Reviewing a Transaction").read("view").press("Close");
        crv::HeadlessDisplay d(s);
        crv::runMain([&] {
            USERID = c.user;
            GLTRANS.open();
            GLTRANS.clear();
            GLT.JournalNo = 104.0;
            GLTRANS.set(GLTRANS.KeyJournalNo, GLTRANS.KeyJournalNo);
            ASSERT_EQ(GLTRANS.next(), 0);
            GLTRANS.close();
            ASSERT_EQ(GLT.EmployeeID, 7u);
            GLOBALREQUEST = 6;
            crvm2::OVViewTransaction();
        });
        d.check();
        const std::string& r = d.reading("view");
        EXPECT_EQ(r.find("1,000.00") == std::string::npos, c.masked) << c.user << "\n" << r;
        EXPECT_EQ(r.find("76.50") == std::string::npos, c.masked) << c.user;
        EXPECT_EQ(r.find("Dana Executive") == std::string::npos, c.masked) << c.user;
        EXPECT_EQ(r.find("Masked") != std::string::npos, c.masked) << c.user;
        EXPECT_EQ(r.find("?POSTINGREPORTS \"View Posting Reports\" [disabled]") != std::string::npos, c.masked) << r;
    }
}

TEST_F(LedgerDrill, TransactionViewOfAPlainLineShowsItsAccountSideAndNoMask)
{
    crv::Script s;
    s.window("Reviewing a Transaction")
        .read("view")
        .mouse("?APREGION", "up", 2, 2)
        .answer("OK", "No Accounts Payable Invoice")
        .press("?POSTINGREPORTS")
        .press("Close");
    s.window("Posting Report - Journal 101").read("posting").press("&Close");
    crv::HeadlessDisplay d(s);
    crv::runMain([] {
        USERID = "CLK";
        GLTRANS.open();
        GLT.RecordID = 2;
        ASSERT_EQ(GLTRANS.fetch(GLTRANS.KeyRecordID), 0);
        GLT.VoidLinkID = 1;
        GLTRANS.close();
        GLOBALREQUEST = 2;
        crvm2::OVViewTransaction();
    });
    d.check();
    const std::string& r = d.reading("view");
    EXPECT_NE(r.find("Contract Sales"), std::string::npos) << r;
    EXPECT_NE(r.find(" Credit"), std::string::npos);
    EXPECT_NE(r.find("500.00"), std::string::npos);
    EXPECT_NE(r.find("Voids a Prior Transaction"), std::string::npos);
    EXPECT_EQ(r.find("Masked"), std::string::npos) << r;
    // The journal's posting: both of its lines, and no other journal's.
    const std::string& p = d.reading("posting");
    EXPECT_NE(p.find("| 1000 |"), std::string::npos) << p;
    EXPECT_NE(p.find("| 4000 |"), std::string::npos) << p;
    EXPECT_EQ(p.find("930.00"), std::string::npos) << p;
}

TEST_F(LedgerDrill, TransactionViewNamesTheSubsidiaryAndTheVoidOfEachKindOfLine)
{
    struct Case {
        const char* name;
        std::function<void()> set;
        std::vector<const char*> shown;
    };
    const Case cases[] = {
        {"job income", [] { GLT.SubsidiaryID = "J", GLT.JobID = "O'BRIEN", GLT.CostCode = "0000000000"; },
         {"Job Billing", "\"O'BRIEN\""}},
        {"rental income", [] { GLT.SubsidiaryID = "E", GLT.EquipmentID = "EX-1", GLT.CostCategory = ".R"; },
         {"Rental Income", "Excavator"}},
        {"equipment cost", [] { GLT.SubsidiaryID = "E", GLT.EquipmentID = "EX-1", GLT.CostCategory = "FUEL"; },
         {"Fuel and Oil"}},
        {"voided later, with a reason",
         [] { GLT.VoidLinkID = 99, GLT.VoidReason = "Entered twice on the same day by mistake"; },
         {"\"Voided - Entered twice on the\""}},
        {"voided later", [] { GLT.VoidLinkID = 99; }, {"\"Voided\""}},
        {"voids an earlier, with a reason", [] { GLT.VoidLinkID = 1, GLT.VoidReason = "Wrong vendor"; }, {"\"Wrong vendor\""}},
    };
    for (const Case& c : cases) {
        crv::Script s;
        s.window("Reviewing a Transaction").read("view").press("Close");
        crv::HeadlessDisplay d(s);
        crv::runMain([&] {
            GLTRANS.open();
            GLT.RecordID = 3;
            ASSERT_EQ(GLTRANS.fetch(GLTRANS.KeyRecordID), 0);
            GLTRANS.close();
            c.set();
            GLOBALREQUEST = 2;
            crvm2::OVViewTransaction();
        });
        d.check();
        for (const char* text : c.shown)
            EXPECT_NE(d.reading("view").find(text), std::string::npos) << c.name << ": " << text << "\n" << d.reading("view");
    }
}

TEST_F(LedgerDrill, TransactionViewRefusesAnInsertOrADeleteWithoutOpening)
{
    for (const auto [request, text] : {std::pair{1, "inserts are not allowed"}, {3, "deletions are not allowed"}}) {
        crv::Script s;
        s.outside.answer("&Ok", text);
        crv::HeadlessDisplay d(s);
        crv::runMain([&, request = request] {
            GLOBALREQUEST = uint8_t(request);
            crvm2::OVViewTransaction();
        });
        d.check();
        EXPECT_EQ(d.transcript().size(), 1u) << text; // the message only, no window
    }
}

TEST_F(LedgerDrill, TransactionViewOffersTheVoucherOfItsOwnLineOnly)
{
    // Line 3 has a voucher; line 2's key is followed in key order by another owner's attachment.
    crv::runMain([] {
        IMAGES.open();
        for (auto [type, id] : {std::pair{"GLTrans", 3}, {"Job", 2}, {"GLTrans", 4}}) {
            IMAGES.clear();
            IMAGES.primeAutoInc();
            IMG.Type = type;
            IMG.NumericID = id;
            ASSERT_EQ(IMAGES.add(), 0);
        }
        IMAGES.close();
    });
    for (const auto [record, shown] : {std::pair{3u, true}, {2u, false}}) {
        crv::Script s;
        s.window("Reviewing a Transaction").read("view").press("Close");
        crv::HeadlessDisplay d(s);
        crv::runMain([&, record = record] {
            GLTRANS.open();
            GLT.RecordID = record;
            ASSERT_EQ(GLTRANS.fetch(GLTRANS.KeyRecordID), 0);
            GLTRANS.close();
            GLOBALREQUEST = 2;
            crvm2::OVViewTransaction();
        });
        d.check();
        EXPECT_EQ(d.reading("view").find("?PDFBUTTON") != std::string::npos, shown) << record;
    }
    using crvm2::balance::voucherTip;
    EXPECT_EQ(voucherTip("Line of CD", "10042"), "View PDF Image of Check");
    EXPECT_EQ(voucherTip("Line of CD", "EFT0042"), "View PDF Image of EFT Voucher");
    // The description is tested first.
    EXPECT_EQ(voucherTip("Direct Deposit", "EFT0042"), "View PDF Image of Direct Deposit Voucher");
}

TEST_F(LedgerDrill, SalesModeShowsTheCurrentPeriodsSalesLinesWithoutThePeriodOrTheCheck)
{
    crv::Script s;
    s.window("Month to Date Transactions to Sales Accounts").read("sales").press("&Close");
    crv::HeadlessDisplay d(s);
    crv::runMain([] {
        FPTo = 2;
        JOBFIELD = "SalesOnly";
        crvm2::OVGLTrans();
        EXPECT_EQ(JOBFIELD.clip(), "");
    });
    d.check();
    const std::string& r = d.reading("sales");
    EXPECT_EQ(r.find("Out of Balance"), std::string::npos) << r;
    EXPECT_EQ(r.find("entry ?FPTo"), std::string::npos) << r;
    EXPECT_NE(r.find("| 4000 |"), std::string::npos) << r;
    EXPECT_EQ(r.find("| 1000 |"), std::string::npos) << r;
    EXPECT_EQ(FPTo, 3);
}

} // namespace

namespace {

// The detail listing of account 1000 in period 2, straight to the printer; the printed texts.
class LedgerPrints : public LedgerDrill {
protected:
    void SetUp() override
    {
        LedgerDrill::SetUp();
        crv::previewer::clearPrintLog();
        crv::previewer::setPrintHook([this](const crv::report::PageQueue& queue, const std::string&) {
            for (const std::string& file : queue) {
                const crv::report::Page page = crv::report::readPageFile(file);
                for (const crv::report::PageOp* op : page.texts())
                    printed_ += op->text + "\n";
            }
            return std::string();
        });
        GLO_PRINTPREVIEW = 0;
    }
    void TearDown() override
    {
        crv::previewer::setPrintHook(nullptr);
        LedgerDrill::TearDown();
    }
    void printDetail(crv::Script& s)
    {
        s.window("General Ledger Detail").press("&Print Detail by Account").answer("&Print Now", "for account 1000|and fiscal period 2");
        if (insertFails_)
            s.windows.back().answer("OK", "Inserting GLLimits");
        s.windows.back().press("&Close");
        crv::HeadlessDisplay d(s);
        crv::runMain([] {
            FPTo = 2;
            crvm2::DETAILACCOUNT = "1000";
            crvm2::OVGLDetail();
        });
        d.check();
    }
    std::string printed_;
    bool insertFails_ = false;
};

TEST_F(LedgerPrints, DetailListingPrintsTheAccountsPostedLinesAndDeletesItsLimits)
{
    crv::Script s;
    printDetail(s);
    EXPECT_NE(printed_.find("General Ledger Detail"), std::string::npos) << printed_;
    EXPECT_NE(printed_.find("930.00"), std::string::npos) << printed_;
    EXPECT_EQ(printed_.find("50.00"), std::string::npos) << printed_; // not posted
    EXPECT_EQ(printed_.find("4000"), std::string::npos);               // another account
    EXPECT_EQ(q("SELECT COUNT(*) FROM GLLIMITS"), 0);
    EXPECT_EQ(GLO_PRINTPREVIEW, 1);
}

TEST_F(LedgerPrints, ALimitsRecordThatCannotBeWrittenStillPrintsAndNothingIsDeleted)
{
    // Another station's saved limits stay whatever happens; no new limits can be written.
    crv::runMain([] {
        GLLIMITS.open();
        GLLIMITS.clear();
        GLL.LimitID = 1;
        GLL.Description = "Saved";
        ASSERT_EQ(GLLIMITS.add(), 0);
        GLLIMITS.close();
    });
    lgsupport::sql(company_->database(),
                   "CREATE TRIGGER nolimits BEFORE INSERT ON GLLIMITS BEGIN SELECT RAISE(ABORT, 'disk full'); END");
    insertFails_ = true;
    crv::Script s;
    printDetail(s);
    EXPECT_NE(printed_.find("930.00"), std::string::npos) << printed_;
    EXPECT_EQ(q("SELECT COUNT(*) FROM GLLIMITS"), 1);
    EXPECT_EQ(GLO_PRINTPREVIEW, 1);
}

} // namespace
