// The statement tree window driven headless: the period in and out, the stored format, the tree
// with its collapsing, an account's transactions, the standard format added once, and the
// over/under billing adjustment it opens.
#include <fstream>

#include "crvm2/frame/open_document.h"
#include "crvm2/frame/procedure_registry.h"
#include "crvm2/overview/statements/statement_values.h"
#include "crvm2/overview/statements/statement_windows.h"
#include "platform/runtime/files/ini_file.h"
#include "platform/runtime/files/temp_name.h"
#include "statement_company.h"
#include "tests/platform/kits/previewer/printed_text.h"

using namespace crvdata;
using namespace crvm2;

namespace {

class StatementTree : public sttest::StatementCompany {
protected:
    void SetUp() override
    {
        StatementCompany::SetUp();
        transaction(1, "1000", 3, "Owner draw reversed", 300, "D");
        transaction(2, "1000", 2, "February deposit", 200, "D");
        transaction(3, "1000", 3, "Check 1001", 45, "C");
    }
    void transaction(uint32_t id, const char* account, int period, const char* text, int amount, const char* side)
    {
        add(GLTRANS, [&] {
            GLT.RecordID = id;
            GLT.AccountNumber = account;
            GLT.FiscalPeriod = period;
            GLT.Description = text;
            GLT.Amount = amount;
            GLT.CreditDebit = side;
            GLT.TransDate = crv::date(period, 10, 2026);
        });
    }
    std::string stored(const char* key)
    {
        crv::IniFile ini(std::filesystem::path(company_->path()) / "CNSetup.ini");
        return ini.get("Wexmoor Corvana", key, "(none)");
    }
    void setSystems(int multiple)
    {
        ASSERT_EQ(SYSTEMS.open(), 0);
        SYSTEMS.set();
        ASSERT_EQ(SYSTEMS.next(), 0);
        SYS.MULTIPLESTATEMENTS = uint8_t(multiple);
        ASSERT_EQ(SYSTEMS.put(), 0);
        SYSTEMS.close();
    }
};

TEST_F(StatementTree, OpensOnTheCurrentPeriodAndHandsBackThePeriodShownLast)
{
    crv::Script s;
    s.window("OVFinancialStatementTree")
        .read("opened")
        .press("Expand All")
        .read("expanded")
        .choose("?GLF:DESCRIPTION", "February 2026")
        .read("february")
        .press("&Close");
    DECIMALVARIABLE = 0;
    const auto r = sttest::run(OVFinancialStatementTree, s);
    const std::string opened = r.display->reading("opened");
    EXPECT_NE(opened.find("Financial Statement Overview for Fiscal Period (3) March 2026"), std::string::npos) << opened;
    // Lines read in their natural sign: assets, liabilities, the net income as a profit.
    EXPECT_NE(opened.find("1,850.00"), std::string::npos);
    EXPECT_NE(opened.find("500.00"), std::string::npos);
    EXPECT_NE(opened.find("350.00"), std::string::npos);
    // Every line starts collapsed.
    EXPECT_EQ(opened.find("| 1000 Cash"), std::string::npos) << opened;
    EXPECT_NE(r.display->reading("expanded").find("| 1000 Cash"), std::string::npos) << r.display->reading("expanded");
    const std::string february = r.display->reading("february");
    EXPECT_NE(february.find("Fiscal Period (2) February 2026"), std::string::npos) << february;
    EXPECT_EQ(int(DECIMALVARIABLE.toDouble()), 2);
    // One format only: the format stored is 1.
    EXPECT_EQ(stored("OverviewStatementFormat"), "1");
}

TEST_F(StatementTree, APeriodHandedInIsShownAndCleared)
{
    crv::Script s;
    s.window("OVFinancialStatementTree").read("w").press("&Close");
    DECIMALVARIABLE = 1;
    const auto r = sttest::run(OVFinancialStatementTree, s);
    EXPECT_NE(r.display->reading("w").find("Fiscal Period (1) January 2026"), std::string::npos);
    EXPECT_EQ(int(DECIMALVARIABLE.toDouble()), 1);
}

TEST_F(StatementTree, CollapsingAMasterLineHidesItsAccountsAndAnAccountShowsItsTransactions)
{
    crv::Script s;
    s.window("OVFinancialStatementTree")
        .press("Expand All")
        .choose("?LINEITEMBROWSE", 3)
        .read("account")
        .click("?LINEITEMBROWSE", 2, 1)
        .read("collapsed")
        .press("Expand All")
        .read("expanded")
        .press("ContractAll")
        .read("contracted")
        .press("&Close");
    const auto r = sttest::run(OVFinancialStatementTree, s);
    const std::string account = r.display->reading("account");
    EXPECT_NE(account.find("Transaction Detail For Account 1000 Cash"), std::string::npos) << account;
    EXPECT_NE(account.find("Owner draw reversed"), std::string::npos);
    EXPECT_NE(account.find("Check 1001"), std::string::npos);
    EXPECT_EQ(account.find("February deposit"), std::string::npos);
    const std::string collapsed = r.display->reading("collapsed");
    EXPECT_EQ(collapsed.find("| 1000 Cash"), std::string::npos) << collapsed;
    EXPECT_NE(collapsed.find("Current Assets"), std::string::npos);
    EXPECT_NE(r.display->reading("expanded").find("| 1000 Cash"), std::string::npos);
    const std::string contracted = r.display->reading("contracted");
    EXPECT_EQ(contracted.find("| 2000 Accounts Payable"), std::string::npos);
    EXPECT_NE(contracted.find("Net Income"), std::string::npos);
}

TEST_F(StatementTree, TheDetailListNamesTheSelectedRowAndListsALinesMembers)
{
    struct Case {
        int row;
        const char* header;
        const char* member; // a member listed, or null when the list stays empty
    } cases[] = {
        {1, "Centered Heading", nullptr},
        {2, "Master Account Line: Current Assets", "1100 Accounts Receivable"},
        {11, "Totaling Line: Total Liabilities and Equity", "Equity"},
        {12, "Member of a Totaling Line", nullptr},
        {15, "Single Account Line: Revenue", "4000 Contract Revenue"},
    };
    crv::Script s;
    auto& w = s.window("OVFinancialStatementTree").press("Expand All");
    for (const Case& c : cases)
        w.choose("?LINEITEMBROWSE", c.row).read(std::to_string(c.row));
    w.press("&Close");
    const auto r = sttest::run(OVFinancialStatementTree, s);
    for (const Case& c : cases) {
        const std::string t = r.display->reading(std::to_string(c.row));
        const size_t list = t.find("list ?DETAILBROWSE");
        ASSERT_NE(list, std::string::npos) << t;
        const std::string detail = t.substr(list, t.find("button", list) - list);
        EXPECT_NE(detail.find(std::string("header | ") + c.header), std::string::npos) << detail;
        if (c.member)
            EXPECT_NE(detail.find(c.member), std::string::npos) << detail;
        else
            EXPECT_EQ(detail.find("  1"), std::string::npos) << detail;
    }
}

TEST_F(StatementTree, WithSeveralFormatsTheStandardFormatIsAddedOnceAndTheStoredOneIsShown)
{
    setSystems(1);
    ASSERT_EQ(GLSTMT.open(), 0);
    GLSTMT.set();
    while (GLSTMT.next() == 0)
        ASSERT_EQ(GLSTMT.remove(), 0);
    GLSTMT.close();
    for (int i = 0; i < 2; ++i) {
        crv::Script s;
        s.window("OVFinancialStatementTree").read("w").press("&Close");
        const auto r = sttest::run(OVFinancialStatementTree, s);
        EXPECT_NE(r.display->reading("w").find("Net Income"), std::string::npos);
    }
    EXPECT_EQ(sql_->one("SELECT COUNT(*) FROM GLSTMT"), 1);
    EXPECT_EQ(sql_->one("SELECT COUNT(*) FROM GLSTMT WHERE StatementID=1 AND Description='Standard Financial Statement'"), 1);
    // A stored format that is gone still becomes the format: the statement is empty.
    crv::IniFile ini(std::filesystem::path(company_->path()) / "CNSetup.ini");
    ASSERT_TRUE(ini.put("Wexmoor Corvana", "OverviewStatementFormat", "7").ok());
    crv::Script s;
    s.window("OVFinancialStatementTree").read("w").press("&Close");
    const auto r = sttest::run(OVFinancialStatementTree, s);
    EXPECT_EQ(r.display->reading("w").find("Net Income"), std::string::npos);
    EXPECT_EQ(stored("OverviewStatementFormat"), "7");
}

TEST_F(StatementTree, TheExportWritesThisUsersWorkbookInThePrivateFolderAndOpensIt)
{
    std::string opened;
    crvm2::setDocumentOpener([&](const std::string& name) {
        opened = name;
        return 33;
    });
    crv::Script s;
    s.window("OVFinancialStatementTree").press("Export to Spreadsheet").press("Export to Spreadsheet").press("&Close");
    s.window("ConfirmFinancialExport").press("Cancel");
    s.window("ConfirmFinancialExport").press("Export Formulas for Totaling Lines").press("Create Spreadsheet");
    sttest::run(OVFinancialStatementTree, s);
    crvm2::setDocumentOpener({});
    std::filesystem::path folder;
    ASSERT_TRUE(crv::privateWorkFolder(folder).ok());
    EXPECT_EQ(opened, (folder / "JDSFinancial.xlsx").string());
    EXPECT_TRUE(std::filesystem::exists(opened));
    EXPECT_EQ(PDFFILENAME.clip(), opened);
    // The choices reached the export: formulas off.
    EXPECT_EQ(ExportFormulas, 0);
    EXPECT_EQ(ExportExpandMasters, 1);
    std::filesystem::remove(opened);
}

TEST_F(StatementTree, AWorkbookThatCannotBeWrittenIsReportedAndNoTextFileTakesItsPlace)
{
    // A work folder of this test's own, with a folder where the workbook should go.
    const std::filesystem::path tmp = std::filesystem::path(company_->path()) / "tmp";
    const std::string oldTmp = getenv("TMPDIR") ? getenv("TMPDIR") : "";
    std::filesystem::create_directories(tmp);
    setenv("TMPDIR", tmp.c_str(), 1);
    std::filesystem::path folder;
    ASSERT_TRUE(crv::privateWorkFolder(folder).ok());
    std::filesystem::create_directories(folder / "JDSFinancial.xlsx" / "x");
    std::string opened;
    crvm2::setDocumentOpener([&](const std::string& name) {
        opened = name;
        return 33;
    });
    crv::Script s;
    s.window("OVFinancialStatementTree")
        .press("Export to Spreadsheet")
        .answer("OK", "The statement could not be exported:|cannot write " + (folder / "JDSFinancial.xlsx").string() +
                          ": Is a directory.")
        .press("&Close");
    s.window("ConfirmFinancialExport").press("Create Spreadsheet");
    sttest::run(OVFinancialStatementTree, s);
    crvm2::setDocumentOpener({});
    if (oldTmp.empty())
        unsetenv("TMPDIR");
    else
        setenv("TMPDIR", oldTmp.c_str(), 1);
    EXPECT_EQ(opened, "");
    std::vector<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(folder))
        names.push_back(e.path().filename().string());
    EXPECT_EQ(names, std::vector<std::string>{"JDSFinancial.xlsx"});
}

TEST_F(StatementTree, PrintNowUsesATemporaryLimitsRecordAndCancelRestoresThePreviewSwitch)
{
    GLO_PRINTPREVIEW = 1;
    crv::Script s;
    s.window("OVFinancialStatementTree")
        .press("Print &Financial Statement")
        .answer("&Print Now", "Financial Statement for the current fiscal")
        .rightClick("Print &Subsidiary Schedule")
        .popup("Print Report Directly to Default Printer")
        .answer("&Cancel", "Subsidiary Schedule")
        .press("&Close");
    s.window("PRINTPREVIEW").press("&Close");
    sttest::run(OVFinancialStatementTree, s);
    EXPECT_EQ(sql_->one("SELECT COUNT(*) FROM GLLIMITS"), 0);
    EXPECT_EQ(GLO_PRINTPREVIEW, 1);
    EXPECT_EQ(std::string(REPORTFILTER.clip()), "1");
}

TEST_F(StatementTree, TheFinancialStatementPrintsTheTreesHeadingsLinesAndTotals)
{
    std::string printed;
    crvtest::collectPrintedText(printed);
    crv::Script s;
    s.window("OVFinancialStatementTree")
        .read("tree")
        .rightClick("Print &Financial Statement")
        .popup("Print Report Directly to Default Printer")
        .answer("&Print Now", "Financial Statement for the current fiscal")
        .press("&Close");
    const auto r = sttest::run(OVFinancialStatementTree, s);
    crv::previewer::setPrintHook(nullptr);
    const std::string tree = r.display->reading("tree");
    // Each heading, line and total the tree shows, in its order, with the tree's figures.
    size_t at = 0;
    for (const char* shown : {"Balance Sheet as of", "Current Assets", "1,850.00", "Liabilities", "Equity",
                              "Total Liabilities and Equity", "Revenue", "Costs", "Net Income", "350.00"}) {
        EXPECT_NE(tree.find(shown), std::string::npos) << shown << "\n" << tree;
        const size_t found = printed.find(shown, at);
        ASSERT_NE(found, std::string::npos) << shown << " after " << at << "\n" << printed;
        at = found;
    }
    EXPECT_EQ(sql_->one("SELECT COUNT(*) FROM GLLIMITS"), 0);
}

TEST_F(StatementTree, MissingLayoutRecordsAreReportedAndKept)
{
    line(85, 1, 'M', "Gone", 'D', {"9999"});
    crv::Script s;
    s.window("OVFinancialStatementTree").answer("OK", "Account 9999 of line 85 is not on file").press("&Close");
    sttest::run(OVFinancialStatementTree, s);
    EXPECT_EQ(sql_->one("SELECT COUNT(*) FROM GLGRPMEM WHERE GroupID=85"), 1);
}

TEST_F(StatementTree, ADepartmentShowsTheBalanceSheetAndItsOwnStatementOnly)
{
    for (const char* d : {"100", "CON"})
        add(GLDEP, [&] {
            GLD.DepartmentID = d;
            GLD.Description = std::string("Department ") + d;
        });
    line(100, 1, 'M', "Department 100 Costs", 'D', {"5000"}, {}, 0, "100");
    line(120, 1, 'C', "Consolidated Costs", 'D', {}, {100}, 0, "CON");
    ASSERT_EQ(SYSTEMS.open(), 0);
    SYSTEMS.set();
    ASSERT_EQ(SYSTEMS.next(), 0);
    SYS.IncomeStatementDepartments = 1;
    ASSERT_EQ(SYSTEMS.put(), 0);
    SYSTEMS.close();
    crv::Script s;
    s.window("OVFinancialStatementTree")
        .read("consolidated")
        .choose("?GLD:DESCRIPTION", "Department 100")
        .read("department")
        .press("&Close");
    const auto r = sttest::run(OVFinancialStatementTree, s);
    const std::string con = r.display->reading("consolidated");
    EXPECT_NE(con.find("Consolidated Costs"), std::string::npos) << con;
    EXPECT_EQ(con.find("Department 100 Costs"), std::string::npos);
    EXPECT_NE(con.find("Current Assets"), std::string::npos);
    const std::string dep = r.display->reading("department");
    EXPECT_NE(dep.find("Department 100 Costs"), std::string::npos) << dep;
    EXPECT_EQ(dep.find("Consolidated Costs"), std::string::npos);
    EXPECT_NE(dep.find("Current Assets"), std::string::npos);
}

uint32_t viewedRecord = 0;
int viewedRequest = 0;

TEST_F(StatementTree, ATransactionOpensInTheTransactionView)
{
    crvm2::registerProcedure("OVVIEWTRANSACTION", [] {
        viewedRecord = GLT.RecordID;
        viewedRequest = GLOBALREQUEST;
        GLOBALRESPONSE = 2;
    });
    crv::Script s;
    s.window("OVFinancialStatementTree")
        .press("Expand All")
        .choose("?LINEITEMBROWSE", 3)
        .choose("?LIST:3", 2)
        .press("&View Transaction Details")
        .press("&Close");
    sttest::run(OVFinancialStatementTree, s);
    crvm2::registerProcedure("OVVIEWTRANSACTION", nullptr);
    EXPECT_EQ(viewedRecord, 3u);
    EXPECT_EQ(viewedRequest, 2);
}

class OverUnder : public StatementTree {
protected:
    void job(const char* id, int contract, int billed, int estimate, int costToDate, int budget, int closed = 0)
    {
        add(JCHEADER, [&] {
            JCH.JobID = id;
            JCH.CurrentContract = contract;
            JCH.Billed = billed;
            JCH.EstimatedTotalCost = estimate;
            JCH.Closed = uint8_t(closed);
        });
        add(JCCOST, [&] {
            JCC.JobID = id;
            JCC.CostCode = "01-100";
            JCC.CostType = "L";
            JCC.EntryMask = "01-100";
            JCC.JobEntryMask = (std::string(id) + "          ").substr(0, 10) + "01-100       L";
            JCC.CurrentBudget = budget;
            JCC.CostToDate = costToDate;
        });
    }
};

TEST_F(OverUnder, WithoutOpenJobsTheProfitStaysAsTheStatementHasIt)
{
    job("CLOSED", 100000, 0, 80000, 40000, 80000, 1);
    MOD_YTDPROFIT = -1234.5;
    crv::Script s;
    s.window("Over/Under Billing Adjustments").read("w").press("&Close");
    const auto r = sttest::run(OVOverUnder, s);
    const std::string w = r.display->reading("w");
    // The shown text of a figure, without its padding.
    auto shown = [&](const std::string& name) {
        const size_t at = w.find("string " + name + " ");
        if (at == std::string::npos)
            return std::string();
        const size_t open = w.find("= \"", at), close = w.find('"', open + 3);
        const std::string t = w.substr(open + 3, close - open - 3);
        return t.substr(t.find_first_not_of(' '));
    };
    EXPECT_EQ(shown("NETPROFIT"), "1,234.50") << w;
    EXPECT_EQ(shown("NEWNETPROFIT"), "1,234.50");
    EXPECT_EQ(shown("CURRENTOVERBILLINGS"), "0.00");
    EXPECT_EQ(shown("CURRENTUNDERBILLINGS"), "0.00");
}

TEST_F(OverUnder, OpenJobsBilledBehindAndAheadOfTheWork)
{
    // Earned revenue 50,000 on each: cost to date 40,000 of 80,000 projected, profit 20,000.
    job("UNDER", 100000, 45000, 80000, 40000, 70000);
    job("OVER", 100000, 60000, 80000, 40000, 70000);
    job("EXACT", 100000, 50000, 0, 40000, 80000);
    job("NOPROJ", 1000, 100, 0, 0, 0);
    job("CLOSED", 100000, 0, 80000, 40000, 80000, 1);
    crv::Script s;
    s.window("OVFinancialStatementTree").press("Over/Under Billings").press("&Close");
    s.window("OVOverUnder")
        .read("computed")
        .type("ENTEREDOVERBILLINGS", "0")
        .read("entered")
        .press("&Close");
    const auto r = sttest::run(OVFinancialStatementTree, s);
    const std::string w = r.display->reading("computed");
    EXPECT_NE(w.find("350.00"), std::string::npos) << w; // the statement's profit
    EXPECT_NE(w.find("5,000.00"), std::string::npos);    // under billings
    EXPECT_NE(w.find("10,100.00"), std::string::npos);   // over billings, with 100 billed on no cost
    EXPECT_NE(w.find("-5,100.00"), std::string::npos);   // difference
    EXPECT_NE(w.find("-4,750.00"), std::string::npos);   // the new net profit
    // Typing 0 over the computed over billings raises the new net profit by them.
    const std::string e = r.display->reading("entered");
    EXPECT_NE(e.find("5,350.00"), std::string::npos) << e;
}

} // namespace
