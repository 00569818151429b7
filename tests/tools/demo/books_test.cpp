// The demo books hold together the way the module reads them: ledger control accounts against
// subsidiary ledgers, period balances against ledger lines, applications against invoices, and
// every reference against its record. Every figure is computed here in SQL from the stored
// records by the module's own definitions, not from the generator's arithmetic.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <fstream>

#include "company_db.h"

namespace demotest {
void PrintTo(const Books& b, std::ostream* os) { *os << b.name; }
} // namespace demotest

namespace demotest {
namespace {

using demo::Size;

// A ledger line's amount with debits positive.
const std::string kSigned = "(CASE WHEN CreditDebit='D' THEN Amount ELSE -Amount END)";

std::string sys(const char* field) { return std::string("(SELECT ") + field + " FROM SYSTEMS LIMIT 1)"; }

// The balance of an account (an SQL expression) at the end of period p.
std::string balanceAt(const std::string& account, int p)
{
    return "coalesce((SELECT RunningBalance FROM GLBAL WHERE AccountNumber=" + account +
           " AND FiscalPeriod=" + std::to_string(p) + "),0)";
}
std::string balanceOfTypeAt(char type, const std::string& except, int p)
{
    return "coalesce((SELECT sum(b.RunningBalance) FROM GLBAL b JOIN GLMASTER m ON m.AccountNumber=b.AccountNumber"
           " WHERE m.AccountType='" + std::string(1, type) + "' AND m.AccountNumber<>" + except +
           " AND b.FiscalPeriod=" + std::to_string(p) + "),0)";
}

class DemoBooks : public ::testing::TestWithParam<Books> {
protected:
    Db db{company(GetParam())};
    int current() const { return int(db.one("SELECT CURRENTFISCALPERIOD FROM SYSTEMS")); }
    // The as-of periods the checks run for: the current one and two earlier ones (the way
    // that rebuilds the figures from the lines of each period).
    std::vector<int> asOf() const { return {current(), current() - 3, current() - 8}; }
};

TEST_P(DemoBooks, LedgerEntriesBalanceAndPeriodBalancesEqualTheirLines)
{
    EXPECT_GT(db.one("SELECT count(*) FROM GLTRANS"), 1000);
    EXPECT_EQ(db.one("SELECT count(*) FROM (SELECT JournalNo FROM GLTRANS GROUP BY JournalNo HAVING sum(" + kSigned + ")<>0)"), 0);
    EXPECT_EQ(db.one("SELECT count(*) FROM GLBAL b WHERE b.Balance <> coalesce((SELECT sum" + kSigned +
                     " FROM GLTRANS t WHERE t.AccountNumber=b.AccountNumber AND t.FiscalPeriod=b.FiscalPeriod),0)"),
              0);
    EXPECT_EQ(db.one("SELECT count(*) FROM (SELECT DISTINCT AccountNumber a, FiscalPeriod p FROM GLTRANS) t"
                     " WHERE NOT EXISTS (SELECT 1 FROM GLBAL b WHERE b.AccountNumber=t.a AND b.FiscalPeriod=t.p)"),
              0);
    // Running balances: from the first line on, except that the income-statement accounts of
    // this chart (types S income, J job cost, X expense) start every calendar year from zero,
    // and retained earnings take over each closed year's earnings in January.
    const std::string year = "strftime('%Y', julianday('1801-01-01') + PeriodDate - 4)";
    const std::string retained = "(SELECT AccountNumber FROM GLMASTER WHERE Description='Retained Earnings')";
    EXPECT_EQ(db.one("WITH fy AS (SELECT FiscalPeriod p, " + year + " y FROM GLFISCAL)"
                     " SELECT count(*) FROM GLBAL b JOIN GLMASTER m ON m.AccountNumber=b.AccountNumber"
                     " JOIN fy bf ON bf.p=b.FiscalPeriod WHERE m.AccountNumber<>" + retained +
                     " AND b.RunningBalance <> coalesce((SELECT sum" + kSigned +
                     " FROM GLTRANS t JOIN fy tf ON tf.p=t.FiscalPeriod WHERE t.AccountNumber=b.AccountNumber"
                     " AND t.FiscalPeriod<=b.FiscalPeriod AND (m.AccountType NOT IN ('S','J','X') OR tf.y=bf.y)),0)"),
              0);
    EXPECT_EQ(db.one("WITH fy AS (SELECT FiscalPeriod p, " + year + " y FROM GLFISCAL)"
                     " SELECT count(*) FROM GLBAL b JOIN fy bf ON bf.p=b.FiscalPeriod"
                     " WHERE b.AccountNumber=" + retained + " AND b.RunningBalance <> coalesce((SELECT sum" + kSigned +
                     " FROM GLTRANS t JOIN GLMASTER m ON m.AccountNumber=t.AccountNumber JOIN fy tf ON tf.p=t.FiscalPeriod"
                     " WHERE t.FiscalPeriod<=b.FiscalPeriod AND (t.AccountNumber=b.AccountNumber"
                     " OR (m.AccountType IN ('S','J','X') AND tf.y<bf.y))),0)"),
              0);
    // So the whole ledger adds up to zero at the end of every period: the balance sheet balances.
    EXPECT_EQ(db.one("SELECT count(*) FROM (SELECT FiscalPeriod FROM GLBAL GROUP BY FiscalPeriod HAVING sum(RunningBalance)<>0)"), 0);
    EXPECT_EQ(db.one("SELECT count(*) FROM GLBAL WHERE FiscalPeriod>" + std::to_string(current()) + " AND Balance<>0"), 0);
    EXPECT_EQ(db.one("SELECT max(FiscalPeriod) FROM GLTRANS"), current());
}

TEST_P(DemoBooks, TheStatementLayoutsProfitIsTheYearsIncomeLessCostsAndExpenses)
{
    // Several layouts are allowed; the overview takes the first unless the station chose one.
    ASSERT_EQ(db.one("SELECT MULTIPLESTATEMENTS FROM SYSTEMS"), 1);
    EXPECT_EQ(db.rows("SELECT StatementID FROM GLSTMT ORDER BY StatementID"), (std::vector<std::string>{"1", "2"}));
    EXPECT_EQ(db.one("SELECT count(*) FROM GLGROUP WHERE StatementID NOT IN (1, 2)"), 0);
    const std::string P = std::to_string(current());
    // A layout's profit: from the first line with the profit-start flag on, every member account
    // of an 'M' or 'S' line less its running balance at the current period.
    auto members = [](const std::string& join, int statement = 1) {
        const std::string id = std::to_string(statement);
        return "FROM GLGROUP g JOIN GLGRPMEM m ON m.GroupID=g.GroupID " + join + " WHERE g.StatementID=" + id +
               " AND g.Type IN ('M','S') AND m.AccountNumber<>''"
               " AND g.SortID>=(SELECT min(SortID) FROM GLGROUP WHERE StatementID=" + id + " AND StatementStart<>0)";
    };
    auto profitOf = [&](int statement) {
        return db.one("SELECT -coalesce(sum(b.RunningBalance),0) " +
                      members("JOIN GLBAL b ON b.AccountNumber=m.AccountNumber AND b.FiscalPeriod=" + P, statement));
    };
    const int64_t profit = profitOf(1);
    EXPECT_EQ(profitOf(2), profit); // the second layout only groups the same accounts otherwise
    // The year's income less its job costs and expenses, from the ledger lines.
    const std::string year = "strftime('%Y', julianday('1801-01-01') + PeriodDate - 4)";
    const int64_t ledger = db.one("SELECT -coalesce(sum" + kSigned + ",0) FROM GLTRANS t JOIN GLMASTER a ON a.AccountNumber=t.AccountNumber"
                                  " JOIN GLFISCAL f ON f.FiscalPeriod=t.FiscalPeriod WHERE a.AccountType IN ('S','J','X')"
                                  " AND t.FiscalPeriod<=" + P + " AND " + year +
                                  "=(SELECT " + year + " FROM GLFISCAL WHERE FiscalPeriod=" + P + ")");
    EXPECT_NE(ledger, 0);
    EXPECT_EQ(profit, ledger);
    // Every income-statement account counts once, and nothing from the balance sheet.
    EXPECT_EQ(db.one("SELECT count(*) FROM GLMASTER a WHERE (a.AccountType IN ('S','J','X')) <> ((SELECT count(*) " + members("") +
                     " AND m.AccountNumber=a.AccountNumber)=1)"),
              0);
    // The financial overview's categories name lines of their own format; the company's are
    // the first format's, so the overview opens on its figures rather than its setup.
    std::string own = "SELECT count(*) FROM GLSTMT s WHERE 0";
    std::string same = "SELECT count(*) FROM SYSTEMS y JOIN GLSTMT s ON s.StatementID=1 WHERE 0";
    const char* const words[] = {"OVCURRENTASSETS", "OVTOTALASSETS", "OVCURRENTLIABILITIES", "OVEQUITY", "OVTOTALEQUITY", "OVNETPROFIT"};
    const int wordOf[] = {1, 4, 5, 9, 10, 19};
    for (int k = 1; k <= 25; ++k)
        own += " OR (s.OVAssignment_" + std::to_string(k) + "<>0 AND NOT EXISTS (SELECT 1 FROM GLGROUP g WHERE g.GroupID=s.OVAssignment_" +
               std::to_string(k) + " AND g.StatementID=s.StatementID))";
    for (size_t i = 0; i < std::size(words); ++i)
        same += std::string(" OR y.") + words[i] + "<>s.OVAssignment_" + std::to_string(wordOf[i]) + " OR y." + words[i] + "=0";
    EXPECT_EQ(db.one(own), 0);
    EXPECT_EQ(db.one(same), 0);
}

TEST_P(DemoBooks, ReceivableControlsEqualOpenInvoicesLessUnappliedReceipts)
{
    for (int p : asOf()) {
        SCOPED_TRACE("as of period " + std::to_string(p));
        const bool now = p == current();
        const std::string P = std::to_string(p);
        const std::string billed = now ? "i.RetentionBillingsApplied"
                                       : "coalesce((SELECT sum(rr.Amount) FROM ARRETREC rr JOIN ARINV bi ON bi.InvoiceID=rr.InvoiceID"
                                         " WHERE rr.InvoiceReconciled=i.InvoiceID AND bi.FPPosted<=" + P + "),0)";
        const auto invoices = db.rows(
            "WITH inv AS (SELECT i.Amount a, i.Retention r, " + billed + " billed,"
            " coalesce((SELECT sum(x.AmountReceived) FROM ARINVREC x WHERE x.InvoiceID=i.InvoiceID AND x.FPPosted<=" + P + "),0) rec,"
            " coalesce((SELECT sum(x.RetentionReceived) FROM ARINVREC x WHERE x.InvoiceID=i.InvoiceID AND x.FPPosted<=" + P + "),0) ret"
            " FROM ARINV i WHERE i.FPPosted>=1 AND i.FPPosted<=" + P + (now ? " AND i.PayStatusFlag<>'P'" : "") + ")"
            " SELECT coalesce(sum((a-r)-(rec-ret)),0), coalesce(sum(r-(billed+ret)),0) FROM inv");
        const std::string counted = " AND x.FPPosted<=" + P + " AND (i.InvoiceID IS NULL OR i.FPPosted<=" + P + ")";
        const auto receipts = db.rows(
            "WITH rc AS (SELECT r.Amount a, r.RetentionPaid rp,"
            " CASE WHEN r.RefundAmount<>0 AND r.RefundTransGroup<>0 THEN r.RefundAmount ELSE 0 END refund,"
            " coalesce((SELECT sum(x.AmountReceived) FROM ARINVREC x LEFT JOIN ARINV i ON i.InvoiceID=x.InvoiceID"
            " WHERE x.ReceiptNumber=r.ReceiptNumber" + counted + "),0) rec,"
            " coalesce((SELECT sum(x.RetentionReceived) FROM ARINVREC x LEFT JOIN ARINV i ON i.InvoiceID=x.InvoiceID"
            " WHERE x.ReceiptNumber=r.ReceiptNumber" + counted + "),0) ret"
            " FROM ARRCPT r WHERE r.FPPosted>=1 AND r.FPPosted<=" + P + " AND r.MiscReceipt=0 AND r.VoidID=0)"
            " SELECT coalesce(sum((a-rp)-(refund+rec-ret)),0), coalesce(sum(CASE WHEN rp<>0 THEN rp-ret ELSE 0 END),0) FROM rc");
        auto field = [](const std::string& row, int i) {
            const size_t bar = row.find('|');
            return std::stoll(i == 0 ? row.substr(0, bar) : row.substr(bar + 1));
        };
        const int64_t trade = field(invoices[0], 0) - field(receipts[0], 0);
        const int64_t retention = field(invoices[0], 1) - field(receipts[0], 1);
        const std::string ret = sys("RetentionReceivable");
        EXPECT_EQ(trade, db.one("SELECT " + balanceOfTypeAt('R', ret, p)));
        EXPECT_EQ(retention, db.one("SELECT " + balanceAt(ret, p)));
        EXPECT_GT(trade, 0);
        EXPECT_GT(retention, 0);
    }
}

TEST_P(DemoBooks, PayableControlsEqualOpenInvoices)
{
    for (int p : asOf()) {
        SCOPED_TRACE("as of period " + std::to_string(p));
        const std::string P = std::to_string(p);
        std::string sql;
        if (p == current()) {
            // Stored totals of the open invoices.
            sql = "SELECT coalesce(sum(CASE WHEN Type='T' THEN ApprovedAmount-(Retention+Payments+DiscountTaken) ELSE 0 END),0),"
                  " coalesce(sum(CASE WHEN Type<>'T' THEN ApprovedAmount-(Retention+Payments+DiscountTaken) ELSE 0 END),0),"
                  " coalesce(sum(Retention-RetentionBillingsApplied),0) FROM APINV WHERE PayStatusFlag IN ('O','U')";
        } else {
            // Rebuilt from the payment lines paid by then and the retention billed by then.
            const std::string counted = " FROM APINVPMT x WHERE x.InvoiceID=i.InvoiceID AND x.Posted=1 AND x.FPPaid<=" + P +
                                        " AND NOT (x.EntryFlag=1 AND x.AmountPaid=0 AND i.EntryAmount<>0)";
            const std::string window = " AND bi.FPPosted<=" + P + " AND bi.FPPosted>" + std::to_string(p - 48);
            // Retention billed by then, per invoice whose retention is billed.
            sql = "WITH dq AS (SELECT d.ReconciledInvoiceID id, sum(d.ReconciledAmount) amount FROM APDETAIL d"
                  " JOIN APINV bi ON bi.InvoiceID=d.InvoiceID WHERE d.ReconciledInvoiceID<>0" + window + " GROUP BY 1),"
                  " inv AS (SELECT i.Type t, i.ApprovedAmount ap, i.Retention r,"
                  " coalesce((SELECT sum(x.AmountPaid - CASE WHEN i.Retention<>0 AND i.Payments=i.ApprovedAmount"
                  " AND i.RetentionBillingsApplied=i.Retention THEN x.RetentionPaid ELSE 0 END)" + counted + "),0) paid,"
                  " coalesce((SELECT sum(x.RetentionPaid)" + counted + "),0) retpaid,"
                  " CASE WHEN coalesce((SELECT sum(x.DiscountTaken) FROM APINVPMT x WHERE x.InvoiceID=i.InvoiceID),0)<>i.DiscountTaken"
                  " THEN i.DiscountTaken ELSE coalesce((SELECT sum(x.DiscountTaken)" + counted + "),0) END disc,"
                  " coalesce(dq.amount,0) billed"
                  " FROM APINV i LEFT JOIN dq ON dq.id=i.InvoiceID WHERE i.FPPosted<=" + P + " AND i.FPPosted>" + std::to_string(p - 48) + ")"
                  " SELECT coalesce(sum(CASE WHEN t='T' THEN ap-r-paid-disc ELSE 0 END),0),"
                  " coalesce(sum(CASE WHEN t<>'T' THEN ap-r-paid-disc ELSE 0 END),0), coalesce(sum(r-retpaid-billed),0) FROM inv";
        }
        const std::string row = db.rows(sql)[0];
        const std::string ret = sys("RetentionPayable");
        const std::string expected = std::to_string(-db.one("SELECT " + balanceOfTypeAt('P', ret, p))) + "|" +
                                     std::to_string(-db.one("SELECT " + balanceOfTypeAt('B', ret, p))) + "|" +
                                     std::to_string(-db.one("SELECT " + balanceAt(ret, p)));
        EXPECT_EQ(row, expected) << "trade|subcontracts|retention";
        EXPECT_EQ(row.find("|0"), std::string::npos) << "every payable figure has open amounts: " << row;
    }
}

TEST_P(DemoBooks, JobIncomeAndCostControlsEqualTheOpenJobsFigures)
{
    const char* const controls[] = {"LaborOpen", "MaterialOpen", "SubcontractOpen", "EquipmentOpen", "GeneralOpen", "BurdenOpen"};
    const char types[] = {'L', 'M', 'S', 'E', 'G', 'B'};
    for (int p : asOf()) {
        SCOPED_TRACE("as of period " + std::to_string(p));
        const std::string P = std::to_string(p);
        const bool now = p == current();
        const std::string jobs = now ? "(SELECT JobID FROM JCHEADER WHERE Closed=0)"
                                     : "(SELECT JobID FROM JCHEADER WHERE Closed=0 OR FPClosed>" + P + ")";
        const int64_t income =
            now ? db.one("SELECT sum(Billed) FROM JCHEADER WHERE Closed=0")
                : db.one("SELECT sum(CASE WHEN CreditDebit='C' THEN Amount ELSE -Amount END) FROM GLTRANS g WHERE g.JobID<>''"
                         " AND g.CostCode='0000000000' AND g.FiscalPeriod<=" + P + " AND g.JobID IN " + jobs +
                         " AND g.JournalID<>'C/R'" // receipts name the income code, and are no income
                         " AND NOT EXISTS (SELECT 1 FROM ARINV a WHERE a.InvoiceID=g.ARInvoiceID AND a.Type=3)");
        EXPECT_EQ(income, -db.one("SELECT " + balanceAt(sys("JobIncome"), p)));
        EXPECT_GT(income, 0);
        for (int t = 0; t < 6; ++t) {
            SCOPED_TRACE(std::string("cost type ") + types[t]);
            const std::string type = std::string("'") + types[t] + "'";
            const int64_t cost =
                now ? db.one("SELECT sum(c.CostToDate) FROM JCCOST c JOIN JCHEADER h ON h.JobID=c.JobID WHERE h.Closed=0 AND c.CostType=" + type)
                    : db.one("SELECT sum" + kSigned + " FROM GLTRANS WHERE JobID IN " + jobs + " AND FiscalPeriod<=" + P +
                             " AND CostType=" + type);
            EXPECT_EQ(cost, db.one("SELECT " + balanceAt(sys(controls[t]), p)));
            EXPECT_GT(cost, 0);
        }
    }
}

// Billed and received to date as the overview figures them: the counted jobs' stored totals,
// less what their job-income lines of the billings (S/J) and receipts (C/R) added later.
TEST_P(DemoBooks, ReceivedToDateNeverExceedsBilledToDateAsOfAnyPeriod)
{
    EXPECT_EQ(db.one("SELECT count(*) FROM JCHEADER h WHERE h.Received <> coalesce((SELECT sum(CASE WHEN CreditDebit='C'"
                     " THEN Amount ELSE -Amount END) FROM GLTRANS g WHERE g.JobID=h.JobID AND g.CostCode='0000000000'"
                     " AND g.JournalID='C/R'),0)"),
              0)
        << "job received other than its receipt lines";
    int64_t lastReceived = -1;
    for (int p = current(); p >= 1; --p) {
        SCOPED_TRACE("as of period " + std::to_string(p));
        const std::string P = std::to_string(p);
        const std::string jobs = p == current() ? "(SELECT JobID FROM JCHEADER WHERE Closed=0 AND Active=1)"
                                                : "(SELECT JobID FROM JCHEADER WHERE Closed=0 OR FPClosed>" + P + ")";
        auto toDate = [&](const char* total, const char* journal) {
            const int64_t stored = db.one(std::string("SELECT coalesce(sum(") + total + "),0) FROM JCHEADER WHERE JobID IN " + jobs);
            if (p == current())
                return stored;
            return stored - db.one(std::string("SELECT coalesce(sum(CASE WHEN CreditDebit='C' THEN Amount ELSE -Amount END),0)"
                                               " FROM GLTRANS WHERE JobID IN ") + jobs + " AND CostCode='0000000000'"
                                               " AND JournalID='" + journal + "' AND FiscalPeriod>" + P);
        };
        const int64_t billed = toDate("Billed", "S/J"), received = toDate("Received", "C/R");
        EXPECT_LE(received, billed);
        EXPECT_GE(received, 0);
        if (p == current() - 8)
            lastReceived = received;
    }
    EXPECT_GT(lastReceived, 0); // receipts reach back into the earlier periods
}

TEST_P(DemoBooks, ProjectDocumentsSitOnAFewJobsWithinTheirDates)
{
    for (const char* file : {"PDSUB", "PDPUNCH", "PDCALLS", "PDRFI"})
        EXPECT_GE(db.one(std::string("SELECT count(DISTINCT JobID) FROM ") + file), 2) << file;
    EXPECT_EQ(db.one("SELECT count(*) FROM PDSUB s WHERE NOT EXISTS (SELECT 1 FROM PDSUBDET d WHERE d.SubID=s.SubID)"), 0);
    EXPECT_EQ(db.one("SELECT count(*) - count(DISTINCT upper(Number)) FROM PDRFI"), 0);
    EXPECT_EQ(db.one("SELECT count(*) FROM USERDEF WHERE File='PDPunch' AND U1<>''"), 1);
    // Nothing is dated after the day the books run up to, and completed items carry their dates.
    const int64_t today = db.one("SELECT max(TransDate) FROM GLTRANS");
    const std::string T = std::to_string(today);
    EXPECT_EQ(db.one("SELECT count(*) FROM PDSUB WHERE ReceivedDate>" + T + " OR DateReturned>" + T), 0);
    EXPECT_EQ(db.one("SELECT count(*) FROM PDPUNCH WHERE IssueDate>" + T + " OR (Closed=1 AND (CompletionDate=0 OR SignOffDate>" + T + "))"), 0);
    EXPECT_EQ(db.one("SELECT count(*) FROM PDRFI WHERE RFIDate>" + T + " OR AnswerDate>" + T), 0);
    EXPECT_EQ(db.one("SELECT count(*) FROM PDCALLS WHERE Date>" + T + " OR Date=0"), 0);
    for (const std::string& f : demo::missingFields())
        EXPECT_NE(f.rfind("PD", 0), 0u) << f << " is not in its file's layout";
}

TEST_P(DemoBooks, SuspectScansFindExactlyTheDeliberateMistakes)
{
    // Receivable and payable control lines that came from another journal, and job-cost control
    // lines without a job: each mistake was posted and reversed, two lines apiece.
    EXPECT_EQ(db.one("SELECT count(*) FROM GLTRANS WHERE AccountNumber IN (" + sys("AccountsReceivableTrade") + "," +
                     sys("RetentionReceivable") + ") AND JournalID NOT IN ('S/J','C/R')"),
              2);
    EXPECT_EQ(db.one("SELECT count(*) FROM GLTRANS WHERE AccountNumber IN (" + sys("AccountsPayable") + "," +
                     sys("SubcontractsPayable") + "," + sys("RetentionPayable") + ") AND JournalID<>'A/P'"),
              2);
    const std::string controls = "(" + sys("LaborOpen") + "," + sys("MaterialOpen") + "," + sys("SubcontractOpen") + "," +
                                 sys("EquipmentOpen") + "," + sys("GeneralOpen") + "," + sys("BurdenOpen") + ")";
    EXPECT_EQ(db.one("SELECT count(*) FROM GLTRANS WHERE AccountNumber IN " + controls + " AND (JobID='' OR SubsidiaryID<>'J')"), 2);
    EXPECT_EQ(db.one("SELECT count(*) FROM GLTRANS WHERE JobID<>'' AND SubsidiaryID='J' AND AccountNumber <> CASE CostType"
                     " WHEN 'L' THEN " + sys("LaborOpen") + " WHEN 'M' THEN " + sys("MaterialOpen") +
                     " WHEN 'S' THEN " + sys("SubcontractOpen") + " WHEN 'E' THEN " + sys("EquipmentOpen") +
                     " WHEN 'G' THEN " + sys("GeneralOpen") + " WHEN 'B' THEN " + sys("BurdenOpen") + " ELSE AccountNumber END"),
              0);
}

TEST_P(DemoBooks, AppliedAmountsNeverExceedTheInvoiceAndStoredTotalsEqualTheirLines)
{
    struct Case {
        const char* what;
        std::string sql; // counts the records that break the rule
    };
    const std::string rec = "coalesce((SELECT sum(x.AmountReceived) FROM ARINVREC x WHERE x.InvoiceID=i.InvoiceID),0)";
    const std::string ret = "coalesce((SELECT sum(x.RetentionReceived) FROM ARINVREC x WHERE x.InvoiceID=i.InvoiceID),0)";
    const std::string paid = "coalesce((SELECT sum(x.AmountPaid) FROM APINVPMT x WHERE x.InvoiceID=i.InvoiceID),0)";
    const std::string disc = "coalesce((SELECT sum(x.DiscountTaken) FROM APINVPMT x WHERE x.InvoiceID=i.InvoiceID),0)";
    const Case cases[] = {
        {"receipts applied beyond an invoice's billing", "SELECT count(*) FROM ARINV i WHERE " + rec + "-" + ret + " > i.Amount-i.Retention"},
        {"retention received and billed beyond the retention",
         "SELECT count(*) FROM ARINV i WHERE i.RetentionBillingsApplied+" + ret + " > i.Retention"},
        {"receipt applied beyond its amount",
         "SELECT count(*) FROM ARRCPT r WHERE (SELECT coalesce(sum(AmountReceived),0) FROM ARINVREC x WHERE x.ReceiptNumber=r.ReceiptNumber) > r.Amount"},
        {"paid receivable invoice with an open amount",
         "SELECT count(*) FROM ARINV i WHERE i.PayStatusFlag='P' AND ((i.Amount-i.Retention)-(" + rec + "-" + ret +
             ")<>0 OR i.Retention-i.RetentionBillingsApplied-" + ret + "<>0)"},
        {"retention billed on an invoice other than its billing records say",
         "SELECT count(*) FROM ARINV i WHERE i.RetentionBillingsApplied <> coalesce((SELECT sum(Amount) FROM ARRETREC r WHERE r.InvoiceReconciled=i.InvoiceID),0)"},
        {"invoice lines that do not add up to the receivable invoice",
         "SELECT count(*) FROM ARINV i WHERE i.Amount <> (SELECT coalesce(sum(Amount),0) FROM ARDETAIL d WHERE d.InvoiceID=i.InvoiceID)"},
        {"payments and discounts beyond a vendor invoice",
         "SELECT count(*) FROM APINV i WHERE i.Payments+i.DiscountTaken > i.ApprovedAmount-i.Retention"},
        {"vendor retention billed beyond the retention", "SELECT count(*) FROM APINV i WHERE i.RetentionBillingsApplied > i.Retention"},
        {"stored payments other than the payment lines", "SELECT count(*) FROM APINV i WHERE i.Payments <> " + paid},
        {"stored discount other than the payment lines", "SELECT count(*) FROM APINV i WHERE i.DiscountTaken <> " + disc},
        {"vendor invoice lines that do not add up",
         "SELECT count(*) FROM APINV i WHERE i.ApprovedAmount <> (SELECT coalesce(sum(Amount),0) FROM APDETAIL d WHERE d.InvoiceID=i.InvoiceID)"},
        {"vendor retention billed other than the billing lines say",
         "WITH billed AS (SELECT ReconciledInvoiceID id, sum(ReconciledAmount) amount FROM APDETAIL WHERE ReconciledInvoiceID<>0 GROUP BY 1)"
         " SELECT count(*) FROM APINV i LEFT JOIN billed b ON b.id=i.InvoiceID WHERE i.RetentionBillingsApplied <> coalesce(b.amount,0)"},
        {"paid vendor invoice with an open amount",
         "SELECT count(*) FROM APINV i WHERE i.PayStatusFlag='P' AND (i.ApprovedAmount-i.Retention-i.Payments-i.DiscountTaken<>0 OR i.Retention<>i.RetentionBillingsApplied)"},
        {"job billed other than its progress billings",
         "SELECT count(*) FROM JCHEADER h WHERE h.Billed <> (SELECT coalesce(sum(Amount),0) FROM ARINV a WHERE a.JobID=h.JobID AND a.Type<>3)"},
        {"open job's cost to date other than its job-ledger lines",
         "SELECT count(*) FROM JCCOST c JOIN JCHEADER h ON h.JobID=c.JobID WHERE h.Closed=0 AND c.CostToDate <> coalesce((SELECT sum" +
             kSigned + " FROM GLTRANS g WHERE g.JobID=c.JobID AND g.CostCode=c.CostCode AND g.CostType=c.CostType AND g.SubsidiaryID='J'),0)"},
        {"purchase order reconciled beyond its amount", "SELECT count(*) FROM POMASTER WHERE AmountReconciled > POAmount"},
        {"purchase order status other than its reconciled amount",
         "SELECT count(*) FROM POMASTER WHERE Reconciled <> CASE WHEN AmountReconciled=0 THEN 0 WHEN AmountReconciled<POAmount THEN 1 ELSE 2 END"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(db.one(c.sql), 0) << c.what;
}

// The equipment's income history holds what its income lines post: by piece, calendar year of
// the period's end and period; by year; and in total on the piece. Units come from the usage
// log entry each line was posted from.
TEST_P(DemoBooks, EquipmentIncomeHistoryEqualsItsIncomeLines)
{
    const std::string year = "strftime('%Y', julianday('1801-01-01') + EndDate - 4)";
    const std::string lines =
        "WITH fy AS (SELECT FiscalPeriod p, CAST(" + year + " AS INTEGER) y FROM GLFISCAL),"
        " lines AS (SELECT t.EquipmentID e, fy.y y, t.FiscalPeriod p,"
        " sum(CASE WHEN t.CreditDebit='C' THEN t.Amount ELSE -t.Amount END) income, sum(l.Units) units"
        " FROM GLTRANS t JOIN fy ON fy.p=t.FiscalPeriod"
        " JOIN EQLOG l ON l.JournalNumber=t.JournalNo AND l.EquipmentID=t.EquipmentID"
        " WHERE t.JournalID='E/Q' AND t.EquipmentID<>'' AND t.AccountNumber="
        "(SELECT AccountNumber FROM GLMASTER WHERE Description='Equipment Internal Income')"
        " GROUP BY 1, 2, 3) ";
    const std::string month = "SELECT EquipmentID, Year, FiscalPeriod, InternalIncome, InternalUnits FROM EQPRIORM";
    ASSERT_GT(db.one(lines + "SELECT count(*) FROM lines"), 0);
    EXPECT_EQ(db.rows(lines + "SELECT * FROM lines EXCEPT " + month), std::vector<std::string>{});
    EXPECT_EQ(db.rows(lines + month + " EXCEPT SELECT * FROM lines"), std::vector<std::string>{});
    const std::string byYear = "SELECT e, y, sum(income), sum(units) FROM lines GROUP BY 1, 2";
    const std::string yearly = "SELECT EquipmentID, Year, InternalIncome, InternalUnits FROM EQPRIOR";
    EXPECT_EQ(db.rows(lines + byYear + " EXCEPT " + yearly), std::vector<std::string>{});
    EXPECT_EQ(db.rows(lines + yearly + " EXCEPT " + byYear), std::vector<std::string>{});
    // Some piece earns in more than one year, so the year really splits.
    EXPECT_GT(db.one("SELECT count(*) FROM (SELECT EquipmentID FROM EQPRIOR GROUP BY EquipmentID HAVING count(*) > 1)"), 0);
    EXPECT_EQ(db.one("SELECT count(*) FROM EQHEADER h WHERE h.CumulativeInternalIncome <> coalesce((SELECT sum(InternalIncome)"
                     " FROM EQPRIOR p WHERE p.EquipmentID=h.EquipmentID),0) OR h.CumulativeInternalUnits <> coalesce((SELECT"
                     " sum(InternalUnits) FROM EQPRIOR p WHERE p.EquipmentID=h.EquipmentID),0)"
                     " OR h.CumulativeUnits <> h.CumulativeInternalUnits + h.CumulativeRentalUnits"),
              0);
    // Only internal usage is charged: no rental, and the units are the internal units.
    for (const char* file : {"EQPRIOR", "EQPRIORM"})
        EXPECT_EQ(db.one(std::string("SELECT count(*) FROM ") + file +
                         " WHERE RentalIncome<>0 OR RentalUnits<>0 OR Units<>InternalUnits"),
                  0)
            << file;
}

TEST_P(DemoBooks, EveryReferenceResolves)
{
    struct Ref {
        const char* child;
        const char* key;   // child column(s)
        const char* where; // which child rows carry the reference
        const char* parent;
        const char* match; // parent condition with c. the child row
    };
    const Ref refs[] = {
        {"ARINV", "CustomerID", "1", "ARCUST", "p.CustomerID=c.CustomerID"},
        {"ARINV", "JobID", "c.JobID<>''", "JCHEADER", "p.JobID=c.JobID"},
        {"ARDETAIL", "InvoiceID", "1", "ARINV", "p.InvoiceID=c.InvoiceID"},
        {"ARINVREC", "InvoiceID", "1", "ARINV", "p.InvoiceID=c.InvoiceID"},
        {"ARINVREC", "ReceiptNumber", "1", "ARRCPT", "p.ReceiptNumber=c.ReceiptNumber"},
        {"ARRETREC", "InvoiceReconciled", "1", "ARINV", "p.InvoiceID=c.InvoiceReconciled"},
        {"ARRETREC", "InvoiceID", "1", "ARINV", "p.InvoiceID=c.InvoiceID AND p.Type=3"},
        {"ARRCPT", "CustomerID", "c.MiscReceipt=0", "ARCUST", "p.CustomerID=c.CustomerID"},
        {"APINV", "VendorID", "1", "APVENDOR", "p.VendorID=c.VendorID"},
        {"APINV", "JobID", "c.JobID<>''", "JCHEADER", "p.JobID=c.JobID"},
        {"APINV", "POID", "c.POID<>0", "POMASTER", "p.POID=c.POID"},
        {"APDETAIL", "InvoiceID", "1", "APINV", "p.InvoiceID=c.InvoiceID"},
        {"APDETAIL", "JobID CostCode", "c.CostCode<>''", "JCCOST", "p.JobID=c.JobID AND p.EntryMask=c.CostCode"},
        {"APDETAIL", "ReconciledInvoiceID", "c.ReconciledInvoiceID<>0", "APINV", "p.InvoiceID=c.ReconciledInvoiceID"},
        {"APDETAIL", "EquipmentID", "c.EquipmentID<>''", "EQHEADER", "p.EquipmentID=c.EquipmentID"},
        {"APINVPMT", "InvoiceID", "1", "APINV", "p.InvoiceID=c.InvoiceID"},
        {"APPOREC", "POID", "1", "POMASTER", "p.POID=c.POID"},
        {"POMASTER", "VendorID", "1", "APVENDOR", "p.VendorID=c.VendorID"},
        {"POMASTER", "JobID", "c.JobID<>''", "JCHEADER", "p.JobID=c.JobID"},
        {"PODETAIL", "POID", "1", "POMASTER", "p.POID=c.POID"},
        {"PODETAIL", "JobID CostCode", "c.JobID<>''", "JCCOST", "p.JobID=c.JobID AND p.EntryMask=c.CostCode"},
        {"JCHEADER", "CustomerID", "1", "ARCUST", "p.CustomerID=c.CustomerID"},
        {"JCCOST", "JobID", "1", "JCHEADER", "p.JobID=c.JobID"},
        {"JCCOH", "JobID", "1", "JCHEADER", "p.JobID=c.JobID"},
        {"JCPHASE", "JobID", "1", "JCHEADER", "p.JobID=c.JobID"},
        {"PRTRANS", "EmployeeID", "1", "PREMP", "p.EmployeeID=c.EmployeeID"},
        {"PRDETAIL", "TransID", "1", "PRTRANS", "p.TransID=c.TransID"},
        {"PRDETAIL", "JobID CostCode", "c.JobID<>''", "JCCOST", "p.JobID=c.JobID AND p.EntryMask=c.CostCode"},
        {"PRPRIOR", "EmployeeID", "1", "PREMP", "p.EmployeeID=c.EmployeeID"},
        {"EQLOG", "EquipmentID", "1", "EQHEADER", "p.EquipmentID=c.EquipmentID"},
        {"EQLOG", "JobID CostCode", "1", "JCCOST", "p.JobID=c.JobID AND p.EntryMask=c.CostCode"},
        {"EQCOST", "EquipmentID", "1", "EQHEADER", "p.EquipmentID=c.EquipmentID"},
        {"EQPRIORC", "EquipmentID", "1", "EQHEADER", "p.EquipmentID=c.EquipmentID"},
        {"EQPRIOR", "EquipmentID", "1", "EQHEADER", "p.EquipmentID=c.EquipmentID"},
        {"EQPRIORM", "EquipmentID", "1", "EQHEADER", "p.EquipmentID=c.EquipmentID"},
        {"GLTRANS", "AccountNumber", "1", "GLMASTER", "p.AccountNumber=c.AccountNumber"},
        {"GLTRANS", "FiscalPeriod", "1", "GLFISCAL", "p.FiscalPeriod=c.FiscalPeriod"},
        {"GLTRANS", "JobID", "c.JobID<>''", "JCHEADER", "p.JobID=c.JobID"},
        {"GLTRANS", "JobID CostCode CostType", "c.SubsidiaryID='J' AND c.CostCode<>'0000000000'", "JCCOST",
         "p.JobID=c.JobID AND p.CostCode=c.CostCode AND p.CostType=c.CostType"},
        {"GLTRANS", "CustomerID", "c.CustomerID<>0", "ARCUST", "p.CustomerID=c.CustomerID"},
        {"GLTRANS", "VendorID", "c.VendorID<>0", "APVENDOR", "p.VendorID=c.VendorID"},
        {"GLTRANS", "EmployeeID", "c.EmployeeID<>0", "PREMP", "p.EmployeeID=c.EmployeeID"},
        {"GLTRANS", "ARInvoiceID", "c.ARInvoiceID<>0", "ARINV", "p.InvoiceID=c.ARInvoiceID"},
        {"GLTRANS", "APInvoiceID", "c.APInvoiceID<>0", "APINV", "p.InvoiceID=c.APInvoiceID"},
        {"GLTRANS", "EquipmentID", "c.EquipmentID<>''", "EQHEADER", "p.EquipmentID=c.EquipmentID"},
        {"GLBAL", "AccountNumber", "1", "GLMASTER", "p.AccountNumber=c.AccountNumber"},
        {"GLBAL", "FiscalPeriod", "1", "GLFISCAL", "p.FiscalPeriod=c.FiscalPeriod"},
        {"GLREC", "AccountNumber", "1", "GLMASTER", "p.AccountNumber=c.AccountNumber AND p.AccountType IN ('C','V')"},
        {"GLRECTRN", "GLTransID", "1", "GLTRANS", "p.RecordID=c.GLTransID AND p.ClearedStatus='C'"},
        {"GLRECTRN", "GLRecID", "1", "GLREC", "p.RecordID=c.GLRecID"},
        {"GLRECDET", "GLAccount", "1", "GLMASTER", "p.AccountNumber=c.GLAccount AND p.AutoReconcile=1"},
        {"PDSUB", "JobID", "1", "JCHEADER", "p.JobID=c.JobID"},
        {"PDSUB", "JobID CostCode", "1", "JCCOST", "p.JobID=c.JobID AND p.EntryMask=c.CostCode"},
        {"PDSUBDET", "SubID", "1", "PDSUB", "p.SubID=c.SubID"},
        {"PDPUNCH", "JobID", "1", "JCHEADER", "p.JobID=c.JobID"},
        {"PDCALLS", "JobID", "1", "JCHEADER", "p.JobID=c.JobID"},
        {"PDRFI", "JobID", "1", "JCHEADER", "p.JobID=c.JobID"},
        {"PDRFI", "SentToID", "c.SentToType='V'", "APVENDOR", "p.VendorID=c.SentToID"},
        {"APHIST", "VendorID", "1", "APVENDOR", "p.VendorID=c.VendorID"},
        {"JCCOST", "CostCode", "1", "JCCODE", "p.CostCode=c.CostCode"},
        {"JCCODE", "LaborControl", "1", "GLMASTER", "p.AccountNumber=c.LaborControl"},
        {"JCCOD", "JobID COID", "1", "JCCOH", "p.JobID=c.JobID AND p.COID=c.COID"},
        {"JCCOD", "JobID CostCode", "1", "JCCOST", "p.JobID=c.JobID AND p.EntryMask=c.CostCode"},
        {"ORQHEAD", "CustomerID", "1", "ARCUST", "p.CustomerID=c.CustomerID"},
        {"ORQDET", "QuoteNumber", "1", "ORQHEAD", "upper(p.QuoteNumber)=upper(c.QuoteNumber)"},
        {"ORQDET", "ItemID", "1", "INMASTER", "upper(p.ItemID)=upper(c.ItemID)"},
        {"ORHEADER", "CustomerID", "1", "ARCUST", "p.CustomerID=c.CustomerID"},
        {"ORDETAIL", "OrderNumber", "1", "ORHEADER", "upper(p.OrderNumber)=upper(c.OrderNumber)"},
        {"ORDETAIL", "ItemID LocationID", "1", "INITEM", "upper(p.ItemID)=upper(c.ItemID) AND upper(p.LocationID)=upper(c.LocationID)"},
        {"INITEM", "ItemID", "1", "INMASTER", "upper(p.ItemID)=upper(c.ItemID)"},
        {"INITEM", "LocationID", "1", "INLOC", "upper(p.LocationID)=upper(c.LocationID)"},
        {"INMASTER", "GLAccount", "1", "GLMASTER", "p.AccountNumber=c.GLAccount"},
        {"ARSHIPTO", "JobID CustomerID", "1", "JCHEADER", "p.JobID=c.JobID AND p.CustomerID=c.CustomerID"},
        {"ARSHIPTO", "TaxCode", "1", "ARTCODE", "p.TaxCode=c.TaxCode"},
        {"CMACT", "ContactID", "1", "CMMASTER", "p.RecordID=c.ContactID AND c.Date BETWEEN p.FirstContact AND p.LastContact"},
        {"PRDED", "GLAccount", "1", "GLMASTER", "p.AccountNumber=c.GLAccount"},
        {"PRFRINGE", "Account", "1", "GLMASTER", "p.AccountNumber=c.Account"},
        {"PRSTATE", "WithholdingAccount", "c.WithholdingAccount<>''", "GLMASTER", "p.AccountNumber=c.WithholdingAccount"},
        {"PRLOCAL", "Account1", "1", "GLMASTER", "p.AccountNumber=c.Account1"},
        {"PRUNTABL", "UnionID", "1", "PRUNHD", "p.UnionID=CAST(c.UnionID AS INTEGER)"},
        {"PRUNDET", "TableID", "1", "PRUNTABL", "p.TableID=c.TableID"},
        {"PRUNDET", "FringeID", "1", "PRFRINGE", "p.FringeID=c.FringeID"},
        {"PRUNTRAN", "TransID", "1", "PRTRANS", "p.TransID=c.TransID"},
        {"PRTDED", "TransID", "1", "PRTRANS", "p.TransID=c.TransID"},
        {"PRTDED", "DedNumber", "1", "PRDED", "p.DedNumber=c.DedNumber"},
        {"PREMPD", "EmployeeID DedNumber", "1", "PRDED", "p.DedNumber=c.DedNumber"},
        {"PREMPS", "EmployeeID", "1", "PREMP", "p.EmployeeID=c.EmployeeID"},
        {"PREMPL", "LocalityID", "1", "PRLOCAL", "upper(p.LocalID)=upper(c.LocalityID)"},
        {"PRTIMHD", "EmployeeID", "1", "PREMP", "p.EmployeeID=c.EmployeeID"},
        {"PRTIMDET", "TimesheetID", "1", "PRTIMHD", "upper(p.TimesheetID)=upper(c.TimesheetID)"},
        {"PRTIMDET", "JobID CostCode", "1", "JCCOST", "p.JobID=c.JobID AND p.EntryMask=c.CostCode"},
    };
    for (const Ref& r : refs) {
        const std::string sql = std::string("SELECT count(*) FROM ") + r.child + " c WHERE " + r.where + " AND NOT EXISTS (SELECT 1 FROM " +
                                r.parent + " p WHERE " + r.match + ")";
        EXPECT_EQ(db.one(sql), 0) << r.child << "." << r.key << " -> " << r.parent;
        EXPECT_GT(db.one(std::string("SELECT count(*) FROM ") + r.child + " c WHERE " + r.where), 0) << r.child << "." << r.key << " unused";
    }
    // Each cleared ledger line has its clearing record, and the other way round.
    EXPECT_EQ(db.one("SELECT count(*) FROM GLTRANS t WHERE t.ClearedStatus='C' AND NOT EXISTS (SELECT 1 FROM GLRECTRN r WHERE r.GLTransID=t.RecordID)"), 0);
}

// The files filled from their own stream agree with the books they stand beside: each is
// recomputed here from the records it summarises, and every such query must find no row that
// disagrees.
TEST_P(DemoBooks, SetUpAndSalesFilesAgreeWithTheRecordsTheySummarise)
{
    const std::string year = "CAST(strftime('%Y', julianday('1800-12-28') + p.PaidDate) AS INTEGER)";
    const std::string thisYear = "CAST(strftime('%Y', julianday('1800-12-28') + t.CheckDate) AS INTEGER) = " +
                                 std::to_string(crv::year(GetParam().today));
    struct Check {
        const char* what;
        std::string disagreeing; // SQL counting the rows that disagree
    };
    const Check checks[] = {
        {"a vendor's payment history is what its checks paid in the year",
         "SELECT count(*) FROM APHIST h WHERE h.AmountPaid <> (SELECT sum(p.AmountPaid) FROM APINVPMT p JOIN APINV i ON "
         "i.InvoiceID=p.InvoiceID WHERE i.VendorID=h.VendorID AND " + year + "=h.Year)"},
        {"every vendor's year with payments has its history",
         "SELECT count(*) FROM (SELECT DISTINCT i.VendorID v, " + year + " y FROM APINVPMT p JOIN APINV i ON i.InvoiceID=p.InvoiceID) "
         "WHERE NOT EXISTS (SELECT 1 FROM APHIST h WHERE h.VendorID=v AND h.Year=y)"},
        {"a cost code's change orders are its lines of approved change orders",
         "SELECT count(*) FROM JCCOST c WHERE c.ChangeOrders <> COALESCE((SELECT sum(d.BudgetRevisionAmt) FROM JCCOD d JOIN JCCOH o "
         "ON o.JobID=d.JobID AND o.COID=d.COID WHERE o.Status='Approved' AND d.JobID=c.JobID AND d.CostCode=c.EntryMask), 0)"},
        {"no original budget is negative and original plus changes is the current budget",
         "SELECT count(*) FROM JCCOST WHERE OriginalBudget < 0 OR OriginalBudget + ChangeOrders <> CurrentBudget"},
        {"a change order's budget change is the total of its lines",
         "SELECT count(*) FROM JCCOH o WHERE o.BudgetAmt <> (SELECT sum(d.BudgetRevisionAmt) FROM JCCOD d WHERE d.JobID=o.JobID AND "
         "d.COID=o.COID)"},
        {"a job's retainage billed is its retention billings and no more than retained",
         "SELECT count(*) FROM JCHEADER h WHERE h.RetainageBilled > h.Retained OR h.RetainageBilled <> COALESCE((SELECT sum(b.Amount) "
         "FROM ARINV b WHERE b.Type=3 AND b.JobID=h.JobID), 0)"},
        {"an item's quantity on hand is its quantities at its locations",
         "SELECT count(*) FROM INMASTER m WHERE m.OnHand <> (SELECT sum(i.OnHand) FROM INITEM i WHERE i.ItemID=m.ItemID)"},
        {"a quote's amount is its lines with tax, freight and other charges",
         "SELECT count(*) FROM ORQHEAD h WHERE h.Amount <> h.Tax + h.Shipping + h.Other + (SELECT sum(d.QuoteAmount) FROM ORQDET d "
         "WHERE d.QuoteNumber=h.QuoteNumber)"},
        {"an order's amount is its lines with tax, freight and other charges",
         "SELECT count(*) FROM ORHEADER h WHERE h.Amount <> h.Tax + h.Shipping + h.Other + (SELECT sum(d.Amount) FROM ORDETAIL d "
         "WHERE d.OrderNumber=h.OrderNumber)"},
        {"an order line ships and back-orders no more than ordered",
         "SELECT count(*) FROM ORDETAIL WHERE QuantityShipped + QuantityBackordered > Quantity"},
        {"an employee's state earnings this year are the checks' gross and state tax",
         "SELECT count(*) FROM PREMPS s WHERE s.YTDSTATEGROSS <> COALESCE((SELECT sum(t.GrossPay) FROM PRTRANS t WHERE "
         "t.EmployeeID=s.EmployeeID AND " + thisYear + "), 0) OR s.YTDSTATETAX <> COALESCE((SELECT sum(t.State) FROM PRTRANS t WHERE "
         "t.EmployeeID=s.EmployeeID AND " + thisYear + "), 0)"},
        {"a union transaction is its check's hours at the fringe's rate",
         "SELECT count(*) FROM PRUNTRAN u JOIN PRTRANS t ON t.TransID=u.TransID WHERE u.RegularHours <> t.RegHours OR "
         "u.OvertimeHours <> t.OvtHours OR u.Amount <> CAST(round((t.RegHours + t.OvtHours) * u.RegularRate) AS INTEGER)"},
        {"the deduction lines of the checks take nothing the checks did not withhold",
         "SELECT count(*) FROM PRTDED WHERE Amount <> 0 OR MatchAmount <> 0"},
    };
    for (const Check& c : checks)
        EXPECT_EQ(db.one(c.disagreeing), 0) << c.what;
}

TEST_P(DemoBooks, ReconciliationsAgreeWithTheLinesTheyCleared)
{
    EXPECT_GT(db.one("SELECT count(*) FROM GLREC"), 10);
    // One reconciliation is under way: the operating account's, waiting for the month's statement.
    EXPECT_EQ(db.one("SELECT count(*) FROM GLREC r JOIN GLMASTER m ON m.AccountNumber=r.AccountNumber WHERE r.CompletionDate=0"
                     " AND m.AutoReconcile=1"),
              1);
    EXPECT_EQ(db.one("SELECT count(*) FROM GLREC WHERE CompletionDate=0"), 1);
    // The card's statements are reconciled too.
    EXPECT_GT(db.one("SELECT count(*) FROM GLREC r JOIN GLMASTER m ON m.AccountNumber=r.AccountNumber WHERE m.AccountType='V'"
                     " AND r.CompletionDate<>0"),
              0);
    // The cleared figures are the lines cleared; the statement moves by them.
    EXPECT_EQ(db.one("SELECT count(*) FROM GLREC r WHERE r.CompletionDate<>0 AND (r.ClearedDeposits+r.ClearedChecks <> coalesce((SELECT sum(" +
                     kSigned + ") FROM GLRECTRN x JOIN GLTRANS t ON t.RecordID=x.GLTransID WHERE x.GLRecID=r.RecordID),0)"
                     " OR r.StatementEndingBalance-r.StatementBeginningBalance <> r.ClearedDeposits+r.ClearedChecks)"),
              0);
    // Each statement begins where the one before ended.
    EXPECT_EQ(db.one("SELECT count(*) FROM GLREC r JOIN GLREC q ON q.AccountNumber=r.AccountNumber AND q.StatementEndDate ="
                     " (SELECT max(StatementEndDate) FROM GLREC z WHERE z.AccountNumber=r.AccountNumber AND z.StatementEndDate<r.StatementEndDate"
                     " AND z.CompletionDate<>0) WHERE r.CompletionDate<>0 AND r.StatementBeginningBalance <> q.StatementEndingBalance"),
              0);
    // A line is cleared by a statement that ends after it, on its own account.
    EXPECT_EQ(db.one("SELECT count(*) FROM GLRECTRN x JOIN GLTRANS t ON t.RecordID=x.GLTransID JOIN GLREC r ON r.RecordID=x.GLRecID"
                     " WHERE t.TransDate > r.StatementEndDate OR t.AccountNumber <> r.AccountNumber"),
              0);
    // The book balance at the end of a statement is the bank's balance plus what is outstanding.
    EXPECT_EQ(db.one("SELECT count(*) FROM GLREC r WHERE r.CompletionDate<>0 AND r.StatementEndingBalance + r.OpenChecks + r.OpenDeposits"
                     " <> (SELECT sum(" + kSigned + ") FROM GLTRANS t WHERE t.AccountNumber=r.AccountNumber AND t.TransDate<=r.StatementEndDate)"),
              0);
    EXPECT_GT(db.one("SELECT count(*) FROM GLRECDET WHERE Marked=1"), 0);
    EXPECT_GT(db.one("SELECT count(*) FROM GLRECDET WHERE Marked=0"), 0);
    EXPECT_GT(db.one("SELECT count(*) FROM GLTRANS t JOIN GLMASTER m ON m.AccountNumber=t.AccountNumber WHERE m.AccountType='C'"
                     " AND t.ClearedStatus<>'C'"),
              0);
}

TEST_P(DemoBooks, OpenAmountsSpreadOverEveryAgingBucket)
{
    if (!GetParam().today)
        GTEST_SKIP() << "the day the books run up to is not known";
    const std::string today = std::to_string(int32_t(GetParam().today));
    // Days past due of the open receivable and payable invoices, in the buckets 30/60/90/120.
    const std::string bucket = "CASE WHEN DueDate>=" + today + " THEN 0 WHEN DueDate>=" + today + "-30 THEN 1 WHEN DueDate>=" + today +
                               "-60 THEN 2 WHEN DueDate>=" + today + "-90 THEN 3 WHEN DueDate>=" + today + "-120 THEN 4 ELSE 5 END";
    EXPECT_EQ(db.one("SELECT count(DISTINCT " + bucket + ") FROM ARINV WHERE PayStatusFlag='O' AND Amount-Retention>AmountReconciled"), 6);
    EXPECT_EQ(db.one("SELECT count(DISTINCT " + bucket + ") FROM APINV WHERE PayStatusFlag='O' AND ApprovedAmount>Retention+Payments"), 6);
    EXPECT_GT(db.one("SELECT count(*) FROM APINV WHERE PayStatusFlag='O' AND HoldPayment=1"), 0);
    EXPECT_GT(db.one("SELECT count(*) FROM APINV WHERE DiscountTaken>0"), 0);
    EXPECT_GT(db.one("SELECT count(*) FROM APINV WHERE PayStatusFlag='O' AND Discount>0 AND DiscountExpires>=" + today), 0);
}

TEST_P(DemoBooks, ReceivablesOpenAmountsByTheOverviewsFormulasAddUp)
{
    // The open retention and the open net amount of an invoice, as the overview windows take them.
    const std::string ret = "(Retention-RetentionReconciled-RetentionBillingsApplied)";
    const std::string net = "(Amount-(AmountReconciled+DiscountReconciled)-" + ret + ")";
    EXPECT_EQ(db.one("SELECT count(*) FROM ARINV WHERE PayStatusFlag='P' AND (" + net + "<>0 OR " + ret + "<>0)"), 0);
    EXPECT_EQ(db.one("SELECT count(*) FROM ARINV WHERE " + ret + "<0"), 0);
    // A billing whose retention was billed later still owes what its receipts left open.
    EXPECT_GT(db.one("SELECT count(*) FROM ARINV WHERE Type=1 AND RetentionBillingsApplied<>0"), 0);
    EXPECT_EQ(db.one("SELECT count(*) FROM ARINV i WHERE " + net + "<>i.Amount-i.Retention-coalesce((SELECT sum(x.AmountReceived)"
                     " FROM ARINVREC x WHERE x.InvoiceID=i.InvoiceID),0)"),
              0);
}

TEST_P(DemoBooks, TheCompanyHasAnAddressAndPeriodsDatedAtTheirEnd)
{
    EXPECT_EQ(db.one("SELECT count(*) FROM SYSTEMS WHERE trim(Address1)='' OR trim(City)='' OR trim(State)='' OR trim(Zip)=''"), 0);
    EXPECT_EQ(db.one("SELECT count(*) FROM GLFISCAL WHERE PeriodDate<>EndDate OR PeriodDate=0"), 0);
    // The last day: the next day is the first of a month (day numbers: 4 is 1 January 1801).
    EXPECT_EQ(db.one("SELECT count(*) FROM GLFISCAL WHERE strftime('%d', julianday('1801-01-01') + PeriodDate + 1 - 4)<>'01'"), 0);
}

TEST_P(DemoBooks, TheFinancialOverviewsJobCostLinesAreAssigned)
{
    const char* const words[] = {"OVLABOR", "OVMATERIAL", "OVSUBCONTRACT", "OVEQUIPMENT", "OVGENERAL", "OVBURDEN"};
    for (int i = 0; i < 6; ++i) {
        SCOPED_TRACE(words[i]);
        const std::string word = words[i], k = std::to_string(20 + i);
        // The company's category names a line of the first format, the one its block holds.
        EXPECT_EQ(db.one("SELECT count(*) FROM SYSTEMS y JOIN GLSTMT s ON s.StatementID=1 JOIN GLGROUP g ON g.GroupID=y." + word +
                         " WHERE g.StatementID=1 AND s.OVAssignment_" + k + "=y." + word),
                  1);
        // And the line holds the cost type's job-cost account.
        EXPECT_EQ(db.one("SELECT count(*) FROM SYSTEMS y JOIN GLGRPMEM m ON m.GroupID=y." + word +
                         " JOIN GLMASTER a ON a.AccountNumber=m.AccountNumber WHERE a.AccountType='J'"),
                  1);
    }
}

TEST_P(DemoBooks, MastersCoverWhatTheOverviewDistinguishes)
{
    // Every job has a cost code of each cost type; some jobs are closed, some inactive.
    EXPECT_EQ(db.one("SELECT count(*) FROM JCHEADER h WHERE (SELECT count(DISTINCT CostType) FROM JCCOST c WHERE c.JobID=h.JobID"
                     " AND c.CostType IN ('L','M','S','E','G','B'))<>6"),
              0);
    EXPECT_GT(db.one("SELECT count(*) FROM JCHEADER WHERE Closed=1 AND FPClosed>0"), 0);
    EXPECT_GT(db.one("SELECT count(*) FROM JCHEADER WHERE Closed=0 AND Active=1"), 0);
    EXPECT_GT(db.one("SELECT count(*) FROM JCCOH WHERE Status='Approved'"), 0);
    EXPECT_EQ(db.one("SELECT count(*) FROM JCHEADER h WHERE h.Closed=0 AND h.Active=1 AND h.CurrentContract <> h.OriginalContract +"
                     " coalesce((SELECT sum(ApprovedAmt) FROM JCCOH c WHERE c.JobID=h.JobID AND c.Status='Approved'),0)"),
              0);
    EXPECT_GT(db.one("SELECT count(*) FROM APVENDOR WHERE RetentionRate>0"), 0);
    EXPECT_GT(db.one("SELECT count(*) FROM POMASTER WHERE Reconciled=0"), 0);
    EXPECT_GT(db.one("SELECT count(*) FROM POMASTER WHERE Reconciled=1"), 0);
    EXPECT_EQ(db.one("SELECT count(DISTINCT PRAmounts) FROM USERFILE"), 2);
    EXPECT_GT(db.one("SELECT count(*) FROM PREMP WHERE Executive=1"), 0);
    EXPECT_EQ(db.one("SELECT count(*) FROM GLMASTER WHERE AccountType IN ('C','V','R','P','B')"), 8);
    EXPECT_EQ(db.text("SELECT AgingPeriod1||'/'||AgingPeriod2||'/'||AgingPeriod3||'/'||AgingPeriod4 FROM SYSTEMS"), "30/60/90/120");
    // Payroll history by quarter equals the paychecks of the quarter.
    EXPECT_EQ(db.one("SELECT sum(Q1FedGrossUser+Q2FedGrossUser+Q3FedGrossUser+Q4FedGrossUser-YTDFedGrossUser) FROM PRPRIOR"), 0);
    EXPECT_EQ(db.one("SELECT sum(YTDFedGrossUser) FROM PRPRIOR"), db.one("SELECT sum(GrossPay) FROM PRTRANS"));
}

// The settings give the lengths the numbers have, as the conversions that lengthen them rely on.
TEST_P(DemoBooks, TheSettingsDigitsAreTheLengthsOfTheNumbers)
{
    EXPECT_EQ(db.one("SELECT count(*) FROM JCHEADER WHERE length(JobID) <> " + sys("JobNumberDigits")), 0);
    EXPECT_EQ(db.one("SELECT count(*) FROM JCCOST WHERE CostCode <> '0000000000' AND length(CostCode) <> " +
                     sys("CostCodeDigits")),
              0);
    EXPECT_EQ(db.one("SELECT count(*) FROM GLMASTER WHERE length(AccountNumber) <> " +
                     sys("Segment1Digits + Segment2Digits + Segment3Digits")),
              0);
    EXPECT_GT(db.one("SELECT count(*) FROM JCHEADER"), 0);
}

// Every routing number of the direct-deposit run's ACH file passes the banks' check digit.
TEST_P(DemoBooks, TheAchFilesRoutingNumbersPassTheirCheckDigit)
{
    const std::vector<std::string> lines = db.rows(
        "SELECT DataString FROM PLDDEP WHERE substr(DataString, 1, 1) = '6' "
        "UNION ALL SELECT substr(DataString, 2) FROM PLDDEP WHERE substr(DataString, 1, 4) = '101 '");
    ASSERT_GT(lines.size(), 2u);
    for (const std::string& l : lines) {
        const std::string nine = l.substr(3, 9); // an entry's columns 4 to 12; the header's 5 to 13
        const int weight[] = {3, 7, 1, 3, 7, 1, 3, 7, 1};
        int sum = 0;
        for (size_t i = 0; i < 9; ++i)
            sum += weight[i] * (nine[i] - '0');
        EXPECT_EQ(sum % 10, 0) << nine;
    }
}

// Every job has its project manager and its superintendent, each an active employee holding the
// role; some of them have a sign-in password, kept only as a hash.
TEST_P(DemoBooks, JobsHaveAManagerAndASuperintendentWhoCanSignIn)
{
    const int64_t jobs = db.one("SELECT count(*) FROM JCHEADER");
    for (const char* role : {"Project Manager", "Superintendent"}) {
        SCOPED_TRACE(role);
        const std::string holds = std::string(role) == "Superintendent" ? "Superintendent" : "ProjectManager";
        EXPECT_EQ(db.one(std::string("SELECT count(*) FROM JCMANAGER WHERE Role='") + role + "'"), jobs);
        EXPECT_EQ(db.one(std::string("SELECT count(*) FROM JCMANAGER m JOIN PREMP e ON e.EmployeeID=m.EmployeeID WHERE m.Role='") +
                         role + "' AND e." + holds + "=1 AND e.Status=1"),
                  jobs);
        EXPECT_EQ(db.one("SELECT count(*) FROM PREMP WHERE " + holds + "=1 AND PasswordHash LIKE 'pbkdf2-sha256$%'"), 1);
    }
    EXPECT_EQ(db.one("SELECT count(*) FROM PREMP WHERE trim(PASSWORD)<>''"), 0);
}

// The direct-deposit run pays the employees marked for direct deposit, from a checking account
// whose bank is on file; the administrator alone keeps the cost-code dictionary.
TEST_P(DemoBooks, TheDirectDepositRunPaysTheDirectDepositStaffFromACheckingAccount)
{
    const std::vector<std::string> paid = db.rows("SELECT trim(substr(DataString, 55, 22)) FROM PLDDEP "
                                                  "WHERE substr(DataString, 1, 1)='6' ORDER BY 1");
    const std::vector<std::string> marked =
        db.rows("SELECT trim(substr(FullName, 1, 22)) FROM PREMP WHERE DirectDeposit=1 ORDER BY 1");
    EXPECT_FALSE(paid.empty());
    EXPECT_EQ(paid, marked);
    EXPECT_EQ(db.one("SELECT count(*) FROM GLMASTER WHERE CheckingAccount='1' AND AccountType='C'"), 2);
    EXPECT_EQ(db.one("SELECT count(*) FROM GLMASTER m JOIN GLBANK b ON b.Account1=m.AccountNumber "
                     "WHERE m.CheckingAccount='1' AND length(trim(b.RoutingNumber))=9"),
              2);
    EXPECT_EQ(db.one("SELECT count(*) FROM SYSTEMS s JOIN GLMASTER m ON m.AccountNumber=s.PRDDCash WHERE m.CheckingAccount='1'"), 1);
    EXPECT_EQ(db.rows("SELECT UserID FROM USERFILE WHERE CostCodeAccess=1"), std::vector<std::string>{"ADM"});
}

// The payments of trade invoices reach their job lines: each line's payments name the line, and
// an invoice's lines never get more than the invoice was paid.
TEST_P(DemoBooks, LinePaymentsNameTheirLinesAndStayWithinTheInvoicesPayments)
{
    EXPECT_GT(db.one("SELECT count(*) FROM APDETPMT WHERE PaymentKind=1"), 0);
    EXPECT_EQ(db.one("SELECT count(*) FROM APDETPMT p WHERE NOT EXISTS (SELECT 1 FROM APDETAIL d WHERE d.DetailID=p.DetailID)"), 0);
    EXPECT_EQ(db.one("SELECT count(*) FROM APINV i WHERE (SELECT coalesce(sum(p.AmountPaid),0) FROM APDETAIL d JOIN APDETPMT p"
                     " ON p.DetailID=d.DetailID WHERE d.InvoiceID=i.InvoiceID) > i.Payments"),
              0);
    EXPECT_EQ(db.one("SELECT count(*) FROM APDETAIL d JOIN APINV i ON i.InvoiceID=d.InvoiceID JOIN APDETPMT p"
                     " ON p.DetailID=d.DetailID WHERE i.Type='S'"),
              0);
}

// Mid-December; and the first days of a year, before last month's statement is reconciled.
// CRV_DEMO_FOLDER names a company made by hand (a large one, say) to check as well.
std::vector<Books> companies()
{
    std::vector<Books> v = {{Size::Small, crv::date(12, 15, 2026), "Small"},
                            {Size::Medium, crv::date(12, 15, 2026), "Medium"},
                            {Size::Small, crv::date(1, 3, 2027), "SmallInJanuary"}};
    if (std::getenv("CRV_DEMO_FOLDER"))
        v.push_back({Size::Large, 0, "Folder"});
    return v;
}
INSTANTIATE_TEST_SUITE_P(Companies, DemoBooks, ::testing::ValuesIn(companies()), [](const auto& info) { return info.param.name; });

TEST(DemoGenerator, TheSameSeedMakesTheSameBooksAndAnotherSeedOthers)
{
    const std::string a = generateInto("seed-a", Size::Small, 42, fixedToday());
    const std::string b = generateInto("seed-b", Size::Small, 42, fixedToday());
    const std::string c = generateInto("seed-c", Size::Small, 43, fixedToday());
    for (const char* table : {"GLTRANS", "ARINV", "APINV", "JCCOST", "PRTRANS", "GLREC"}) {
        const std::string sql = std::string("SELECT * FROM ") + table + " ORDER BY _id";
        EXPECT_EQ(Db(a).rows(sql), Db(b).rows(sql)) << table;
        EXPECT_NE(Db(a).rows(sql), Db(c).rows(sql)) << table;
    }
    for (const auto& f : {a, b, c})
        std::filesystem::remove_all(f);
}

TEST(DemoGenerator, AFolderThatCannotBeMadeIsReportedAndLeftAlone)
{
    const auto file = std::filesystem::temp_directory_path() / ("crv-demo-file-" + std::to_string(::getpid()));
    std::ofstream(file) << "not a folder";
    demo::Options o;
    o.folder = file.string();
    demo::Result r;
    std::string error;
    EXPECT_NE(demo::generate(o, r, error), 0);
    EXPECT_NE(error.find("cannot create the folder"), std::string::npos) << error;
    std::ifstream in(file);
    std::string text;
    std::getline(in, text);
    EXPECT_EQ(text, "not a folder");
    std::filesystem::remove(file);
}

TEST(DemoGenerator, RefusesAFolderThatHoldsACompany)
{
    const std::string a = generateInto("twice", Size::Small, 1, fixedToday());
    demo::Options o;
    o.folder = a;
    demo::Result r;
    std::string error;
    EXPECT_NE(demo::generate(o, r, error), 0);
    EXPECT_NE(error.find("already holds a company"), std::string::npos) << error;
    EXPECT_GT(Db(a).one("SELECT count(*) FROM GLTRANS"), 0) << "the company is left as it was";
    std::filesystem::remove_all(a);
}

} // namespace
} // namespace demotest
