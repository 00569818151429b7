// Printing a form asks which records: all of them or a range of the chosen order, those a
// filter selects, in that order; a bad range or filter is refused with the reason. A form that
// reads pay is refused to a user without the pay right, whatever its report type.
#include "crvdata/APCPRINT.h"
#include "crvdata/APVENDOR.h"
#include "crvm2/reportforms/form_print.h"
#include "crvm2/reportforms/report_manager.h"
#include "harness.h"
#include "platform/kits/formdesigner/form_layout.h"

namespace {

using namespace formstest;
using namespace crvdata;
namespace rf = crvm2::reportforms;

class WhichRecords : public DemoCompany {
protected:
    // The texts of every page the form prints through the window script given for "Which
    // Records to Print".
    std::vector<std::string> printed(const std::string& form, const std::function<void(crv::WindowScript&)>& choose,
                                     std::string* transcript = nullptr)
    {
        crv::forms::FormLayout l;
        EXPECT_EQ(crv::forms::readFormFile(data() / form, l), "");
        PrintedTexts printed;
        crv::Script s;
        choose(s.window("Which Records to Print"));
        s.window("PRINTPREVIEW").press("&Print");
        Ran r = run([&] { rf::PrintForm(l, data()); }, s);
        if (transcript)
            *transcript = r.transcript();
        return printed.texts;
    }

    std::vector<std::string> vendorNames()
    {
        std::vector<std::string> names;
        crv::runMain([&] {
            APVENDOR.open();
            APVENDOR.set();
            while (APVENDOR.next() == 0)
                names.push_back(APV.VendorName.str());
            APVENDOR.close();
        });
        std::sort(names.begin(), names.end());
        return names;
    }
};

TEST_F(WhichRecords, ARangeOfTheOrderAndAFilterChooseTheRecordsInThatOrder)
{
    const std::vector<std::string> all = vendorNames();
    ASSERT_GT(all.size(), 6u);
    // The vendors from the third name to the sixth, by name.
    const std::string from = all[2], to = all[5];
    std::vector<std::string> texts = printed("VendorList.rpt", [&](crv::WindowScript& w) {
        w.choose("?Order", "Vendor Name").press("A &range of the order's first field").type("?From", from).type("?To", to);
        w.press("&Print");
    });
    std::vector<std::string> shown;
    for (const std::string& t : texts)
        if (std::find(all.begin(), all.end(), t) != all.end())
            shown.push_back(t);
    std::string everything;
    for (const std::string& t : texts)
        everything += "[" + t + "]";
    EXPECT_EQ(shown, std::vector<std::string>(all.begin() + 2, all.begin() + 6)) << everything;

    // A filter over the same order: the vendors whose name is not the first.
    texts = printed("VendorList.rpt", [&](crv::WindowScript& w) {
        w.type("?Filter", "APV:VendorName <> '" + all[0] + "'").press("&Print");
    });
    shown.clear();
    for (const std::string& t : texts)
        if (std::find(all.begin(), all.end(), t) != all.end())
            shown.push_back(t);
    EXPECT_EQ(shown, std::vector<std::string>(all.begin() + 1, all.end())) << "every other vendor, by name";
}

TEST_F(WhichRecords, ARangeOfCheckNumbersPrintsThoseChecks)
{
    // The checks the sample step prepared for this user, one a page.
    std::vector<std::string> numbers;
    crv::runMain([&] {
        rf::PrepareSampleRows(rf::reportTypes()[29]);
        APCPRINT.open();
        APCPRINT.clear();
        APCP.UserID = USERID;
        APCPRINT.set(APCPRINT.KeyCheckNumber, APCPRINT.KeyCheckNumber);
        while (APCPRINT.next() == 0 && APCP.UserID == USERID)
            numbers.push_back(APCP.CheckNumber.str());
        APCPRINT.close();
    });
    ASSERT_GE(numbers.size(), 5u);
    const std::vector<std::string> texts = printed("APCheck.rpt", [&](crv::WindowScript& w) {
        w.press("A &range of the order's first field").type("?From", numbers[1]).type("?To", numbers[3]).press("&Print");
    });
    std::vector<std::string> checks;
    for (const std::string& t : texts)
        if (std::find(numbers.begin(), numbers.end(), t) != numbers.end() &&
            (checks.empty() || checks.back() != t))
            checks.push_back(t);
    EXPECT_EQ(checks, std::vector<std::string>(numbers.begin() + 1, numbers.begin() + 4));
}

TEST_F(WhichRecords, ABadRangeOrFilterIsRefusedAndCanBeMended)
{
    std::string transcript;
    const std::vector<std::string> texts = printed(
        "APCheck.rpt",
        [&](crv::WindowScript& w) {
            w.choose("?Order", "Check Date").press("A &range of the order's first field").type("?From", "31/31/2026");
            w.press("&Print").answer("OK", "\"31/31/2026\" is not a value of Check Date.");
            w.type("?From", "").type("?Filter", "APCP:Amount >");
            w.press("&Print").answer("OK", "The filter cannot be used");
            w.type("?Filter", "APCP:Amount > 0").press("&Print");
        },
        &transcript);
    EXPECT_FALSE(texts.empty()) << transcript;
}

// An unsigned id holds no value below zero: "-5" is refused, and the range can be mended.
TEST_F(WhichRecords, ANegativeValueOfAnUnsignedIdIsRefused)
{
    std::string transcript;
    const std::vector<std::string> texts = printed(
        "VendorList.rpt",
        [&](crv::WindowScript& w) {
            w.choose("?Order", "Vendor ID").press("A &range of the order's first field").type("?From", "-5");
            w.press("&Print").answer("OK", "\"-5\" is not a value of Vendor ID.");
            w.type("?From", "0").press("&Print");
        },
        &transcript);
    EXPECT_FALSE(texts.empty()) << transcript;
}

// The wage refusal names the user; a user whose record has no name by the user's id.
TEST_F(WhichRecords, TheWageRefusalNamesAUserWithoutANameByTheId)
{
    rights("BKP", [](USERFILE_Record& u) {
        u.PRAmounts = 0;
        u.FirstName = "";
        u.LastName = "";
    });
    USERID = "BKP";
    PrintedTexts printed;
    crv::Script s;
    s.window("Quillmark")
        .press("E&xpand all")
        .choose("?TREECONTROL", "EmployeeList.rpt", 2)
        .press("&Print")
        .answer("OK", "BKP does not have access to view employee wage rates.")
        .press("Close");
    run(crvm2::ReportManager, s);
    EXPECT_EQ(printed.pages, 0u);
}

TEST_F(WhichRecords, AFormReadingPayIsRefusedWithoutThePayRightWhateverItsType)
{
    // A customer-list form whose layout prints every employee's rate.
    crv::forms::FormLayout l;
    l.type = "PrintARCustFM";
    l.title = "Customers and Rates";
    l.source = "PREMP";
    crv::forms::FormItem f;
    f.kind = crv::forms::ItemKind::Field;
    f.field = "PRE:RegularRate";
    f.picture = "@n-10.2";
    l.items = {f};
    ASSERT_EQ(crv::forms::writeFormFile(data() / "Rates.rpt", l), "");
    rights("BKP", [](USERFILE_Record& u) {
        u.PrintForms = 1;
        u.ARCustomerListing = 1;
        u.PRAmounts = 0;
        u.FirstName = "Betty";
        u.LastName = "Keeper";
    });
    USERID = "BKP";
    PrintedTexts printed;
    // Refused before it asks which records: the script has nothing for that window.
    crv::Script s;
    s.window("Quillmark").press("E&xpand all").choose("?TREECONTROL", "Rates.rpt", 2).press("&Print").press("Close");
    s.outside.answer("OK", "Betty Keeper does not have access to view employee wage rates.");
    run(crvm2::ReportManager, s);
    EXPECT_EQ(printed.pages, 0u);

    // With the right the same form prints.
    rights("BKP", [](USERFILE_Record& u) { u.PRAmounts = 1; });
    crv::Script ok;
    ok.window("Quillmark").press("E&xpand all").choose("?TREECONTROL", "Rates.rpt", 2).press("&Print").press("Close");
    ok.window("Which Records to Print").press("&Print");
    ok.window("PRINTPREVIEW").press("&Print");
    run(crvm2::ReportManager, ok);
    EXPECT_GT(printed.pages, 0u);
}

} // namespace
