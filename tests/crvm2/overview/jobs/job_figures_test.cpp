// The job overview's figures against their definitions, recomputed in SQL over the fixture
// company's tables; the job O'BRIEN shares its prefix with O'BRIEN2, whose rows must not count.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "crvdata/JCHEADER.h"
#include "crvdata/catalog.h"
#include "crvm2/overview/jobs/job_figures.h"
#include "crvm2/overview/jobs/job_graphs.h"
#include "job_company.h"
#include "platform/crvdata/globals/globals.h"
#include "platform/siblings/crvmisc/jccalc/jccalc.h"
#include "sql.h"
#include "tests/platform/runtime/data/fixture.h"

namespace {

using crvm2::jobs::JobFigures;
using crvm2::jobs::Money;

int64_t cents(const Money& m) { return int64_t(m.raw()); }

class JobFiguresTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        crvdata::registerAllFiles();
        crv::setTestClock(jobtest::testToday(), 1);
        company_ = std::make_unique<crv::test::TempCompany>();
        crvdata::resetGlobals();
        jobtest::writeJobCompany();
        sql_ = std::make_unique<ovtest::Sql>(company_->database());
    }
    void TearDown() override
    {
        sql_.reset();
        company_.reset();
    }
    int64_t q(const std::string& s) const { return sql_->one(s); }

    // The figures of a job as the window builds them when it opens.
    JobFigures build(const std::string& id)
    {
        using namespace crvdata;
        JobFigures f;
        EXPECT_EQ(JCHEADER.open(), 0);
        JCH.JobID = id;
        EXPECT_EQ(JCHEADER.fetch(JCHEADER.KeyJobID), 0);
        crvm2::jobs::takeJob(f);
        const crv::Date start = crvm2::jobs::timelineStart(f.jobId);
        JCHEADER.close();
        crvmisc::JobCostFigures totals{};
        crvmisc::JCCALCVIEW("", "0", id, "V", totals);
        crvm2::jobs::buildCostTypeQueue(f, "Burden");
        crvm2::jobs::buildTimelineQueue(f, start, crv::today());
        return f;
    }

    std::unique_ptr<crv::test::TempCompany> company_;
    std::unique_ptr<ovtest::Sql> sql_;
};

// The job's rows: its id, quotes doubled, compared whole.
const std::string kOf = " UPPER(TRIM(JobID)) = 'O''BRIEN' ";

TEST_F(JobFiguresTest, EveryFigureEqualsItsRecomputation)
{
    const JobFigures f = build(jobtest::kJob);
    const std::string lines = "FROM JCCOST WHERE" + kOf;
    // Without current field reports a line projects its budget, or its cost when that is higher.
    const std::string projected = "SUM(MAX(CurrentBudget, CostToDate))";
    const int64_t budget = q("SELECT SUM(CurrentBudget) " + lines);
    const int64_t cost = q("SELECT SUM(CostToDate) " + lines);
    const int64_t latest = q("SELECT " + projected + " " + lines);
    EXPECT_EQ(cents(f.TOTALBUDGET), budget);
    EXPECT_EQ(cents(f.TOTALORIGBUDGET), q("SELECT SUM(OriginalBudget) " + lines));
    EXPECT_EQ(cents(f.TOTALCOST), cost);
    EXPECT_EQ(cents(f.LATESTCOSTEST), latest);
    EXPECT_EQ(cents(f.TOTALPROJECTED), q("SELECT " + projected + " " + lines + " AND CostType IN ('L','M','S','E','G','B')"));

    const int64_t contract = q("SELECT CurrentContract FROM JCHEADER WHERE" + kOf);
    const int64_t billed = q("SELECT Billed FROM JCHEADER WHERE" + kOf);
    const int64_t received = q("SELECT Received FROM JCHEADER WHERE" + kOf);
    const double percent = 100.0 * double(cost) / double(latest);
    EXPECT_NEAR(f.TOTALPERCENT.toDouble(), percent, 0.00005);
    EXPECT_EQ(cents(f.ESTIMATEDFINALPROFIT), contract - latest);
    const double profitToDate = std::round(f.TOTALPERCENT.toDouble() / 100 * double(contract - latest));
    EXPECT_EQ(cents(f.GROSSPROFITTODATE), int64_t(profitToDate));
    const int64_t earned = cost + cents(f.GROSSPROFITTODATE);
    EXPECT_EQ(cents(f.EARNEDTODATE), earned);
    EXPECT_EQ(cents(f.OVERBILLINGS), std::max<int64_t>(0, billed - earned));
    EXPECT_EQ(cents(f.UNDERBILLINGS), std::max<int64_t>(0, earned - billed));
    EXPECT_EQ(cents(f.CAPITALCONTRIBUTION), std::max<int64_t>(0, billed - cost));
    EXPECT_EQ(cents(f.REQUIREDCAPITAL), std::max<int64_t>(0, cost - billed));
    EXPECT_EQ(cents(f.REMAININGTOBILL), contract - billed);
    EXPECT_EQ(cents(f.BILLEDNOTRECEIVED), billed - received);
    EXPECT_EQ(cents(f.CASHMARGIN), received - cost);
    EXPECT_EQ(cents(f.TOTALCOSTREMAINING), budget - cost);
    EXPECT_EQ(cents(f.COSTTOCOMPLETE), latest - cost);
    EXPECT_EQ(cents(f.CURRENTYEARCOST), cost - q("SELECT PriorYearsCost FROM JCHEADER WHERE" + kOf));
    EXPECT_EQ(cents(f.CURRENTYEARBILLINGS), billed - q("SELECT PriorYearsBillings FROM JCHEADER WHERE" + kOf));
    EXPECT_NEAR(f.PROFITRATE.toDouble(), 100.0 * double(contract - latest) / double(contract), 0.005);
    EXPECT_NEAR(f.PERCENTMARKUP.toDouble(), 100.0 * double(contract) / double(budget) - 100, 0.005);

    // Approved change orders only, of this job only.
    EXPECT_EQ(cents(f.CONTRACTCHANGEORDERS),
              q("SELECT SUM(ApprovedAmt) FROM JCCOH WHERE" + kOf + "AND TRIM(Status) = 'Approved'"));

    // Paid out: payments of the job's subcontract invoices, and its paid payroll with the employer
    // costs posted to the job (fringes post to the ledger here).
    const int64_t subPaid = q("SELECT SUM(p.AmountPaid) FROM APINV i JOIN APINVPMT p ON p.InvoiceID = i.InvoiceID WHERE "
                              "UPPER(TRIM(i.JobID)) = 'O''BRIEN' AND i.Type = 'S'");
    const int64_t payroll = q("SELECT SUM(d.Amount + d.SSAccrual + d.MCAccrual + d.FedUnempAccr + d.StateUnempAccr + "
                              "d.WCEmplr + d.LBEmplr) FROM PRDETAIL d JOIN PRTRANS t ON t.TransID = d.TransID WHERE "
                              "UPPER(TRIM(d.JobID)) = 'O''BRIEN' AND t.Paid = 1");
    EXPECT_EQ(cents(f.PAIDOUT), subPaid + payroll);
    EXPECT_EQ(cents(f.POSITIVECASHFLOW), std::max<int64_t>(0, received - subPaid - payroll));
    EXPECT_EQ(cents(f.NEGATIVECASHFLOW), std::max<int64_t>(0, subPaid + payroll - received));

    // Committed: open job order lines by the type letter after the code, and the subcontracts'
    // remaining budget (the company counts subcontracts as committed).
    const std::string open = "FROM PODETAIL WHERE UPPER(TRIM(JobID)) = 'O''BRIEN' AND TRIM(DetailType) = 'Job' AND "
                             "CAST(Reconciliation AS REAL) < 2 AND SUBSTR(CostCode, 5, 1) = ";
    EXPECT_EQ(cents(f.COMMITTEDBYTYPE[1]), q("SELECT SUM(TotalAmount - AmountReconciled) " + open + "'M'"));
    EXPECT_EQ(cents(f.COMMITTEDBYTYPE[0]), q("SELECT SUM(TotalAmount - AmountReconciled) " + open + "'L'"));
    EXPECT_EQ(cents(f.COMMITTEDBYTYPE[2]), q("SELECT SUM(CurrentBudget - CostToDate) " + lines + " AND CostType = 'S'"));
    EXPECT_EQ(int64_t(f.MANHOURSCOMMITTED.raw()), q("SELECT SUM(QtyOrdered - QtyInvoiced) " + open + "'L'"));
    int64_t committed = 0;
    for (const Money& m : f.COMMITTEDBYTYPE)
        committed += cents(m);
    EXPECT_EQ(cents(f.TOTALCOMMITTED), committed);

    // By type: the line letter decides; a line of no known type counts in the job totals only.
    const char* letters = "LMSEGB";
    for (int t = 0; t < 6; ++t) {
        SCOPED_TRACE(std::string(1, letters[t]));
        const std::string ofType = lines + " AND CostType = '" + std::string(1, letters[t]) + "'";
        EXPECT_EQ(cents(f.BUDGETBYTYPE[size_t(t)]), q("SELECT SUM(CurrentBudget) " + ofType));
        EXPECT_EQ(cents(f.COSTBYTYPE[size_t(t)]), q("SELECT SUM(CostToDate) " + ofType));
        EXPECT_EQ(cents(f.PROJECTEDBYTYPE[size_t(t)]), q("SELECT " + projected + " " + ofType));
        EXPECT_EQ(cents(f.REMAININGBYTYPE[size_t(t)]), q("SELECT SUM(CurrentBudget - CostToDate) " + ofType));
    }
    EXPECT_EQ(cents(f.MANHOURBUDGET), q("SELECT SUM(CurrentUnitBudget) " + lines + " AND CostType = 'L'"));
    EXPECT_EQ(cents(f.MANHOURSTODATE), q("SELECT SUM(UnitsToDate) " + lines + " AND CostType = 'L'"));

    // Worked by hand, so an empty recomputation cannot agree by accident.
    EXPECT_EQ(f.PAIDOUT.toString(), "8620");          // 4000 + 3000 paid, 1500 + 100 + 20 payroll
    EXPECT_EQ(f.TOTALCOMMITTED.toString(), "3800");   // 4000 M + 800 L - 1000 over-budget S
    EXPECT_EQ(f.CONTRACTCHANGEORDERS.toString(), "10000");
    EXPECT_EQ(f.LATESTCOSTEST.toString(), "88000");

    ASSERT_EQ(f.CIQ.size(), 8u);
    EXPECT_EQ(f.CIQ[1].type, "Man Hours");
    EXPECT_EQ(f.CIQ[6].type, "Burden");
    EXPECT_EQ(f.CIQ[7].type, "      Totals:");
    EXPECT_EQ(cents(f.CIQ[7].committed), committed);
    ASSERT_EQ(f.BQ.size(), 7u);
    EXPECT_EQ(f.BQ[2].type, "Sub");
    EXPECT_EQ(f.CQ.size(), size_t(q("SELECT COUNT(*) " + lines)));
}

TEST_F(JobFiguresTest, TimelineRunsFromTheOpeningRowToToday)
{
    const JobFigures f = build(jobtest::kJob);
    ASSERT_GE(f.DQ.size(), 2u);
    EXPECT_EQ(f.DQ.front().date, crv::date(3, 1, 2025)); // the contract date, before every entry
    EXPECT_EQ(f.DQ.front().costTotal.toString(), "0.1");
    EXPECT_EQ(f.DQ.back().date, jobtest::testToday());
    // Costs: debits less credits of the job's non-billing, non-receipt lines; billings and receipts credits.
    const auto& last = f.DQ.back();
    EXPECT_EQ(cents(last.costTotal), 10 + q("SELECT SUM(CASE CreditDebit WHEN 'D' THEN Amount ELSE -Amount END) FROM "
                                             "GLTRANS WHERE" + kOf + "AND JournalID NOT IN ('S/J','C/R')"));
    EXPECT_EQ(cents(last.billingTotal), 10 + q("SELECT SUM(Amount) FROM GLTRANS WHERE" + kOf + "AND JournalID = 'S/J'"));
    EXPECT_EQ(cents(last.receiptTotal), 10 + q("SELECT SUM(Amount) FROM GLTRANS WHERE" + kOf + "AND JournalID = 'C/R'"));
}

TEST(JobFigureRules, ZeroDivisorsAndLossesByCase)
{
    struct Case {
        const char* what;
        double contract, latest, cost, billed;
        double percent, profitToDate, earned, over, under;
    };
    const Case cases[] = {
        {"profit: earned by percent complete", 1000, 800, 400, 600, 50, 100, 500, 100, 0},
        {"loss: taken whole", 700, 800, 400, 300, 50, -100, 300, 0, 0},
        {"no estimate: nothing complete", 1000, 0, 0, 0, 0, 0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        JobFigures f;
        f.jobId = "NONE";
        f.currentContract = c.contract;
        f.LATESTCOSTEST = c.latest;
        f.TOTALCOST = c.cost;
        f.billed = c.billed;
        crvm2::jobs::calcJobFigures(f);
        EXPECT_DOUBLE_EQ(f.TOTALPERCENT.toDouble(), c.percent);
        EXPECT_DOUBLE_EQ(f.GROSSPROFITTODATE.toDouble(), c.profitToDate);
        EXPECT_DOUBLE_EQ(f.OVERBILLINGS.toDouble(), c.over);
        EXPECT_DOUBLE_EQ(f.UNDERBILLINGS.toDouble(), c.under);
        if (c.earned >= 0) {
            EXPECT_DOUBLE_EQ(f.EARNEDTODATE.toDouble(), c.earned);
        }
    }
}

TEST(JobGraphPages, CostCodePagesKeepOneRowOfThePreviousPage)
{
    crvm2::jobs::CostCodeGraphPage p;
    p.move("Build", 25);
    EXPECT_EQ(std::make_pair(p.first, p.last), std::make_pair(size_t(1), size_t(10)));
    p.move("PageDown", 25);
    EXPECT_EQ(std::make_pair(p.first, p.last), std::make_pair(size_t(10), size_t(19)));
    p.move("PageDown", 25);
    EXPECT_EQ(std::make_pair(p.first, p.last), std::make_pair(size_t(16), size_t(25)));
    EXPECT_FALSE(p.move("Down", 25));
    p.move("PageUp", 25);
    EXPECT_EQ(std::make_pair(p.first, p.last), std::make_pair(size_t(7), size_t(16)));
    crvm2::jobs::CostCodeGraphPage few;
    few.move("Build", 4);
    for (const char* c : {"Down", "Up", "PageDown", "PageUp"})
        EXPECT_FALSE(few.move(c, 4)) << c;
    EXPECT_EQ(few.last, 4u);
}

TEST_F(JobFiguresTest, TwoJobsGraphsShowEachTheirOwnFigures)
{
    const JobFigures a = build(jobtest::kJob);
    const JobFigures b = build(jobtest::kOther);
    const auto ga = crvm2::jobs::costTypeAmountGraph(a, crvm2::jobs::costTypeRows(a));
    const auto gb = crvm2::jobs::costTypeAmountGraph(b, crvm2::jobs::costTypeRows(b));
    // Labor cost of each job: built one after the other, each graph keeps its job's.
    EXPECT_DOUBLE_EQ(ga.sets[0].points[0].value, 15000);
    EXPECT_DOUBLE_EQ(gb.sets[0].points[0].value, 9999);
    EXPECT_NE(ga.title, gb.title);
}

} // namespace
