// What the report view hands on: the clipboard text and the workbook, read back by a
// spreadsheet reader (numbers as numbers, dates as dates, totals as the window shows them).
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <set>
#include <sstream>
#include <sys/stat.h>
#include <unistd.h>

#include "crvm2/lensgrid/engine/view_output.h"
#include "crvm2/lensgrid/engine/view_rows.h"
#include "platform/runtime/values/date.h"
#include "tests/crvm2/lensgrid/engine/engine_fixture.h"

namespace {

using namespace lgengine;
namespace fs = std::filesystem;

void ledgerView()
{
    setColumns({{"Account", 1, "@s12"}, {"Date", 21, "@d1"}, {"Amount", 22, "@n-14.2", 1}, {"Memo", 2, "@s30"}});
    setSorts({"+Account HS"});
    const int32_t d = crv::date(3, 15, 2024);
    addRow({{1, "1000"}, {21, "", double(d)}, {22, "", 1250.5}, {2, "first\tline\nsecond"}});
    addRow({{1, "2000"}, {21, "", double(d + 1)}, {22, "", -20.25}, {2, "b"}});
    addRow({{1, "1000"}, {21, "", double(d + 2)}, {22, "", 4}, {2, "c"}});
    FinishViewRows();
}

std::string readBack(const fs::path& book)
{
    const fs::path script = book.parent_path() / "read.py";
    std::ofstream(script) << "import sys, openpyxl, datetime\n"
                             "ws = openpyxl.load_workbook(sys.argv[1]).active\n"
                             "print(ws.title)\n"
                             "for row in ws.iter_rows():\n"
                             "    out = []\n"
                             "    for c in row:\n"
                             "        v = c.value\n"
                             "        if v is None: out.append('-')\n"
                             "        elif isinstance(v, datetime.datetime): out.append('date:' + v.strftime('%Y-%m-%d'))\n"
                             "        elif isinstance(v, (int, float)): out.append('num:%g%s' % (v, ':b' if c.font.b else ''))\n"
                             "        else: out.append('text:' + str(v) + (':b' if c.font.b else ''))\n"
                             "    print('|'.join(out))\n";
    const std::string cmd = "/usr/bin/python3 " + script.string() + " " + book.string() + " 2>&1";
    std::string out;
    if (FILE* p = popen(cmd.c_str(), "r")) {
        char buf[512];
        while (fgets(buf, sizeof buf, p))
            out += buf;
        pclose(p);
    }
    return out;
}

TEST_F(Company, TheWorkbookHoldsNumbersDatesBreakLinesAndTotals)
{
    ledgerView();
    const fs::path book = fs::path(path()) / "view.xlsx";
    ASSERT_EQ(writeViewWorkbook(book, "Ledger: lines/2024", false), "");
    const double total = DataQueue.number(DataQueue.records(), 22);
    EXPECT_DOUBLE_EQ(total, 1234.25);
    EXPECT_EQ(readBack(book), "Ledger lines2024\n"
                              "text:Account:b|text:Date:b|text:Amount:b|text:Memo:b\n"
                              "text:Account: 1000:b|-|-|-\n"
                              "text:1000|date:2024-03-15|num:1250.5|text:first line second\n"
                              "text:1000|date:2024-03-17|num:4|text:c\n"
                              "text:Account 1000 Total::b|-|num:1254.5:b|-\n"
                              "text:Account: 2000:b|-|-|-\n"
                              "text:2000|date:2024-03-16|num:-20.25|text:b\n"
                              "text:Account 2000 Total::b|-|num:-20.25:b|-\n"
                              "text:Total:b|-|num:1234.25:b|-\n");
}

// Sums of many amounts carry the float noise of binary reals; a cell holds the cents shown.
TEST_F(Company, WorkbookAmountsHoldTheirCentsWithoutFloatNoise)
{
    setColumns({{"Account", 1, "@s12"}, {"Amount", 21, "@n-14.2", 1}, {"Rate", 22, "@n-10.4"}});
    for (int i = 0; i < 10; ++i)
        addRow({{1, "1000"}, {21, "", 0.1}, {22, "", 1.0 / 3.0}});
    FinishViewRows();
    ASSERT_NE(DataQueue.number(DataQueue.records(), 21), 1.0) << "the total itself is a float sum";
    const fs::path book = fs::path(path()) / "cents.xlsx";
    ASSERT_EQ(writeViewWorkbook(book, "Cents", false), "");
    const fs::path script = book.parent_path() / "repr.py";
    std::ofstream(script) << "import sys, openpyxl\n"
                             "ws = openpyxl.load_workbook(sys.argv[1]).active\n"
                             "print(repr(ws.cell(2, 2).value), repr(ws.cell(2, 3).value), repr(ws.cell(12, 2).value))\n";
    std::string out;
    if (FILE* p = popen(("/usr/bin/python3 " + script.string() + " " + book.string() + " 2>&1").c_str(), "r")) {
        char buf[256];
        while (fgets(buf, sizeof buf, p))
            out += buf;
        pclose(p);
    }
    EXPECT_EQ(out, "0.1 0.3333 1\n");
}

// A cell holds the figure the window shows, rounded as the window's picture rounds it: half a
// cent the real number carries only approximately is rounded up, a subtotal likewise.
TEST_F(Company, WorkbookAmountsAreRoundedAsTheWindowShowsThem)
{
    setColumns({{"Account", 1, "@s12"}, {"Amount", 21, "@n-14.2", 1}});
    setSorts({"+Account S"});
    addRow({{1, "1000"}, {21, "", 1063.995}});
    addRow({{1, "2000"}, {21, "", -212.705}});
    addRow({{1, "2000"}, {21, "", -212.7}});
    FinishViewRows();
    const fs::path book = fs::path(path()) / "rounded.xlsx";
    ASSERT_EQ(writeViewWorkbook(book, "Rounded", false), "");
    const std::string text = viewAsText(false);
    EXPECT_NE(text.find("1000\t1,064.00\n"), std::string::npos) << text;
    EXPECT_NE(text.find("Account 2000 Total:\t-425.41\n"), std::string::npos) << text;
    EXPECT_EQ(readBack(book), "Rounded\n"
                              "text:Account:b|text:Amount:b\n"
                              "text:1000|num:1064\n"
                              "text:Account 1000 Total::b|num:1064:b\n"
                              "text:2000|num:-212.71\n"
                              "text:2000|num:-212.7\n"
                              "text:Account 2000 Total::b|num:-425.41:b\n"
                              "text:Total:b|num:638.59:b\n");
}

// One rule for every output: a text is cut to its picture's width, and a true/false column
// shows its words whole whatever its field's one-character picture.
TEST_F(Company, TextCellsShowThePicturesWidthInTheWindowTheClipboardAndTheWorkbook)
{
    setColumns({{"Code", 1, "@s5"}, {"Posted", 2, "@s1"}, {"Billed", 3, "@s1"}});
    UsedQueue.get(2);
    UsedQueue.UQTRUEFALSETYPE = "TF";
    UsedQueue.put();
    UsedQueue.get(3);
    UsedQueue.UQTRUEFALSETYPE = "YN";
    UsedQueue.put();
    addRow({{1, "Concrete"}, {2, "False"}, {3, "Yes"}});
    FinishViewRows();
    EXPECT_EQ(cellText(1, 1), "Concr");
    EXPECT_EQ(cellText(2, 1), "False");
    EXPECT_EQ(cellText(3, 1), "Yes");
    EXPECT_EQ(viewAsText(false), "Code\tPosted\tBilled\nConcr\tFalse\tYes\n");
    const fs::path book = fs::path(path()) / "widths.xlsx";
    ASSERT_EQ(writeViewWorkbook(book, "Widths", false), "");
    EXPECT_EQ(readBack(book), "Widths\n"
                              "text:Code:b|text:Posted:b|text:Billed:b\n"
                              "text:Concr|text:False|text:Yes\n");
}

TEST_F(Company, TheClipboardTextHasAHeadingLineAndOneLinePerShownLine)
{
    ledgerView();
    EXPECT_EQ(viewAsText(false), "Account\tDate\tAmount\tMemo\n"
                                 "Account: 1000\t\t\t\n"
                                 "1000\t3/15/24\t1,250.50\tfirst line second\n"
                                 "1000\t3/17/24\t4.00\tc\n"
                                 "Account 1000 Total:\t\t1,254.50\t\n"
                                 "Account: 2000\t\t\t\n"
                                 "2000\t3/16/24\t-20.25\tb\n"
                                 "Account 2000 Total:\t\t-20.25\t\n"
                                 "Total\t\t1,234.25\t\n");
    EXPECT_EQ(viewAsText(true), "Account\tDate\tAmount\tMemo\n"
                                "Account 1000 Total:\t\t1,254.50\t\n"
                                "Account 2000 Total:\t\t-20.25\t\n"
                                "Total\t\t1,234.25\t\n");
}

// The shared temporary folder as another local user may have left it, in place of the real one
// for the length of a test.
struct SharedTemp {
    fs::path folder;
    std::string old;
    explicit SharedTemp(const fs::path& base) : folder(base / "shared-tmp")
    {
        fs::create_directories(folder);
        old = getenv("TMPDIR") ? getenv("TMPDIR") : "";
        setenv("TMPDIR", folder.c_str(), 1);
    }
    ~SharedTemp()
    {
        if (old.empty())
            unsetenv("TMPDIR");
        else
            setenv("TMPDIR", old.c_str(), 1);
    }
    fs::path privateFolder() const { return folder / ("crvm2-" + std::to_string(::geteuid())); }
    std::set<std::string> names(const fs::path& in) const
    {
        std::set<std::string> out;
        for (const auto& e : fs::directory_iterator(in))
            out.insert(e.path().filename().string());
        return out;
    }
};

std::string slurp(const fs::path& p)
{
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

TEST_F(Company, TheSpreadsheetIsAPrivateWorkFileWhateverWasPlantedAtTheSharedNames)
{
    ledgerView();
    SharedTemp tmp(path());
    const fs::path db = fs::path(path()) / "company.db";
    const std::string books = slurp(db);
    ASSERT_FALSE(books.empty());
    // A link to the user's books under the workbook's old name, another user's file under the
    // text fallback's.
    fs::create_symlink(db, tmp.folder / "ADMLensgrid.xlsx");
    std::ofstream(tmp.folder / "ADMLensgrid.xls") << "theirs";
    ASSERT_EQ(::chown((tmp.folder / "ADMLensgrid.xls").c_str(), 4242, 4242), 0);
    crv::Script s;
    s.outside.document("ADMLensgrid.xlsx");
    lgengine::run([] { EXPECT_EQ(sendToSpreadsheet("Ledger", false), ""); }, s);

    EXPECT_EQ(slurp(db), books);
    EXPECT_TRUE(fs::is_symlink(tmp.folder / "ADMLensgrid.xlsx"));
    EXPECT_EQ(slurp(tmp.folder / "ADMLensgrid.xls"), "theirs");
    struct stat st {};
    ASSERT_EQ(::lstat((tmp.folder / "ADMLensgrid.xls").c_str(), &st), 0);
    EXPECT_EQ(st.st_uid, 4242u);
    EXPECT_EQ(tmp.names(tmp.folder), (std::set<std::string>{"ADMLensgrid.xls", "ADMLensgrid.xlsx",
                                                             tmp.privateFolder().filename().string()}));
    EXPECT_EQ(tmp.names(tmp.privateFolder()), (std::set<std::string>{"ADMLensgrid.xlsx"}));
    ASSERT_EQ(::lstat(tmp.privateFolder().c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0700u);
    const fs::path book = tmp.privateFolder() / "ADMLensgrid.xlsx";
    EXPECT_EQ(std::string(PDFFILENAME.clip()), book.string());
    EXPECT_EQ(readBack(book).substr(0, 7), "Ledger\n");
}

TEST_F(Company, AWorkFolderThatIsNotTheUsersOwnIsRefusedAndNothingIsWritten)
{
    ledgerView();
    SharedTemp tmp(path());
    const fs::path elsewhere = fs::path(path()) / "elsewhere";
    fs::create_directories(elsewhere);
    struct Case {
        std::function<void()> plant;
        std::string why;
    };
    const std::vector<Case> cases = {
        {[&] { fs::create_symlink(elsewhere, tmp.privateFolder()); }, "is not a folder of its own"},
        {[&] {
             fs::create_directories(tmp.privateFolder());
             ASSERT_EQ(::chown(tmp.privateFolder().c_str(), 4242, 4242), 0);
         },
         "belongs to another user"},
    };
    for (const Case& c : cases) {
        fs::remove_all(tmp.privateFolder());
        c.plant();
        PDFFILENAME = "";
        std::string said;
        lgengine::run([&] { said = sendToSpreadsheet("Ledger", false); }, crv::Script());
        EXPECT_NE(said.find("The view cannot be sent to a spreadsheet: "), std::string::npos) << said;
        EXPECT_NE(said.find(c.why), std::string::npos) << said;
        EXPECT_TRUE(fs::is_empty(elsewhere));
        EXPECT_TRUE(fs::is_symlink(tmp.privateFolder()) || fs::is_empty(tmp.privateFolder()));
        EXPECT_EQ(std::string(PDFFILENAME.clip()), "");
    }
}

TEST_F(Company, AWorkbookThatCannotBeWrittenIsReportedAndNoOtherFileTakesItsPlace)
{
    ledgerView();
    SharedTemp tmp(path());
    // A folder where the workbook should go: the kit cannot write it.
    fs::create_directories(tmp.privateFolder() / "ADMLensgrid.xlsx" / "x");
    std::string said;
    lgengine::run([&] { said = sendToSpreadsheet("Ledger", false); }, crv::Script());
    EXPECT_EQ(said, "The view cannot be sent to a spreadsheet: cannot write " +
                        (tmp.privateFolder() / "ADMLensgrid.xlsx").string() + ": Is a directory.");
    EXPECT_EQ(tmp.names(tmp.privateFolder()), (std::set<std::string>{"ADMLensgrid.xlsx"}));
    EXPECT_EQ(tmp.names(tmp.folder), (std::set<std::string>{tmp.privateFolder().filename().string()}));
}

TEST_F(Company, TheTextExportReplacesALinkAtTheChosenNameAndNeverWritesThroughIt)
{
    ledgerView();
    const fs::path db = fs::path(path()) / "company.db";
    const std::string books = slurp(db);
    const fs::path chosen = fs::path(path()) / "rows.txt";
    fs::create_symlink(db, chosen);
    EXPECT_EQ(writeViewText(chosen, false), "");
    EXPECT_EQ(slurp(db), books);
    EXPECT_FALSE(fs::is_symlink(chosen));
    EXPECT_EQ(slurp(chosen), viewAsText(false));
}

} // namespace
