// The tax import by postal code: each line read through its layout and checked, the bad ones
// listed, and the four files written all together or not at all.
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <fstream>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include "crvdata/ARTCODE.h"
#include "crvdata/ARTITEM.h"
#include "crvdata/ARZIPTAX.h"
#include "crvdata/JCLIMITS.h"
#include "crvdata/PRSTATE.h"
#include "crvm2/setup/taximport/tax_import_windows.h"
#include "harness.h"
#include "platform/runtime/values/charset.h"

extern char** environ;

using namespace crvdata;
using crvm2::setup::TaxImportRow;
using crvm2::setup::TaxLayout;
using setuptest::line;

namespace {

struct LineCase {
    const char* name;
    TaxLayout layout;
    std::string_view text;
    const char* zip4;
    const char* taxCode;
    double state, local1, local2, total;
    const char* error;
};

TEST(TaxImportLines, EachLineReadsThroughItsLayoutAndIsChecked)
{
    const LineCase cases[] = {
        {"quoted comma fields, empty rates", {'C', "Z00C00S00100200300400T00", "CA"},
         "\"94107\",\"CNTY\",6.5,1.2,,,,7.7", "94107", "CNTY", 6.5, 1.2, 0, 7.7, ""},
        {"Zip+4 with a hyphen keeps its nine digits", {'C', "Z00C00T00", "CA"}, "94107-1234,CITY,8.25", "941071234",
         "CITY", 0, 0, 0, 8.25, ""},
        {"zip and extension are joined", {'C', "A00B00C00T00", "CA"}, "94107,1234,CITY,8", "94107-1234", "CITY", 0, 0,
         0, 8, ""},
        {"a zip alone", {'C', "A00C00T00", "CA"}, "94107,CITY,8", "94107", "CITY", 0, 0, 0, 8, ""},
        {"parts that do not add up give their sum", {'C', "Z00C00S00100T00", "CA"}, "94107,CITY,6,1.5,9", "94107",
         "CITY", 6, 1.5, 0, 7.5, ""},
        {"a tab file", {'T', "Z00C00S00200T00", "TX"}, "75001\tDALL\t6.25\t2\t8.25", "75001", "DALL", 6.25, 0, 2, 8.25,
         ""},
        {"a fixed file", {'F', "A05B04C10T07", "TX"}, "750011234DALLAS    8.25   ", "75001-1234", "DALLAS", 0, 0, 0,
         8.25, ""},
        {"a fixed line shorter than its layout", {'F', "A05C10S05T05", "TX"}, "75001DALLAS", "75001", "DALLAS", 0, 0, 0, 0,
         "Zip Code 75001 has no Tax Rate"},
        {"nothing is read after ###", {'C', "Z00C00T00###S00", "CA"}, "94107,CITY,8,5", "94107", "CITY", 0, 0, 0, 8, ""},
        {"a Canadian postal code keeps its letters", {'C', "Z00C00T00", "ON"}, "k1a 0b1,OTT,13", "K1A0B1", "OTT", 0, 0,
         0, 13, ""},
        {"no postal code", {'C', "Z00C00T00", "CA"}, ",CNTY,7", "", "CNTY", 0, 0, 0, 7, "Tax Code CNTY has no Zip Code"},
        {"a rate that is no number", {'T', "Z00C00T00", "CA"}, "94107\tCNTY\t7,5%", "94107", "CNTY", 0, 0, 0, 0,
         "Rate '7,5%' is not a number"},
        // What would be stored wrong, or lost, without a word.
        {"a field more than the layout reads", {'C', "Z00C00S00100200300400T00", "WA"}, "\"98613\",\"COMMA\",6,5,1,,,,7.5",
         "98613", "COMMA", 6, 5, 1, 12, "Line has more fields than the layout's 8"},
        {"empty fields at the end are only delimiters", {'C', "Z00C00T00", "WA"}, "98613,CNTY,7.5,,", "98613", "CNTY", 0,
         0, 0, 7.5, ""},
        {"a fixed line longer than its layout", {'F', "A05C04T05", "WA"}, "98601CNTY7.5  EXTRA", "98601", "CNTY", 0, 0, 0,
         7.5, "Line has more fields than the layout's 3"},
        {"a rate below zero", {'C', "Z00C00T00", "WA"}, "98614,NEG,-7.5", "98614", "NEG", 0, 0, 0, 0,
         "Rate -7.5 is below zero"},
        {"a code longer than its field", {'C', "Z00C00T00", "WA"}, "98621,KINGCOUNTYA,8.5", "98621", "", 0, 0, 0, 8.5,
         "Tax Code KINGCOUNTYA is longer than 10 characters"},
        {"no tax code", {'C', "Z00C00S00100200300400T00", "WA"}, "\"98660\",\"\",6.5,1,,,,7.5", "98660", "", 6.5, 1, 0,
         7.5, "Zip Code 98660 has no Tax Code"},
        {"neither postal code nor tax code", {'C', "Z00C00T00", "WA"}, ",,7.5", "", "", 0, 0, 0, 7.5,
         "Line has no Zip Code"},
        // Ten characters, eleven bytes: the field holds bytes, and the message says so.
        {"an accented code longer than its field's bytes", {'C', "Z00C00T00", "WA"}, "98622,ABCDEFGHI\xC3\x89,8",
         "98622", "", 0, 0, 0, 8, "Tax Code ABCDEFGHI\xC3\x89 is longer than 10 bytes"},
        {"a postal code longer than its field", {'C', "A00C00T00", "WA"}, "986210,KING,8.5", "", "KING", 0, 0, 0, 8.5,
         "Zip Code 986210 is longer than 5 characters"},
        {"a NUL byte", {'C', "Z00C00T00", "WA"}, std::string_view("98615,NU\0L,7", 12), "", "", 0, 0, 0, 0,
         "Line holds a NUL byte"},
        {"Windows-1252 text is converted", {'C', "Z00C00T00", "WA"}, "98616,CAF\xC9,7", "98616", "CAF\xC3\x89", 0, 0, 0, 7,
         ""},
        {"a doubled quote inside quotes is one quote", {'C', "Z00C00T00", "WA"}, "98601,\"A\"\"B\",7", "98601", "A\"B", 0,
         0, 0, 7, ""},
        {"a message is not cut short", {'C', "Z00C00T00", "WA"}, "98621,KINGCOUNTYASSESSORDISTRICT,8.5", "98621", "", 0, 0,
         0, 8.5, "Tax Code KINGCOUNTYASSESSORDISTRICT is longer than 10 characters"},
        // Postal codes of the wrong shape are refused, not stored as their digits.
        {"a zip code of three digits", {'C', "Z00C00T00", "WA"}, "985,CNTY,7", "985", "CNTY", 0, 0, 0, 7,
         "Zip Code 985 is not a five-digit or ZIP+4 code"},
        {"letters in a ZIP+4", {'C', "Z00C00T00", "WA"}, "98502-ABCD,CNTY,7", "98502", "CNTY", 0, 0, 0, 7,
         "Zip Code 98502-ABCD is not a five-digit or ZIP+4 code"},
        {"a ZIP+4 of five more digits", {'C', "Z00C00T00", "WA"}, "98503-12345,CNTY,7", "9850312345", "CNTY", 0, 0, 0, 7,
         "Zip Code 98503-12345 is not a five-digit or ZIP+4 code"},
        {"an extension of letters", {'C', "A00B00C00T00", "WA"}, "98503,12AB,CNTY,7", "98503-12AB", "CNTY", 0, 0, 0, 7,
         "Extension 12AB is not the four digits of a ZIP+4 code"},
        {"a Canadian code of the wrong shape", {'C', "Z00C00T00", "ON"}, "K1A 0B,OTT,13", "K1A0B", "OTT", 0, 0, 0, 13,
         "Postal code K1A 0B is not of the form A1A 1A1"},
    };
    for (const LineCase& c : cases) {
        SCOPED_TRACE(c.name);
        std::string error;
        const TaxImportRow r = crvm2::setup::readTaxImportLine(c.text, c.layout, error);
        EXPECT_EQ(error, c.error);
        if (*c.error && std::string_view(c.error).find("Rate") != std::string_view::npos)
            continue;
        EXPECT_EQ(r.zip4.clip(), c.zip4);
        EXPECT_EQ(r.taxCode.clip(), c.taxCode);
        EXPECT_DOUBLE_EQ(r.stateTax, c.state);
        EXPECT_DOUBLE_EQ(r.local[0], c.local1);
        EXPECT_DOUBLE_EQ(r.local[1], c.local2);
        EXPECT_DOUBLE_EQ(r.total, c.total);
        EXPECT_EQ(r.stateId.clip(), c.layout.stateId.substr(0, 2));
    }
}

TEST(TaxImportLines, TheFieldListPacksAndUnpacksThreeCharactersAnEntry)
{
    using crvm2::setup::TaxLayoutField;
    const std::vector<TaxLayoutField> f = crvm2::setup::unpackFieldList("A05B04C10T07");
    ASSERT_EQ(f.size(), 4u);
    EXPECT_EQ(f[2].kind, 'C');
    EXPECT_EQ(f[2].length, 10);
    EXPECT_EQ(crvm2::setup::packFieldList(f), "A05B04C10T07");
    // A kind outside the table is stored as unused.
    EXPECT_EQ(crvm2::setup::packFieldList({{'Q', 3}, {'Z', 0}}), "003Z00");
    EXPECT_EQ(crvm2::setup::packFieldList(std::vector<TaxLayoutField>(166, {'Z', 10})).size(), 498u);
}

class TaxImport : public setuptest::Company {
protected:
    void SetUp() override
    {
        Company::SetUp();
        settings(0);
    }
    void TearDown() override
    {
        for (crv::data::File* f : std::initializer_list<crv::data::File*>{&JCLIMITS, &ARTCODE, &ARTITEM, &ARZIPTAX, &PRSTATE})
            while (f->isOpen())
                f->close();
        Company::TearDown();
    }
    std::string file(const std::string& name, const std::string& text)
    {
        const std::string path = company_->path() + "/" + name;
        std::ofstream(path, std::ios::binary) << text;
        return path;
    }
    void layout(const char* title, char form, const char* fields, const char* state, const std::string& path)
    {
        ASSERT_EQ(JCLIMITS.open(), 0);
        JCLIMITS.clear();
        ASSERT_EQ(JCLIMITS.primeAutoInc(), 0);
        JCL.Report = "ZipTax Import";
        JCL.ReportTitle = title;
        JCL.PrintOrder = std::string(1, form);
        JCL.ZipFieldList = fields;
        JCL.JobFrom = state;
        JCL.NameFrom = path;
        ASSERT_EQ(JCLIMITS.add(), 0) << crv::data::error();
        JCLIMITS.close();
    }
    void addState(const char* id, double salesTaxRate)
    {
        ASSERT_EQ(PRSTATE.open(), 0);
        PRSTATE.clear();
        PRS.StateID = id;
        PRS.SalesTaxRate = salesTaxRate;
        ASSERT_EQ(PRSTATE.add(), 0);
        PRSTATE.close();
    }
    template <class F>
    int64_t count(F& f)
    {
        EXPECT_EQ(f.open(), 0);
        const int64_t n = f.records();
        f.close();
        return n;
    }
    std::string zipCode(const char* zip)
    {
        ARZIPTAX.open();
        ARZIPTAX.clear();
        ARZ.ZipCode = zip;
        const std::string code = ARZIPTAX.fetch(ARZIPTAX.KeyZipCode) == 0 ? std::string(ARZ.TaxCode.clip()) : "?";
        ARZIPTAX.close();
        return code;
    }
    std::vector<std::string> items()
    {
        std::vector<std::string> out;
        ARTITEM.open();
        ARTITEM.set(ARTITEM.KeyLocalID);
        while (ARTITEM.next() == 0)
            out.push_back(std::string(ARTI.LocalID.clip()) + "=" + crv::Value(ARTI.Rate).text());
        ARTITEM.close();
        return out;
    }
    std::vector<int64_t> counts() { return {count(ARZIPTAX), count(ARTCODE), count(PRSTATE), count(ARTITEM)}; }
};

TEST_F(TaxImport, PreviewListsTheBadLinesByTheirLineNumbersAndImportWritesTheGoodOnes)
{
    const std::string path = file("rates.txt", "94107,CNTY,6.5,1.2,7.7\n"
                                               "\n"
                                               ",CNTY,6.5,1.2,7.7\n"
                                               "94108,CNTY,0,0,0\n"
                                               "94109,CITY,7.25,0,0\n"
                                               "94107,CITY,7.25,0,0\n");
    layout("California", 'C', "Z00C00S00100T00", "CA", path);
    crv::Script s;
    s.window("ImportZipTax").read("open").press("&Preview").read("previewed").press("&Import");
    s.window("BrowseErrQue").read("errors").press("&Proceed");
    const setuptest::Run r = setuptest::run(crvm2::ImportZipTax, s);
    const std::string errors = r.reading("errors");
    EXPECT_NE(errors.find("3 | Tax Code CNTY has no Zip Code"), std::string::npos) << errors;
    EXPECT_NE(errors.find("4 | Zip Code 94108 has no Tax Rate"), std::string::npos) << errors;
    EXPECT_NE(r.transcript().find("beep"), std::string::npos);
    const std::string previewed = r.reading("previewed");
    EXPECT_NE(line(previewed, "list ?PreviewList").find("selected 1"), std::string::npos) << previewed;
    EXPECT_NE(previewed.find("header | Zip Code | Tax Code | State Tax | Local 1 | Total Tax"), std::string::npos) << previewed;
    EXPECT_NE(line(previewed, "button \"&Import\""), "");
    EXPECT_EQ(line(previewed, "button \"&Import\"").find("[disabled]"), std::string::npos);

    EXPECT_EQ(zipCode("94107"), "CNTY") << "the first of two rows wins";
    EXPECT_EQ(zipCode("94109"), "CITY");
    ARTCODE.open();
    ARTCODE.clear();
    ART.StateID = "CA";
    ART.TaxCode = "CNTY";
    ASSERT_EQ(ARTCODE.fetch(ARTCODE.KeyStateCode), 0);
    EXPECT_DOUBLE_EQ(ART.TotalTaxRate, 7.7);
    EXPECT_EQ(ART.Local1.clip(), "CNTY-1");
    EXPECT_EQ(ART.Description.clip(), "CNTY");
    ARTCODE.close();
    EXPECT_EQ(items(), std::vector<std::string>{"CNTY-1=1.2"});
    PRSTATE.open();
    PRSTATE.clear();
    PRS.StateID = "CA";
    ASSERT_EQ(PRSTATE.fetch(PRSTATE.KeyStateID), 0);
    EXPECT_EQ(PRS.StateName.clip(), "California");
    EXPECT_DOUBLE_EQ(PRS.SalesTaxRate, 7.25) << "each code of the state brings its rate";
    PRSTATE.close();
}

// A file saved as UTF-16 (with its byte-order mark or without) is read as the text it holds.
TEST_F(TaxImport, AUtf16FileIsReadAsItsText)
{
    const std::string text = "98601,CNTY,7\r\n98602,CITY,8.5\r\n";
    auto utf16 = [&](bool bigEndian, bool mark) {
        std::string out = mark ? (bigEndian ? std::string("\xFE\xFF") : std::string("\xFF\xFE")) : std::string();
        for (char c : text)
            out += bigEndian ? std::string{'\0', c} : std::string{c, '\0'};
        return out;
    };
    for (const auto& [name, bytes] : {std::pair{"little-endian", utf16(false, true)}, {"big-endian", utf16(true, true)},
                                      {"no mark", utf16(false, false)}}) {
        SCOPED_TRACE(name);
        const crvm2::setup::TaxImportRead read =
            crvm2::setup::readTaxImport(file("rates16.txt", bytes), TaxLayout{'C', "Z00C00T00", "WA"});
        EXPECT_EQ(read.refusal, "");
        EXPECT_TRUE(read.errors.empty()) << (read.errors.empty() ? "" : read.errors.front().description);
        ASSERT_EQ(read.rows.size(), 2u);
        EXPECT_EQ(read.rows[1].zip4.clip(), "98602");
        EXPECT_EQ(read.rows[1].taxCode.clip(), "CITY");
    }
}

TEST_F(TaxImport, CancelInTheErrorListLeavesNothingToImport)
{
    layout("California", 'C', "Z00C00T00", "CA", file("rates.txt", "94107,CNTY,7\n,CNTY,7\n"));
    crv::Script s;
    s.window("ImportZipTax").press("&Preview").read("after").press("&Close");
    s.window("BrowseErrQue").press("&Cancel");
    const setuptest::Run r = setuptest::run(crvm2::ImportZipTax, s);
    EXPECT_NE(line(r.reading("after"), "button \"&Import\"").find("[disabled]"), std::string::npos);
    EXPECT_EQ(counts(), (std::vector<int64_t>{0, 0, 0, 0}));
}

TEST_F(TaxImport, AnEmptyOrMissingFileIsRefusedWithAMessage)
{
    layout("Empty", 'T', "Z00C00T00", "TX", file("empty.txt", "\n\n"));
    crv::Script s;
    s.window("ImportZipTax")
        .press("&Preview")
        .answer("OK", "The import file " + company_->path() + "/empty.txt holds no lines")
        .read("after")
        .press("&Close");
    const setuptest::Run r = setuptest::run(crvm2::ImportZipTax, s);
    EXPECT_NE(line(r.reading("after"), "button \"&Import\"").find("[disabled]"), std::string::npos);

    ASSERT_EQ(JCLIMITS.open(), 0);
    JCLIMITS.set();
    ASSERT_EQ(JCLIMITS.next(), 0);
    JCL.NameFrom = company_->path() + "/gone.txt";
    ASSERT_EQ(JCLIMITS.put(), 0);
    JCLIMITS.close();
    crv::Script gone;
    gone.window("ImportZipTax").press("&Preview").answer("&No", "gone.txt does not exist").press("&Close");
    setuptest::run(crvm2::ImportZipTax, gone);
    EXPECT_EQ(counts(), (std::vector<int64_t>{0, 0, 0, 0}));
}

TEST_F(TaxImport, LongCodesAndASecondStateGetLocalItemsOfTheirOwn)
{
    const std::string path = file("rates.txt", "94107,COUNTYWIDE,6,1,2,9\n"
                                               "94110,COUNTYWIDF,6,1,2,9\n");
    layout("California", 'C', "Z00C00S00100200T00", "CA", path);
    layout("Nevada", 'C', "Z00C00S00100200T00", "NV", file("nv.txt", "89501,COUNTYWIDE,4,3,1,8\n"));
    for (const char* source : {"California", "Nevada"}) {
        crv::Script s;
        s.window("ImportZipTax").choose("?List", source).press("&Preview").press("&Import");
        setuptest::run(crvm2::ImportZipTax, s);
    }
    const std::vector<std::string> ids = items();
    ASSERT_EQ(ids.size(), 6u);
    std::set<std::string> unique;
    for (const std::string& i : ids) {
        const std::string id = i.substr(0, i.find('='));
        EXPECT_LE(id.size(), 8u);
        unique.insert(id);
    }
    EXPECT_EQ(unique.size(), 6u) << ::testing::PrintToString(ids);
    // Each code names the items made for it, with its own rates.
    ARTCODE.open();
    ARTCODE.clear();
    ART.StateID = "NV";
    ART.TaxCode = "COUNTYWIDE";
    ASSERT_EQ(ARTCODE.fetch(ARTCODE.KeyStateCode), 0);
    const std::string nv1(ART.Local1.clip());
    ART.StateID = "CA";
    ASSERT_EQ(ARTCODE.fetch(ARTCODE.KeyStateCode), 0);
    EXPECT_NE(nv1, std::string(ART.Local1.clip()));
    ARTCODE.close();
    EXPECT_NE(std::find(ids.begin(), ids.end(), nv1 + "=3"), ids.end());
}

TEST_F(TaxImport, AnExistingCodeKeepsItsRateAndGetsItsMissingItemsLinked)
{
    ASSERT_EQ(ARTCODE.open(), 0);
    ARTCODE.clear();
    ART.StateID = "CA";
    ART.TaxCode = "CNTY";
    ART.Description = "County of Marin";
    ART.TotalTaxRate = 9;
    ART.Local1 = "MARIN";
    ASSERT_EQ(ARTCODE.add(), 0);
    ARTCODE.close();
    ASSERT_EQ(ARTITEM.open(), 0);
    ARTITEM.clear();
    ARTI.LocalID = "MARIN";
    ARTI.Rate = 1;
    ASSERT_EQ(ARTITEM.add(), 0);
    ARTITEM.close();
    ASSERT_EQ(ARZIPTAX.open(), 0);
    ARZIPTAX.clear();
    ARZ.ZipCode = "94901";
    ARZ.TaxCode = "OLD";
    ARZ.StateID = "CA";
    ASSERT_EQ(ARZIPTAX.add(), 0);
    ARZIPTAX.close();

    layout("California", 'C', "Z00C00S00100200T00", "CA", file("rates.txt", "94901,CNTY,6,1.5,0.5,8\n"));
    crv::Script s;
    s.window("ImportZipTax").press("&Preview").press("&Import");
    setuptest::run(crvm2::ImportZipTax, s);
    ARTCODE.open();
    ARTCODE.clear();
    ART.StateID = "CA";
    ART.TaxCode = "CNTY";
    ASSERT_EQ(ARTCODE.fetch(ARTCODE.KeyStateCode), 0);
    EXPECT_DOUBLE_EQ(ART.TotalTaxRate, 9);
    EXPECT_EQ(ART.Description.clip(), "County of Marin");
    EXPECT_EQ(ART.Local1.clip(), "MARIN");
    EXPECT_EQ(ART.Local2.clip(), "CNTY-2");
    ARTCODE.close();
    EXPECT_EQ(items(), (std::vector<std::string>{"CNTY-2=0.5", "MARIN=1.5"}));
    EXPECT_EQ(zipCode("94901"), "OLD");
}

// Every line that would store a wrong figure, or text the company cannot hold, is listed with
// its line number and reason, and nothing of it is stored.
TEST_F(TaxImport, EachBadLineIsListedWithItsReasonAndNothingOfItIsStored)
{
    struct Bad {
        std::string text;
        const char* reason;
        const char* zip;
    };
    const Bad bad[] = {
        {"COMMA,98613,6,5,1,,,,7.5", "Line has more fields than the layout's 8", "98613"},
        {"NEG,98614,-7.5,,,,,", "Rate -7.5 is below zero", "98614"},
        {"KINGCOUNTYA,98621,6.5,2,,,,8.5", "Tax Code KINGCOUNTYA is longer than 10 characters", "98621"},
        {"KINGCOUNTYB,98622,6.5,1,,,,7.5", "Tax Code KINGCOUNTYB is longer than 10 characters", "98622"},
        {std::string("NU") + '\0' + "L,98615,6.5,,,,,6.5", "Line holds a NUL byte", "98615"},
        {"\"OPEN,98618,6.5,,,,,6.5", "Unclosed quote in the line", "98618"},
        {"LONGZIP,98619-123456,6.5,,,,,6.5", "Zip Code 98619123456 is longer than 10 characters", "9861912345"},
        {"\"\",\"98660\",6.5,1,,,,7.5", "Zip Code 98660 has no Tax Code", "98660"},
    };
    // A byte-order mark before the first code, and a code written in Windows-1252.
    std::string text = "\xEF\xBB\xBF" "FIRST,98601,6.5,1,,,,7.5\n";
    for (const Bad& b : bad)
        text += b.text + "\n";
    text += "CAF\xC9,98616,6.5,1,,,,7.5\n";
    layout("Washington", 'C', "C00Z00S00100200300400T00", "WA", file("rates.txt", text));
    crv::Script s;
    s.window("ImportZipTax").press("&Preview").press("&Import");
    s.window("BrowseErrQue").read("errors").press("&Proceed");
    const setuptest::Run r = setuptest::run(crvm2::ImportZipTax, s);
    const std::string errors = r.reading("errors");
    for (size_t i = 0; i < std::size(bad); ++i) {
        SCOPED_TRACE(bad[i].text);
        EXPECT_NE(errors.find(std::to_string(i + 2) + " | " + bad[i].reason), std::string::npos) << errors;
        EXPECT_EQ(zipCode(bad[i].zip), "?");
    }
    EXPECT_EQ(zipCode("98601"), "FIRST") << "the byte-order mark is no part of the code";
    EXPECT_EQ(zipCode("98616"), "CAF\xC3\x89");
    EXPECT_EQ(counts(), (std::vector<int64_t>{2, 2, 1, 2}));
    const std::string stored = dump();
    EXPECT_TRUE(crv::validUtf8(stored)) << "the company holds UTF-8 only";
    EXPECT_EQ(stored.find("KINGCOUNTY"), std::string::npos);
}

// A local item's id is cut to its eight bytes a whole character at a time.
TEST_F(TaxImport, ALocalIdCutShortKeepsWholeCharacters)
{
    layout("Washington", 'C', "Z00C00S00100T00", "WA", file("rates.txt", "98601,ABCD\xC3\x9CX,6.5,1,7.5\n"));
    crv::Script s;
    s.window("ImportZipTax").press("&Preview").press("&Import");
    setuptest::run(crvm2::ImportZipTax, s);
    EXPECT_EQ(items(), std::vector<std::string>{"ABCD0-1=1"});
    EXPECT_TRUE(crv::validUtf8(dump()));
}

// A total alone does not say the state's share: the state keeps its rate, and what lies above
// it becomes the code's first local rate, so a code saved later still adds up to its total.
TEST_F(TaxImport, ATotalAloneKeepsTheStateRateAndStoresTheRestAsTheLocalRate)
{
    ASSERT_NO_FATAL_FAILURE(addState("WA", 6.5));
    layout("Washington", 'C', "Z00C00T00", "WA", file("wa.txt", "98001,KING,10.2\n98002,STATE,6.5\n"));
    layout("Oregon", 'C', "Z00C00T00", "OR", file("or.txt", "97001,PORT,9\n97002,SALEM,8.5\n"));
    for (const char* source : {"Washington", "Oregon"}) {
        crv::Script s;
        s.window("ImportZipTax").choose("?List", source).press("&Preview").press("&Import");
        setuptest::run(crvm2::ImportZipTax, s);
    }
    auto stateRate = [&](const char* id) {
        EXPECT_EQ(PRSTATE.open(), 0);
        PRSTATE.clear();
        PRS.StateID = id;
        const double r = PRSTATE.fetch(PRSTATE.KeyStateID) == 0 ? PRS.SalesTaxRate : -1;
        PRSTATE.close();
        return r;
    };
    EXPECT_DOUBLE_EQ(stateRate("WA"), 6.5) << "the state keeps its rate";
    EXPECT_DOUBLE_EQ(stateRate("OR"), 8.5) << "a new state takes the lowest total of its codes";
    EXPECT_EQ(items(), (std::vector<std::string>{"KING-1=3.7", "PORT-1=0.5"}));
    ASSERT_EQ(ARTCODE.open(), 0);
    ARTCODE.clear();
    ART.StateID = "WA";
    ART.TaxCode = "KING";
    ASSERT_EQ(ARTCODE.fetch(ARTCODE.KeyStateCode), 0);
    EXPECT_DOUBLE_EQ(ART.TotalTaxRate, 10.2);
    EXPECT_EQ(ART.Local1.clip(), "KING-1");
    ART.TaxCode = "STATE";
    ASSERT_EQ(ARTCODE.fetch(ARTCODE.KeyStateCode), 0);
    EXPECT_EQ(ART.Local1.clip(), "") << "a total equal to the state's needs no local item";
    ARTCODE.close();

    // A total below the state's rate cannot be told apart: nothing is imported, and the
    // message says which code.
    layout("Low", 'C', "Z00C00T00", "WA", file("low.txt", "98003,LOW,5\n"));
    const std::vector<int64_t> before = counts();
    crv::Script low;
    low.window("ImportZipTax")
        .choose("?List", "Low")
        .press("&Preview")
        .press("&Import")
        .answer("OK", "Tax code LOW's total of 5.0000% is below the state rate of WA, 6.5000%.")
        .press("&Close");
    setuptest::run(crvm2::ImportZipTax, low);
    EXPECT_EQ(counts(), before);
}

// The preview shows a total-only line split as the import stores it: the state's rate, as the
// codes before it in the file leave it, and the rest as the first local rate.
TEST_F(TaxImport, ThePreviewOfATotalAloneShowsTheSplitTheImportStores)
{
    ASSERT_NO_FATAL_FAILURE(addState("WA", 6.5));
    struct Case {
        const char* name;
        const char* text;
        const char* row;
        const char* item;
    };
    const Case cases[] = {
        {"the stored state rate", "\"98001\",\"KING\",,,,,,10.2\n", "KING | 6.5000% | 3.7000% |", "KING-1=3.7"},
        {"the state rate a code before it sets", "98002,PIER,6.8,1,,,,7.8\n98003,SNOH,,,,,,10.2\n",
         "SNOH | 6.8000% | 3.4000% |", "SNOH-1=3.4"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        layout(c.name, 'C', "Z00C00S00100200300400T00", "WA", file("wa.txt", c.text));
        crv::Script s;
        s.window("ImportZipTax").choose("?List", c.name).press("&Preview").read("previewed").press("&Import");
        const setuptest::Run r = setuptest::run(crvm2::ImportZipTax, s);
        const std::string previewed = r.reading("previewed");
        EXPECT_NE(previewed.find(c.row), std::string::npos) << previewed;
        const std::vector<std::string> stored = items();
        EXPECT_NE(std::find(stored.begin(), stored.end(), c.item), stored.end()) << ::testing::PrintToString(stored);
    }
}

// A postal code left without its code by an earlier delete takes the file's code again.
TEST_F(TaxImport, APostalCodeWithoutACodeIsRepairedByTheImport)
{
    ASSERT_EQ(ARZIPTAX.open(), 0);
    ARZIPTAX.clear();
    ARZ.ZipCode = "94107";
    ASSERT_EQ(ARZIPTAX.add(), 0);
    ARZIPTAX.close();
    layout("California", 'C', "Z00C00S00T00", "CA", file("rates.txt", "94107,CNTY,7.25,7.25\n"));
    crv::Script s;
    s.window("ImportZipTax").press("&Preview").press("&Import");
    setuptest::run(crvm2::ImportZipTax, s);
    EXPECT_EQ(zipCode("94107"), "CNTY");
    EXPECT_EQ(count(ARZIPTAX), 1);
}

// A long preview shows its progress and can be stopped: nothing read is kept.
TEST_F(TaxImport, CancellingTheReadingOfALongFileLeavesNothingToImport)
{
    std::string text;
    for (int i = 0; i < 20000; ++i)
        text += std::to_string(10000 + i) + ",C" + std::to_string(i % 700) + ",7\n";
    layout("Long", 'C', "Z00C00T00", "CA", file("long.txt", text));
    crv::Script s;
    s.window("ImportZipTax").press("&Preview").read("after").press("&Close");
    s.window("Reading the Import File").read("reading").press("Cancel").answer("&Yes", "cancel the preview");
    const setuptest::Run r = setuptest::run(crvm2::ImportZipTax, s);
    EXPECT_NE(r.reading("reading").find("long.txt"), std::string::npos) << r.reading("reading");
    EXPECT_NE(line(r.reading("after"), "button \"&Import\"").find("[disabled]"), std::string::npos);
    EXPECT_EQ(counts(), (std::vector<int64_t>{0, 0, 0, 0}));
}

// The reading keeps each code once by its key, so its cost grows with the lines alone.
TEST(TaxImportLines, ManyDistinctCodesReadInTimeThatGrowsWithTheLines)
{
    crv::test::TempFolder folder("crv-taxread-");
    const std::string path = folder.path() + "/many.txt";
    {
        std::ofstream out(path, std::ios::binary);
        for (int i = 0; i < 200000; ++i)
            out << 10000 + i % 90000 << ",C" << i % 40000 << ",7\n";
    }
    const auto start = std::chrono::steady_clock::now();
    const crvm2::setup::TaxImportRead read = crvm2::setup::readTaxImport(path, TaxLayout{'C', "Z00C00T00", "CA"});
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    EXPECT_EQ(read.codes.size(), 40000u);
    EXPECT_EQ(read.rows.size(), 200000u);
    EXPECT_LT(seconds, 20.0) << "40,000 codes over 200,000 lines";
}

// The child half of the next test: imports and kills itself with SIGKILL partway through.
TEST(TaxImportChild, DISABLED_ImportsUntilKilled)
{
    const char* folder = std::getenv("CRV_TAX_IMPORT_COMPANY");
    const char* rates = std::getenv("CRV_TAX_IMPORT_FILE");
    if (!folder || !rates)
        GTEST_SKIP() << "run by the kill test only";
    crvdata::registerAllFiles();
    crv::test::openAsProgram(folder);
    const crvm2::setup::TaxImportRead read =
        crvm2::setup::readTaxImport(rates, TaxLayout{'C', "Z00C00S00100T00", "CA"});
    ASSERT_TRUE(read.refusal.empty());
    crvm2::setup::writeTaxImport(read, [](size_t done, size_t) {
        if (done == 150)
            ::kill(::getpid(), SIGKILL);
        return true;
    });
    FAIL() << "not killed";
}

TEST_F(TaxImport, AnImportKilledPartwayLeavesTheFourFilesAsBefore)
{
    std::string text;
    for (int i = 0; i < 400; ++i)
        text += std::to_string(90000 + i) + ",C" + std::to_string(i % 50) + ",6," + std::to_string(1 + i % 3) + ",9\n";
    const std::string rates = file("many.txt", text);
    const std::vector<int64_t> before = counts();
    for (crv::data::File* f : std::initializer_list<crv::data::File*>{&ARZIPTAX, &ARTCODE, &PRSTATE, &ARTITEM})
        ASSERT_FALSE(f->isOpen());

    const std::string company = "CRV_TAX_IMPORT_COMPANY=" + company_->path();
    const std::string file = "CRV_TAX_IMPORT_FILE=" + rates;
    std::vector<std::string> env = {company, file};
    for (char** e = environ; *e; ++e)
        env.emplace_back(*e);
    std::vector<char*> envp;
    for (std::string& e : env)
        envp.push_back(e.data());
    envp.push_back(nullptr);
    std::string filter = "--gtest_filter=TaxImportChild.DISABLED_ImportsUntilKilled";
    std::string disabled = "--gtest_also_run_disabled_tests";
    std::string self = "/proc/self/exe";
    char* argv[] = {self.data(), filter.data(), disabled.data(), nullptr};
    pid_t child = 0;
    ASSERT_EQ(::posix_spawn(&child, "/proc/self/exe", nullptr, nullptr, argv, envp.data()), 0);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "status " << status;
    EXPECT_EQ(counts(), before);
}

} // namespace
