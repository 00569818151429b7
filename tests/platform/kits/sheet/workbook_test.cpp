#include "platform/kits/sheet/workbook.h"

#include <regex>

#include "platform/runtime/values/text.h"
#include "tests/platform/runtime/files/temp_dir.h"

namespace {

namespace fs = std::filesystem;

struct WorkbookTest : TempDir {
    std::string part(const fs::path& book, const std::string& name) { return unzipped(book, name); }
    // The cell's XML element, e.g. <c r="D5" s="1"><v>12.5</v></c>.
    static std::string cell(const std::string& sheetXml, const std::string& ref)
    {
        std::smatch m;
        const std::regex re("<c r=\"" + ref + "\"[^>]*?(/>|>.*?</c>)");
        return std::regex_search(sheetXml, m, re) ? m.str(0) : std::string();
    }
    static std::vector<std::string> sharedStrings(const std::string& xml)
    {
        std::vector<std::string> out;
        const std::regex re("<t[^>]*>([^<]*)</t>");
        for (auto it = std::sregex_iterator(xml.begin(), xml.end(), re); it != std::sregex_iterator(); ++it)
            out.push_back((*it)[1]);
        return out;
    }
};

TEST_F(WorkbookTest, WrittenCellsReadBackFromTheSavedFile)
{
    crv::Workbook book;
    crv::Worksheet& is = book.addSheet(); // Sheet1
    ASSERT_EQ(is.name(), "Sheet1");
    ASSERT_TRUE(is.rename("Income Statement"));
    crv::Worksheet& bs = book.insertSheet(book.indexOf(is), "Balance Sheet");
    EXPECT_FALSE(bs.rename("Bad/Name"));
    EXPECT_EQ(book.find("balance sheet"), &bs);
    EXPECT_EQ(book.indexOf(is), 1u);

    const crv::CellStyle money = crv::CellStyle().setFormat("#,##0.00;-#,##0.00");
    bs.columnWidth(1, 2, 2);
    bs.columnWidth(3, 3, 44);
    bs.text(crv::cellAt("A1"), "Wexmoor Builders", crv::CellStyle().setBold().setFont("Arial", 12));
    bs.merge(crv::cellAt("A1"), crv::cellAt("M1"));
    bs.align(crv::cellAt("A1"), crv::cellAt("M1"), crv::Align::Center);
    bs.text({5, 2}, "Cash in Bank");
    bs.number({5, 4}, *crv::Number::parse("-1234.56"), money);
    bs.number({6, 4}, 100.25, money);
    bs.formula({7, 4}, "=SUM(D5:D6)", money);
    bs.date({8, 4}, crv::date(1, 1, 2024));
    bs.freeze({2, 1});
    book.activate(bs);

    const fs::path path = dir / "annFinancial.xlsx";
    ASSERT_TRUE(book.save(path)) << book.error();

    const std::string wb = part(path, "xl/workbook.xml");
    EXPECT_LT(wb.find("name=\"Balance Sheet\""), wb.find("name=\"Income Statement\""));

    const std::string sheet = part(path, "xl/worksheets/sheet1.xml");
    const auto strings = sharedStrings(part(path, "xl/sharedStrings.xml"));
    auto stringAt = [&](const std::string& ref) {
        std::smatch m;
        const std::string c = cell(sheet, ref);
        if (!std::regex_search(c, m, std::regex("t=\"s\".*<v>(\\d+)</v>")))
            return std::string("?") + c;
        return strings.at(std::stoul(m[1]));
    };
    EXPECT_EQ(stringAt("A1"), "Wexmoor Builders");
    EXPECT_EQ(stringAt("B5"), "Cash in Bank");
    EXPECT_NE(cell(sheet, "D5").find("<v>-1234.56</v>"), std::string::npos) << cell(sheet, "D5");
    EXPECT_NE(cell(sheet, "D6").find("<v>100.25</v>"), std::string::npos);
    EXPECT_NE(cell(sheet, "D7").find("<f>SUM(D5:D6)</f>"), std::string::npos) << cell(sheet, "D7");
    EXPECT_NE(cell(sheet, "D8").find("<v>45292</v>"), std::string::npos) << cell(sheet, "D8"); // the day's serial
    EXPECT_NE(sheet.find("<mergeCell ref=\"A1:M1\"/>"), std::string::npos);
    EXPECT_NE(sheet.find("<col min=\"3\" max=\"3\" width=\"44.7"), std::string::npos);
    EXPECT_NE(sheet.find("state=\"frozen\""), std::string::npos);
    EXPECT_NE(sheet.find("tabSelected=\"1\""), std::string::npos);

    const std::string styles = part(path, "xl/styles.xml");
    EXPECT_NE(styles.find("formatCode=\"#,##0.00;-#,##0.00\""), std::string::npos);
    EXPECT_NE(styles.find("formatCode=\"mm/dd/yyyy\""), std::string::npos);
    EXPECT_NE(styles.find("<b/>"), std::string::npos);
    EXPECT_NE(styles.find("horizontal=\"center\""), std::string::npos);
}

TEST_F(WorkbookTest, CellAddressesAndColumnNames)
{
    struct Case {
        const char* address;
        uint32_t row, column;
    };
    for (const Case c : {Case{"A1", 1, 1}, {"d5", 5, 4}, {"Z9", 9, 26}, {"AA10", 10, 27}, {"XFD1048576", 1048576, 16384},
                         {"", 0, 0}, {"A", 0, 0}, {"1", 0, 0}, {"A0", 0, 0}, {"A1B", 0, 0}, {"XFE1", 0, 0}}) {
        EXPECT_EQ(crv::cellAt(c.address), (crv::Cell{c.row, c.column})) << c.address;
        if (c.row) {
            EXPECT_EQ(crv::columnName(c.column) + std::to_string(c.row), crv::upper(c.address));
        }
    }
}

TEST_F(WorkbookTest, AFailedSaveReportsAndLeavesTheOldFile)
{
    crv::Workbook book;
    book.addSheet("Same");
    book.addSheet("SAME");
    const fs::path path = dir / "x.xlsx";
    EXPECT_FALSE(book.save(path));
    EXPECT_NE(book.error().find("two sheets"), std::string::npos);
    EXPECT_FALSE(fs::exists(path));

    crv::Workbook ok;
    EXPECT_FALSE(ok.save(dir / "no" / "x.xlsx"));
    EXPECT_NE(ok.error().find("cannot write"), std::string::npos);
    EXPECT_EQ(std::distance(fs::directory_iterator(dir), {}), 0);
}

} // namespace
