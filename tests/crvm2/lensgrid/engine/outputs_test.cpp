// What the report view hands on: the clipboard text and the workbook, read back by a
// spreadsheet reader (numbers as numbers, dates as dates, totals as the window shows them).
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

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

TEST_F(Company, WhenTheWorkbookCannotBeWrittenTheLinesGoOutAsText)
{
    ledgerView();
    // A folder where the workbook should go: the kit cannot write it.
    fs::create_directories(fs::path(path()) / "ADMLensgrid.xlsx" / "x");
    crv::Script s;
    s.outside.document("ADMLensgrid.xls");
    lgengine::run([] { EXPECT_EQ(sendToSpreadsheet("Ledger", false), ""); }, s);
    std::ifstream in(fs::path(path()) / "ADMLensgrid.xls");
    std::stringstream text;
    text << in.rdbuf();
    EXPECT_EQ(text.str(), viewAsText(false));
    EXPECT_EQ(std::string(PDFFILENAME.clip()), (fs::path(path()) / "ADMLensgrid.xls").string());
}

} // namespace
