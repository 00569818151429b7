// The statement's workbook read back by a spreadsheet reader: sheets, rows, numbers that are
// numbers, formulas over the members' cells; recalculated by LibreOffice the formulas give the
// statement's figures. And the text form.
#include <cmath>
#include <cstdio>
#include <fstream>
#include <map>
#include <sstream>

#include "crvm2/overview/statements/statement_export.h"
#include "statement_company.h"

using namespace crvm2::statements;

namespace {

namespace fs = std::filesystem;

struct Cells {
    std::string active;
    std::vector<std::string> sheets;
    std::map<std::string, std::pair<char, std::string>> cells; // "Sheet!D5" -> kind, value
    const std::string& at(const std::string& where) const
    {
        static const std::string none;
        const auto it = cells.find(where);
        return it == cells.end() ? none : it->second.second;
    }
    char kind(const std::string& where) const
    {
        const auto it = cells.find(where);
        return it == cells.end() ? 0 : it->second.first;
    }
};

std::string runCommand(const std::string& command)
{
    std::string out;
    if (FILE* p = popen(command.c_str(), "r")) {
        char buf[4096];
        size_t n;
        while ((n = fread(buf, 1, sizeof buf, p)) > 0)
            out.append(buf, n);
        pclose(p);
    }
    return out;
}

Cells readBook(const fs::path& file, bool values = false)
{
    Cells c;
    std::istringstream in(runCommand("/usr/bin/python3 " CRV_SOURCE_DIR "/tests/crvm2/overview/statements/read_xlsx.py '" +
                                     file.string() + "'" + (values ? " values" : "") + " 2>&1"));
    std::string line;
    while (std::getline(in, line)) {
        std::vector<std::string> f;
        std::stringstream ls(line);
        for (std::string part; std::getline(ls, part, '\t');)
            f.push_back(part);
        if (f.size() == 2 && f[0] == "active")
            c.active = f[1];
        else if (f.size() == 2 && f[0] == "sheet")
            c.sheets.push_back(f[1]);
        else if (f.size() == 4)
            c.cells[f[0] + "!" + f[1]] = {f[2][0], f[3]};
        else
            ADD_FAILURE() << line;
    }
    return c;
}

class StatementExport : public sttest::StatementCompany {
protected:
    void SetUp() override
    {
        StatementCompany::SetUp();
        buildStatement(s_, {1, 3, {}});
    }
    fs::path write(bool expand, bool formulas)
    {
        ExportOptions o;
        o.expandMasters = expand;
        o.formulas = formulas;
        o.periodDescription = "March 2026";
        o.accountDigits = 4;
        crv::Workbook book;
        writeStatementWorkbook(s_, o, book);
        const fs::path file = fs::path(company_->path()) / "statement.xlsx";
        EXPECT_TRUE(book.save(file)) << book.error();
        return file;
    }
    // Every recorded amount cell of the statement shows the statement's figure.
    void expectStatementFigures(const Cells& c) const
    {
        size_t checked = 0;
        for (const StatementEntry& e : s_.entries) {
            const bool bs = e.department.clip() == "BAL";
            const std::string sheet = bs ? "Balance Sheet" : "Income Statement";
            for (auto [cell, amount] : {std::pair{e.ytdCell.clip(), e.yearToDate}, std::pair{e.mtdCell.clip(), e.monthToDate}}) {
                if (cell.empty())
                    continue;
                const bool negated = cell.starts_with("-");
                const std::string where = sheet + "!" + std::string(cell.substr(negated ? 1 : 0));
                ASSERT_EQ(c.kind(where), 'n') << where << " " << c.at(where);
                const double shown = std::stod(c.at(where));
                EXPECT_NEAR(negated ? -shown : shown, amount.toDouble(), 0.005) << where << " " << e.description.clip();
                ++checked;
            }
        }
        EXPECT_GT(checked, 15u);
    }
    const StatementEntry& entry(uint16_t group, std::string_view type) const
    {
        for (const StatementEntry& e : s_.entries)
            if (e.groupId == group && e.type == type)
                return e;
        static StatementEntry none;
        return none;
    }
    Statement s_;
};

TEST_F(StatementExport, ExpandedMastersWithFormulas)
{
    const Cells c = readBook(write(true, true));
    EXPECT_EQ(c.sheets, (std::vector<std::string>{"Balance Sheet", "Income Statement"}));
    EXPECT_EQ(c.active, "Balance Sheet");
    // Balance sheet: heading, master line, its accounts in C, its total row.
    EXPECT_NE(c.at("Balance Sheet!A1").find("Balance Sheet as of"), std::string::npos);
    EXPECT_EQ(c.at("Balance Sheet!B2"), "Current Assets");
    EXPECT_EQ(c.kind("Balance Sheet!D2"), 0);
    EXPECT_EQ(c.at("Balance Sheet!C3"), "1000 Cash");
    EXPECT_EQ(c.kind("Balance Sheet!D3"), 'n');
    EXPECT_EQ(c.at("Balance Sheet!D3"), "1150");
    EXPECT_EQ(c.at("Balance Sheet!B5"), "Total Current Assets");
    EXPECT_EQ(c.at("Balance Sheet!D5"), "=SUM(D3:D4)");
    EXPECT_EQ(c.at("Balance Sheet!B14"), "Total Liabilities and Equity");
    EXPECT_EQ(c.at("Balance Sheet!D14"), "=-SUM(-D8,-D13)");
    EXPECT_EQ(c.kind("Balance Sheet!E3"), 0);
    // Income statement: the heading row names the period; the single account line is its
    // account's row; the net income totals the revenue row and the costs' total row.
    EXPECT_EQ(c.at("Income Statement!A1"), "Harbor Builders  Income Statement");
    EXPECT_EQ(c.at("Income Statement!D1"), "March 2026");
    EXPECT_EQ(c.at("Income Statement!E1"), "Year to Date");
    EXPECT_EQ(c.at("Income Statement!B2"), "4000 Contract Revenue");
    EXPECT_EQ(c.at("Income Statement!E2"), "1200");
    EXPECT_EQ(c.at("Income Statement!D6"), "=SUM(D4:D5)");
    EXPECT_EQ(c.at("Income Statement!B7"), "Net Income");
    EXPECT_EQ(c.at("Income Statement!D7"), "=-SUM(-D2,D6)");
    EXPECT_EQ(c.at("Income Statement!E7"), "=-SUM(-E2,E6)");
}

TEST_F(StatementExport, MastersAsOneRowWithValues)
{
    const Cells c = readBook(write(false, false));
    EXPECT_EQ(c.at("Balance Sheet!B2"), "Current Assets");
    EXPECT_EQ(c.at("Balance Sheet!D2"), "1850");
    EXPECT_EQ(c.at("Balance Sheet!B3"), "Liabilities");
    EXPECT_EQ(c.at("Income Statement!B2"), "Contract Revenue");
    EXPECT_EQ(c.at("Income Statement!D2"), "300");
    EXPECT_EQ(c.at("Income Statement!B3"), "Costs");
    EXPECT_EQ(c.at("Income Statement!E3"), "850");
    EXPECT_EQ(c.at("Income Statement!B4"), "Net Income");
    EXPECT_EQ(c.kind("Income Statement!E4"), 'n');
    EXPECT_EQ(c.at("Income Statement!E4"), "350");
    for (const auto& [where, cell] : c.cells)
        EXPECT_NE(cell.first, 'f') << where;
}

TEST_F(StatementExport, ALongTotalIsSummedInPartsAndNeverCut)
{
    std::vector<uint16_t> lines;
    for (uint16_t g = 0; g < 450; ++g)
        lines.push_back(80);
    line(99, 1, 'T', "Many Costs", 'D', {}, {});
    for (uint16_t g : lines)
        add(crvdata::GLGRPMEM, [&] {
            crvdata::GLGM.GroupID = 99;
            crvdata::GLGM.MemberType = "I";
            crvdata::GLGM.MemberGroupID = g;
        });
    buildStatement(s_, {1, 3, {}});
    const Cells c = readBook(write(true, true));
    const std::string f = c.at("Income Statement!E8");
    EXPECT_TRUE(f.starts_with("=SUM(SUM(E6,")) << f.substr(0, 40);
    size_t terms = 0;
    for (size_t at = f.find("E6"); at != std::string::npos; at = f.find("E6", at + 1))
        ++terms;
    EXPECT_EQ(terms, 450u);
}

TEST_F(StatementExport, RecalculatedFormulasGiveTheStatementsFigures)
{
    if (!fs::exists("/usr/bin/soffice"))
        GTEST_SKIP() << "no LibreOffice";
    const fs::path file = write(true, true);
    const fs::path profile = fs::path(company_->path()) / "lo-profile";
    fs::create_directories(profile / "user");
    {
        // Recalculate on load: the written formulas carry no results of their own.
        std::ofstream x(profile / "user" / "registrymodifications.xcu");
        x << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
             "<oor:items xmlns:oor=\"http://openoffice.org/2001/registry\" "
             "xmlns:xs=\"http://www.w3.org/2001/XMLSchema\" xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\">\n"
             "<item oor:path=\"/org.openoffice.Office.Calc/Formula/Load\"><prop oor:name=\"OOXMLRecalcMode\" "
             "oor:op=\"fuse\"><value>0</value></prop></item>\n</oor:items>\n";
    }
    const fs::path out = fs::path(company_->path()) / "recalculated";
    const std::string command = "HOME='" + profile.string() + "' /usr/bin/soffice -env:UserInstallation=file://" +
                                profile.string() + " --headless --convert-to xlsx --outdir '" + out.string() + "' '" +
                                file.string() + "' 2>&1";
    const std::string said = runCommand(command);
    ASSERT_TRUE(fs::exists(out / "statement.xlsx")) << said;
    expectStatementFigures(readBook(out / "statement.xlsx", true));
}

TEST_F(StatementExport, EveryFormulaCarriesItsResultForReadersThatDoNotRecalculate)
{
    const fs::path file = write(true, true);
    const Cells formulas = readBook(file);
    size_t written = 0;
    for (const auto& [where, cell] : formulas.cells)
        written += cell.first == 'f';
    EXPECT_GT(written, 5u);
    // As stored, without any recalculation: no total reads 0.
    expectStatementFigures(readBook(file, true));
}

TEST_F(StatementExport, DepartmentsGetASheetEachBeforeTheConsolidatedStatement)
{
    using namespace crvdata;
    for (const char* d : {"200", "CON", "100"})
        add(GLDEP, [&] { GLD.DepartmentID = d; });
    line(100, 1, 'M', "Department 100 Costs", 'D', {"5000"}, {}, 0, "100");
    line(110, 1, 'M', "Department 200 Rent", 'D', {"6000"}, {}, 0, "200");
    line(120, 1, 'C', "Consolidated Costs", 'D', {}, {100, 110}, 0, "CON");
    ASSERT_EQ(SYSTEMS.open(), 0);
    SYSTEMS.set();
    ASSERT_EQ(SYSTEMS.next(), 0);
    SYS.IncomeStatementDepartments = 1;
    ASSERT_EQ(SYSTEMS.put(), 0);
    SYSTEMS.close();
    buildStatement(s_, {1, 3, {}});
    ExportOptions o;
    o.departments = true;
    o.periodDescription = "March 2026";
    crv::Workbook book;
    writeStatementWorkbook(s_, o, book);
    const fs::path file = fs::path(company_->path()) / "departments.xlsx";
    ASSERT_TRUE(book.save(file)) << book.error();
    const Cells c = readBook(file);
    EXPECT_EQ(c.sheets, (std::vector<std::string>{"Balance Sheet", "Department 100 Statement", "Department 200 Statement",
                                                  "Consolidated Statement"}));
    EXPECT_EQ(c.active, "Balance Sheet");
    EXPECT_EQ(c.at("Department 100 Statement!B1"), "Department 100 Costs");
    EXPECT_EQ(c.at("Department 200 Statement!B1"), "Department 200 Rent");
    EXPECT_EQ(c.at("Consolidated Statement!B1"), "Consolidated Costs");
    EXPECT_EQ(c.at("Consolidated Statement!E1"), "850");
}

TEST_F(StatementExport, TheTextFormListsEveryEntryWithStoredSigns)
{
    const fs::path file = fs::path(company_->path()) / "JDSLensgrid.xls";
    std::string error;
    ASSERT_TRUE(writeStatementText(s_, file, error)) << error;
    std::ifstream in(file);
    std::vector<std::string> lines;
    for (std::string l; std::getline(in, l);)
        lines.push_back(l);
    ASSERT_EQ(lines.size(), s_.entries.size());
    EXPECT_EQ(lines[1], "Current Assets\t300.00\t1,850.00\r");
    EXPECT_EQ(lines[4], "Liabilities\t-100.00\t-500.00\r");
    std::string err;
    EXPECT_FALSE(writeStatementText(s_, "/nonexistent/folder/x.xls", err));
    EXPECT_NE(err.find("Creating File"), std::string::npos);
}

} // namespace
