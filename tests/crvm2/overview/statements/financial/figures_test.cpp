// The financial overview's figures on the fixture company against the same figures worked out
// in SQL straight from the tables, and the rules at their edges.
#include "crvdata/GLGROUP.h"
#include "crvdata/SYSTEMS.h"
#include "crvm2/overview/statements/financial/figures.h"
#include "fixture.h"

namespace {

using namespace fintest;
using crvm2::financial::MOD;

double money(const crv::Decimal<15, 2>& d) { return d.toDouble(); }
double money(const crv::Decimal<11, 2>& d) { return d.toDouble(); }
double money(const crv::Decimal<5, 2>& d) { return d.toDouble(); }

crvm2::financial::Block companyBlock()
{
    crvdata::SYSTEMS.open();
    crvdata::SYSTEMS.set();
    crvdata::SYSTEMS.next();
    const auto b = crvm2::financial::blockOf(crvdata::SYS);
    crvdata::SYSTEMS.close();
    return b;
}

// The period-end balances of a line's member accounts, in dollars.
std::string membersOf(int line, const std::string& column = "RunningBalance")
{
    return "SELECT COALESCE(SUM(b." + column + "), 0) / 100.0 FROM GLBAL b JOIN GLGRPMEM m ON m.AccountNumber = "
           "b.AccountNumber WHERE m.GroupID = " + std::to_string(line) + " AND b.FiscalPeriod = " +
           std::to_string(kPeriod);
}

using Figures = FinancialTest;

TEST_F(Figures, BalanceSheetIncomeRatiosAndJobsAgreeWithTheTables)
{
    writeCompany();
    crvm2::financial::computeFigures(1, companyBlock());

    // The year's earnings: minus every income-section account line's period-end balances.
    const double earnings = -number(
        "SELECT SUM(b.RunningBalance) / 100.0 FROM GLBAL b JOIN GLGRPMEM m ON m.AccountNumber = b.AccountNumber "
        "JOIN GLGROUP g ON g.GroupID = m.GroupID WHERE g.StatementID = 1 AND g.Type IN ('M', 'S') AND b.FiscalPeriod = " +
        std::to_string(kPeriod) + " AND g.SortID >= (SELECT MIN(SortID) FROM GLGROUP WHERE StatementStart = 1)");
    EXPECT_DOUBLE_EQ(crvm2::OvFigures.YTDPROFIT.toDouble(), earnings);
    EXPECT_DOUBLE_EQ(money(MOD.NETPROFIT), earnings);

    const double current = number(membersOf(CurrentAssets));
    const double total = current + number(membersOf(FixedAssets));
    const double liabilities = -number(membersOf(CurrentLiabilities));
    const double equity = -(number(membersOf(Equity)) - number(
        "SELECT RunningBalance / 100.0 FROM GLBAL WHERE AccountNumber = '3900' AND FiscalPeriod = " +
        std::to_string(kPeriod))) + earnings;
    const double longTerm = -number(membersOf(LongTermDebt));
    // The fixture's own sums, so a query that finds nothing cannot pass.
    EXPECT_DOUBLE_EQ(earnings, 25000.00);
    EXPECT_DOUBLE_EQ(current, 87000.00);
    EXPECT_DOUBLE_EQ(equity, 87000.00);
    EXPECT_DOUBLE_EQ(money(MOD.CURRENTASSETS), current);
    EXPECT_DOUBLE_EQ(money(MOD.TOTALASSETS), total);
    EXPECT_DOUBLE_EQ(money(MOD.FIXEDASSETS), total - current);
    EXPECT_DOUBLE_EQ(money(MOD.CURRENTLIABILITIES), liabilities);
    EXPECT_DOUBLE_EQ(money(MOD.EQUITY), equity);
    EXPECT_DOUBLE_EQ(money(MOD.LIABILITIESANDEQUITY), liabilities + longTerm + equity);
    EXPECT_DOUBLE_EQ(money(MOD.LONGTERMLIABILITIES), longTerm);
    EXPECT_DOUBLE_EQ(money(MOD.TOTALLIABILITIES), liabilities + longTerm);

    const double sales = -number(membersOf(Revenue));
    const double costs = number(membersOf(Labor)) + number(membersOf(Material));
    const double indirect = number(membersOf(IndirectCosts));
    const double ga = number(membersOf(GenAdmin));
    EXPECT_DOUBLE_EQ(money(MOD.SALES), sales);
    EXPECT_DOUBLE_EQ(money(MOD.COSTS), costs);
    EXPECT_DOUBLE_EQ(money(MOD.GROSSPROFIT), sales - costs - indirect);
    EXPECT_DOUBLE_EQ(money(MOD.OPERATINGPROFIT), sales - costs - indirect - ga);
    // Without a Pre-Tax Profit line it is computed, and there is no tax.
    EXPECT_DOUBLE_EQ(money(MOD.PRETAXPROFIT), sales - costs - indirect - ga - number(membersOf(OtherIncome)));
    EXPECT_DOUBLE_EQ(money(MOD.TAX), 0);
    EXPECT_NEAR(money(MOD.COSTPERCENT), costs / sales * 100, 0.005);
    EXPECT_NEAR(money(MOD.NETPROFITPERCENT), earnings / sales * 100, 0.005);
    EXPECT_NEAR(money(MOD.GALABOR), ga / number(membersOf(Labor)) * 100, 0.005);

    const double inventory = number("SELECT RunningBalance / 100.0 FROM GLBAL WHERE AccountNumber = '1300' AND "
                                    "FiscalPeriod = " + std::to_string(kPeriod));
    const double retention = number("SELECT RunningBalance / 100.0 FROM GLBAL WHERE AccountNumber = '1210' AND "
                                    "FiscalPeriod = " + std::to_string(kPeriod));
    EXPECT_NEAR(money(MOD.LIQUID1), current / liabilities, 0.005);
    EXPECT_NEAR(money(MOD.LIQUID2), (current - retention - inventory) / liabilities, 0.005);
    EXPECT_NEAR(money(MOD.TL_EQUITY), (liabilities + longTerm) / equity, 0.005);

    const std::string active = " FROM JCHEADER WHERE Active = 1 AND Closed = 0";
    const std::string lines = " FROM JCCOST c JOIN JCHEADER h ON h.JobID = c.JobID WHERE h.Active = 1 AND h.Closed = 0";
    EXPECT_DOUBLE_EQ(money(MOD.TOTALJOBCONTRACTS), number("SELECT SUM(CurrentContract) / 100.0" + active));
    EXPECT_DOUBLE_EQ(money(MOD.TOTALCHANGEORDERS), number("SELECT SUM(CurrentContract - OriginalContract) / 100.0" + active));
    EXPECT_DOUBLE_EQ(money(MOD.TOTALBILLED), number("SELECT SUM(Billed) / 100.0" + active));
    EXPECT_DOUBLE_EQ(money(MOD.TOTALRETAINED), number("SELECT SUM(Retained) / 100.0" + active));
    EXPECT_DOUBLE_EQ(money(MOD.TOTALJOBCOSTS), number("SELECT SUM(c.CostToDate) / 100.0" + lines));
    EXPECT_DOUBLE_EQ(money(MOD.TOTALLABOR), number("SELECT SUM(c.CostToDate) / 100.0" + lines + " AND c.CostType = 'L'"));
    EXPECT_DOUBLE_EQ(money(MOD.TOTALBURDEN), number("SELECT SUM(c.CostToDate) / 100.0" + lines + " AND c.CostType = 'B'"));
    // Without field reports a line is projected at its budget, or at its cost where that is higher.
    const double projected = number("SELECT SUM(MAX(c.CurrentBudget, c.CostToDate)) / 100.0" + lines);
    EXPECT_DOUBLE_EQ(projected, 60000.00 + 30000.00 + 50000.00 + 6000.00 + 4000.00 + 9000.00 + 20000.00 + 1000.00);
    EXPECT_DOUBLE_EQ(money(MOD.TOTALPROJECTEDCOST), projected);
    EXPECT_DOUBLE_EQ(money(MOD.TOTALPROJECTEDPROFIT), money(MOD.TOTALJOBCONTRACTS) - projected);
    // The company overview shows the same job totals: the last computation decides.
    EXPECT_EQ(crvm2::OvFigures.TOTALJOBCONTRACTS, MOD.TOTALJOBCONTRACTS);
    EXPECT_EQ(crvm2::OvFigures.TOBEBILLED.toDouble(), money(MOD.TOBEBILLED));
}

TEST_F(Figures, TheGraphTablesCarryTheirPointsInOrder)
{
    writeCompany();
    crvm2::financial::computeFigures(1, companyBlock());
    using namespace crvm2::financial;
    ASSERT_EQ(LQ.records(), 3u);
    LQ.get(3);
    EXPECT_EQ(LQ.NUMBER, 4); // equity is point 4, not 3
    EXPECT_EQ(LQ.VALUE, MOD.EQUITY);
    ASSERT_EQ(RPQ.records(), 7u);
    ASSERT_EQ(TQ.records(), 6u);
    TQ.get(6);
    EXPECT_EQ(TQ.LABEL.clip(), "Burden");
}

TEST_F(Figures, EdgesOfTheRules)
{
    writeCompany(false);
    // Nothing assigned: zero everywhere, ratios and percentages too.
    crvm2::financial::computeFigures(1, companyBlock());
    EXPECT_EQ(MOD.CURRENTASSETS.toDouble(), 0);
    EXPECT_EQ(MOD.SALES.toDouble(), 0);
    EXPECT_EQ(MOD.LIQUID1.toDouble(), 0);
    EXPECT_EQ(MOD.NETPROFITPERCENT.toDouble(), 0);

    // Pre-tax profit assigned: the tax is net less pre-tax (negative for a tax expense).
    assignAll();
    auto b = companyBlock();
    b[crvm2::financial::PreTaxProfit] = OtherIncome; // any income line will do
    crvdata::SYSTEMS.open();
    crvdata::SYSTEMS.set();
    crvdata::SYSTEMS.next();
    crvm2::financial::setBlock(crvdata::SYS, b);
    ASSERT_EQ(crvdata::SYSTEMS.put(), 0);
    crvdata::SYSTEMS.close();
    crvm2::financial::computeFigures(1, b);
    EXPECT_DOUBLE_EQ(money(MOD.PRETAXPROFIT), 1000.00);
    EXPECT_DOUBLE_EQ(money(MOD.TAX), money(MOD.NETPROFIT) - 1000.00);

    // A category whose line belongs to another format counts 0.
    crvm2::financial::computeFigures(2, b);
    EXPECT_EQ(MOD.SALES.toDouble(), 0);
    EXPECT_EQ(MOD.CURRENTASSETS.toDouble(), 0);
    // The job totals do not depend on the format.
    EXPECT_GT(MOD.TOTALJOBCONTRACTS.toDouble(), 0);
}

} // namespace
