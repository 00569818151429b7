// The tax import by postal code: each line read through its layout and checked, the bad ones
// listed, and the four files written all together or not at all.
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

extern char** environ;

using namespace crvdata;
using crvm2::setup::TaxImportRow;
using crvm2::setup::TaxLayout;
using setuptest::line;

namespace {

struct LineCase {
    const char* name;
    TaxLayout layout;
    const char* text;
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
         "CITY", 8.25, 0, 0, 8.25, ""},
        {"zip and extension are joined", {'C', "A00B00C00T00", "CA"}, "94107,1234,CITY,8", "94107-1234", "CITY", 8, 0,
         0, 8, ""},
        {"a zip alone", {'C', "A00C00T00", "CA"}, "94107,CITY,8", "94107", "CITY", 8, 0, 0, 8, ""},
        {"parts that do not add up give their sum", {'C', "Z00C00S00100T00", "CA"}, "94107,CITY,6,1.5,9", "94107",
         "CITY", 6, 1.5, 0, 7.5, ""},
        {"a tab file", {'T', "Z00C00S00200T00", "TX"}, "75001\tDALL\t6.25\t2\t8.25", "75001", "DALL", 6.25, 0, 2, 8.25,
         ""},
        {"a fixed file", {'F', "A05B04C10T07", "TX"}, "750011234DALLAS    8.25   ", "75001-1234", "DALLAS", 8.25, 0, 0,
         8.25, ""},
        {"a fixed line shorter than its layout", {'F', "A05C10S05T05", "TX"}, "75001DALLAS", "75001", "DALLAS", 0, 0, 0, 0,
         "Zip Code 75001 has no Tax Rate"},
        {"nothing is read after ###", {'C', "Z00C00T00###S00", "CA"}, "94107,CITY,8,5", "94107", "CITY", 8, 0, 0, 8, ""},
        {"a Canadian postal code keeps its letters", {'C', "Z00C00T00", "ON"}, "k1a 0b1,OTT,13", "K1A0B1", "OTT", 13, 0,
         0, 13, ""},
        {"no postal code", {'C', "Z00C00T00", "CA"}, ",CNTY,7", "", "CNTY", 7, 0, 0, 7, "Tax Code CNTY has no Zip Code"},
        {"a rate that is no number", {'T', "Z00C00T00", "CA"}, "94107\tCNTY\t7,5%", "94107", "CNTY", 0, 0, 0, 0,
         "Rate '7,5%' is not a number"},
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
    s.window("ImportZipTax").press("&Preview").answer("OK", "holds no lines").read("after").press("&Close");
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
