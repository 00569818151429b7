// The text export of a view's rows: the three formats byte for byte, CSV that a CSV reader
// takes back whole, and the export window's file handling and messages.
#include "crvm2/lensgrid/print/export_lines.h"
#include "crvm2/lensgrid/print/print.h"
#include "harness.h"
#include "platform/runtime/files/temp_name.h"
#include "platform/runtime/values/date.h"
#include "tests/platform/runtime/files/full_disk.h"

namespace lgprint {
namespace {

namespace fs = std::filesystem;

std::string joined(const std::vector<std::string>& lines)
{
    std::string s;
    for (const std::string& l : lines)
        s += l + "\r\n";
    return s;
}

class Export : public View {
protected:
    // Customer, Amount and Date, and the row Smith & Sons, 1234.5, 15 January 2024.
    void workedExample()
    {
        column("Customer", 1, "@s30", "Left", 56);
        column("Amount", 21, "@n-12.2", "Right", 42);
        column("Date", 22, "@d02", "Center", 49);
        row({{1, "Smith & Sons"}, {21, "", 1234.5}, {22, "", double(crv::date(1, 15, 2024).days)}});
    }
    ExportLines lines(ExportFormat f, bool headings = true, bool totals = false)
    {
        ExportLines out;
        crv::runMain([&] { out = buildExportLines(f, headings, totals); });
        return out;
    }
};

TEST_F(Export, WorkedExampleInEachFormat)
{
    workedExample();
    EXPECT_EQ(joined(lines(ExportFormat::Comma).lines),
              "\"Customer\",\"Amount\",\"Date\"\r\n\"Smith & Sons\",1234.5,\"01/15/2024\"\r\n");
    EXPECT_EQ(joined(lines(ExportFormat::Tab).lines), "Customer\tAmount\tDate\r\nSmith & Sons\t1234.5\t01/15/2024\r\n");
    const std::vector<std::string> fixed = lines(ExportFormat::Fixed).lines;
    ASSERT_EQ(fixed.size(), 2u);
    EXPECT_EQ(fixed[0], "    Customer       Amount        Date");
    EXPECT_EQ(fixed[1], "Smith & Sons        1,234.50  01/15/2024");
    EXPECT_EQ(fixed[1].size(), 40u);
    EXPECT_EQ(fixed[0].find("Amount"), 19u); // positions 20 to 25
    EXPECT_EQ(fixed[0].find("Date"), 33u);   // positions 34 to 37
}

TEST_F(Export, CellWidthsAndPlainNumbers)
{
    struct {
        uint32_t listWidth;
        int cells;
    } widths[] = {{56, 16}, {42, 12}, {49, 14}, {5, 1}, {0, 0}, {7, 2}};
    for (const auto& w : widths)
        EXPECT_EQ(exportCellWidth(w.listWidth), w.cells) << w.listWidth;
    struct {
        double value;
        const char* text;
    } numbers[] = {{1234.5, "1234.5"}, {100, "100"}, {-12.75, "-12.75"}, {0.004, "0"}, {-0.004, "0"}, {2.005, "2.01"}};
    for (const auto& n : numbers)
        EXPECT_EQ(plainNumber(n.value), n.text) << n.value;
}

TEST_F(Export, CommaFormatReadsBackWithACsvReaderValuesAndAll)
{
    column("Name", 1, "@s100", "Left", 100);
    column("Note", 2, "@s100", "Left", 100);
    column("Amount", 21, "@n-12.2", "Right", 42);
    const std::vector<std::vector<std::string>> values{
        {"Smith, Jones & Co", "said \"hello\"", "1234.5"},
        {"Two\nlines", "tab\there", "-0.5"},
        {"O'Brien", "a value well beyond thirty characters, which stays whole", "100"},
        {"", "\"", "0"},
    };
    for (const auto& v : values)
        row({{1, v[0]}, {2, v[1]}, {21, "", std::stod(v[2])}});
    const std::string file = company_->path() + "/rows.csv";
    const ExportLines out = lines(ExportFormat::Comma);
    ASSERT_EQ(out.refused, "");
    std::ofstream(file, std::ios::binary) << joined(out.lines);
    const std::string read = commandOutput(
        "python3 -c 'import csv,sys,json; print(json.dumps(list(csv.reader(open(sys.argv[1], newline=\"\")))))' '" + file + "'");
    std::string expected = "[[\"Name\", \"Note\", \"Amount\"]";
    for (const auto& v : values) {
        expected += ", [";
        for (size_t i = 0; i < v.size(); ++i) {
            std::string cell;
            for (char c : v[i])
                cell += c == '"' ? std::string("\\\"") : c == '\n' ? std::string("\\n") : c == '\t' ? std::string("\\t") : std::string(1, c);
            expected += (i ? ", \"" : "\"") + cell + "\"";
        }
        expected += "]";
    }
    EXPECT_EQ(read, expected + "]\n");
}

TEST_F(Export, TabAndFixedFormatsRefuseWhatTheyCannotCarry)
{
    column("Name", 1, "@s100", "Left", 100);
    row({{1, "plain"}});
    row({{1, "tab\there"}});
    ExportLines tab = lines(ExportFormat::Tab);
    EXPECT_TRUE(tab.lines.empty());
    EXPECT_NE(tab.refused.find("Row 2, column \"Name\", holds a tab or a line break"), std::string::npos) << tab.refused;
    EXPECT_EQ(lines(ExportFormat::Fixed).refused, ""); // a tab breaks no fixed-length line
    DataQueue.free();
    row({{1, "two\r\nlines"}});
    EXPECT_NE(lines(ExportFormat::Fixed).refused.find("holds a line break"), std::string::npos);
    EXPECT_NE(lines(ExportFormat::Tab).refused, "");
    EXPECT_EQ(lines(ExportFormat::Comma).refused, "");
}

TEST_F(Export, LongLinesAndCellsStayWhole)
{
    for (int k = 1; k <= 4; ++k)
        column(("Column " + std::to_string(k)).c_str(), k, "@s100", "Left", 350);
    const std::string value(90, 'x');
    row({{1, value}, {2, value}, {3, value}, {4, value + "END"}});
    for (ExportFormat f : {ExportFormat::Comma, ExportFormat::Tab, ExportFormat::Fixed}) {
        const std::vector<std::string> l = lines(f).lines;
        ASSERT_EQ(l.size(), 2u);
        EXPECT_GT(l[1].size(), 360u);
        EXPECT_EQ(l[1].substr(l[1].size() - (f == ExportFormat::Comma ? 4 : 3)), f == ExportFormat::Comma ? "END\"" : "END");
    }
}

TEST_F(Export, TotalsRowOnlyWhenAskedAndNoRowsWritesTheHeading)
{
    column("Customer", 1, "@s30", "Left", 56);
    column("Amount", 21, "@n-12.2", "Right", 42, 1);
    row({{1, "A"}, {21, "", 1}});
    row({{1, "B"}, {21, "", 2}});
    row({{21, "", 3}}); // the totals row
    EXPECT_EQ(lines(ExportFormat::Tab, true, false).lines.size(), 3u);
    EXPECT_EQ(lines(ExportFormat::Tab, true, true).lines.back(), "\t3");
    EXPECT_EQ(lines(ExportFormat::Tab, false, false).lines, (std::vector<std::string>{"A\t1", "B\t2"}));
    DataQueue.free();
    EXPECT_EQ(lines(ExportFormat::Comma).lines, (std::vector<std::string>{"\"Customer\",\"Amount\""}));
    EXPECT_TRUE(lines(ExportFormat::Fixed, false).lines.empty());
}

TEST_F(Export, UnknownJustificationAndMemoKeepEveryCellUnderItsHeading)
{
    column("Code", 1, "@s10", "", 35);    // 10 characters, no justification
    column("Memo", 42, "@s300", "Left", 100);
    column("Amount", 21, "@n-12.2", "Right", 42);
    row({{1, "AB"}, {42, "a memo"}, {21, "", 5}});
    EXPECT_EQ(lines(ExportFormat::Fixed).lines, (std::vector<std::string>{"   Code      Amount", "AB                5.00"}));
    EXPECT_EQ(lines(ExportFormat::Comma).lines, (std::vector<std::string>{"\"Code\",\"Amount\"", "\"AB\",5"}));
}

TEST_F(Export, NameCompletion)
{
    struct {
        const char* typed;
        const char* expected;
        const char* kept;
    } cases[] = {
        {"/data/report", "/data/report.txt", ""},
        {"/data/report.csv", "/data/report.csv", ""},
        {"/data/report.", "/data/report..txt", ""},
        {"/a.b/xyz", "/a.b/xyz", ""},
    };
    for (const auto& c : cases) {
        std::string kept;
        EXPECT_EQ(completeExportName(c.typed, kept), c.expected) << c.typed;
        EXPECT_EQ(kept, c.kept);
    }
    std::string kept;
    const std::string name = completeExportName("list", kept);
    EXPECT_EQ(name, (fs::current_path() / "list.txt").string());
    EXPECT_EQ(kept, "list");
}

class ExportWindow : public Export {
protected:
    void SetUp() override
    {
        Export::SetUp();
        workedExample();
        ExportFileName.clear();
        ExportTotals = 0;
    }
    crv::WindowScript& exportTo(crv::Script& s, const std::string& name)
    {
        return s.window("Lensgrid File Export").type("?ExportFilename", name);
    }
};

TEST_F(ExportWindow, WritesTheFileOpensItAndLeavesNoWorkFile)
{
    const std::string target = company_->path() + "/out/rows";
    crv::Script s;
    exportTo(s, target)
        .press("&Export Now")
        .answer("&Yes", "The selected directory (" + company_->path() + "/out) does not exist.")
        .document("rows.txt")
        .press("Tab Delimited")
        .press("Preview Export File")
        .press("&Export Now")
        .answer("OK", "Export Process Complete")
        .press("&Close");
    const lgprint::Run r = run(ExportSettings, s);
    EXPECT_EQ(readFile(target + ".txt"), "Customer\tAmount\tDate\r\nSmith & Sons\t1234.5\t01/15/2024\r\n") << r.transcript();
    EXPECT_FALSE(fs::exists(company_->path() + "/Export.txt"));
    EXPECT_EQ(GLOBALRESPONSE, Response::Completed);
    fs::path work;
    ASSERT_TRUE(crv::privateWorkFolder(work).ok());
    for (const auto& e : fs::directory_iterator(work))
        EXPECT_NE(e.path().filename().string().rfind("export-", 0), 0u) << e.path();
}

TEST_F(ExportWindow, FailuresAreReportedAndNeverFollowedBySuccess)
{
    fs::create_directories(company_->path() + "/taken.txt");
    std::ofstream(company_->path() + "/plain") << "a file";
    crv::Script s;
    exportTo(s, company_->path() + "/taken")
        .press("Preview Export File")
        .press("&Export Now")
        .answer("OK", "Copying File")
        .type("?ExportFilename", company_->path() + "/plain/sub/rows")
        .press("&Export Now")
        .answer("&Yes", "does not exist")
        .answer("OK", "Unable to create directory.  (Error #-1)")
        .press("Tab Delimited")
        .type("?ExportFilename", company_->path() + "/bad")
        .press("&Export Now");
    s.windows.back().answer("OK", "Row 1, column \"Customer\"");
    // The customer name now holds a tab, which the tab format refuses.
    DataQueue.get(1);
    setSlotText(DataQueue.buffer(), 1, "Smith\tSons");
    DataQueue.put();
    s.windows.back().press("&Close");
    const lgprint::Run r = run(ExportSettings, s);
    EXPECT_EQ(r.transcript().find("Export Process Complete"), std::string::npos) << r.transcript();
    EXPECT_EQ(GLOBALRESPONSE, Response::Cancelled);
    EXPECT_FALSE(fs::exists(company_->path() + "/bad.txt"));
}

TEST_F(ExportWindow, AFullDiskIsReportedWithItsReasonAndLeavesNoFileAtTheTarget)
{
    const std::string target = company_->path() + "/rows";
    const std::string shown = crvtest::onAFullDisk(16, [&] {
        crv::Script s;
        exportTo(s, target).press("Preview Export File").press("&Export Now").answer("OK", "Adding Export||File too large").press("&Close");
        const lgprint::Run r = run(ExportSettings, s);
        return r.transcript();
    });
    EXPECT_EQ(shown.find("Export Process Complete"), std::string::npos) << shown;
    EXPECT_EQ(shown.find("child"), std::string::npos) << shown;
    EXPECT_FALSE(fs::exists(target + ".txt"));
    fs::path work;
    ASSERT_TRUE(crv::privateWorkFolder(work).ok());
    for (const auto& e : fs::directory_iterator(work))
        EXPECT_NE(e.path().filename().string().rfind("export-", 0), 0u) << e.path();
}

TEST_F(ExportWindow, ALinkAtTheChosenNameIsReplacedAndTheBooksItPointsAtAreUntouched)
{
    const fs::path db = fs::path(company_->path()) / "company.db";
    const auto before = fs::file_size(db);
    const fs::path target = fs::path(company_->path()) / "rows.txt";
    fs::create_symlink(db, target);
    crv::Script s;
    exportTo(s, target.string()).press("Preview Export File").press("&Export Now").answer("OK", "Export Process Complete").press("&Close");
    run(ExportSettings, s);
    EXPECT_EQ(fs::file_size(db), before);
    EXPECT_FALSE(fs::is_symlink(target));
    EXPECT_EQ(readFile(target), "\"Customer\",\"Amount\",\"Date\"\r\n\"Smith & Sons\",1234.5,\"01/15/2024\"\r\n");
}

TEST_F(ExportWindow, ABlankNameExportsNothingAndTheNameAndTotalsChoiceAreKept)
{
    crv::Script s;
    s.window("Lensgrid File Export").press("&Export Now").press("Export Totals").press("&Close");
    run(ExportSettings, s);
    EXPECT_EQ(ExportTotals, 1);
    EXPECT_TRUE(ExportFileName.blank());
}

} // namespace
} // namespace lgprint
