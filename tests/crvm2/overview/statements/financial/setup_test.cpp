// The financial overview setup: picking a category's line, the pro forma variant, several
// formats, and a change another station saves while the window is open.
#include <sqlite3.h>

#include "crvdata/GLSTMT.h"
#include "crvdata/SYSTEMS.h"
#include "crvm2/overview/statements/financial/assignment.h"
#include "crvm2/overview/statements/financial/financial.h"
#include "fixture.h"

namespace {

using namespace fintest;
namespace F = crvm2::financial;

F::Block savedCompanyBlock()
{
    crvdata::SYSTEMS.open();
    crvdata::SYSTEMS.clear();
    crvdata::SYSTEMS.set();
    crvdata::SYSTEMS.next();
    const auto b = F::blockOf(crvdata::SYS);
    crvdata::SYSTEMS.close();
    return b;
}

using OverviewSetup = FinancialTest;

TEST_F(OverviewSetup, ALookUpAssignsTheChosenLineAndOkSavesIt)
{
    writeCompany(false);
    crv::Script s;
    s.window("Financial Overview Setup").read("open").tab("Income Statement Line Items").press("?LOOKUP10").read("picked").press("&OK");
    s.window("Select a Financial Statement Line Item").read("list").choose("?List", "Revenue").press("&Select");
    run(s, crvm2::SetupOverview);
    EXPECT_NE(reading("picked").find("Revenue"), std::string::npos) << reading("picked");
    const auto b = savedCompanyBlock();
    EXPECT_EQ(b[F::Sales], Revenue);
    EXPECT_EQ(b[F::CurrentAssets], 0);
    // Only the categories of a tab show; the company keeps one format, so no format list.
    EXPECT_EQ(reading("open").find("FORMATLIST"), std::string::npos);
}

// The settings record changed since the company was opened (another station's options window):
// saving here brings the module's settings up to the record, so the overview names the sixth
// cost type as the company now does.
TEST_F(OverviewSetup, ASaveReloadsTheCompanysSettings)
{
    writeCompany();
    sql("UPDATE SYSTEMS SET UDCostType = 'Overhead', CostCodeDigits = 6");
    crv::Script s;
    s.window("Financial Overview Setup").press("&OK");
    s.window("Financial Overview").tab("Burden Percentages").read("burden").press("&Close");
    run(s, [] {
        crvm2::SetupOverview();
        crvm2::OVManagement();
    });
    EXPECT_NE(reading("burden").find("prompt ?BURDEN:PROMPT = \"Overhead\""), std::string::npos) << reading("burden");
    EXPECT_EQ(crvdata::COSTCODELEN, 6);
}

// Another station saves the settings while the look-up list is open here.
class OtherStationDisplay : public crv::HeadlessDisplay {
public:
    using HeadlessDisplay::HeadlessDisplay;
    std::string statement;
    void opened(crv::Window& w) override
    {
        HeadlessDisplay::opened(w);
        if (w.title == "Select a Financial Statement Line Item" && !statement.empty()) {
            sql(statement);
            statement.clear();
        }
    }
};

TEST_F(OverviewSetup, AChangeAnotherStationSavedMeanwhileIsReportedAndKept)
{
    writeCompany(false);
    crv::Script s;
    s.window("Financial Overview Setup")
        .tab("Income Statement Line Items")
        .press("?LOOKUP10")
        .press("&OK")
        .answer("OK", "changed by another station")
        .read("merged")
        .press("&OK");
    s.window("Select a Financial Statement Line Item").choose("?List", "Revenue").press("&Select");
    OtherStationDisplay d(s);
    // A row version the other station's write moves on, as its own data layer would.
    d.statement = "UPDATE SYSTEMS SET OVCOSTS = " + std::to_string(DirectCosts) + ", RetentionReceivable = '1299', "
                  "_ver = _ver + 1";
    crv::runMain(crvm2::SetupOverview);
    d.check();
    EXPECT_NE(d.reading("merged").find("Direct Costs"), std::string::npos) << d.reading("merged");
    const auto b = savedCompanyBlock();
    EXPECT_EQ(b[F::Sales], Revenue);      // this window's choice
    EXPECT_EQ(b[F::Costs], DirectCosts);  // the other station's, not overwritten
    EXPECT_EQ(sql("SELECT RetentionReceivable FROM SYSTEMS").at(0), "1299");
}

TEST_F(OverviewSetup, TheProFormaVariantShowsTheBalanceSheetRowsAndStillSavesEveryWord)
{
    writeCompany();
    crvdata::REPORTFILTER = "Projections";
    crv::Script s;
    s.window("Pro Forma Balance Sheet Setup").read("open").press("?LOOKUP0").press("&OK");
    s.window("Select a Financial Statement Line Item").choose("?List", "Fixed Assets").press("&Select");
    run(s, crvm2::SetupOverview);
    EXPECT_EQ(crvdata::REPORTFILTER.clip(), "");
    const std::string open = reading("open");
    EXPECT_NE(open.find("Specify which Balance Sheet Line Items"), std::string::npos) << open;
    EXPECT_EQ(open.find("tab \"Income Statement Line Items\""), std::string::npos) << open;
    const auto b = savedCompanyBlock();
    EXPECT_EQ(b[F::CurrentAssets], FixedAssets);
    EXPECT_EQ(b[F::NetProfit], NetProfit); // the words it does not show are saved as they were
}

TEST_F(OverviewSetup, WithSeveralFormatsAnUnassignedFormatTakesTheCompanysBlockAndOkSavesBoth)
{
    writeCompany();
    sql("UPDATE SYSTEMS SET MULTIPLESTATEMENTS = 1");
    sql("INSERT INTO GLSTMT(_ver, StatementID, Description, MultiCompany) VALUES(1, 7, 'Consolidated', 1)");
    crv::Script s;
    s.window("Financial Overview Setup").read("open").press("&OK");
    run(s, crvm2::SetupOverview);
    EXPECT_EQ(crvm2::MOD_CurrentFormat, 1);
    const std::string open = reading("open");
    EXPECT_NE(open.find("Current Assets"), std::string::npos);
    EXPECT_EQ(open.find("Consolidated"), std::string::npos) << open; // never offered
    crvdata::GLSTMT.open();
    crvdata::GLS.StatementID = 1;
    ASSERT_EQ(crvdata::GLSTMT.fetch(crvdata::GLSTMT.KeyStatementID), 0);
    EXPECT_EQ(F::blockOf(crvdata::GLS), savedCompanyBlock());
    EXPECT_EQ(F::blockOf(crvdata::GLS)[F::NetProfit], NetProfit);
    crvdata::GLSTMT.close();
}

TEST_F(OverviewSetup, WithSeveralFormatsButNoneOfItsOwnTheCompanyKeepsTheAssignments)
{
    writeCompany(false);
    sql("UPDATE SYSTEMS SET MULTIPLESTATEMENTS = 1");
    sql("UPDATE GLSTMT SET MultiCompany = 1");
    crv::Script s;
    s.window("Financial Overview Setup").press("?LOOKUP0").press("&OK").answer("OK", "saved for the company only");
    s.window("Select a Financial Statement Line Item").read("list").press("Close");
    run(s, crvm2::SetupOverview);
    EXPECT_EQ(crvm2::MOD_CurrentFormat, 0);
    EXPECT_EQ(reading("list").find("Current Assets"), std::string::npos); // no format: no lines
    EXPECT_EQ(savedCompanyBlock(), F::Block{});
}

} // namespace
