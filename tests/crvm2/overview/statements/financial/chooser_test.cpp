// The statement chooser: its three lists on the fixture company, the over/under billings of
// the open jobs, a layout that lost a line, and printing the format it shows.
#include <cmath>
#include <filesystem>
#include <fstream>

#include "crvdata/GLGRPMEM.h"
#include "crvdata/GLLIMITS.h"
#include "crvm2/overview/statements/financial/financial.h"
#include "crvm2/overview/statements/financial/statement_lists.h"
#include "fixture.h"
#include "platform/siblings/crvgl/financial_limits.h"

namespace {

using namespace fintest;
namespace F = crvm2::financial;

using Chooser = FinancialTest;

TEST_F(Chooser, ListsTheBalanceSheetIncomeStatementAndSchedules)
{
    writeCompany();
    F::StatementLists lists;
    F::ListInputs in;
    in.period = kPeriod;
    in.company = "Harbor Builders";
    F::buildStatementLists(in, lists);

    struct Expect {
        size_t row;
        const char* account;
        const char* description;
        double amount;
    };
    // Credit lines read positive; the current-earnings account shows the year's profit.
    const Expect balance[] = {{1, "", "          Balance Sheet", 0},
                              {2, "Master", "Current Assets", 87000},
                              {4, "", "Total Assets", 127000},
                              {5, "Master", "Current Liabilities", 25000},
                              {7, "Master", "Equity", 62000 + 25000},
                              {8, "", "Total Liabilities & Equity", 127000}};
    ASSERT_EQ(lists.balance.records(), 8u);
    for (const Expect& e : balance) {
        SCOPED_TRACE(e.description);
        lists.balance.get(e.row);
        EXPECT_EQ(lists.balance.BSACCOUNT.clip(), e.account);
        EXPECT_EQ(std::string(lists.balance.BSDESC.view()).substr(0, std::string(e.description).size()), e.description);
        EXPECT_DOUBLE_EQ(lists.balance.BSBALANCE.toDouble(), e.amount);
    }
    // Income: "S" lines show their account; a debit total of debit members reads positive.
    const Expect income[] = {{2, "Master", "Revenue", 100000}, {3, "5000", "Labor", 40000}, {5, "", "Direct Costs", 60000},
                             {9, "", "Net Profit", 25000}};
    ASSERT_EQ(lists.income.records(), 9u);
    for (const Expect& e : income) {
        SCOPED_TRACE(e.description);
        lists.income.get(e.row);
        EXPECT_EQ(lists.income.PLACCOUNT.clip(), e.account);
        EXPECT_EQ(lists.income.PLDESC.clip(), e.description);
        EXPECT_DOUBLE_EQ(lists.income.PLYEAR.toDouble(), e.amount);
    }
    lists.income.get(2);
    EXPECT_DOUBLE_EQ(lists.income.PLMONTH.toDouble(), 18000);
    // Schedules: heading, one row per account, total, blank; for every master line.
    lists.schedules.get(1);
    EXPECT_EQ(lists.schedules.SQDESCRIPTION.clip(), "    Current Assets");
    lists.schedules.get(2);
    EXPECT_EQ(lists.schedules.SQACCOUNT.clip(), "1000");
    EXPECT_EQ(lists.schedules.SQDESCRIPTION.clip(), "Cash");
    lists.schedules.get(6);
    EXPECT_EQ(lists.schedules.SQDESCRIPTION.clip(), "    Total Current Assets");
    EXPECT_DOUBLE_EQ(lists.schedules.SQYEAR.toDouble(), 87000);
}

TEST_F(Chooser, HeadingMacrosIndentAndCut)
{
    EXPECT_EQ(F::headingText("[Company] Balance Sheet", 'C', false, "6/30/26", "Harbor", "6/15/26"),
              "           Harbor  Balance Sheet");
    EXPECT_EQ(F::headingText("Balance Sheet [Heading]", 'L', false, "", "", ""), "    Balance Sheet [Heading]");
    EXPECT_EQ(F::headingText("Income [Heading] more", 'L', true, "", "", ""), "    Income ");
    EXPECT_EQ(F::headingText("As of [Date]", 'L', true, "6/30/26", "", ""), "    As of  6/30/26 ");
    // A caption of the line's whole 40 with its date stays whole; nothing beyond the list's 60 shows.
    EXPECT_EQ(F::headingText("Balance Sheet as of [Date]", 'C', false, "12/31/25", "", ""),
              "          Balance Sheet as of  12/31/25 ");
    EXPECT_EQ(F::headingText(std::string(40, 'x') + " [Today] [Date]", 'C', true, "12/31/25", "", "12/15/25").size(), 60u);
}

TEST_F(Chooser, OverUnderBillingsOfTheJobsNotClosed)
{
    writeCompany();
    // Each job not closed, worked out from its rows: earned revenue against billings.
    double under = 0, over = 0;
    for (const std::string& job : sql("SELECT JobID FROM JCHEADER WHERE Closed = 0")) {
        const std::string lines = " FROM JCCOST WHERE JobID = '" + job + "'";
        const double projected = number("SELECT SUM(MAX(CurrentBudget, CostToDate)) / 100.0" + lines);
        const double toDate = number("SELECT SUM(CostToDate) / 100.0" + lines);
        const double contract = number("SELECT CurrentContract / 100.0 FROM JCHEADER WHERE JobID = '" + job + "'");
        const double billed = number("SELECT Billed / 100.0 FROM JCHEADER WHERE JobID = '" + job + "'");
        const double earned = toDate + (projected ? toDate / projected * (contract - projected) : 0);
        (earned > billed ? under : over) += std::fabs(earned - billed);
    }
    EXPECT_GT(under, 30000);
    const F::OverUnder r = F::overUnderBillings();
    EXPECT_NEAR(r.under.toDouble(), under, 0.01);
    EXPECT_NEAR(r.over.toDouble(), over, 0.01);
}

TEST_F(Chooser, ALineMemberWhoseLineIsGoneIsReportedAndKept)
{
    writeCompany();
    sql("INSERT INTO GLGRPMEM(_ver, GroupID, MemberType, MemberGroupID) VALUES(1, 999, 'I', 2)");
    const std::string before = sql("SELECT COUNT(*) FROM GLGRPMEM").at(0);
    crvm2::OvFigures.YTDPROFIT = crvm2::Money(25000);
    crv::Script s;
    s.window("Financial Statement")
        .answer("OK", "no longer exists in the layout")
        .read("overunder")
        .tab("Balance Sheet")
        .read("balance")
        .press("&Close");
    run(s, crvm2::OVFinancialStatement);
    EXPECT_EQ(sql("SELECT COUNT(*) FROM GLGRPMEM").at(0), before);
    EXPECT_NE(reading("balance").find("Current Assets"), std::string::npos) << reading("balance");
    EXPECT_NE(reading("overunder").find("25,000.00"), std::string::npos) << reading("overunder");
}

TEST_F(Chooser, UserSuppliedBillingsChangeTheAdjustedProfitOnly)
{
    writeCompany();
    // No overview has run in the process: the net profit is still the format's own, 25,000.
    crvm2::OvFigures.YTDPROFIT = crvm2::Money(0);
    crv::Script s;
    s.window("Financial Statement").type("ENTEREDUNDERBILLINGS", "1000").type("ENTEREDOVERBILLINGS", "250").read("after").press("&Close");
    run(s, crvm2::OVFinancialStatement);
    const std::string after = reading("after");
    EXPECT_EQ(shown(after, "NEWNETPROFIT"), "25,750.00") << after;
    EXPECT_EQ(shown(after, "ENTEREDDIFFERENCE"), "750.00");
    EXPECT_EQ(shown(after, "CURRENTDIFFERENCE"), shown(after, "CURRENTUNDERBILLINGS")); // the computed side stays
}

TEST_F(Chooser, TheFormatListShowsTheFormatChosen)
{
    writeCompany();
    sql("UPDATE SYSTEMS SET MULTIPLESTATEMENTS = 1");
    sql("INSERT INTO GLSTMT(_ver, StatementID, Description, MultiCompany) VALUES(1, 1, 'Standard Financial Statement', 0)");
    sql("INSERT INTO GLSTMT(_ver, StatementID, Description, MultiCompany) VALUES(1, 300, 'Bank Format', 0)");
    crvm2::OvStatementID = 300;
    crv::Script s;
    s.window("Financial Statement").read("first").choose("?FORMATLIST", 1).read("chosen").press("&Close");
    run(s, crvm2::OVFinancialStatement);
    crvm2::OvStatementID = 0;
    auto shown = [&](const std::string& name) {
        const std::string r = reading(name);
        const size_t at = r.find("\ndroplist ?FORMATLIST");
        return at == std::string::npos ? r : r.substr(at + 1, r.find('\n', at + 1) - at - 1);
    };
    EXPECT_NE(shown("first").find("= \"Bank Format\""), std::string::npos) << shown("first");
    EXPECT_NE(shown("chosen").find("= \"Standard Financial Statement\""), std::string::npos) << shown("chosen");
}

TEST_F(Chooser, PrintNowPrintsTheFormatShownAndRemovesItsLimits)
{
    writeCompany();
    sql("UPDATE SYSTEMS SET MULTIPLESTATEMENTS = 1");
    sql("INSERT INTO GLSTMT(_ver, StatementID, Description, MultiCompany) VALUES(1, 300, 'Bank Format', 0)");
    sql("UPDATE GLGROUP SET StatementID = 300");
    crvm2::OvStatementID = 300;
    crvgl::StatementFormatToPrint = 1;
    crv::Script s;
    s.window("Financial Statement").press("Print &Financial Statement").answer("&Print Now", "Financial Statement for the current").press("&Close");
    s.window("PRINTPREVIEW").read("preview").press("&Close");
    run(s, crvm2::OVFinancialStatement);
    crvm2::OvStatementID = 0;
    EXPECT_EQ(crvgl::StatementFormatToPrint, 300); // whole, as the window showed it
    // The lines are format 300's alone: format 1 would have printed nothing, with no preview.
    EXPECT_NE(reading("preview").find("Print Preview - Financial Statement - Period 18"), std::string::npos)
        << reading("preview");
    EXPECT_EQ(sql("SELECT COUNT(*) FROM GLLIMITS").at(0), "0");
}

} // namespace

namespace {

using namespace fintest;
namespace F = crvm2::financial;

TEST_F(Chooser, DepartmentalIncomeListsTheChosenDepartmentButTotalsCountEveryOne)
{
    writeCompany();
    sql("UPDATE SYSTEMS SET IncomeStatementDepartments = 1");
    sql("UPDATE GLGROUP SET AllDepartments = 1");
    sql("UPDATE GLGROUP SET AllDepartments = 0, DepartmentID = '200' WHERE GroupID = " + std::to_string(Labor));
    F::StatementLists lists;
    F::ListInputs in;
    in.period = kPeriod;
    in.department = "100";
    F::buildStatementLists(in, lists);
    bool labor = false, direct = false;
    for (size_t i = 1; i <= lists.income.records(); ++i) {
        lists.income.get(i);
        labor = labor || lists.income.PLDESC.clip() == "Labor";
        if (lists.income.PLDESC.clip() == "Direct Costs") {
            direct = true;
            EXPECT_DOUBLE_EQ(lists.income.PLYEAR.toDouble(), 60000); // department 200's labor included
        }
    }
    EXPECT_FALSE(labor);
    EXPECT_TRUE(direct);
    in.department = "200";
    F::buildStatementLists(in, lists);
    lists.income.get(3);
    EXPECT_EQ(lists.income.PLDESC.clip(), "Labor");
}

} // namespace

TEST_F(Chooser, SendToSavesAListWithItsHeaderAndTheMenuItemPressesTheButton)
{
    writeCompany();
    char tmpl[] = "/tmp/crv-chsend-XXXXXX";
    ASSERT_NE(mkdtemp(tmpl), nullptr);
    const std::filesystem::path file = std::filesystem::path(tmpl) / "balance.txt";
    crv::Script s;
    s.window("Financial Statement")
        .tab("Balance Sheet")
        .press("?SENDBALANCE")
        .tab("Income Statement")
        .rightClick("?INCOMELIST", 0)
        .popup("SendTo")
        .press("&Close");
    s.window("Send To").press("&Save to File...").file(file.string());
    s.window("Send To").read("income send").press("Cancel");
    run(s, crvm2::OVFinancialStatement);
    std::ifstream in(file);
    std::vector<std::string> lines;
    for (std::string l; std::getline(in, l);)
        lines.push_back(l);
    ASSERT_GE(lines.size(), 3u);
    EXPECT_EQ(lines[0], "Balance Sheet");
    EXPECT_EQ(lines[1], "Account\tDescription\tBalance");
    EXPECT_NE(reading("income send").find("Income Statement"), std::string::npos) << reading("income send");
    std::filesystem::remove_all(tmpl);
}
