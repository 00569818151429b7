// The overview's figures against the same figures recomputed in SQL from the stored rows.
#include <gtest/gtest.h>

#include <sqlite3.h>

#include <optional>
#include <utility>
#include <string>

#include "crvdata/APINV.h"
#include "crvdata/APVENDOR.h"
#include "crvdata/ARINVREC.h"
#include "crvdata/ARRCPT.h"
#include "crvdata/catalog.h"
#include "crvm2/overview/dashboard/as_of_list.h"
#include "crvm2/overview/dashboard/figures.h"
#include "crvm2/overview/dashboard/module_values.h"
#include "crvm2/overview/dashboard/refresh.h"
#include "crvm2/overview/dashboard/series.h"
#include "platform/crvdata/globals/globals.h"
#include "full_disk.h"
#include "platform/runtime/data/transaction.h"
#include "small_company.h"
#include "sql.h"
#include "tests/platform/runtime/data/fixture.h"

namespace {

using crvm2::Money;
using crvm2::OvFigures;
using ovtest::Sql;
using std::to_string;

int64_t cents(const Money& m) { return int64_t(m.raw()); }

class OverviewFigures : public ::testing::Test {
protected:
    void SetUp() override
    {
        crvdata::registerAllFiles();
        crv::setTestClock(ovtest::testToday(), 1);
        company_ = std::make_unique<crv::test::TempCompany>();
        ovtest::writeSmallCompany();
        if (HasFatalFailure())
            return;
        sql_ = std::make_unique<Sql>(company_->database());
    }
    void TearDown() override
    {
        sql_.reset();
        company_.reset();
        crv::clearTestClock();
    }
    int64_t q(const std::string& s) const { return sql_->one(s); }

    // The receivables' signed movements: each open invoice's open amount at its due date and
    // each receipt's unapplied amount, negated, at its receipt date.
    std::string arMoves() const
    {
        const std::string t = to_string(int32_t(ovtest::testToday()));
        const crv::Date y0 = crv::date(1, 1, 2026), y1 = crv::date(12, 31, 2026);
        return "WITH inv AS (SELECT i.CustomerID cust, i.DueDate d, (i.Amount - i.Retention) - "
               "(COALESCE((SELECT SUM(AmountReceived) FROM ARINVREC r WHERE r.InvoiceID = i.InvoiceID), 0) - "
               "COALESCE((SELECT SUM(RetentionReceived) FROM ARINVREC r WHERE r.InvoiceID = i.InvoiceID), 0)) v "
               "FROM ARINV i WHERE (upper(PayStatusFlag) = 'O' OR FPPosted = 18 OR InvoiceDate BETWEEN " +
               to_string(int32_t(y0)) + " AND " + to_string(int32_t(y1)) +
               ") AND upper(PayStatusFlag) <> 'P'), "
               "rc AS (SELECT c.ReceiptDate d, -((c.Amount - c.RetentionPaid) - "
               "(COALESCE((SELECT SUM(AmountReceived) FROM ARINVREC r WHERE r.ReceiptNumber = c.ReceiptNumber), 0) "
               "+ CASE WHEN c.RefundAmount <> 0 AND c.RefundTransGroup <> 0 THEN c.RefundAmount ELSE 0 END - "
               "COALESCE((SELECT SUM(RetentionReceived) FROM ARINVREC r WHERE r.ReceiptNumber = c.ReceiptNumber), 0))) v "
               "FROM ARRCPT c WHERE VoidID = 0 AND MiscReceipt = 0), "
               "moves AS (SELECT cust, d, v, 1 inv FROM inv UNION ALL SELECT 0, d, v, 0 FROM rc) ";
    }
    // The test of an aging bucket (0 current ... 5 oldest) on a date column d, days 30/60/90/120.
    static std::string bucket(int b)
    {
        const int32_t t = ovtest::testToday();
        auto at = [&](int n) { return to_string(t - n); };
        switch (b) {
        case 0: return "d >= " + at(0);
        case 1: return "d >= " + at(30) + " AND d < " + at(0);
        case 2: return "d >= " + at(60) + " AND d < " + at(30);
        case 3: return "d >= " + at(90) + " AND d < " + at(60);
        case 4: return "d >= " + at(120) + " AND d < " + at(90);
        default: return "d < " + at(120);
        }
    }
    int64_t arBucket(int b) const { return q(arMoves() + "SELECT SUM(v) FROM moves WHERE " + bucket(b)); }
    int64_t versions() const { return q("SELECT (SELECT SUM(_ver) FROM ARCUST) + (SELECT SUM(_ver) FROM APVENDOR)"); }

    std::unique_ptr<crv::test::TempCompany> company_;
    std::unique_ptr<Sql> sql_;
};

TEST_F(OverviewFigures, ReceivablesMatchTheirRecomputation)
{
    crvm2::refreshOverview('O', 0);
    const auto& f = OvFigures;
    const std::string y = " BETWEEN " + to_string(int32_t(crv::date(1, 1, 2026))) + " AND " +
                          to_string(int32_t(crv::date(12, 31, 2026)));
    const std::string billed = "SUM(Amount - RetentionReconciled - RetentionBillingsApplied)";
    EXPECT_EQ(cents(f.MTDSALES), q("SELECT " + billed + " FROM ARINV WHERE FPPosted = 18"));
    EXPECT_EQ(cents(f.YTDSALES), q("SELECT " + billed + " FROM ARINV WHERE InvoiceDate" + y));
    EXPECT_EQ(cents(f.MTDRECEIPTS), q("SELECT SUM(Amount) FROM ARRCPT WHERE VoidID = 0 AND FPPosted = 18"));
    EXPECT_EQ(cents(f.CURRENTARBALANCE), q(arMoves() + "SELECT SUM(v) FROM moves"));
    const int64_t retention =
        q("SELECT SUM(i.Retention - i.RetentionBillingsApplied - COALESCE((SELECT SUM(RetentionReceived) FROM "
          "ARINVREC r WHERE r.InvoiceID = i.InvoiceID), 0)) FROM ARINV i WHERE upper(PayStatusFlag) = 'O' AND "
          "Retention <> 0") -
        q("SELECT SUM(c.RetentionPaid - COALESCE((SELECT SUM(RetentionReceived) FROM ARINVREC r WHERE "
          "r.ReceiptNumber = c.ReceiptNumber), 0)) FROM ARRCPT c WHERE VoidID = 0 AND MiscReceipt = 0 AND "
          "RetentionPaid <> 0");
    EXPECT_EQ(cents(f.RETENTIONRECEIVABLE), retention);
    EXPECT_EQ(cents(f.TOTALRECEIVABLES), cents(f.CURRENTARBALANCE) + retention);
    const Money* buckets[] = {&f.ARAGINGCURRENT, &f.ARAGING1, &f.ARAGING2, &f.ARAGING3, &f.ARAGING4, &f.ARAGING5};
    for (int b = 0; b < 6; ++b)
        EXPECT_EQ(cents(*buckets[b]), arBucket(b)) << "bucket " << b;
    // Worked by hand: the 30-days-old invoice is in bucket 1, the 31-days-old one in bucket 2.
    EXPECT_EQ(f.ARAGING1.toString(), "200");
    EXPECT_EQ(f.ARAGING2.toString(), "590"); // 620 open, less the 30 unapplied 40 days ago
    EXPECT_EQ(f.AGING1DESC.clip(), "1-30 Days");
    EXPECT_EQ(f.AGING5DESC.clip(), "121+ Days");
    EXPECT_EQ(crvm2::OvAgingPeriods, (std::array<uint8_t, 5>{30, 60, 90, 120, 150}));
    ASSERT_EQ(crvm2::ARGraphQueue.records(), 6u);
    EXPECT_EQ(crvm2::ARGraphQueue.entry(3).RQAMOUNT1, f.ARAGING2);
}

TEST_F(OverviewFigures, ReceiptNumbersFarApartFindTheirApplicationsAllTheSame)
{
    crvm2::refreshOverview('R', 0);
    const crvm2::OverviewFigures close = OvFigures;
    // Receipt 102, 30 of it unapplied, and its application take a number far beyond the others.
    using namespace crvdata;
    ASSERT_EQ(ARRCPT.open(), 0);
    ARR.ReceiptNumber = 102;
    ASSERT_EQ(ARRCPT.fetch(ARRCPT.KeyReceiptNumber), 0);
    ARR.ReceiptNumber = 4000000000u;
    ASSERT_EQ(ARRCPT.put(), 0);
    ARRCPT.close();
    ASSERT_EQ(ARINVREC.open(), 0);
    ARIR.ReceiptNumber = 102;
    ASSERT_EQ(ARINVREC.fetch(ARINVREC.KeyReceiptNumber), 0);
    ARIR.ReceiptNumber = 4000000000u;
    ASSERT_EQ(ARINVREC.put(), 0);
    ARINVREC.close();
    crvm2::refreshOverview('R', 0);
    const crvm2::OverviewFigures& far = OvFigures;
    for (auto [a, b] : {std::pair{&close.CURRENTARBALANCE, &far.CURRENTARBALANCE}, {&close.ARAGING2, &far.ARAGING2},
                        {&close.RETENTIONRECEIVABLE, &far.RETENTIONRECEIVABLE}, {&close.MTDRECEIPTS, &far.MTDRECEIPTS}})
        EXPECT_EQ(*a, *b);
    EXPECT_EQ(far.ARAGING2.toString(), "590");
}

TEST_F(OverviewFigures, PayablesMatchTheirRecomputation)
{
    crvm2::refreshOverview('O', 0);
    const auto& f = OvFigures;
    const int32_t t = ovtest::testToday();
    const std::string open = " FROM APINV WHERE upper(PayStatusFlag) IN ('O', 'U')";
    const std::string net = "ApprovedAmount - Payments - DiscountTaken - RetentionBillingsApplied";
    const std::string due = "ApprovedAmount - Payments - RetentionBillingsApplied";
    auto sum = [&](const std::string& what, const std::string& where) {
        return q("SELECT SUM(" + what + ")" + open + (where.empty() ? "" : " AND " + where));
    };
    auto ago = [&](int n) { return to_string(t - n); };
    EXPECT_EQ(cents(f.CURRENTAPBALANCE), sum("ApprovedAmount - Retention - Payments - DiscountTaken", ""));
    EXPECT_EQ(cents(f.CURRENTRETENTION), sum("Retention - RetentionBillingsApplied", ""));
    EXPECT_EQ(cents(f.CURRENTTOTAL), cents(f.CURRENTAPBALANCE) + cents(f.CURRENTRETENTION));
    EXPECT_EQ(cents(f.APAGINGCURRENT), sum(net, "DueDate >= " + ago(0)));
    EXPECT_EQ(cents(f.AP1WEEK), sum(due, "DueDate > " + ago(0) + " AND DueDate < " + ago(-7)));
    EXPECT_EQ(cents(f.AP2WEEKS), sum(due, "DueDate >= " + ago(-7) + " AND DueDate < " + ago(-14)));
    EXPECT_EQ(cents(f.AP3WEEKS), sum(due, "DueDate >= " + ago(-14)));
    EXPECT_EQ(cents(f.APAGING1), sum(net, "DueDate < " + ago(0) + " AND DueDate >= " + ago(30)));
    EXPECT_EQ(cents(f.APAGING2), sum(net, "DueDate < " + ago(30) + " AND DueDate >= " + ago(60)));
    EXPECT_EQ(cents(f.APAGING3), sum(net, "DueDate < " + ago(60) + " AND DueDate >= " + ago(90)));
    EXPECT_EQ(cents(f.APAGING4), sum(net, "DueDate < " + ago(90) + " AND DueDate >= " + ago(120)));
    EXPECT_EQ(cents(f.APAGING5), sum(net, "DueDate < " + ago(120)));
    EXPECT_EQ(cents(f.APDISCOUNT), sum("Discount", "DiscountExpires >= " + ago(0)));
    // By hand: due tomorrow and in 3 days are week 1, due in exactly 7 days week 2, due today none.
    EXPECT_EQ(f.AP1WEEK.toString(), "300");
    EXPECT_EQ(f.AP2WEEKS.toString(), "300");
    EXPECT_EQ(f.AP3WEEKS.toString(), "400");
}

TEST_F(OverviewFigures, AgingFlagsMatchTheirRecomputationAndASecondRefreshWritesNothing)
{
    const int64_t before = versions();
    const crvm2::RefreshResult first = crvm2::refreshOverview('O', 0);
    EXPECT_TRUE(first.transaction);
    EXPECT_TRUE(first.messages.empty());
    const std::string ym = " BETWEEN " + to_string(int32_t(crv::date(1, 1, 2026))) + " AND " +
                           to_string(int32_t(crv::date(12, 31, 2026)));
    // Every customer's eight flags against the recomputed sums; count the customers that differ.
    std::string wrong = arMoves() + "SELECT COUNT(*) FROM ARCUST c WHERE 0";
    const char* names[] = {"Aging0", "Aging1", "Aging2", "Aging3", "Aging4", "Aging5"};
    for (int b = 0; b < 6; ++b)
        wrong += std::string(" OR c.") + names[b] + " <> (COALESCE((SELECT SUM(v) FROM moves m WHERE m.inv = 1 AND "
                 "m.cust = c.CustomerID AND " + bucket(b) + "), 0) <> 0)";
    wrong += " OR c.Mtd <> 100 * EXISTS (SELECT 1 FROM ARINV i WHERE i.CustomerID = c.CustomerID AND FPPosted = 18)";
    wrong += " OR c.Ytd <> 100 * EXISTS (SELECT 1 FROM ARINV i WHERE i.CustomerID = c.CustomerID AND InvoiceDate" +
             ym + ")";
    EXPECT_EQ(q(wrong), 0);

    const int32_t t = ovtest::testToday();
    auto ago = [&](int n) { return to_string(t - n); };
    const std::string net = "ApprovedAmount - Payments - DiscountTaken - RetentionBillingsApplied";
    const std::pair<const char*, std::string> vendorBuckets[] = {
        {"Aging0", "DueDate < " + ago(0) + " AND DueDate >= " + ago(30)},
        {"Aging30", "DueDate < " + ago(30) + " AND DueDate >= " + ago(60)},
        {"Aging60", "DueDate < " + ago(60) + " AND DueDate >= " + ago(90)},
        {"Aging90", "DueDate < " + ago(90) + " AND DueDate >= " + ago(120)},
        {"Aging120", "DueDate < " + ago(120)},
        {"AgingCurrent", "DueDate >= " + ago(0)}};
    std::string vwrong = "SELECT COUNT(*) FROM APVENDOR v WHERE 0";
    for (auto& [flag, cond] : vendorBuckets)
        vwrong += std::string(" OR v.") + flag + " <> (COALESCE((SELECT SUM(" + net + ") FROM APINV i WHERE "
                  "i.VendorID = v.VendorID AND upper(PayStatusFlag) IN ('O', 'U') AND " + cond + "), 0) <> 0)";
    EXPECT_EQ(q(vwrong), 0);
    // The stale flags of the idle customer and vendor were cleared.
    EXPECT_EQ(q("SELECT Aging2 + Ytd FROM ARCUST WHERE CustomerID = 4"), 0);
    EXPECT_EQ(q("SELECT Aging60 FROM APVENDOR WHERE VendorID = 3"), 0);
    EXPECT_EQ(versions() - before, first.customersWritten + first.vendorsWritten);
    EXPECT_GT(first.customersWritten, 0);

    const int64_t after = versions();
    const crvm2::RefreshResult second = crvm2::refreshOverview('O', ovtest::kAsOf);
    EXPECT_EQ(second.customersWritten + second.vendorsWritten, 0);
    EXPECT_EQ(versions(), after);
}

TEST_F(OverviewFigures, VendorsKeepTheirNotYetDueFlagForTheCurrentDrillDown)
{
    using namespace crvdata;
    // Vendor 3 has nothing open but a stale flag.
    ASSERT_EQ(APVENDOR.open(), 0);
    APV.VendorID = 3;
    ASSERT_EQ(APVENDOR.fetch(APVENDOR.KeyVendorID), 0);
    APV.AgingCurrent = 1;
    ASSERT_EQ(APVENDOR.put(), 0);
    APVENDOR.close();
    const std::string current = "SELECT group_concat(VendorID) FROM (SELECT VendorID FROM APVENDOR WHERE "
                                "AgingCurrent = 1 ORDER BY 1)";

    crvm2::refreshOverview('P', 0);
    EXPECT_EQ(q("SELECT COUNT(*) FROM APVENDOR WHERE AgingCurrent = 1 AND VendorID IN (1, 2)"), 2);
    EXPECT_EQ(q("SELECT AgingCurrent FROM APVENDOR WHERE VendorID = 3"), 0);

    // Vendor 2's invoices not yet due are paid: only its not-yet-due flag changes.
    ASSERT_EQ(APINV.open(), 0);
    for (uint32_t id : {4u, 9u}) {
        API.InvoiceID = id;
        ASSERT_EQ(APINV.fetch(APINV.KeyInvoiceID), 0);
        API.PayStatusFlag = "P";
        ASSERT_EQ(APINV.put(), 0);
    }
    APINV.close();
    const crvm2::RefreshResult paid = crvm2::refreshOverview('P', 0);
    EXPECT_EQ(paid.vendorsWritten, 1);
    EXPECT_EQ(q("SELECT AgingCurrent * 10 + Aging0 FROM APVENDOR WHERE VendorID = 2"), 1);
    EXPECT_EQ(q("SELECT AgingCurrent FROM APVENDOR WHERE VendorID = 1"), 1);
    EXPECT_EQ(crvm2::refreshOverview('P', 0).vendorsWritten, 0);
}

TEST_F(OverviewFigures, AFullDiskAtTheCommitIsReportedWithItsReasonAndKeepsNoFlag)
{
    const int64_t before = versions();
    ASSERT_EQ(q("SELECT Aging2 + Ytd FROM ARCUST WHERE CustomerID = 4"), 101) << "the fixture's stale flags";
    crvm2::RefreshResult r;
    {
        // The disk fills once the refresh has opened its files.
        std::optional<ovtest::FullDisk> full;
        r = crvm2::refreshOverview('O', 0, [&](int pct) {
            if (pct == 10)
                full.emplace();
        });
    }
    EXPECT_FALSE(r.saved);
    EXPECT_TRUE(r.transaction);
    ASSERT_EQ(r.messages.size(), 1u) << (r.messages.empty() ? "" : r.messages.back());
    const std::string& m = r.messages[0];
    const std::string tail = " Committing View:ARCust and View:APVendor";
    ASSERT_GT(m.size(), tail.size());
    EXPECT_EQ(m.substr(m.size() - tail.size()), tail) << m;
    // The driver's own reason and code, not the runtime's general text.
    const std::string reason = m.substr(0, m.size() - tail.size());
    EXPECT_EQ(reason.find("File System Error"), std::string::npos) << m;
    EXPECT_NE(reason.find(" ("), std::string::npos) << m;
    EXPECT_EQ(reason.back(), ')') << m;
    EXPECT_FALSE(crv::data::inTransaction());
    // Nothing of the refresh's writes was kept.
    EXPECT_EQ(versions(), before);
    EXPECT_EQ(q("SELECT Aging2 + Ytd FROM ARCUST WHERE CustomerID = 4"), 101);
    EXPECT_FALSE(OvFigures.CURRENTARBALANCE.isZero()) << "the figures themselves stand";

    // With room again the next refresh saves them.
    const crvm2::RefreshResult again = crvm2::refreshOverview('O', 0);
    EXPECT_TRUE(again.saved);
    EXPECT_TRUE(again.messages.empty());
    EXPECT_EQ(q("SELECT Aging2 + Ytd FROM ARCUST WHERE CustomerID = 4"), 0);
}

TEST_F(OverviewFigures, AnotherStationWritesWithoutWaitingWhileTheRefreshReadsAndItsChangeStays)
{
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open_v2(company_->database().c_str(), &other, SQLITE_OPEN_READWRITE, nullptr), SQLITE_OK);
    sqlite3_busy_timeout(other, 0); // a station that finds the file locked fails at once
    int wrote = -1;
    std::string why;
    const crvm2::RefreshResult r = crvm2::refreshOverview('O', 0, [&](int pct) {
        if (pct != 60) // the ledgers have been read, the flags not yet written
            return;
        char* err = nullptr;
        wrote = sqlite3_exec(other,
                             "BEGIN IMMEDIATE; UPDATE ARCUST SET CustomerName = 'Renamed', _ver = _ver + 1 "
                             "WHERE CustomerID = 4; COMMIT",
                             nullptr, nullptr, &err);
        why = err ? err : "";
        sqlite3_free(err);
    });
    sqlite3_close(other);
    EXPECT_EQ(wrote, SQLITE_OK) << why;
    EXPECT_TRUE(r.saved);
    EXPECT_TRUE(r.messages.empty()) << r.messages.front();
    // The flags were written on the record as the other station left it.
    EXPECT_EQ(q("SELECT CustomerName = 'Renamed' AND Aging2 + Ytd = 0 FROM ARCUST WHERE CustomerID = 4"), 1);
}

TEST_F(OverviewFigures, CompanyFiguresMatchTheirRecomputationNowAndAsOfAnEarlierPeriod)
{
    for (const unsigned asOf : {0u, ovtest::kAsOf}) {
        SCOPED_TRACE("as of " + to_string(asOf));
        crvm2::refreshOverview('O', asOf);
        const auto& f = OvFigures;
        const std::string p = to_string(asOf);
        // Cash and cards: current figures read the highest period on file.
        const std::string period = asOf ? p : to_string(q("SELECT MAX(FiscalPeriod) FROM GLFISCAL"));
        auto accounts = [&](const char* type) {
            return q("SELECT SUM(b.RunningBalance) FROM GLBAL b JOIN GLMASTER m ON m.AccountNumber = b.AccountNumber "
                     "WHERE m.AccountType = '" + std::string(type) + "' AND b.FiscalPeriod = " + period);
        };
        EXPECT_EQ(cents(f.CASHBALANCE), accounts("C"));
        EXPECT_EQ(cents(f.CREDITCARDBALANCE), -accounts("V"));

        // Jobs counted and what was posted after the period taken out again.
        const std::string jobs = asOf ? "(Closed = 0 OR (Closed = 1 AND FPClosed > " + p + "))"
                                      : "(Closed = 0 AND Active = 1)";
        const std::string later = "FROM GLTRANS g JOIN JCHEADER h ON upper(h.JobID) = upper(g.JobID) WHERE " + jobs +
                                  " AND g.FiscalPeriod > " + (asOf ? p : "1e9");
        EXPECT_EQ(cents(f.TOTALJOBCONTRACTS), q("SELECT SUM(CurrentContract) FROM JCHEADER WHERE " + jobs));
        EXPECT_EQ(cents(f.RETAINEDTODATE), q("SELECT SUM(Retained) FROM JCHEADER WHERE " + jobs));
        EXPECT_EQ(cents(f.TOTALJOBCOSTS),
                  q("SELECT SUM(c.CostToDate) FROM JCCOST c JOIN JCHEADER h ON upper(h.JobID) = upper(c.JobID) "
                    "WHERE " + jobs) +
                      q("SELECT SUM(CASE WHEN g.CreditDebit = 'D' THEN -g.Amount ELSE g.Amount END) " + later +
                        " AND g.CostCode <> '0000000000'"));
        auto income = [&](const char* journal, const char* field) {
            return q(std::string("SELECT SUM(") + field + ") FROM JCHEADER WHERE " + jobs) +
                   q("SELECT SUM(CASE WHEN g.CreditDebit = 'C' THEN -g.Amount ELSE g.Amount END) " + later +
                     " AND g.CostCode = '0000000000' AND g.JournalID = '" + journal + "'");
        };
        EXPECT_EQ(cents(f.TOTALBILLED), income("S/J", "Billed"));
        EXPECT_EQ(cents(f.TOTALRECEIVED), income("C/R", "Received"));
        EXPECT_EQ(cents(f.TOBEBILLED), cents(f.TOTALJOBCONTRACTS) - cents(f.TOTALBILLED));

        // Payroll of the year of the period (of today for current figures): both are 2026 here.
        EXPECT_EQ(cents(f.Q1PAYROLL), q("SELECT SUM(Q1FedGrossUser + Q1OtherPayUser) FROM PRPRIOR WHERE EarningsYear = 2026"));
        EXPECT_EQ(cents(f.Q2PAYROLL), q("SELECT SUM(Q2FedGrossUser + Q2OtherPayUser) FROM PRPRIOR WHERE EarningsYear = 2026"));
        EXPECT_EQ(cents(f.YTDPAYROLL), q("SELECT SUM(YTDFedGrossUser + YTDOtherPayUser) FROM PRPRIOR WHERE EarningsYear = 2026"));

        EXPECT_EQ(cents(f.EQUIPMENTCOSTS),
                  asOf ? q("SELECT SUM(Amount) FROM EQPRIORCM WHERE Year = 2026 AND FiscalPeriod <= " + p)
                       : q("SELECT SUM(Amount) FROM EQPRIORC WHERE Year = 2026"));

        const int64_t openPOs =
            asOf ? q("SELECT SUM(MAX(0, o.POAmount - COALESCE((SELECT SUM(ApprovedAmount) FROM APINV i WHERE "
                     "i.POID = o.POID AND i.FPPosted <= " + p + "), 0))) FROM POMASTER o WHERE IssueDate <= " +
                     to_string(q("SELECT EndDate FROM GLFISCAL WHERE FiscalPeriod = " + p)))
                 : q("SELECT SUM(POAmount) FROM POMASTER WHERE Reconciled < 2") -
                       q("SELECT SUM(d.AmountReconciled) FROM PODETAIL d JOIN POMASTER o ON o.POID = d.POID WHERE "
                         "o.Reconciled = 1");
        EXPECT_EQ(cents(f.OPENPOS), openPOs);

        // The profit always reads the current period: the income part of statement 1 only.
        EXPECT_EQ(cents(f.YTDPROFIT), -q("SELECT SUM(b.RunningBalance) FROM GLGROUP g JOIN GLGRPMEM m ON m.GroupID = "
                                         "g.GroupID JOIN GLBAL b ON b.AccountNumber = m.AccountNumber AND "
                                         "b.FiscalPeriod = 18 WHERE g.StatementID = 1 AND g.Type IN ('M', 'S') AND "
                                         "g.SortID >= (SELECT MIN(SortID) FROM GLGROUP WHERE StatementStart = 1)"));
    }
    // Ledger figures do not follow the period.
    const Money ar = OvFigures.CURRENTARBALANCE;
    crvm2::refreshOverview('O', 0);
    EXPECT_EQ(OvFigures.CURRENTARBALANCE, ar);
}

TEST_F(OverviewFigures, RatioCasesAndModes)
{
    auto& f = OvFigures;
    crvm2::refreshOverview('O', 0);
    // cash 6500 (period 20: only account 1000) + receivables, over payables + cards 450.
    const crv::Number n = f.CASHBALANCE.number() + f.CURRENTARBALANCE.number();
    const crv::Number m = f.CURRENTAPBALANCE.number() + f.CREDITCARDBALANCE.number();
    EXPECT_FALSE(n == m);
    EXPECT_EQ(f.RATIO.clip().substr(f.RATIO.clip().size() - 4), " : 1");

    // Receivables only: the payables and company figures stay as they were zeroed.
    f = crvm2::OverviewFigures{};
    crvm2::refreshOverview('R', 0);
    EXPECT_FALSE(f.CURRENTARBALANCE.isZero());
    EXPECT_TRUE(f.CURRENTAPBALANCE.isZero());
    EXPECT_TRUE(f.CASHBALANCE.isZero());
    f = crvm2::OverviewFigures{};
    crvm2::refreshOverview('X', 0); // any other letter: both ledgers, nothing else
    EXPECT_FALSE(f.CURRENTARBALANCE.isZero());
    EXPECT_FALSE(f.CURRENTAPBALANCE.isZero());
    EXPECT_TRUE(f.TOTALJOBCONTRACTS.isZero());
}

TEST_F(OverviewFigures, AsOfListHoldsEndedPeriodsHighestFirst)
{
    crv::Queue<crvm2::AsOfRow> list;
    crvm2::buildAsOfList(list);
    ASSERT_EQ(list.records(), 18u); // current figures and periods 17 down to 1
    EXPECT_EQ(list.entry(1).FPQDESCRIPTION.clip(), "Current Figures");
    EXPECT_EQ(list.entry(2).FPQPERIOD, 17u);
    EXPECT_EQ(list.entry(2).FPQDESCRIPTION.clip(), "Figures as of FP 17 (Month 5/2026)"); // never cut
    EXPECT_EQ(list.entry(18).FPQPERIOD, 1u);
}

TEST_F(OverviewFigures, GraphSeriesFromFiguresAndLedgers)
{
    crvm2::refreshOverview('O', 0);
    ASSERT_TRUE(crvm2::buildGraphSeries("AP"));
    EXPECT_EQ(crvm2::APGraphQueue.entry(1).APQVALUE.toString(), "1000"); // the three weeks, not "current"
    ASSERT_TRUE(crvm2::buildGraphSeries("Credit"));
    ASSERT_EQ(crvm2::CashGraphQueue.records(), 1u);
    EXPECT_EQ(crvm2::CashGraphQueue.entry(1).CQVALUE.toString(), "450");
    EXPECT_EQ(crvm2::CashGraphQueue.entry(1).CQLABEL.clip(), "2100 - Account 2100");
    ASSERT_TRUE(crvm2::buildGraphSeries("Cash"));
    ASSERT_EQ(crvm2::CashGraphQueue.records(), 1u); // 1010 has no balance in period 20
    ASSERT_TRUE(crvm2::buildGraphSeries("Profit"));
    ASSERT_EQ(crvm2::ProfitGraphQueue.records(), 13u); // periods 6 to 18
    const auto& june = crvm2::ProfitGraphQueue.entry(13);
    EXPECT_EQ(june.PQVALUE.toString(), "800");   // -(-1500 + 700)
    EXPECT_EQ(june.PQREVENUE.toString(), "1500"); // the 'S' account only
    ASSERT_TRUE(crvm2::buildGraphSeries("PO"));
    ASSERT_EQ(crvm2::POGraphQueue.records(), 6u);
    const char* labels[] = {"Prior", "Feb", "Mar", "Apr", "May", "Jun"};
    for (size_t i = 0; i < 6; ++i)
        EXPECT_EQ(crvm2::POGraphQueue.entry(i + 1).POQLABEL.clip(), labels[i]);
    EXPECT_EQ(crvm2::POGraphQueue.entry(2).POQVALUE.toString(), "300"); // order 2 less its reconciled lines
    EXPECT_EQ(crvm2::POGraphQueue.entry(3).POQVALUE.toString(), "1000");
    EXPECT_EQ(crvm2::POGraphQueue.entry(5).POQVALUE.toString(), "250");
    EXPECT_FALSE(crvm2::buildGraphSeries("XX"));
}

} // namespace
