// The layout form of the tax import: its fields with their start positions, as the user inserts,
// changes and deletes them, and what it stores.
#include "crvdata/JCLIMITS.h"
#include "crvm2/setup/taximport/tax_import_windows.h"
#include "harness.h"

using namespace crvdata;
using setuptest::line;

namespace {

class TaxLayouts : public setuptest::Company {
protected:
    void TearDown() override
    {
        while (JCLIMITS.isOpen())
            JCLIMITS.close();
        Company::TearDown();
    }
    std::string storedFields()
    {
        EXPECT_EQ(JCLIMITS.open(), 0);
        JCLIMITS.set();
        const std::string f = JCLIMITS.next() == 0 ? std::string(JCL.ZipFieldList.clip()) : "?";
        const std::string report(JCL.Report.clip());
        JCLIMITS.close();
        EXPECT_EQ(report, "ZipTax Import");
        return f;
    }
    static void addField(crv::Script& s, const char* kind, const char* length = nullptr)
    {
        crv::WindowScript& w = s.window("UpdateZipTaxItem").choose("FQFIELD", kind);
        if (length)
            w.type("FQLENGTH", length);
        w.press("&OK");
    }
};

TEST_F(TaxLayouts, AFixedLayoutShowsWhereEachFieldStartsAndStoresItsLengths)
{
    settings(0);
    crv::Script s;
    s.window("ImportZipTax").press("&Insert").read("after").press("&Close");
    s.window("UpdateZipTaxImport")
        .read("new")
        .type("JCL:ReportTitle", "Texas Comptroller")
        .press("Fixed Position")
        .press("&OK")
        .answer("OK", "Please select a state.")
        .choose("JCL:JobFrom", "TX")
        .press("&Insert")
        .press("&Insert")
        .press("&Insert")
        .press("&Insert")
        .read("fixed")
        .choose("?FieldList", 1)
        .press("&Delete")
        .read("deleted")
        .press("&OK");
    addField(s, "Zip Code", "5");
    addField(s, "4 Digit Ext", "4");
    addField(s, "Tax Code", "10");
    addField(s, "Total Tax", "7");
    const setuptest::Run r = setuptest::run(crvm2::ImportZipTax, s);
    EXPECT_EQ(line(r.reading("new"), "window"), "window \"AR Tax by Zip Code  Import Source  (New)\" (UpdateZipTaxImport)");
    const std::string fixed = r.reading("fixed");
    EXPECT_NE(fixed.find("header | Field # | Field Contents | Length | Start Position"), std::string::npos) << fixed;
    for (const char* row : {"1 001 | Zip Code | 005 | 001", "2 002 | 4 Digit Ext | 004 | 006", "3 003 | Tax Code | 010 | 010",
                            "4 004 | Total Tax | 007 | 020"})
        EXPECT_NE(fixed.find(row), std::string::npos) << row << "\n" << fixed;
    // Deleting the first field moves every start up by its length.
    const std::string deleted = r.reading("deleted");
    EXPECT_NE(deleted.find("001 | 4 Digit Ext | 004 | 001"), std::string::npos) << deleted;
    EXPECT_NE(deleted.find("003 | Total Tax | 007 | 015"), std::string::npos) << deleted;
    EXPECT_EQ(storedFields(), "B04C10T07");
    EXPECT_NE(r.reading("after").find("Texas Comptroller"), std::string::npos);
}

TEST_F(TaxLayouts, ADelimitedLayoutShowsNoLengthsAndAFieldWithoutAKindIsStoredUnused)
{
    settings(0);
    crv::Script s;
    s.window("ImportZipTax").press("&Insert").press("&Close");
    s.window("UpdateZipTaxImport")
        .type("JCL:ReportTitle", "California")
        .choose("JCL:JobFrom", "CA")
        .press("&Insert")
        .press("&Insert")
        .press("&Insert")
        .press("&Insert")
        .read("comma")
        .press("&OK");
    addField(s, "Zip+4");
    addField(s, "Tax Code");
    addField(s, "Total Tax");
    s.window("UpdateZipTaxItem").read("item").press("&OK");
    const setuptest::Run r = setuptest::run(crvm2::ImportZipTax, s);
    EXPECT_NE(r.reading("comma").find("header | Field # | Field Contents\n"), std::string::npos) << r.reading("comma");
    EXPECT_EQ(r.reading("item").find("FQLENGTH"), std::string::npos) << "no length for a delimited file";
    EXPECT_EQ(storedFields(), "Z00C00T00000");
}

} // namespace
