#include "fixture.h"

#include <sqlite3.h>

#include <cstdlib>

#include "crvdata/GLBAL.h"
#include "crvdata/GLFISCAL.h"
#include "crvdata/GLGROUP.h"
#include "crvdata/GLGRPMEM.h"
#include "crvdata/GLMASTER.h"
#include "crvdata/GLSTMT.h"
#include "crvdata/JCCOST.h"
#include "crvdata/JCHEADER.h"
#include "crvdata/SYSTEMS.h"
#include "crvm2/overview/statements/financial/assignment.h"

namespace fintest {

using namespace crvdata;

namespace {

crv::Number num(const char* text) { return *crv::Number::parse(text); }

template <class Fill>
void row(crv::data::File& f, Fill fill)
{
    ASSERT_EQ(f.open(), 0) << f.name();
    f.clear();
    fill();
    ASSERT_EQ(f.add(), 0) << f.name();
    f.close();
}

void line(uint16_t id, const char* caption, char type, char side, bool start = false, uint16_t sort = 0)
{
    row(GLGROUP, [&] {
        GLG.GroupID = id;
        GLG.Description = caption;
        GLG.Type = std::string(1, type);
        GLG.CreditDebit = std::string(1, side);
        GLG.SortID = sort ? sort : uint16_t(id * 10);
        GLG.StatementStart = start ? 1 : 0;
        GLG.StatementID = 1;
    });
}
void accountMember(uint16_t group, const char* account)
{
    row(GLGRPMEM, [&] {
        GLGM.GroupID = group;
        GLGM.MemberType = "A";
        GLGM.AccountNumber = account;
    });
}
void lineMember(uint16_t group, uint16_t member)
{
    row(GLGRPMEM, [&] {
        GLGM.GroupID = group;
        GLGM.MemberType = "I";
        GLGM.MemberGroupID = member;
    });
}
// activity: the period's net change; running: the balance at its end (debits positive).
void balance(const char* account, const char* description, const char* activity, const char* running)
{
    row(GLMASTER, [&] {
        GLM.AccountNumber = account;
        GLM.Description = description;
    });
    row(GLBAL, [&] {
        GLBAL_.AccountNumber = account;
        GLBAL_.FiscalPeriod = uint16_t(kPeriod);
        GLBAL_.Balance = num(activity);
        GLBAL_.RunningBalance = num(running);
    });
    // The period before holds other amounts, which must not count.
    row(GLBAL, [&] {
        GLBAL_.AccountNumber = account;
        GLBAL_.FiscalPeriod = uint16_t(kPeriod - 1);
        GLBAL_.Balance = num("1.11");
        GLBAL_.RunningBalance = num("999.99");
    });
}
void job(const char* id, uint8_t active, uint8_t closed, const char* original, const char* current, const char* billed,
         const char* received, const char* retained)
{
    row(JCHEADER, [&] {
        JCH.JobID = id;
        JCH.JobName = std::string("Job ") + id;
        JCH.Active = active;
        JCH.Closed = closed;
        JCH.OriginalContract = num(original);
        JCH.CurrentContract = num(current);
        JCH.Billed = num(billed);
        JCH.Received = num(received);
        JCH.Retained = num(retained);
    });
}
void cost(const char* jobId, const char* code, char type, const char* toDate, const char* budget)
{
    row(JCCOST, [&] {
        JCC.JobID = jobId;
        JCC.CostCode = code;
        JCC.CostType = std::string(1, type);
        JCC.JobEntryMask = std::string(jobId) + code + type;
        JCC.CostToDate = num(toDate);
        JCC.CurrentBudget = num(budget);
        JCC.OriginalBudget = num(budget);
    });
}

} // namespace

void assignAll()
{
    namespace F = crvm2::financial;
    ASSERT_EQ(SYSTEMS.open(), 0);
    SYSTEMS.set();
    ASSERT_EQ(SYSTEMS.next(), 0);
    F::Block b{};
    b[F::CurrentAssets] = Line::CurrentAssets;
    b[F::TotalAssets] = Line::TotalAssets;
    b[F::CurrentLiabilities] = Line::CurrentLiabilities;
    b[F::Equity] = Line::Equity;
    b[F::TotalEquity] = Line::TotalLiabilitiesEquity;
    b[F::Sales] = Line::Revenue;
    b[F::Costs] = Line::DirectCosts;
    b[F::IndirectCosts] = Line::IndirectCosts;
    b[F::GenAdmin] = Line::GenAdmin;
    b[F::OtherIncome] = Line::OtherIncome;
    b[F::NetProfit] = Line::NetProfit;
    b[F::Labor] = Line::Labor;
    b[F::Material] = Line::Material;
    F::setBlock(SYS, b);
    ASSERT_EQ(SYSTEMS.put(), 0);
    SYSTEMS.close();
}

void writeCompany(bool assign)
{
    row(SYSTEMS, [] {
        SYS.CURRENTFISCALPERIOD = int(kPeriod);
        SYS.MULTIPLESTATEMENTS = 0;
        SYS.CurrentEarnings = "3900";
        SYS.RetentionReceivable = "1210";
        SYS.InventoryControl = "1300";
        SYS.UDCostType = "Burden";
        SYS.CompanyName = "Harbor Builders";
    });
    row(GLFISCAL, [] {
        GLF.FiscalPeriod = uint16_t(kPeriod);
        GLF.Description = "June 2026";
        GLF.PeriodDate = crv::date(6, 30, 2026);
    });
    row(GLSTMT, [] {
        GLS.StatementID = 1;
        GLS.Description = "Standard Financial Statement";
    });
    line(BalanceHeading, "Balance Sheet", 'H', 'D');
    line(CurrentAssets, "Current Assets", 'M', 'D');
    line(FixedAssets, "Fixed Assets", 'M', 'D');
    line(TotalAssets, "Total Assets", 'T', 'D');
    line(CurrentLiabilities, "Current Liabilities", 'M', 'C');
    line(LongTermDebt, "Long Term Debt", 'M', 'C');
    line(Equity, "Equity", 'M', 'C');
    line(TotalLiabilitiesEquity, "Total Liabilities & Equity", 'T', 'C');
    line(IncomeHeading, "Income Statement", 'H', 'C', true);
    line(Revenue, "Revenue", 'M', 'C');
    line(Labor, "Labor", 'S', 'D', false, 105);
    line(Material, "Material", 'S', 'D', false, 106);
    line(DirectCosts, "Direct Costs", 'T', 'D');
    line(IndirectCosts, "Indirect Costs", 'M', 'D');
    line(GenAdmin, "General & Administrative", 'M', 'D');
    line(OtherIncome, "Other Income", 'M', 'C');
    line(NetProfit, "Net Profit", 'T', 'C');
    for (const char* a : {"1000", "1200", "1210", "1300"})
        accountMember(CurrentAssets, a);
    accountMember(FixedAssets, "1500");
    lineMember(TotalAssets, CurrentAssets);
    lineMember(TotalAssets, FixedAssets);
    accountMember(CurrentLiabilities, "2000");
    accountMember(CurrentLiabilities, "2100");
    accountMember(LongTermDebt, "2500");
    accountMember(Equity, "3000");
    accountMember(Equity, "3900");
    for (uint16_t m : {CurrentLiabilities, LongTermDebt, Equity})
        lineMember(TotalLiabilitiesEquity, m);
    accountMember(Revenue, "4000");
    lineMember(DirectCosts, Labor);
    lineMember(DirectCosts, Material);
    accountMember(IndirectCosts, "5500");
    accountMember(GenAdmin, "6000");
    accountMember(OtherIncome, "7000");
    for (uint16_t m : {Revenue, DirectCosts, IndirectCosts, GenAdmin, OtherIncome})
        lineMember(NetProfit, m);
    accountMember(Labor, "5000");
    accountMember(Material, "5100");

    balance("1000", "Cash", "2500.00", "50000.00");
    balance("1200", "Accounts Receivable", "-1200.00", "30000.00");
    balance("1210", "Retention Receivable", "0", "5000.00");
    balance("1300", "Inventory", "0", "2000.00");
    balance("1500", "Equipment", "0", "40000.00");
    balance("2000", "Accounts Payable", "500.00", "-20000.00");
    balance("2100", "Accrued Payroll", "0", "-5000.00");
    balance("2500", "Note Payable", "250.00", "-15000.00");
    balance("3000", "Retained Earnings", "0", "-62000.00");
    balance("3900", "Current Earnings", "0", "-12345.67"); // never read: the year's earnings stand in
    balance("4000", "Contract Revenue", "-18000.00", "-100000.00");
    balance("5000", "Job Costs - Labor", "7000.00", "40000.00");
    balance("5100", "Job Costs - Material", "4000.00", "20000.00");
    balance("5500", "Indirect Job Costs", "600.00", "4000.00");
    balance("6000", "Office Expenses", "1900.00", "12000.00");
    balance("7000", "Interest Income", "-80.00", "-1000.00");

    job("J100", 1, 0, "200000.00", "230000.00", "120000.00", "100000.00", "6000.00");
    job("J200", 1, 0, "80000.00", "80000.00", "10000.00", "9000.00", "500.00");
    job("J300", 1, 1, "50000.00", "55000.00", "55000.00", "55000.00", "0"); // closed: counts nothing
    job("J400", 0, 0, "70000.00", "70000.00", "1000.00", "0", "0");         // inactive: counts nothing
    cost("J100", "0100", 'L', "40000.00", "60000.00");
    cost("J100", "0200", 'M', "30000.00", "25000.00"); // over budget: projected at its cost
    cost("J100", "0300", 'S', "20000.00", "50000.00");
    cost("J100", "0400", 'E', "5000.00", "6000.00");
    cost("J100", "0500", 'G', "2000.00", "4000.00");
    cost("J100", "0600", 'B', "8000.00", "9000.00");
    cost("J200", "0100", 'L', "3000.00", "20000.00");
    cost("J200", "0700", 'X', "700.00", "1000.00"); // a type of no column: job costs only
    cost("J300", "0100", 'L', "45000.00", "45000.00");
    cost("J400", "0100", 'L', "1000.00", "50000.00");
    if (assign)
        assignAll();
    crv::test::reopenAsProgram();
}

std::vector<std::string> sql(const std::string& statement)
{
    std::vector<std::string> rows;
    sqlite3* db = nullptr;
    const std::string path = std::string(crvdata::DATAPATH.clip()) + "/company.db";
    if (sqlite3_open(path.c_str(), &db) == SQLITE_OK) {
        sqlite3_busy_timeout(db, 5000);
        char* error = nullptr;
        sqlite3_exec(
            db, statement.c_str(),
            [](void* out, int n, char** values, char**) {
                static_cast<std::vector<std::string>*>(out)->push_back(n && values[0] ? values[0] : "");
                return 0;
            },
            &rows, &error);
        if (error) {
            ADD_FAILURE() << error << " in " << statement;
            sqlite3_free(error);
        }
    }
    sqlite3_close(db);
    return rows;
}

double number(const std::string& statement)
{
    const auto rows = sql(statement);
    return rows.empty() || rows[0].empty() ? 0.0 : std::atof(rows[0].c_str());
}

void FinancialTest::SetUp()
{
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    crv::graph::ensureGraphApplication();
    crvdata::registerAllFiles();
    company = std::make_unique<crv::test::TempCompany>();
    crvdata::resetGlobals();
    crv::test::openAsProgram(company->path());
    crvm2::ReportPdfWanted = crvm2::ReportViewPdf = 0;
    crvm2::CloseAllThread = 0;
    crvm2::OvFigures = {};
    crvm2::MOD_CurrentFormat = 0;
    crvm2::financial::MOD = {};
    crv::report::setReportTempFolder(std::filesystem::path(company->path()) / "pages");
    crv::previewer::clearPrintLog();
    crvm2::installClipboardMenu();
}

void FinancialTest::TearDown()
{
    crvm2::removeClipboardMenu();
    crv::report::setReportTempFolder({});
    company.reset();
}

void FinancialTest::run(crv::Script script, const std::function<void()>& proc)
{
    crv::HeadlessDisplay hd(std::move(script));
    crv::runMain(proc);
    hd.check();
    readings = hd.readings();
    transcript = hd.transcript();
}

std::string FinancialTest::reading(const std::string& name) const
{
    for (auto& [n, text] : readings)
        if (n == name)
            return text;
    return "<no reading " + name + ">";
}

std::string FinancialTest::transcriptText() const
{
    std::string all;
    for (auto& l : transcript)
        all += l + "\n";
    return all;
}

} // namespace fintest
