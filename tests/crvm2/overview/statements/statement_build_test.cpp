// The statement build on the small company: its figures against the ledger balances read
// straight from the tables, the current earnings in the balance sheet, totals, headings and
// the departmental passes.
#include <cmath>

#include "platform/runtime/values/picture.h"

#include "crvm2/overview/statements/statement_layout.h"
#include "statement_company.h"

using namespace crvm2::statements;

namespace {

int64_t cents(const Amount& a)
{
    return std::llround(a.toDouble() * 100);
}

class StatementBuild : public sttest::StatementCompany {
protected:
    Statement build(uint32_t period, uint16_t format = 1, std::string department = {})
    {
        Statement s;
        buildStatement(s, {format, period, std::move(department)});
        return s;
    }
    static const StatementEntry& entry(const Statement& s, uint16_t group, std::string_view type, size_t nth = 0)
    {
        for (const StatementEntry& e : s.entries)
            if (e.groupId == group && e.type == type && nth-- == 0)
                return e;
        static StatementEntry none;
        ADD_FAILURE() << "no " << type << " entry of line " << group;
        return none;
    }
};

TEST_F(StatementBuild, FiguresEqualTheLedgerBalancesForTheCurrentAndAnEarlierPeriod)
{
    for (int period : {3, 2}) {
        SCOPED_TRACE(period);
        const Statement s = build(uint32_t(period));
        const int64_t assets = sum("RunningBalance", "'1000','1100'", period);
        const int64_t liabilities = sum("RunningBalance", "'2000'", period);
        const int64_t income = sum("RunningBalance", "'4000','5000','6000'", period);
        const int64_t incomeMonth = sum("Balance", "'4000','5000','6000'", period);
        const int64_t equity = sum("RunningBalance", "'3000','3100'", period) + income;
        EXPECT_EQ(cents(entry(s, 20, "MA").yearToDate), assets);
        EXPECT_EQ(cents(entry(s, 20, "MA").monthToDate), sum("Balance", "'1000','1100'", period));
        EXPECT_EQ(cents(entry(s, 30, "MA").yearToDate), liabilities);
        EXPECT_EQ(cents(entry(s, 40, "MA").yearToDate), equity);
        EXPECT_EQ(cents(s.earnings), income);
        EXPECT_EQ(cents(entry(s, 70, "SA").yearToDate), sum("RunningBalance", "'4000'", period));
        EXPECT_EQ(cents(entry(s, 80, "MA").yearToDate), sum("RunningBalance", "'5000','6000'", period));
        EXPECT_EQ(cents(entry(s, 90, "TO").yearToDate), income);
        EXPECT_EQ(cents(entry(s, 90, "TO").monthToDate), incomeMonth);
        // Read in its natural sign the net income is the profit.
        EXPECT_EQ(cents(natural(entry(s, 90, "TO"), entry(s, 90, "TO").yearToDate)), -income);
        // The balance sheet balances: assets = liabilities + equity with the year's earnings.
        EXPECT_EQ(cents(entry(s, 20, "MA").yearToDate) + cents(entry(s, 50, "TO").yearToDate), 0);
        EXPECT_NE(assets, 0);
    }
}

TEST_F(StatementBuild, TheCurrentEarningsAccountShowsTheYearsEarningsWhateverItsBalanceSays)
{
    net("3900", {0, 0, 77700});
    const Statement s = build(3);
    const StatementEntry& earnings = entry(s, 40, "MD", 2);
    EXPECT_EQ(earnings.account.clip(), "3900");
    EXPECT_EQ(cents(earnings.yearToDate), sum("RunningBalance", "'4000','5000','6000'", 3));
    EXPECT_EQ(cents(earnings.monthToDate), 0);
    EXPECT_EQ(earnings.description.clip(), "3900 Current Earnings");
}

TEST_F(StatementBuild, EntriesFollowTheLayoutWithTheirTypesAndDepartments)
{
    const Statement s = build(3);
    std::string types;
    for (const StatementEntry& e : s.entries)
        types += std::string(e.type.view()) + " ";
    EXPECT_EQ(types, "CH MA MD MD MA MD MA MD MD MD TO TI TI CH SA SD MA MD MD TO TI TI ");
    EXPECT_EQ(s.departments, std::vector<std::string>{"NONE"});
    EXPECT_EQ(entry(s, 20, "MA").department.clip(), "BAL");
    EXPECT_EQ(entry(s, 70, "SA").department.clip(), "");
    EXPECT_EQ(entry(s, 90, "TI").description.clip(), "Revenue");
    // The total's members point at the entries that carry the amounts: the single account
    // line's account entry, the master line itself.
    ASSERT_EQ(s.totalMembers.size(), 4u);
    EXPECT_EQ(s.totalMembers[2].memberRecord, entry(s, 70, "SD").id);
    EXPECT_EQ(s.totalMembers[3].memberRecord, entry(s, 80, "MA").id);
    EXPECT_EQ(s.title, "Financial Statement Overview for Fiscal Period (3) March 2026");
    EXPECT_TRUE(s.missing.empty());
    // Ids keep counting across builds of one window.
    Statement again = s;
    buildStatement(again, {1, 3, {}});
    EXPECT_GT(again.entries.front().id, s.entries.back().id);
}

TEST_F(StatementBuild, HeadingMacros)
{
    const Statement s = build(3);
    EXPECT_EQ(entry(s, 10, "CH").description.clip(),
              "Balance Sheet as of  " + crv::format(crv::Value(crv::date(3, 31, 2026)), "@d1"));
    EXPECT_EQ(entry(s, 60, "CH").description.clip(), "Harbor Builders  Income Statement");
    EXPECT_EQ(entry(s, 60, "CH").statementHeading, 1);
    EXPECT_EQ(entry(s, 10, "CH").statementHeading, 0);
    struct Case {
        const char* caption;
        const char* shown;
    } cases[] = {
        {"[Heading]Anything", ""},
        {"   Plain", "Plain"},
        {"[Date] and [Date]", "01/31/26  and [Date]"},
        {"[date] stays", "[date] stays"},
        {"Printed [Today]", "Printed  06/15/26"},
        {"[Company][Company]", "Harbor Builders [Company]"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(applyHeadingMacros(c.caption, "01/31/26", "Harbor Builders   ", "06/15/26"), c.shown) << c.caption;
    EXPECT_EQ(applyHeadingMacros(std::string(45, 'x') + " [Company]", "", "Harbor", ""), std::string(45, 'x') + "  Har");
}

TEST_F(StatementBuild, TotalsCountLinesAsTheyStandAndAccountMembersAddNothing)
{
    // A total placed before the line it names, and one with an account member beside a line.
    line(5, 1, 'T', "Early Total", 'D', {}, {90});
    line(95, 1, 'T', "Costs and Cash", 'D', {"1000"}, {80}, 0, "", 0, 96);
    const Statement s = build(3);
    EXPECT_EQ(cents(entry(s, 5, "TO").yearToDate), 0);
    EXPECT_EQ(cents(entry(s, 96, "TO").yearToDate), sum("RunningBalance", "'5000','6000'", 3));
    EXPECT_EQ(cents(entry(s, 96, "TA").yearToDate), 0);
}

TEST_F(StatementBuild, MissingAccountsAndLinesAreReportedAndShowZero)
{
    line(85, 1, 'M', "Gone", 'D', {"9999"});
    line(86, 1, 'T', "Ghost Total", 'D', {}, {444});
    const Statement s = build(3);
    EXPECT_EQ(cents(entry(s, 85, "MD").yearToDate), 0);
    EXPECT_EQ(entry(s, 85, "MD").description.clip(), "9999");
    EXPECT_EQ(entry(s, 86, "TI").description.clip(), "");
    ASSERT_EQ(s.missing.size(), 2u);
    EXPECT_NE(s.missing[0].find("9999"), std::string::npos);
    EXPECT_NE(s.missing[1].find("444"), std::string::npos);
    // The layout is left as it was.
    EXPECT_EQ(sql_->one("SELECT COUNT(*) FROM GLGRPMEM WHERE GroupID=86"), 1);
}

TEST_F(StatementBuild, AFormatWithoutAStatementStartIsAllBalanceSheet)
{
    using namespace crvdata;
    ASSERT_EQ(GLGROUP.open(), 0);
    GLGROUP.clear();
    GLG.GroupID = 60;
    ASSERT_EQ(GLGROUP.fetch(GLGROUP.KeyGroupID), 0);
    GLG.StatementStart = 0;
    ASSERT_EQ(GLGROUP.put(), 0);
    GLGROUP.close();
    const Statement s = build(3);
    EXPECT_EQ(cents(s.earnings), 0);
    EXPECT_EQ(cents(entry(s, 40, "MD", 2).yearToDate), 0);
    EXPECT_EQ(entry(s, 90, "TO").department.clip(), "BAL");
}

TEST_F(StatementBuild, DepartmentsRunOnePassEachAndConsolidationAddsTheirCopies)
{
    using namespace crvdata;
    ASSERT_EQ(SYSTEMS.open(), 0);
    SYSTEMS.set();
    ASSERT_EQ(SYSTEMS.next(), 0);
    SYS.IncomeStatementDepartments = 1;
    ASSERT_EQ(SYSTEMS.put(), 0);
    SYSTEMS.close();
    for (const char* d : {"200", "CON", "100"})
        add(GLDEP, [&] {
            GLD.DepartmentID = d;
            GLD.Description = std::string("Department ") + d;
        });
    // The income lines belong to every department; a consolidated revenue line names them.
    for (uint16_t g : {60, 70, 80, 90}) {
        ASSERT_EQ(GLGROUP.open(), 0);
        GLGROUP.clear();
        GLG.GroupID = g;
        ASSERT_EQ(GLGROUP.fetch(GLGROUP.KeyGroupID), 0);
        GLG.AllDepartments = 1;
        ASSERT_EQ(GLGROUP.put(), 0);
        GLGROUP.close();
    }
    line(97, 1, 'C', "Consolidated Revenue", 'C', {}, {70}, 0, "CON");
    line(98, 1, 'T', "Consolidated Total", 'C', {}, {97}, 0, "CON");
    const Statement s = build(3);
    EXPECT_EQ((s.departments), (std::vector<std::string>{"100", "200", "CON"}));
    int balanceSheet = 0, revenue = 0;
    for (const StatementEntry& e : s.entries) {
        balanceSheet += e.groupId == 20 && e.type == "MA";
        revenue += e.groupId == 70 && e.type == "SA";
    }
    EXPECT_EQ(balanceSheet, 1);
    EXPECT_EQ(revenue, 3);
    EXPECT_EQ(entry(s, 70, "SA", 0).department.clip(), "100");
    EXPECT_EQ(entry(s, 70, "SA", 2).department.clip(), "CON");
    const int64_t revenueYtd = sum("RunningBalance", "'4000'", 3);
    // Each department's copy of a line carries its own members once.
    for (size_t copy = 0; copy < 3; ++copy)
        EXPECT_EQ(cents(entry(s, 80, "MA", copy).yearToDate), sum("RunningBalance", "'5000','6000'", 3));
    // Net Income of every department, the consolidated one's included, adds its member lines.
    for (size_t copy = 0; copy < 3; ++copy)
        EXPECT_EQ(cents(entry(s, 90, "TO", copy).yearToDate), sum("RunningBalance", "'4000','5000','6000'", 3)) << copy;
    EXPECT_EQ(entry(s, 90, "TO", 2).department.clip(), "CON");
    for (const StatementEntry& e : s.entries)
        EXPECT_FALSE(e.groupId == 90 && e.type == "CT") << "a consolidation of no members";
    EXPECT_EQ(cents(entry(s, 97, "CD").yearToDate), 3 * revenueYtd);
    EXPECT_EQ(cents(entry(s, 97, "CA").yearToDate), 3 * revenueYtd);
    EXPECT_EQ(cents(entry(s, 98, "CI").yearToDate), 3 * revenueYtd);
    EXPECT_EQ(cents(entry(s, 98, "CT").yearToDate), 3 * revenueYtd);
    // The earnings count every income line once, whatever the departments.
    EXPECT_EQ(cents(s.earnings), sum("RunningBalance", "'4000','5000','6000'", 3));
}

} // namespace
