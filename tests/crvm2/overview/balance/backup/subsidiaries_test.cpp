// The subsidiary totals of the balance back-up on small books: receivables, payables and jobs,
// in the current period (stored totals) and in past periods (rebuilt from the lines).
#include <sqlite3.h>

#include "crvm2/overview/balance/backup/stages.h"
#include "books_fixture.h"
#include "platform/runtime/data/errors.h"

namespace {

using namespace bbtest;
using crvm2::BalBack;

TEST_F(Books, ReceivablesOpenAmountsFollowTheLinesPostedUpToThePeriod)
{
    // 1,000.00 with 100.00 retention; 500.00 received in period 6, 50.00 of it retention.
    arInvoice(1, 5, 100000, 10000);
    arLine(1, 1, 6, 50000, 5000);
    receipt(1, 6, 50000, 5000);
    // 50.00 of its retention billed by invoice 2 in period 8.
    arInvoice(2, 8, 0, 0);
    row(ARRETREC, [] {
        ARRR.InvoiceReconciled = 1;
        ARRR.InvoiceID = 2;
        ARRR.Amount = money(5000);
    });
    // A paid invoice whose receipt came in period 4.
    arInvoice(3, 3, 20000, 0, "P");
    arLine(3, 3, 4, 20000, 0);
    receipt(3, 4, 20000, 0);
    struct Case {
        int period;
        int64_t trade, retention;
    };
    for (const Case c : {Case{5, 90000, 10000}, Case{3, 20000, 0}, Case{7, 45000, 5000}, Case{9, 45000, 0}}) {
        SCOPED_TRACE(c.period);
        compute(c.period);
        EXPECT_EQ(cents(BalBack.ARTRADE), c.trade);
        EXPECT_EQ(cents(BalBack.ARRET), c.retention);
        EXPECT_EQ(cents(BalBack.ARTOTAL), c.trade + c.retention);
    }
    // The current period takes the retention billed from the invoice itself.
    compute(kCurrent);
    EXPECT_EQ(cents(BalBack.ARTRADE), 45000);
    EXPECT_EQ(cents(BalBack.ARRET), 5000); // nothing stored as billed on invoice 1
}

TEST_F(Books, UnappliedReceiptsReduceTheirAccountAndOddReceiptsAreIgnored)
{
    arInvoice(1, 2, 50000, 0);
    arLine(1, 7, 3, 20000, 0);
    receipt(7, 3, 30000, 0);                   // 100.00 unapplied
    receipt(8, 3, 99900, 0, "1100", 1);        // miscellaneous
    receipt(9, 3, 88800, 0, "1100", 0, 4);     // voided
    account("1120", "Second Receivable", "R");
    receipt(10, 3, 1000, 0, "1120");           // unapplied into a second account
    compute(kCurrent);
    EXPECT_EQ(cents(BalBack.ARTRADE), 30000 - 10000 - 1000);
    ASSERT_EQ(crvm2::ARQ.records(), 2u);
    EXPECT_EQ(crvm2::ARQ.entry(1).AccountNumber.str(), "1100");
    EXPECT_EQ(cents(crvm2::ARQ.entry(1).SubsidiaryAmount), 20000);
    EXPECT_EQ(crvm2::ARQ.entry(2).AccountNumber.str(), "1120");
    EXPECT_EQ(cents(crvm2::ARQ.entry(2).SubsidiaryAmount), -1000);
    EXPECT_EQ(BalBack.ARTRADEDESC.str(), "Multiple AR Accounts");
    EXPECT_TRUE(crvm2::BalBackRows.ExpandAR);
}

TEST_F(Books, AReceiptWithoutAccountIsStoredWithTheTradeAccount)
{
    receipt(5, 4, 12300, 0, "");
    receipt(5, 4, 100, 0, ""); // the same number twice: each record is repaired
    // The receipts read on a thread of their own, as a large company's are.
    const int64_t receiptsFrom = crvm2::balback::ReceiptsThreadFrom;
    crvm2::balback::ReceiptsThreadFrom = 0;
    compute(kCurrent);
    crvm2::balback::ReceiptsThreadFrom = receiptsFrom;
    EXPECT_TRUE(crvm2::BalanceBackWarning.blank()) << crvm2::BalanceBackWarning.str();
    EXPECT_EQ(cents(BalBack.ARTRADE), -12400);
    ASSERT_EQ(crvm2::ARQ.records(), 1u);
    EXPECT_EQ(cents(crvm2::ARQ.entry(1).SubsidiaryAmount), -12400);
    ASSERT_EQ(ARRCPT.open(), 0);
    ARRCPT.set();
    int stored = 0;
    while (ARRCPT.next() == 0) {
        EXPECT_EQ(ARR.ARAccount.str(), "1100");
        ++stored;
    }
    EXPECT_EQ(stored, 2);
    ARRCPT.close();
}

TEST_F(Books, AReceiptThatCannotBeSavedIsReportedAndStillCounted)
{
    receipt(5, 4, 12300, 0, "");
    // Another station holds the company's write lock for longer than the computation waits.
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(company->database().c_str(), &other), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
    compute(kCurrent);
    sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(other);
    EXPECT_NE(crvm2::BalanceBackWarning.str().find("Updating ARRcpt"), std::string::npos)
        << crvm2::BalanceBackWarning.str();
    EXPECT_EQ(cents(BalBack.ARTRADE), -12300);
    ASSERT_EQ(ARRCPT.open(), 0);
    ARR.ReceiptNumber = 5;
    ASSERT_EQ(ARRCPT.fetch(ARRCPT.KeyReceiptNumber), 0);
    EXPECT_TRUE(ARR.ARAccount.blank());
    ARRCPT.close();
    // Once the station is done, the next computation stores it.
    compute(kCurrent);
    EXPECT_TRUE(crvm2::BalanceBackWarning.blank()) << crvm2::BalanceBackWarning.str();
}

TEST_F(Books, PayablesStoredTotalsAndRebuiltPaymentsAgree)
{
    // 1,000.00 approved with 100.00 retention, 400.00 paid in period 6 with 10.00 discount.
    apInvoice(1, 5, "T", "O", 100000, 10000, 40000, 1000);
    apPayment(1, 6, 40000, 1000, 0);
    // Payments that do not count: after the period, and not posted.
    apInvoice(2, 5, "T", "O", 30000, 0);
    apPayment(2, 9, 30000, 0, 0);
    apPayment(2, 6, 5000, 0, 0, 0);
    // A subcontract invoice, and one posted 49 periods before a late period.
    apInvoice(3, 5, "S", "O", 70000, 7000);
    struct Case {
        int period;
        int64_t trade, sub, retention;
    };
    for (const Case c : {Case{kCurrent, 49000 + 30000, 63000, 17000}, Case{7, 49000 + 30000, 63000, 17000},
                         Case{5, 90000 + 30000, 63000, 17000}}) {
        SCOPED_TRACE(c.period);
        compute(c.period);
        EXPECT_EQ(cents(BalBack.APTRADE), c.trade);
        EXPECT_EQ(cents(BalBack.APSUB), c.sub);
        EXPECT_EQ(cents(BalBack.APRET), c.retention);
        ASSERT_EQ(crvm2::APQ.records(), 1u);
        EXPECT_EQ(crvm2::APQ.entry(1).AccountNumber.str(), "2000");
        EXPECT_EQ(cents(crvm2::APQ.entry(1).SubsidiaryAmount), c.trade);
        ASSERT_EQ(crvm2::SPQ.records(), 1u);
        EXPECT_EQ(crvm2::SPQ.entry(1).SubsidiaryDescription.str(), "Accounts Payable"); // a ledger row
        EXPECT_EQ(cents(crvm2::SPQ.entry(1).SubsidiaryAmount), c.sub);
    }
    // Only the 48 periods that end with the period are read.
    compute(5 + 47);
    EXPECT_EQ(cents(BalBack.APTRADE), 49000);
    compute(5 + 48);
    EXPECT_EQ(cents(BalBack.APTRADE), 0);
}

TEST_F(Books, PayablesRetentionPaidAndBilledLeaveTheOpenRetention)
{
    apInvoice(1, 5, "T", "O", 100000, 10000, 90000, 0, 4000);
    apPayment(1, 6, 90000, 0, 0);
    // A later invoice bills 40.00 of invoice 1's retention.
    apInvoice(2, 7, "T", "O", 0, 0);
    row(APDETAIL, [] {
        APD.InvoiceID = 2;
        APD.ReconciledInvoiceID = 1;
        APD.ReconciledAmount = money(4000);
    });
    compute(kCurrent); // stored: 100.00 - 40.00 billed
    EXPECT_EQ(cents(BalBack.APRET), 6000);
    compute(8); // rebuilt: the billing of period 7 counts
    EXPECT_EQ(cents(BalBack.APRET), 6000);
    compute(6); // rebuilt: not yet billed
    EXPECT_EQ(cents(BalBack.APRET), 10000);
}

TEST_F(Books, UnapprovedInvoicesAddToTheFiguresAndOnlyToRowsThatExist)
{
    apInvoice(1, 5, "T", "O", 10000, 0);
    apInvoice(2, 5, "T", "U", 2500, 0);
    apInvoice(3, 5, "S", "u", 700, 0, 0, 0, 0, 1, "2099"); // an account without a row
    compute(kCurrent);
    EXPECT_EQ(cents(BalBack.APTRADE), 12500);
    EXPECT_EQ(cents(BalBack.APSUB), 700);
    ASSERT_EQ(crvm2::APQ.records(), 1u);
    EXPECT_EQ(cents(crvm2::APQ.entry(1).SubsidiaryAmount), 12500);
    ASSERT_EQ(crvm2::SPQ.records(), 1u);
    EXPECT_EQ(crvm2::SPQ.entry(1).AccountNumber.str(), "2010");
    EXPECT_EQ(cents(crvm2::SPQ.entry(1).SubsidiaryAmount), 0);
}

TEST_F(Books, ALaterPeriodWithABalanceTurnsTheCurrentPeriodToRebuiltPayments)
{
    apInvoice(1, 5, "T", "O", 10000, 0, 10000); // stored as paid, but by no payment line
    compute(kCurrent);
    EXPECT_EQ(cents(BalBack.APTRADE), 0);
    balance("2000", 11, -500);
    compute(kCurrent);
    EXPECT_EQ(cents(BalBack.APTRADE), 10000);
}

TEST_F(Books, JobIncomeAndCostsOfTheJobsOpenAtThePeriodsEnd)
{
    job("J1", 5000000);
    jobCost("J1", "100", "L", 1500000);
    jobCost("J1", "200", "L", 500000);
    jobCost("J1", "300", "M", 70000);
    job("J2", 100000, 1, 8); // closed in period 8
    jobCost("J2", "100", "L", 30000);
    // Ledger lines: income (credits add, debits subtract), an income line of a type-3 invoice,
    // a receipt's receivable line that names the income code, and costs.
    ledgerLine("4000", 4, "C", 5000000, "J1", "0000000000");
    ledgerLine("4000", 5, "D", 100000, "J1", "0000000000");
    arInvoice(50, 5, 0, 0, "P", "1100", 3);
    ledgerLine("4000", 5, "C", 777, "J1", "0000000000", "", 50);
    ledgerLine("1100", 6, "C", 4000000, "J1", "0000000000");
    ledgerLine("5000", 4, "D", 1500000, "J1", "100", "L");
    ledgerLine("5000", 6, "D", 600000, "J1", "200", "L");
    ledgerLine("5000", 6, "C", 100000, "J1", "200", "L");
    ledgerLine("4000", 6, "C", 100000, "J2", "0000000000");
    ledgerLine("5000", 6, "D", 30000, "J2", "100", "L");
    ledgerLine("4000", 9, "C", 123, "J1", "0000000000"); // after the periods below

    compute(kCurrent);
    EXPECT_EQ(cents(BalBack.JOBINCOME), 5000000);
    EXPECT_EQ(cents(BalBack.JCLABOR), 2000000);
    EXPECT_EQ(cents(BalBack.JCMATERIAL), 70000);
    EXPECT_EQ(cents(BalBack.JCTOTAL), 2070000);

    compute(7); // J2 closed later: it counts
    EXPECT_EQ(cents(BalBack.JOBINCOME), 5000000 - 100000 + 100000);
    EXPECT_EQ(cents(BalBack.JCLABOR), 1500000 + 500000 + 30000);
    compute(5);
    EXPECT_EQ(cents(BalBack.JOBINCOME), 5000000 - 100000);
    EXPECT_EQ(cents(BalBack.JCLABOR), 1500000);
    compute(8); // J2 closed in the period: left out
    EXPECT_EQ(cents(BalBack.JOBINCOME), 4900000);
    EXPECT_EQ(cents(BalBack.JCLABOR), 2000000);
}

TEST_F(Books, TheCurrentPeriodWithLaterLinesSumsTheIncomeLinesOfTheJobsTheyTouch)
{
    job("J1", 300000);
    job("J2", 200000);
    ledgerLine("4000", 9, "C", 250000, "J1", "0000000000");
    ledgerLine("4000", 11, "C", 50000, "J1", "0000000000"); // a later period
    ledgerLine("4000", 9, "C", 200000, "J2", "0000000000");
    compute(kCurrent);
    EXPECT_EQ(cents(BalBack.JOBINCOME), 250000 + 200000);
}

TEST_F(Books, DifferencesKeepTheirSignForJobsAndAreAbsoluteForLedgers)
{
    job("J1", 100000);
    jobCost("J1", "100", "L", 30000);
    balance("4000", 3, -90000);  // income 900.00 in the ledger
    balance("5000", 3, 40000);   // labour 400.00
    balance("1100", 3, 5000);
    arInvoice(1, 3, 8000, 0);
    compute(kCurrent);
    EXPECT_EQ(cents(BalBack.GLJOBINCOME), 90000);
    EXPECT_EQ(cents(BalBack.JOBINCOMEDIFF), 10000);
    EXPECT_EQ(cents(BalBack.LABORDIFF), 10000);
    jobCost("J1", "200", "L", 20000);
    compute(kCurrent);
    EXPECT_EQ(cents(BalBack.LABORDIFF), -10000);
    EXPECT_EQ(cents(BalBack.ARTRADEDIFF), 3000); // 50.00 - 80.00, shown as 30.00
    ASSERT_GE(crvm2::ARQ.records(), 1u);
    EXPECT_EQ(cents(crvm2::ARQ.entry(1).Difference), 3000);
}

} // namespace

namespace {

using namespace bbtest;
using crvm2::BalBack;

// Job ids are matched as the job key matches them: without regard to case, and an id with a
// quote is an id like any other.
TEST_F(Books, JobIdsWithQuotesOrOtherCaseFindTheirLines)
{
    job("O'BRIEN", 0);
    job("Main St", 0);
    ledgerLine("4000", 3, "C", 70000, "O'BRIEN", "0000000000");
    ledgerLine("5000", 3, "D", 20000, "o'brien", "100", "L");
    ledgerLine("4000", 3, "C", 5000, "MAIN ST", "0000000000");
    compute(5);
    EXPECT_EQ(cents(BalBack.JOBINCOME), 75000);
    EXPECT_EQ(cents(BalBack.JCLABOR), 20000);
}

} // namespace

namespace {

using namespace bbtest;
using crvm2::BalBack;

class JobDepartments : public Books {
    void systems(SYSTEMS_Record& s) override
    {
        s.IncomeStatementDepartments = 1;
        s.DepartmentSegment = 3;
        s.Segment1Digits = 4;
        s.Segment2Digits = 2;
        s.Segment3Digits = 2;
        s.JobIncome = "400000B0";
    }
};

// With departments, a past period's job income is that of the income account and of the
// department variants from it on that share its prefix, in any case; neighbours of the prefix
// and variants before the account are no income.
TEST_F(JobDepartments, PastJobIncomeSumsTheVariantsFromTheAccountOn)
{
    job("J1", 0);
    job("J2", 0);
    arInvoice(50, 3, 0, 0, "P", "1100", 3);
    const struct {
        const char* account;
        int fp;
        const char* side;
        int64_t amount;
        const char* job;
        uint32_t invoice;
        bool counts;
    } lines[] = {
        {"400000B0", 3, "C", 100000, "J1", 0, true},
        {"400000b0", 4, "C", 20000, "j1", 0, true},  // the account in other case
        {"400000b5", 4, "C", 3000, "J2", 0, true},   // a later variant
        {"400000C0", 5, "D", 400, "J2", 0, true},    // debits subtract
        {"400000A9", 4, "C", 50000, "J1", 0, false}, // a variant before the account
        {"40000100", 4, "C", 60000, "J1", 0, false}, // another prefix
        {"4000", 4, "C", 70000, "J1", 0, false},     // shorter than the prefix
        {"3999", 4, "C", 80000, "J1", 0, false},
        {"400000B0", 6, "C", 90000, "J1", 0, false}, // after the period
        {"400000B0", 4, "C", 5, "J1", 50, false},    // a type-3 invoice's line
        {"400000B0", 4, "C", 6, "", 0, false},       // no job
        {"400000B0", 4, "C", 7, "J3", 0, false},     // no such job
    };
    int64_t expected = 0;
    for (const auto& l : lines) {
        ledgerLine(l.account, l.fp, l.side, l.amount, l.job, "0000000000", "", l.invoice);
        if (l.counts)
            expected += l.side[0] == 'C' ? l.amount : -l.amount;
    }
    ledgerLine("400000B0", 4, "C", 8, "J1", "100", "L"); // a cost code: labour, no income
    compute(5);
    EXPECT_EQ(cents(BalBack.JOBINCOME), expected);
    EXPECT_EQ(cents(BalBack.JCLABOR), -8);
}

} // namespace
