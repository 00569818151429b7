// The job-cost calculation the job figures read: a table of cost lines, and one job's rows.
#include <gtest/gtest.h>

#include "crvdata/catalog.h"
#include "platform/crvdata/globals/globals.h"
#include "platform/siblings/crvmisc/jccalc/jccalc.h"
#include "small_company.h"
#include "tests/platform/runtime/data/fixture.h"

namespace {

struct Case {
    const char* what;
    bool fieldReports;
    double budget, cost, reportedPercent, toComplete;
    double percent, projected; // figures 1 and 2
};

TEST(JobCostCalculation, PercentAndProjectionByCase)
{
    const Case cases[] = {
        {"no reports: the budget projects", false, 10000, 4000, 0, 0, 40, 10000},
        {"over budget: the cost projects", false, 1000, 1500, 0, 0, 100, 1500},
        {"reported percent", true, 10000, 4000, 50, 0, 50, 8000},
        {"reported cost to complete", true, 10000, 4000, 0, 1000, 80, 5000},
        {"reports not current: the percent is ignored", false, 10000, 4000, 50, 0, 40, 10000},
        {"nothing at all", false, 0, 0, 0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        crvdata::JCCOST_Record l{};
        l.CurrentBudget = c.budget;
        l.OriginalBudget = c.budget - 500;
        l.ChangeOrders = 500;
        l.CostToDate = c.cost;
        l.PercentComplete = c.reportedPercent;
        l.CostToCompleteReported = c.toComplete;
        const auto f = crvmisc::costLineFigures(l, c.fieldReports);
        EXPECT_DOUBLE_EQ(f[0], c.percent);
        EXPECT_DOUBLE_EQ(f[1], c.projected);
        EXPECT_DOUBLE_EQ(f[2], c.cost);
        EXPECT_DOUBLE_EQ(f[3], c.budget);
        EXPECT_DOUBLE_EQ(f[5], 500);
        EXPECT_DOUBLE_EQ(f[7], c.budget - c.projected);
        EXPECT_DOUBLE_EQ(f[8], c.percent / 100 * c.budget - c.cost);
        EXPECT_DOUBLE_EQ(f[9], c.projected - c.cost);
    }
}

TEST(JobCostCalculation, ViewFillsOneRowPerCostLineOfTheJob)
{
    crvdata::registerAllFiles();
    crv::setTestClock(ovtest::testToday(), 1);
    crv::test::TempCompany company;
    ovtest::writeSmallCompany();
    crvmisc::JobCostFigures total{};
    ASSERT_TRUE(crvmisc::JCCALCVIEW("UPPER(JCH:JobID)='J1'", "0", "j1", "V", total));
    ASSERT_EQ(crvdata::JCCALCQUEUE.size(), 3u);
    const crvdata::JCCalcRow* row = crvdata::JCCALCQUEUE.find("J10200");
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->CostToDate.toString(), "2000");
    EXPECT_EQ(row->ProjectedCost.toString(), "4000"); // the fixture's budgets are twice the cost
    EXPECT_DOUBLE_EQ(total[2], 3500);
    EXPECT_DOUBLE_EQ(total[0], 50);

    crvmisc::JobCostFigures one{};
    EXPECT_TRUE(crvmisc::JCCALC("0", "J10100", one, "D"));
    EXPECT_DOUBLE_EQ(one[1], 2000);
    EXPECT_FALSE(crvmisc::JCCALC("0", "NOSUCHLINE", one));
    EXPECT_DOUBLE_EQ(one[1], 0);
    EXPECT_FALSE(crvmisc::JCCALCVIEW("", "0", "NOJOB", "V", total));
    EXPECT_TRUE(crvdata::JCCALCQUEUE.empty());
    crv::clearTestClock();
}

} // namespace
