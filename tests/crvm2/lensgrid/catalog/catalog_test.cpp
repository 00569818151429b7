// The available-field catalog: every report type's rows against the expected table, the
// captions taken from a company's settings, and the procedure's edges and file failures.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <fstream>
#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "crvdata/files.h"
#include "crvm2/lensgrid/catalog/build_available_queue.h"
#include "crvm2/lensgrid/catalog/catalog.h"
#include "tests/crvm2/lensgrid/catalog/available_rows.h"
#include "platform/crvdata/globals/globals.h"
#include "platform/runtime/data/errors.h"
#include "platform/runtime/values/picture.h"
#include "platform/runtime/window/headless.h"
#include "platform/runtime/window/threads.h"
#include "tests/platform/crvdata/open_company.h"
#include "tests/platform/runtime/data/fixture.h"

namespace {

using namespace crvm2::lensgrid;
using crvdata::PRD;
using crvdata::SYS;
using crvdata::USD;

// ---- The expected table, read from the transcribed fixture ----

struct ExpectedRow {
    std::string number, picture, caption, internal;
};
using ExpectedTable = std::map<std::string, std::vector<ExpectedRow>>;

std::vector<std::string> splitTabs(const std::string& line)
{
    std::vector<std::string> cells;
    std::string cell;
    std::istringstream in(line);
    while (std::getline(in, cell, '\t'))
        cells.push_back(cell);
    return cells;
}

const ExpectedTable& expectedTable(std::vector<std::string>* order = nullptr)
{
    static std::vector<std::string> names;
    static const ExpectedTable table = [] {
        ExpectedTable t;
        std::ifstream in(CRV_SOURCE_DIR "/tests/crvm2/lensgrid/catalog/expected_rows.tsv");
        std::string line;
        while (std::getline(in, line)) {
            if (line.empty() || line[0] == '#')
                continue;
            std::vector<std::string> c = splitTabs(line);
            c.resize(5);
            if (!t.count(c[0]))
                names.push_back(c[0]);
            t[c[0]].push_back({c[1], c[2], c[3], c[4]});
        }
        return t;
    }();
    if (order)
        *order = names;
    return table;
}

// ---- The fixture company's settings ----

struct Settings {
    std::string pm = "Project Lead", super = "Site Boss", costType = "Burden";
    std::string vacation = "PTO", sick = "Illness", pension = "Retirement";
};

std::string replaceAll(std::string s, const std::string& what, const std::string& with)
{
    for (size_t at = s.find(what); at != std::string::npos; at = s.find(what, at + with.size()))
        s.replace(at, what.size(), with);
    return s;
}

// The stored caption n of a master file in the fixture; the word is in it so that rows from
// the wrong master file show.
std::string storedCaption(const std::string& word, int n) { return word + " field " + std::to_string(n); }

// Master files with a USERDEF record in the fixture; the others show the defaults.
const std::set<std::string> kStoredWords = {"JCHeader", "INMaster", "ARCust", "APVendor", "CMMaster", "PREmp"};

struct Deduction {
    uint16_t number;
    std::string description;
};
// In record order, which is not number order.
const std::vector<Deduction> kDeductions = {{12, "Union Dues"}, {3, "Medical Plan"}, {107, "Garnishment"}};

// The rows the fixture company's catalog of a type must show.
std::vector<CatalogRow> expand(const std::vector<ExpectedRow>& rows, const Settings& s)
{
    std::vector<CatalogRow> out;
    for (const ExpectedRow& r : rows) {
        if (r.caption.rfind("*USERDEF ", 0) == 0) {
            const std::string word = r.caption.substr(9);
            for (int i = 1; i <= 15; ++i)
                out.push_back({kStoredWords.count(word) ? storedCaption(word, i) : "User Defined " + std::to_string(i),
                               r.picture, "User Defined " + std::to_string(i)});
            continue;
        }
        if (r.caption == "*DEDUCTIONS") {
            for (const Deduction& d : kDeductions)
                out.push_back({d.description, r.picture, std::to_string(d.number)});
            continue;
        }
        std::string c = r.caption;
        c = replaceAll(c, "${PROJECTMANAGERTITLE}", s.pm);
        c = replaceAll(c, "${SUPERINTENDENTTITLE}", s.super);
        c = replaceAll(c, "${UDCOSTTYPE}", s.costType);
        c = replaceAll(c, "${VacationTitle}", s.vacation);
        c = replaceAll(c, "${SickTitle}", s.sick);
        c = replaceAll(c, "${PensionTitle}", s.pension);
        out.push_back({c, r.picture, r.internal});
    }
    return out;
}

std::string describe(const CatalogRow& r) { return "\"" + r.caption + "\" " + r.picture + " [" + r.internalName + "]"; }

// Row-by-row differences, so a failure names the rows.
std::string differences(const std::vector<CatalogRow>& want, const std::vector<CatalogRow>& got)
{
    std::string d;
    for (size_t i = 0; i < std::max(want.size(), got.size()); ++i) {
        const std::string w = i < want.size() ? describe(want[i]) : "(none)";
        const std::string g = i < got.size() ? describe(got[i]) : "(none)";
        if (w != g)
            d += "row " + std::to_string(i + 1) + ": want " + w + ", got " + g + "\n";
    }
    return d;
}

class FieldCatalog : public ::testing::Test {
protected:
    void SetUp() override
    {
        crvdata::registerAllFiles();
        company_ = std::make_unique<crv::test::TempCompany>();
        crvdata::resetGlobals();
        clearAvailableRows();
        MOD_REPORTNAME.clear();
    }
    void TearDown() override
    {
        using namespace crvdata;
        for (crv::data::File* f : std::initializer_list<crv::data::File*>{&USERDEF, &SYSTEMS, &PRDED})
            while (f->isOpen())
                f->close();
        company_.reset();
    }

    // The settings record, a USERDEF record for each stored master file and the deductions.
    void fillCompany(const Settings& s = {})
    {
        using namespace crvdata;
        addSystems(s);
        for (const std::string& word : kStoredWords)
            addUserDef(word, [&](int n) { return storedCaption(word, n); });
        for (const Deduction& d : kDeductions)
            addDeduction(d.number, d.description);
    }
    void addSystems(const Settings& s)
    {
        using namespace crvdata;
        ASSERT_EQ(SYSTEMS.open(), 0);
        SYSTEMS.clear();
        SYS.VacationTitle = s.vacation;
        SYS.SickTitle = s.sick;
        SYS.PensionTitle = s.pension;
        SYS.ProjectManagerTitle = s.pm;
        SYS.SuperintendentTitle = s.super;
        SYS.UDCostType = s.costType;
        ASSERT_EQ(SYSTEMS.add(), 0) << crv::data::error();
        SYSTEMS.close();
        crv::test::openAsProgram(company_->path());
    }
    void addUserDef(const std::string& word, const std::function<std::string(int)>& caption)
    {
        using namespace crvdata;
        ASSERT_EQ(USERDEF.open(), 0);
        USERDEF.clear();
        USD.File = word;
        crv::Str<40>* fields[] = {&USD.U1, &USD.U2,  &USD.U3,  &USD.U4,  &USD.U5,  &USD.U6,  &USD.U7, &USD.U8,
                                  &USD.U9, &USD.U10, &USD.U11, &USD.U12, &USD.U13, &USD.U14, &USD.U15};
        for (int i = 0; i < 15; ++i)
            *fields[i] = caption(i + 1);
        ASSERT_EQ(USERDEF.add(), 0) << crv::data::error();
        USERDEF.close();
    }
    void addDeduction(uint16_t number, const std::string& description)
    {
        using namespace crvdata;
        ASSERT_EQ(PRDED.open(), 0);
        PRDED.clear();
        PRD.DedNumber = number;
        PRD.Description = description;
        ASSERT_EQ(PRDED.add(), 0) << crv::data::error();
        PRDED.close();
    }

    // Runs the procedure for a type name on the runtime's first thread; messages it shows are
    // answered by script and kept in the transcript.
    std::vector<CatalogRow> build(const std::string& reportType, crv::Script script = crv::Script())
    {
        crv::HeadlessDisplay display(std::move(script));
        crv::runMain([&] {
            crvdata::REPORTFILTER = reportType;
            BuildAvailableQueue();
        });
        display.check();
        transcript_ = display.transcript();
        return availableRows();
    }

    std::unique_ptr<crv::test::TempCompany> company_;
    std::vector<std::string> transcript_;
};

// ---- Every report type against the expected table ----

TEST_F(FieldCatalog, EveryReportTypeShowsItsRowsWithTheFixtureCompanysCaptions)
{
    fillCompany();
    std::vector<std::string> names;
    const ExpectedTable& table = expectedTable(&names);
    ASSERT_EQ(names.size(), 55u);
    size_t rows = 0;
    for (const std::string& name : names) {
        SCOPED_TRACE(name);
        const std::vector<CatalogRow> want = expand(table.at(name), Settings{});
        const std::vector<CatalogRow> got = build(name);
        EXPECT_EQ(got.size(), want.size());
        EXPECT_EQ(differences(want, got), "");
        EXPECT_EQ(MOD_REPORTNAME.str(), name);
        EXPECT_TRUE(transcript_.empty()) << transcript_.front();
        rows += got.size();
    }
    // 1,755 fixed rows, 19 types with fifteen user-defined fields, three deductions.
    EXPECT_EQ(rows, 1755u + 19 * 15 + 3);
}

// The row counts of each type as the table of report types gives them, independent of the rows.
TEST_F(FieldCatalog, ReportTypesComeInComparisonOrderWithTheirRowCounts)
{
    struct Count {
        const char* name;
        size_t fixed;
        bool userDefined;
    };
    const Count counts[] = {
        {"Transaction Report", 29, false},        {"Detail by Account", 22, false},
        {"Check Registers", 24, false},           {"Chart of Accounts Listing", 6, false},
        {"Trial Balance", 9, false},              {"Cash Disbursements", 34, false},
        {"Posted Invoice Analysis", 38, false},   {"Posted Invoice Detail", 57, false},
        {"Invoice Payment Detail", 48, false},    {"Vendor Lists", 51, true},
        {"Contact Listing", 21, true},            {"Activity Listing", 27, true},
        {"Quote Listing", 18, false},             {"Quote Detail", 28, false},
        {"Sales Order Listing", 20, false},       {"Sales Order Detail", 32, false},
        {"AR Invoice Listing", 48, true},         {"AR Invoice Detail Listing", 66, true},
        {"Receipt Listing", 22, true},            {"Job Status Reports", 37, true},
        {"Customer Lists", 28, true},             {"Customer Ship-to Addresses", 10, true},
        {"Employee Listing", 74, true},           {"Earnings Detail", 54, true},
        {"Deduction Detail", 19, false},          {"Timesheet Detail", 72, true},
        {"Federal Earnings", 51, false},          {"State Earnings", 59, false},
        {"Local Earnings", 31, false},            {"State Setup", 39, false},
        {"Deduction Setup", 26, false},           {"Union Transactions", 28, false},
        {"Union Fringes", 8, false},              {"Union Listing", 10, false},
        {"Union Tables", 17, false},              {"Timesheet Proof Listing", 43, true},
        {"Standard Deductions", 33, false},       {"Job Summary Report", 70, true},
        {"Job Cost Analysis Report", 54, true},   {"Job Cost Detail Listing", 46, true},
        {"Job Listing", 47, true},                {"Cost Code Listing", 17, false},
        {"Change Order Listing", 19, false},      {"Change Order Detail", 27, false},
        {"Job Billing Phases", 35, false},        {"Equipment Analysis Reports", 13, false},
        {"Equipment Detail Reports", 18, false},  {"Equipment Listing", 28, true},
        {"Cost Category Listing", 5, false},      {"Usage Log History", 17, false},
        {"Purchase Order Listing", 29, false},    {"Purchase Order Detail", 48, false},
        {"Item Listing", 25, true},               {"Notes", 12, false},
        {"Post Log", 6, false},
    };
    const std::vector<ReportCatalog>& all = reportCatalogs();
    ASSERT_EQ(all.size(), std::size(counts));
    CatalogSources none; // default user-defined captions, no deductions
    for (size_t i = 0; i < all.size(); ++i) {
        SCOPED_TRACE(counts[i].name);
        EXPECT_EQ(all[i].reportType, counts[i].name);
        const std::vector<CatalogRow> rows = catalogRows(all[i], none);
        EXPECT_EQ(rows.size(), counts[i].fixed + (counts[i].userDefined ? 15 : 0));
        if (counts[i].userDefined) {
            EXPECT_EQ(rows[counts[i].fixed].internalName, "User Defined 1");
            EXPECT_EQ(rows.back().caption, "User Defined 15");
        }
    }
}

// ---- The catalog's own rules ----

TEST_F(FieldCatalog, CaptionsAreUniqueWithinEachReportTypeAndPicturesParse)
{
    CatalogSources s; // distinct settings, so only a duplicate of the table itself shows
    s.projectManagerTitle = "Project Lead";
    s.superintendentTitle = "Site Boss";
    s.udCostType = "Burden";
    s.vacationTitle = "PTO";
    s.sickTitle = "Illness";
    s.pensionTitle = "Retirement";
    s.deductions = [] { return std::vector<DeductionName>{{1, "Medical Plan"}}; };
    for (const ReportCatalog& c : reportCatalogs()) {
        SCOPED_TRACE(c.reportType);
        std::set<std::string> seen;
        for (const CatalogRow& r : catalogRows(c, s)) {
            EXPECT_TRUE(seen.insert(r.caption).second) << "duplicate \"" << r.caption << "\"";
            const crv::Picture& p = crv::parsePicture(r.picture);
            EXPECT_TRUE(p.valid) << r.picture << " of " << r.caption;
            ASSERT_GE(r.picture.size(), 2u);
            const char letter = char(std::tolower(static_cast<unsigned char>(r.picture[1])));
            const crv::PictureKind want = letter == 's'   ? crv::PictureKind::Text
                                          : letter == 'n' ? crv::PictureKind::Number
                                          : letter == 'd' ? crv::PictureKind::Date
                                                          : crv::PictureKind::Time;
            EXPECT_EQ(p.kind, want) << r.picture << " of " << r.caption;
            EXPECT_TRUE(r.caption != "Calculated Field" && r.caption != "Running Total");
            EXPECT_EQ(r.picture == "@s300",
                      (c.reportType == "Notes" && r.caption == "Note") ||
                          (c.reportType == "Post Log" && r.caption == "Log Entry"))
                << r.caption;
        }
    }
}

TEST_F(FieldCatalog, QueryGivesTheRowsWithoutTouchingTheQueue)
{
    fillCompany();
    build("Trial Balance");
    const std::vector<CatalogRow> before = availableRows();
    const std::vector<CatalogRow> rows = catalogRows("Job Listing", companyCatalogSources());
    ASSERT_EQ(rows.size(), 62u);
    EXPECT_EQ(rows[9], (CatalogRow{"Project Lead", "@s30", ""}));
    EXPECT_EQ(rows[47], (CatalogRow{"JCHeader field 1", "@s40", "User Defined 1"}));
    EXPECT_EQ(availableRows(), before);
    EXPECT_EQ(MOD_REPORTNAME.str(), "Trial Balance");
    // The engine finds a type as the procedure does: exact case, trailing blanks ignored.
    EXPECT_NE(findReportCatalog("Post Log   "), nullptr);
    EXPECT_EQ(findReportCatalog("post log"), nullptr);
    EXPECT_EQ(catalogRows("Earnings Detail", companyCatalogSources())[55], (CatalogRow{"Medical Plan", "@n-21.2", "3"}));
}

// ---- The names asked for ----

TEST_F(FieldCatalog, OnlyTheExactNameFindsACatalogYetEveryNameIsKept)
{
    fillCompany();
    struct Case {
        std::string filter;
        size_t rows;
    };
    const Case cases[] = {
        {"Subsidiary Schedule", 0}, {"", 0}, {"trial balance", 0}, {" Trial Balance", 0},
        {"Trial Balance      ", 9}, {"Trial Balance", 9},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("\"" + c.filter + "\"");
        EXPECT_EQ(build(c.filter).size(), c.rows);
        EXPECT_EQ(MOD_REPORTNAME.str(), crv::Str<50>(c.filter.c_str()).str());
    }
    // The report name keeps the first 50 characters of a longer text.
    const std::string longName(60, 'x');
    build(longName);
    EXPECT_EQ(MOD_REPORTNAME.str(), std::string(50, 'x'));
}

TEST_F(FieldCatalog, ASecondCallLeavesOnlyTheSecondTypesRows)
{
    fillCompany();
    build("Job Summary Report");
    const std::vector<CatalogRow> rows = build("Post Log");
    ASSERT_EQ(rows.size(), 6u);
    EXPECT_EQ(rows[0], (CatalogRow{"User ID", "@s3", ""}));
    EXPECT_EQ(rows[5], (CatalogRow{"Log Entry", "@s300", ""}));
}

// ---- Captions from the settings ----

TEST_F(FieldCatalog, BlankSettingsLeaveTheLiteralPartsWithTheirBlanks)
{
    Settings blank;
    blank.pm = blank.super = blank.costType = "";
    blank.vacation = blank.sick = blank.pension = "";
    fillCompany(blank);
    const std::vector<CatalogRow> summary = build("Job Summary Report");
    EXPECT_EQ(summary[27].caption, "Total  Budget");
    EXPECT_EQ(summary[33].caption, "Total  Costs");
    EXPECT_EQ(summary[38].caption, "");
    EXPECT_EQ(build("Cost Code Listing")[11].caption, " Control Account");
    const std::vector<CatalogRow> earnings = build("Earnings Detail");
    EXPECT_EQ(earnings[24], (CatalogRow{" Hours", "@n-21.2", "Vacation Hours"}));
    EXPECT_EQ(earnings[35], (CatalogRow{" Pay", "@n-21.2", "Pension Pay"}));
}

TEST_F(FieldCatalog, WithoutASettingsRecordPayrollTitlesAreTheirSuffixes)
{
    crv::test::openAsProgram(company_->path());
    const std::vector<CatalogRow> rows = build("Employee Listing");
    ASSERT_EQ(rows.size(), 89u);
    EXPECT_EQ(rows[54], (CatalogRow{" Earned", "@n-10.2", "Vacation Earned"}));
    EXPECT_EQ(rows[62], (CatalogRow{" Amt Taken", "@n-10.2", "Pension Amt Taken"}));
    EXPECT_EQ(rows[63], (CatalogRow{"Last FP Posted", "@n-4", ""})); // the internal name is cleared again
    EXPECT_EQ(build("Job Summary Report")[27].caption, "Total  Budget"); // nor has the sixth cost type a name
}

TEST_F(FieldCatalog, TitlesAreTakenAsTheyStandAndCutToTheCaptionWidth)
{
    Settings s;
    s.vacation = "Paid Time Off Earned"; // 20 characters + " Hrs Taken" is exactly 30
    fillCompany(s);
    const std::vector<CatalogRow> rows = build("Employee Listing");
    EXPECT_EQ(rows[57].caption, "Paid Time Off Earned Hrs Taken");
    EXPECT_EQ(rows[35], (CatalogRow{"Project Lead", "@n-2", ""}));
    EXPECT_EQ(rows[36], (CatalogRow{"Site Boss", "@n-2", ""}));
}

// ---- User-defined fields ----

TEST_F(FieldCatalog, UserDefinedCaptionsAreStoredOrDefaultAndKeepTheirInternalNames)
{
    fillCompany();
    addUserDef("EQHeader", [](int n) {
        return n == 1 ? std::string(40, 'L') : n == 3 ? std::string() : "Eq " + std::to_string(n);
    });
    const std::vector<CatalogRow> rows = build("Equipment Listing");
    ASSERT_EQ(rows.size(), 43u);
    EXPECT_EQ(rows[28], (CatalogRow{std::string(30, 'L'), "@s40", "User Defined 1"}));
    EXPECT_EQ(rows[30], (CatalogRow{"", "@s40", "User Defined 3"})); // blank in a stored record stays blank
    EXPECT_EQ(rows[42], (CatalogRow{"Eq 15", "@s40", "User Defined 15"}));
    EXPECT_EQ(crvdata::USD.File.str(), "EQHeader"); // the buffer keeps the record read

    // A master file without its record: the defaults, also left in the buffer.
    const std::vector<CatalogRow> ship = build("Job Listing");
    crvdata::USERDEF.open();
    crvdata::USERDEF.clear();
    crvdata::USD.File = "JCHeader";
    ASSERT_EQ(crvdata::USERDEF.fetch(crvdata::USERDEF.KeyFile), 0);
    crvdata::USERDEF.remove();
    crvdata::USERDEF.close();
    const std::vector<CatalogRow> jobs = build("Job Listing");
    ASSERT_EQ(jobs.size(), 62u);
    for (int i = 1; i <= 15; ++i)
        EXPECT_EQ(jobs[size_t(46 + i)], (CatalogRow{"User Defined " + std::to_string(i), "@s40", "User Defined " + std::to_string(i)}));
    EXPECT_EQ(crvdata::USD.U3.str(), "User Defined 3");
    EXPECT_EQ(ship[47].caption, "JCHeader field 1");
}

// ---- Deductions ----

TEST_F(FieldCatalog, EarningsDetailHasADeductionRowPerRecordInRecordOrder)
{
    const std::vector<CatalogRow> none = build("Earnings Detail");
    ASSERT_EQ(none.size(), 54u + 15);
    EXPECT_EQ(none[53].caption, "Checking Account");
    EXPECT_EQ(none[54].caption, "User Defined 1");

    fillCompany();
    addDeduction(4, "Tool Allowance");
    const std::vector<CatalogRow> rows = build("Earnings Detail");
    ASSERT_EQ(rows.size(), 54u + 4 + 15);
    EXPECT_EQ(rows[54], (CatalogRow{"Union Dues", "@n-21.2", "12"}));
    EXPECT_EQ(rows[55], (CatalogRow{"Medical Plan", "@n-21.2", "3"}));
    EXPECT_EQ(rows[56], (CatalogRow{"Garnishment", "@n-21.2", "107"}));
    EXPECT_EQ(rows[57], (CatalogRow{"Tool Allowance", "@n-21.2", "4"}));
    EXPECT_EQ(rows[58].internalName, "User Defined 1");
}

// ---- Files that cannot be read ----

// Another station holding a file for itself, as a maintenance utility does.
class ExclusiveHold {
public:
    ExclusiveHold(const std::string& company, const std::string& table)
    {
        fd_ = ::open((company + "/company.locks/" + table + ".lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
        held_ = fd_ >= 0 && ::flock(fd_, LOCK_EX | LOCK_NB) == 0;
    }
    ~ExclusiveHold()
    {
        if (fd_ >= 0)
            ::close(fd_);
    }
    bool held() const { return held_; }

private:
    int fd_ = -1;
    bool held_ = false;
};

TEST_F(FieldCatalog, AFileThatCannotBeOpenedIsReportedAndTheCatalogStillBuilt)
{
    fillCompany();
    ExclusiveHold userdef(company_->path(), "USERDEF"), prded(company_->path(), "PRDED");
    ASSERT_TRUE(userdef.held() && prded.held());
    crv::Script s;
    s.outside.answer("OK", "Opening UserDef").answer("OK", "Using UserDef").answer("OK", "Using PRDed");
    const std::vector<CatalogRow> rows = build("Earnings Detail", s);
    ASSERT_EQ(transcript_.size(), 3u);
    const std::string locked = crv::data::errorText(crv::data::IsLockedErr);
    for (const std::string& t : transcript_)
        EXPECT_NE(t.find(locked + " "), std::string::npos) << t;
    // Every row is still offered, the user-defined ones under their default captions.
    ASSERT_EQ(rows.size(), 54u + 15);
    EXPECT_EQ(rows[24].caption, "PTO Hours");
    EXPECT_EQ(rows[54], (CatalogRow{"User Defined 1", "@s40", "User Defined 1"}));
    EXPECT_FALSE(crvdata::USERDEF.isOpen());
}

} // namespace
