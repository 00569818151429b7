// The view export file: what it holds byte for byte, a view that comes back whole, files of
// earlier writers, damaged files refused without a write, and the replace of an existing view.
#include <filesystem>
#include <fstream>

#include "crvdata/JCLIMITS.h"
#include "crvm2/lensgrid/engine/limits_compiler.h"
#include "crvm2/lensgrid/library/view_export.h"
#include "crvm2/lensgrid/library/view_records.h"
#include "harness.h"
#include "platform/runtime/files/byte_file.h"
#include "tests/platform/crvdata/open_company.h"

using namespace crvdata;
using namespace crvm2::lensgrid;
using lgtest::run;
using lgtest::sql;

namespace {

namespace fs = std::filesystem;

class ExportFile : public lgtest::Library {
protected:
    fs::path file(const std::string& name) const { return fs::path(company_->path()) / name; }

    // A view with every kind of setting: a filter longer than a 1024-character line with a
    // TAB, a quote and a backslash in it, a formula, a running total and two sort levels.
    uint32_t richView()
    {
        std::string filter = "\"{Job ID}\" = 'J-1'\tAND {Cost Code} contains 'C:\\x'";
        while (filter.size() < 1900)
            filter += " OR {Job Name} contains 'Bridge " + std::to_string(filter.size()) + "'";
        CRHEADER.open();
        CRHEADER.clear();
        CRHEADER.primeAutoInc();
        CRH.ReportType = "Job Listing";
        CRH.ReportTitle = "Jobs with a long filter";
        CRH.UserID = "ADM";
        CRH.ModifyDate = 81234;
        CRH.LimitFile = "JCLimits";
        CRH.LimitID = 77;
        CRH.Filter = filter;
        CRH.Typeface = "Arial";
        CRH.FontSize = 10;
        CRH.FontColor = 255;
        CRH.FontStyle = 700;
        CRH.ORIENTATION = "L";
        CRH.PAPER = "Legal";
        CRH.DOUBLESPACE = 1;
        CRH.ReadabilityBars = 3;
        CRH.SUBTOTALSONLY = 1;
        CRH.EarningsYear = crv::Number(2026);
        CRH.FILTERTYPE = 0;
        EXPECT_EQ(CRHEADER.add(), 0);
        const uint32_t id = CRH.ReportID;
        CRHEADER.close();
        struct C {
            const char *heading, *field, *formula, *sort, *running, *userDef;
            uint8_t total, slot, heading1, subtotal;
        };
        const C cols[] = {{"Job", "Job ID", "", "+1", "", "", 0, 1, 1, 1},
                          {"Left", "Calculated Field", "{Current Contract} - {Billed to Date}", "-12", "", "", 2, 21, 0, 0},
                          {"Running", "Running Total", "", "", "Left", "", 0, 22, 0, 0},
                          {"Area", "Area", "", "", "", "User Defined 3", 0, 2, 0, 0}};
        CRDETAIL.open();
        uint8_t order = 0;
        for (const C& c : cols) {
            CRDETAIL.clear();
            CRDETAIL.primeAutoInc();
            CRD.ReportID = id;
            CRD.ColumnName = c.heading;
            CRD.FieldName = c.field;
            CRD.Order = ++order;
            CRD.Formula = c.formula;
            CRD.Picture = "@n-15.2";
            CRD.Justification = "Right";
            CRD.DecimalPlaces = 2;
            CRD.TrueFalseType = "YN";
            CRD.Width = 300;
            CRD.UserPicture = "@n-15.2b";
            CRD.CharCase = "Mixed";
            CRD.Total = c.total;
            CRD.DataQPointer = c.slot;
            CRD.SortID = c.sort;
            CRD.Heading = c.heading1;
            CRD.Subtotal = c.subtotal;
            CRD.Running = c.running;
            CRD.UserDef = c.userDef;
            EXPECT_EQ(CRDETAIL.add(), 0);
        }
        CRDETAIL.close();
        return id;
    }

    ViewDefinition stored(uint32_t id)
    {
        ViewDefinition v;
        ViewFiles files;
        EXPECT_TRUE(readHeader(id));
        v.header = CRH;
        EXPECT_EQ(readColumns(id, v.columns), 0);
        return v;
    }
    uint32_t onlyViewTitled(const std::string& title)
    {
        auto ids = sql(company_->database(), "SELECT ReportID FROM CRHEADER WHERE ReportTitle='" + title + "'");
        EXPECT_EQ(ids.size(), 1u);
        return ids.empty() ? 0 : uint32_t(std::stoul(ids[0]));
    }
    void exportView(uint32_t id, const fs::path& to)
    {
        {
            ViewFiles files;
            ASSERT_TRUE(readHeader(id));
        }
        crv::Script s;
        s.outside.file(to.string()).answer("&No", "email attachment");
        run(ExportView, s);
    }
    // Imports the file; the script answers what the import asks.
    lgtest::Run importFile(const fs::path& from, crv::Script s = {})
    {
        PDFFILENAME = from.string();
        return run([] { ReadViewExportFile(); }, std::move(s));
    }
};

#define EXPECT_SAME_FIELD(a, b, f) EXPECT_TRUE(a.f == b.f) << #f
void expectSameHeader(const CRHEADER_Record& a, const CRHEADER_Record& b)
{
    EXPECT_SAME_FIELD(a, b, ReportType);
    EXPECT_SAME_FIELD(a, b, ReportTitle);
    EXPECT_SAME_FIELD(a, b, UserID);
    EXPECT_SAME_FIELD(a, b, ModifyDate);
    EXPECT_SAME_FIELD(a, b, LimitFile);
    EXPECT_SAME_FIELD(a, b, LimitID);
    EXPECT_EQ(a.Filter.str(), b.Filter.str());
    EXPECT_SAME_FIELD(a, b, Typeface);
    EXPECT_SAME_FIELD(a, b, FontSize);
    EXPECT_SAME_FIELD(a, b, FontColor);
    EXPECT_SAME_FIELD(a, b, FontStyle);
    EXPECT_SAME_FIELD(a, b, ORIENTATION);
    EXPECT_SAME_FIELD(a, b, PAPER);
    EXPECT_SAME_FIELD(a, b, DOUBLESPACE);
    EXPECT_SAME_FIELD(a, b, ReadabilityBars);
    EXPECT_SAME_FIELD(a, b, LOCKED);
    EXPECT_SAME_FIELD(a, b, SUBTOTALSONLY);
    EXPECT_EQ(a.EarningsYear.number().toInt(), b.EarningsYear.number().toInt());
    EXPECT_SAME_FIELD(a, b, FILTERTYPE);
}
void expectSameColumn(const CRDETAIL_Record& a, const CRDETAIL_Record& b)
{
    EXPECT_SAME_FIELD(a, b, ColumnName);
    EXPECT_SAME_FIELD(a, b, FieldName);
    EXPECT_SAME_FIELD(a, b, Order);
    EXPECT_SAME_FIELD(a, b, Formula);
    EXPECT_SAME_FIELD(a, b, Picture);
    EXPECT_SAME_FIELD(a, b, Justification);
    EXPECT_SAME_FIELD(a, b, DecimalPlaces);
    EXPECT_SAME_FIELD(a, b, TrueFalseType);
    EXPECT_SAME_FIELD(a, b, Width);
    EXPECT_SAME_FIELD(a, b, UserPicture);
    EXPECT_SAME_FIELD(a, b, CharCase);
    EXPECT_SAME_FIELD(a, b, Total);
    EXPECT_SAME_FIELD(a, b, DataQPointer);
    EXPECT_SAME_FIELD(a, b, SortID);
    EXPECT_SAME_FIELD(a, b, Heading);
    EXPECT_SAME_FIELD(a, b, Subtotal);
    EXPECT_SAME_FIELD(a, b, Running);
    EXPECT_SAME_FIELD(a, b, UserDef);
}

TEST_F(ExportFile, AViewComesBackFieldByFieldUnderNewIds)
{
    const uint32_t id = richView();
    const ViewDefinition before = stored(id);
    ASSERT_GT(before.header.Filter.clip().size(), 1024u);
    const fs::path lgx = file("jobs.lgx");
    exportView(id, lgx);

    // Into another company, where the importing user is the same.
    crv::test::TempCompany other;
    crv::test::openAsProgram(other.path());
    addUser("ADM", true);
    importFile(lgx);
    const uint32_t newId = onlyViewTitled("Jobs with a long filter");
    const ViewDefinition after = stored(newId);
    expectSameHeader(before.header, after.header);
    ASSERT_EQ(after.columns.size(), before.columns.size());
    for (size_t i = 0; i < before.columns.size(); ++i) {
        SCOPED_TRACE(i);
        expectSameColumn(before.columns[i], after.columns[i]);
        EXPECT_EQ(after.columns[i].ReportID, newId);
    }
}

TEST_F(ExportFile, ASimpleFilterTravelsWithItsElementsAndValueLists)
{
    const uint32_t id = addView("Job Listing", "Simple jobs");
    CRHEADER.open();
    CRHEADER.clear();
    CRH.ReportID = id;
    ASSERT_EQ(CRHEADER.fetch(CRHEADER.KeyReportID), 0);
    CRH.FILTERTYPE = 1;
    ASSERT_EQ(CRHEADER.put(), 0);
    CRHEADER.close();
    struct E {
        const char *field, *op, *prefix, *picture, *text1;
        uint32_t n1, n2;
        double r1;
    };
    const E elements[] = {{"Job ID", "is in this list:", "", "@s10", "", 0, 0, 0},
                          {"Date Started", "is within this range:", "AND", "@d1", "", 80000, 80100, 0},
                          {"Current Contract", "is greater than", "OR", "@n-15.2", "", 0, 0, 1250.5},
                          {"Job Name", "contains", "AND", "@s50", "O'Brien", 0, 0, 0}};
    CRLIMITS.open();
    uint8_t order = 0;
    int32_t listElement = 0;
    for (const E& e : elements) {
        CRLIMITS.clear();
        CRLIMITS.primeAutoInc();
        CRL.ReportID = id;
        CRL.Order = ++order;
        CRL.FieldName = e.field;
        CRL.OPERATOR = e.op;
        CRL.PREFIX = e.prefix;
        CRL.FieldPicture = e.picture;
        CRL.StringValue1 = e.text1;
        CRL.NUMERICVALUE1 = e.n1;
        CRL.NUMERICVALUE2 = e.n2;
        CRL.REAL1 = e.r1;
        ASSERT_EQ(CRLIMITS.add(), 0);
        if (!listElement)
            listElement = int32_t(CRL.LimitID);
    }
    CRLIMITS.close();
    LIMLIST.open();
    for (const char* job : {"J-1", "K\t2"}) {
        LIMLIST.clear();
        LIMLIST.primeAutoInc();
        LL.LimitFile = "CRLimits";
        LL.LimitID = listElement;
        LL.LimitValue = job;
        ASSERT_EQ(LIMLIST.add(), 0);
    }
    LIMLIST.close();
    std::string filterBefore;
    {
        ViewFiles files;
        filterBefore = LimitsToFilter(id).text;
    }
    ASSERT_NE(filterBefore.find("O''Brien"), std::string::npos) << filterBefore;
    ASSERT_NE(filterBefore.find("K\t2"), std::string::npos) << filterBefore;
    const fs::path lgx = file("simple.lgx");
    exportView(id, lgx);

    // Into another company: the same elements compile to the same filter, so the same rows.
    crv::test::TempCompany other;
    DATAPATH = other.path();
    addUser("ADM", true);
    importFile(lgx);
    const uint32_t newId = onlyViewTitled("Simple jobs");
    EXPECT_EQ(stored(newId).header.FILTERTYPE, 1);
    ViewFiles files;
    EXPECT_EQ(LimitsToFilter(newId).text, filterBefore);
    EXPECT_EQ(count(CRLIMITS), 4);
    EXPECT_EQ(count(LIMLIST), 2);
}

TEST_F(ExportFile, ANameTypedWithoutItsExtensionIsGivenLgx)
{
    const uint32_t id = addView("Job Listing", "Named");
    exportView(id, file("jobs"));
    EXPECT_TRUE(fs::exists(file("jobs.lgx")));
    EXPECT_FALSE(fs::exists(file("jobs")));
    exportView(id, file("jobs.txt"));
    EXPECT_TRUE(fs::exists(file("jobs.txt"))) << "a name with its own extension is kept";
}

TEST_F(ExportFile, LinesHoldTheFieldsInOrderWithOnlyUnsafeTextQuoted)
{
    ViewDefinition v;
    v.header.ReportType = "Trial Balance";
    v.header.ReportTitle = "TB";
    v.header.UserID = "ADM";
    v.header.ModifyDate = 80000;
    v.header.Filter = "{Account Number} >= '6'\tX";
    v.header.Typeface = "MS Sans Serif";
    v.header.FontSize = 8;
    v.header.FontStyle = 400;
    v.header.ReadabilityBars = -1;
    v.header.EarningsYear = crv::Number(2026);
    v.header.FILTERTYPE = 1;
    CRDETAIL_Record c{};
    c.ColumnName = "\"Quoted\"";
    c.FieldName = "Account Number";
    c.Order = 1;
    c.Width = 60;
    c.SortID = "+1";
    c.Heading = 1;
    v.columns.push_back(c);
    const std::vector<std::string> lines = exportLines(v);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0], "CRH\tTrial Balance\tTB\tADM\t80000\t\t0\t\"{Account Number} >= '6'\\tX\"\tMS Sans Serif\t8\t0\t400"
                        "\t\t\t0\t-1\t0\t0\t2026\t1");
    EXPECT_EQ(lines[1], "CRD\t\"\\\"Quoted\\\"\"\tAccount Number\t1\t\t\t\t0\t\t60\t\t\t0\t0\t+1\t1\t0\t\t");
    ViewDefinition back;
    ASSERT_EQ(parseExportLines(lines, back), "");
    EXPECT_EQ(back.header.Filter.str(), "{Account Number} >= '6'\tX");
    EXPECT_EQ(back.columns[0].ColumnName.str(), "\"Quoted\"");
}

TEST_F(ExportFile, FilesOfEarlierWritersStillRead)
{
    // As files were always written: plain fields, CR LF, a text that merely starts with a quote.
    const std::string old = "CRH\tVendor Lists\t\"Best\" vendors\tBKP\t79000\t\t0\t{Vendor Name} contains 'A\\B'\t"
                            "MS Sans Serif\t8\t0\t400\tP\tLetter\t0\t-1\t1\t0\t0\t1\r\n"
                            "CRD\tVendor\tVendor Name\t1\t\t@s50\tLeft\t0\t\t150\t@s50\tMixed\t0\t1\t+1\t1\t0\t\t\r\n";
    const fs::path lgx = file("old.lgx");
    ASSERT_TRUE(crv::writeBytes(lgx, old));
    // A simple filter of such a file came without its elements: its text is kept as an
    // extended filter, so the view still shows the rows it showed, and the user is told.
    crv::Script s;
    s.outside.answer("OK", "as an extended filter; please check it");
    importFile(lgx, s);
    const ViewDefinition v = stored(onlyViewTitled("\"Best\" vendors"));
    EXPECT_EQ(v.header.Filter.str(), "{Vendor Name} contains 'A\\B'");
    EXPECT_EQ(v.header.FILTERTYPE, 0);
    ASSERT_EQ(v.columns.size(), 1u);
    EXPECT_EQ(v.columns[0].Width, 150);
    // The file's owner and lock came from outside: the importing user owns the view, unlocked.
    EXPECT_EQ(v.header.UserID.str(), "ADM");
    EXPECT_EQ(v.header.LOCKED, 0);
}

// A view of a standard limit window: its limits record travels in the file and arrives as a
// record of the new view's own, field for field; a file without one says so and names none.
TEST_F(ExportFile, StandardLimitsTravelInTheFileAsARecordOfTheViewsOwn)
{
    JCLIMITS.open();
    JCLIMITS.clear();
    JCLIMITS.primeAutoInc();
    JCL.Report = "Lensgrid Job Cost Detail Listing";
    JCL.SELECTEDJOBS = 1;
    JCL.JobFrom = "J-1";
    JCL.JobTo = "J-4";
    JCL.TYPEL = JCL.TYPEM = 1;
    JCL.NameFrom = "tab\there";
    ASSERT_EQ(JCLIMITS.add(), 0);
    const JCLIMITS_Record original = JCL;
    JCLIMITS.close();
    const uint32_t id = addView("Job Cost Detail Listing", "Limited lines");
    sql(company_->database(), "UPDATE CRHEADER SET FILTERTYPE = 2, LimitID = " + std::to_string(original.LimitID) +
                                  " WHERE ReportID = " + std::to_string(id));
    const fs::path lgx = file("limited.lgx");
    exportView(id, lgx);
    std::string text;
    ASSERT_TRUE(crv::readBytes(lgx, text));
    EXPECT_NE(text.find("\nCRX\tJCLimits\t"), std::string::npos) << text;
    EXPECT_NE(text.find("\tJobTo=J-4"), std::string::npos) << text;

    crv::Script s;
    s.window("Replace Existing View?").press("Import the View with a new title").type("MOD:ReportTitle", "Limited lines here").press("&Proceed");
    importFile(lgx, s);
    const ViewDefinition v = stored(onlyViewTitled("Limited lines here"));
    EXPECT_EQ(v.header.FILTERTYPE, 2);
    ASSERT_NE(v.header.LimitID, original.LimitID) << "a record of its own";
    JCLIMITS.open();
    JCLIMITS.clear();
    JCL.LimitID = v.header.LimitID;
    ASSERT_EQ(JCLIMITS.fetch(JCLIMITS.KeyLimitID), 0);
    EXPECT_EQ(JCL.JobFrom.str(), "J-1");
    EXPECT_EQ(JCL.JobTo.str(), "J-4");
    EXPECT_EQ(JCL.SELECTEDJOBS, 1);
    EXPECT_EQ(JCL.TYPEL + JCL.TYPEM + JCL.TYPES, 2);
    EXPECT_EQ(JCL.NameFrom.str(), "tab\there");
    JCLIMITS.close();

    // An earlier file carries the limits id alone: the view comes without limits, and says so.
    std::string old = text.substr(0, text.find("CRX\t"));
    ASSERT_TRUE(crv::writeBytes(file("old-limited.lgx"), old));
    sql(company_->database(), "DELETE FROM CRDETAIL; DELETE FROM CRHEADER");
    crv::Script t;
    t.outside.answer("OK", "so they were not imported");
    importFile(file("old-limited.lgx"), t);
    EXPECT_EQ(stored(onlyViewTitled("Limited lines")).header.LimitID, 0u);
}

// A duplicate has limits of its own: deleting one view leaves the other its limits.
TEST_F(ExportFile, ADuplicatedViewHasItsOwnStandardLimits)
{
    JCLIMITS.open();
    JCLIMITS.clear();
    JCLIMITS.primeAutoInc();
    JCL.JobFrom = JCL.JobTo = "J-2";
    ASSERT_EQ(JCLIMITS.add(), 0);
    const uint32_t limits = JCL.LimitID;
    JCLIMITS.close();
    const uint32_t id = addView("Job Cost Detail Listing", "Original");
    sql(company_->database(), "UPDATE CRHEADER SET FILTERTYPE = 2, LimitID = " + std::to_string(limits));
    std::string failure;
    crv::runMain([&] {
        ViewFiles files;
        readHeader(id);
        failure = duplicateView();
    });
    ASSERT_EQ(failure, "");
    const auto ids = sql(company_->database(), "SELECT LimitID FROM CRHEADER ORDER BY ReportID");
    ASSERT_EQ(ids.size(), 2u);
    EXPECT_NE(ids[0], ids[1]);
    EXPECT_EQ(sql(company_->database(), "SELECT COUNT(*) FROM JCLIMITS WHERE JobFrom = 'J-2'"), std::vector<std::string>{"2"});
}

TEST_F(ExportFile, AFileSavedWithAByteOrderMarkIsRead)
{
    // As a text editor saves it as UTF-8: the mark, then the header (a blank line before it too).
    for (const std::string lead : {"", "\r\n"}) {
        SCOPED_TRACE(lead.empty() ? "header first" : "blank line first");
        const std::string title = lead.empty() ? "Marked" : "Marked after blank";
        const std::string bytes = "\xEF\xBB\xBF" + lead + "CRH\tJob Listing\t" + title +
                                  "\tADM\t80000\t\t0\t\tMS Sans Serif\t8\t0\t400\tP\tLetter\t0\t-1\t0\t0\t0\t0\r\n"
                                  "CRD\tJob\tJob ID\t1\t\t@s10\tLeft\t0\t\t40\t@s10\tMixed\t0\t1\t\t0\t0\t\t\r\n";
        const fs::path lgx = file("marked.lgx");
        ASSERT_TRUE(crv::writeBytes(lgx, bytes));
        importFile(lgx);
        const ViewDefinition v = stored(onlyViewTitled(title));
        EXPECT_EQ(v.header.ReportType.str(), "Job Listing");
        ASSERT_EQ(v.columns.size(), 1u);
        EXPECT_EQ(v.columns[0].FieldName.str(), "Job ID");
    }
}

TEST_F(ExportFile, DamagedFilesAreRefusedAndWriteNothing)
{
    const std::string header = "CRH\tJob Listing\tJobs\tADM\t80000\t\t0\t\tMS Sans Serif\t8\t0\t400\tP\tLetter\t0\t-1\t0\t0\t0\t0";
    const std::string column = "CRD\tJob\tJob ID\t1\t\t@s10\tLeft\t0\t\t40\t@s10\tMixed\t0\t1\t\t0\t0\t\t";
    const struct {
        const char* name;
        std::string bytes;
        const char* says;
    } cases[] = {
        {"empty", "", "holds no view"},
        {"no header", column + "\r\n", "does not begin with a view header"},
        {"header cut at 1024", header.substr(0, 60) + "\r\n" + column + "\r\n", "cut short"},
        {"column cut", header + "\r\n" + column.substr(0, 30) + "\r\n", "cut short"},
        {"letters for a number", "CRH\tJob Listing\tJobs\tADM\tsoon\t\t0\t\tMS Sans Serif\t8\t0\t400\tP\tLetter\t0\t-1\t0\t0\t0\t0\r\n",
         "\"soon\" where its modify date should be a number"},
        {"byte out of range", header + "\r\n" + "CRD\tJob\tJob ID\t300\t\t@s10\tLeft\t0\t\t40\t@s10\tMixed\t0\t1\t\t0\t0\t\t\r\n",
         "position should be a number"},
        {"strange line", header + "\r\nXYZ\r\n", "line 2 is neither a view header, a column nor a filter element"},
        {"unknown report type", "CRH\tSecret Type\tJobs\tADM\t80000\t\t0\t\tMS Sans Serif\t8\t0\t400\tP\tLetter\t0\t-1\t0\t0\t0\t0\r\n",
         "which this system does not offer"},
        {"title too long", "CRH\tJob Listing\t" + std::string(41, 'T') + "\tADM\t80000\t\t0\t\tMS Sans Serif\t8\t0\t400\tP\tLetter\t0\t-1\t0\t0\t0\t0\r\n",
         "title of 41 characters"},
    };
    addView("Job Listing", "Existing");
    const std::string before = dumpViews(company_->database());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path lgx = file("bad.lgx");
        ASSERT_TRUE(crv::writeBytes(lgx, c.bytes));
        crv::Script s;
        s.outside.answer("OK", c.says);
        importFile(lgx, s);
        EXPECT_EQ(dumpViews(company_->database()), before);
    }
    crv::Script s;
    s.outside.answer("OK", "cannot be imported");
    importFile(file("missing.lgx"), s);
    EXPECT_EQ(dumpViews(company_->database()), before);
}

TEST_F(ExportFile, AFailedInsertStopsTheImportAndWritesNothing)
{
    const uint32_t id = richView();
    const fs::path lgx = file("jobs.lgx");
    exportView(id, lgx);
    // The third column's insert fails, after the header and two columns went in.
    sql(company_->database(), "CREATE TRIGGER boom BEFORE INSERT ON CRDETAIL WHEN NEW.ColumnName='Running' "
                              "BEGIN SELECT RAISE(ABORT, 'injected'); END");
    const std::string before = dumpViews(company_->database());
    crv::Script s;
    s.outside.answer("OK", "Nothing was imported");
    s.window("Replace Existing View?").press("Import the View with a new title").type("MOD:ReportTitle", "Jobs again").press("&Proceed");
    importFile(lgx, s);
    EXPECT_EQ(dumpViews(company_->database()), before);
}

TEST_F(ExportFile, ReplaceTakesTheOldViewsElementsAndFavouritesWithIt)
{
    const uint32_t id = richView();
    const fs::path lgx = file("jobs.lgx");
    exportView(id, lgx);
    // The view as it stands has a filter element with a value list and two users' favourites.
    CRLIMITS.open();
    CRLIMITS.clear();
    CRLIMITS.primeAutoInc();
    CRL.ReportID = id;
    CRL.FieldName = "Job ID";
    ASSERT_EQ(CRLIMITS.add(), 0);
    const int32_t element = int32_t(CRL.LimitID);
    CRLIMITS.close();
    LIMLIST.open();
    LIMLIST.clear();
    LL.LimitFile = "CRLimits";
    LL.LimitID = element;
    LL.LimitValue = "J-1";
    LIMLIST.primeAutoInc();
    ASSERT_EQ(LIMLIST.add(), 0);
    LIMLIST.close();
    for (const char* user : {"ADM", "BKP"}) {
        MEMLIMIT.open();
        MEMLIMIT.clear();
        MEMLIMIT.primeAutoInc();
        ML.LimitID = id;
        ML.UserID = user;
        ML.LimitFile = "Custom";
        ASSERT_EQ(MEMLIMIT.add(), 0);
        MEMLIMIT.close();
    }
    crv::Script s;
    s.window("Replace Existing View?").read("asked").press("&Proceed");
    const lgtest::Run r = importFile(lgx, s);
    EXPECT_NE(r.reading("asked").find("The View you are attempting to import titled Jobs with a long filter already exists."),
              std::string::npos);
    EXPECT_NE(onlyViewTitled("Jobs with a long filter"), 0u);
    EXPECT_EQ(count(CRHEADER), 1);
    EXPECT_EQ(count(CRDETAIL), 4); // the new view's columns only
    EXPECT_EQ(count(CRLIMITS), 0);
    EXPECT_EQ(count(LIMLIST), 0);
    EXPECT_EQ(count(MEMLIMIT), 0);
}

TEST_F(ExportFile, ANewTitleMustDifferAndCancelImportsNothing)
{
    const uint32_t id = richView();
    const fs::path lgx = file("jobs.lgx");
    exportView(id, lgx);
    crv::Script s;
    s.window("Replace Existing View?")
        .press("Import the View with a new title")
        .press("&Proceed")
        .answer("OK", "Please supply a different View Title.")
        .type("MOD:ReportTitle", "Jobs, second copy")
        .press("&Proceed");
    importFile(lgx, s);
    EXPECT_EQ(onlyViewTitled("Jobs, second copy") != 0, true);
    EXPECT_EQ(onlyViewTitled("Jobs with a long filter"), id);

    crv::Script c;
    c.window("Replace Existing View?").press("&Cancel");
    importFile(lgx, c);
    EXPECT_EQ(count(CRHEADER), 2);
}

TEST_F(ExportFile, AFileThatCannotBeCreatedSendsNoMail)
{
    const uint32_t id = addView("Job Listing", "Jobs");
    {
        ViewFiles files;
        ASSERT_TRUE(readHeader(id));
    }
    crv::Script s;
    // A SendMessage window would find no script and fail the run.
    s.outside.file((file("no such folder") / "jobs.lgx").string())
        .answer("&Yes", "email attachment")
        .answer("OK", "Creating File");
    run(ExportView, s);
    EXPECT_FALSE(fs::exists(file("no such folder")));
}

} // namespace
