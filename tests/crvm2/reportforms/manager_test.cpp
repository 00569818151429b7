// The form manager over the demo company: the report types and their checks, what a user
// without the rights can do (nothing), designing a form and printing it, favourites.
#include <fstream>

#include "crvdata/APVENDOR.h"
#include "crvm2/reportforms/report_manager.h"
#include "crvm2/reportforms/report_types.h"
#include "harness.h"
#include "platform/kits/formdesigner/form_layout.h"

namespace {

using namespace formstest;
using namespace crvdata;
namespace rf = crvm2::reportforms;

TEST(ReportTypes, KeysFlagsWageChecksAndSampleData)
{
    ASSERT_EQ(rf::reportTypes().size(), 44u);
    using U = USERFILE_Record;
    struct Row {
        int number;
        const char* key;
        uint8_t U::*access;
        bool wage;
        const char* decimal;
        const char* sample;
        bool clearFilter;
    } rows[] = {
        {1, "PrintGLTransFM", &U::GLTransactionReport, true, "", "", false},
        {4, "PrintAccountListFM", &U::GLChartOfAccounts, false, "", "", false},
        {8, "PrintARAgingFM", &U::ARRegisters, false, "", "", false},
        {9, "PrintARRcptFM", &U::ARRegisters, false, "", "", false},
        {13, "PrintEarningsDetailFM", &U::PREarnings, true, "", "", false},
        {16, "PrintLocalEarningsFM", &U::PREarnings, true, "", "", false},
        {17, "PrintJCAnalysis", &U::JCAnalysis, false, "", "", false},
        {22, "PrintChangeOrdersFM", &U::JCChangeOrders, false, "", "", false},
        {30, "PrintAPCheckFM", &U::APChecks, false, "1", "CREATEAPCPRINT", false},
        {31, "PrintAPLienReleaseFM", &U::APLienReleases, false, "777.77", "", false},
        {32, "PrintPriceQuoteFM", nullptr, false, "999999999", "CREATEQUOTEPRINT", false},
        {37, "PrintARBillFM", nullptr, false, "888888888", "CREATEARINVPRT", false},
        {39, "PrintAIACoverFM", nullptr, false, "", "", false},
        {40, "PrintPRCheckFM", &U::PRChecks, false, "1", "CREATEPRCPRINT", false},
        {41, "PrintPurchaseOrder", &U::POPurchaseOrders, false, "999999999", "CREATEPOPRINT", false},
        {44, "PrintSubcontractFM", nullptr, false, "0", "", true},
    };
    for (const Row& r : rows) {
        const rf::ReportType& t = rf::reportTypes()[size_t(r.number - 1)];
        SCOPED_TRACE(r.key);
        EXPECT_EQ(t.number, r.number);
        EXPECT_STREQ(t.key, r.key);
        EXPECT_EQ(t.access, r.access);
        EXPECT_EQ(t.wage, r.wage);
        EXPECT_STREQ(t.decimal, r.decimal);
        EXPECT_STREQ(t.sample, r.sample);
        EXPECT_EQ(t.clearFilter, r.clearFilter);
    }
    // Keys compare as padded text, with case.
    EXPECT_EQ(rf::findReportType("PrintJCAnalysis   "), &rf::reportTypes()[16]);
    EXPECT_EQ(rf::findReportType("printjcanalysis"), nullptr);
    EXPECT_EQ(rf::findReportType("PrintGLTransFM", rf::checkTypes()), nullptr);
    ASSERT_EQ(rf::checkTypes().size(), 2u);
    EXPECT_STREQ(rf::checkTypes()[1].key, "PrintPRCheckFM");
    // A type without a flag, or without a row, needs no flag.
    USERFILE_Record none{};
    EXPECT_TRUE(rf::mayUseType(&rf::reportTypes()[31], none));
    EXPECT_TRUE(rf::mayUseType(nullptr, none));
    EXPECT_FALSE(rf::mayUseType(&rf::reportTypes()[0], none));
}

class Manager : public DemoCompany {};

// The Insert key starts a new form of the chosen type, whichever control has the focus.
TEST_F(Manager, TheInsertKeyStartsANewForm)
{
    crv::Script s;
    s.window("Quillmark").press("E&xpand all").choose("?TREECONTROL", "VendorList.rpt", 2).key("Insert").press("Close");
    s.window("FormDesigner").read("new").press("&Close");
    Ran r = run(crvm2::ReportManager, s);
    EXPECT_NE(r.reading("new").find("(New)"), std::string::npos) << r.transcript();
}

// Print on a folder says a folder is no form, and opens it to show the forms it holds.
TEST_F(Manager, PrintOnAFolderOpensItAndSaysWhy)
{
    crv::Script s;
    auto& w = s.window("Quillmark");
    w.read("closed");
    w.choose("?TREECONTROL", "Accounts Payable Vendors").press("&Print").answer("OK", "A folder cannot be printed");
    w.read("opened");
    w.press("Close");
    Ran r = run(crvm2::ReportManager, s);
    EXPECT_EQ(r.reading("closed").find("VendorList.rpt"), std::string::npos) << r.transcript();
    EXPECT_NE(r.reading("opened").find("VendorList.rpt"), std::string::npos) << r.transcript();
    EXPECT_EQ(r.transcript().find("FormDesigner"), std::string::npos) << r.transcript();
}

// A form file the manager cannot read stays in the tree, under its type when it names one, and
// says why when it is chosen; a save killed before its rename leaves nothing the next opening
// does not clear.
TEST_F(Manager, AnUnreadableFormIsShownAndSaysWhy)
{
    std::ofstream(data() / "Broken.rpt") << "CRVFORM 1\ntype \"PrintVendorListFM\"\ntitle \"Broken\"\nsource \"APVENDOR\"\nbogus 1\n";
    std::ofstream(data() / "Nameless.rpt") << "not a form at all\n";
    const fs::path stale = data() / ".VendorList.rpt.999999.tmp";
    std::ofstream(stale) << "half a form";
    crv::Script s;
    auto& w = s.window("Quillmark");
    w.press("E&xpand all").read("tree");
    w.choose("?TREECONTROL", "Broken.rpt", 2).press("&Print").answer("OK", "Broken.rpt, line 5");
    w.choose("?TREECONTROL", "Nameless.rpt", 2).press("&Change").answer("OK", "cannot be read");
    w.press("Close");
    Ran r = run(crvm2::ReportManager, s);
    const std::string& tree = r.reading("tree");
    EXPECT_NE(tree.find("Broken (cannot be read)"), std::string::npos) << tree;
    EXPECT_NE(tree.find("Forms That Cannot Be Read"), std::string::npos) << tree;
    EXPECT_NE(tree.find("Nameless (cannot be read)"), std::string::npos) << tree;
    EXPECT_LT(tree.find("Accounts Payable Vendors"), tree.find("Broken (cannot be read)")) << "under its type";
    EXPECT_EQ(r.transcript().find("FormDesigner"), std::string::npos);
    EXPECT_EQ(r.transcript().find("Which Records"), std::string::npos);
    EXPECT_FALSE(fs::exists(stale));
}

TEST_F(Manager, ListsAFolderPerTypeWithTheDemoCompanysForms)
{
    crv::Script s;
    s.window("Quillmark").read("contracted").press("E&xpand all").read("expanded").press("Close");
    Ran r = run(crvm2::ReportManager, s);
    const std::string& c = r.reading("contracted");
    EXPECT_NE(c.find("General Ledger Transactions"), std::string::npos) << c;
    EXPECT_NE(c.find("Subcontract"), std::string::npos);
    EXPECT_EQ(c.find("(Standard)"), std::string::npos) << "contracted folders hide their forms";
    const std::string& e = r.reading("expanded");
    EXPECT_NE(e.find("Accounts Payable Checks (Standard) | APCheck.rpt"), std::string::npos) << e;
    EXPECT_NE(e.find("Payroll Checks (Standard) | PRCheck.rpt"), std::string::npos);

    crv::Script checks;
    checks.window("Quillmark Checks").press("E&xpand all").read("checks").press("Close");
    Ran k = run(crvm2::ReportManagerChecksOnly, checks);
    const std::string& ck = k.reading("checks");
    EXPECT_NE(ck.find("Recover Preset Checks"), std::string::npos) << ck;
    EXPECT_NE(ck.find("APCheck.rpt"), std::string::npos);
    EXPECT_EQ(ck.find("VendorList.rpt"), std::string::npos);
    EXPECT_EQ(ck.find("Add to Favorites"), std::string::npos);
}

TEST_F(Manager, WithoutTheRightsNoCommandPrintsOrDesigns)
{
    struct Case {
        const char* name;
        uint8_t print, design;
    } cases[] = {{"no print right", 0, 1}, {"no design right", 1, 0}, {"neither", 0, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        rights("BKP", [&](USERFILE_Record& u) {
            u.PrintForms = c.print;
            u.DesignForms = c.design;
        });
        USERID = "BKP";
        crv::Script s;
        auto& w = s.window("Quillmark");
        w.press("E&xpand all").choose("?TREECONTROL", "Accounts Payable Vendors (Standard)").read("buttons");
        w.rightClick("?TREECONTROL", 0).cancelPopup();
        // Enter and the Insert key reach the commands, which check the rights themselves.
        if (!c.print)
            w.key("Enter");
        if (!c.design)
            w.key("Insert");
        w.press("Close");
        Ran r = run(crvm2::ReportManager, s);
        const std::string& b = r.reading("buttons");
        auto disabled = [&](const std::string& button) {
            const size_t at = b.find(" \"" + button + "\"");
            return at != std::string::npos && b.substr(at, b.find('\n', at) - at).find("[disabled]") != std::string::npos;
        };
        EXPECT_EQ(disabled("&Print"), !c.print) << b;
        EXPECT_EQ(disabled("&Insert"), !c.design);
        EXPECT_EQ(disabled("&Change"), !c.design);
        EXPECT_EQ(disabled("&Delete"), !c.design);
        const std::string t = r.transcript();
        EXPECT_EQ(t.find("~&Print") != std::string::npos, !c.print) << t;
        EXPECT_EQ(t.find("~&Insert") != std::string::npos, !c.design) << t;
        EXPECT_EQ(t.find("~&Change") != std::string::npos, !c.design) << t;
        EXPECT_EQ(t.find("~&Delete") != std::string::npos, !c.design) << t;
        EXPECT_EQ(t.find("PRINTPREVIEW"), std::string::npos);
        EXPECT_EQ(t.find("Form Designer"), std::string::npos);
    }
}

TEST_F(Manager, TheAccessFlagAndTheWageCheckRefuse)
{
    rights("BKP", [](USERFILE_Record& u) {
        u.DesignForms = 1;
        u.JCAnalysis = 0;
        u.PRAmounts = 0;
        u.FirstName = "Betty";
        u.LastName = "Keeper";
    });
    USERID = "BKP";
    crv::Script s;
    auto& w = s.window("Quillmark");
    w.press("E&xpand all").choose("?TREECONTROL", "Job Cost Analysis (Standard)");
    for (const char* button : {"&Print", "&Insert", "&Change", "&Delete"})
        w.press(button).answer("OK", "does not have access to the selected report type");
    w.choose("?TREECONTROL", "General Ledger Transactions (Standard)").press("&Print");
    w.answer("OK", "Betty Keeper does not have access to view employee wage rates.");
    w.press("Close");
    Ran r = run(crvm2::ReportManager, s);
    EXPECT_NE(r.transcript().find("Insufficient Access Level."), std::string::npos) << r.transcript();
    EXPECT_TRUE(fs::exists(data() / "JCAnalysis.rpt"));
}

TEST_F(Manager, AFavouriteIsAddedOnceAndALongNameIsRefused)
{
    crv::forms::FormLayout l;
    ASSERT_EQ(crv::forms::readFormFile(data() / "VendorList.rpt", l), "");
    const std::string longName = std::string(41, 'V') + ".rpt";
    ASSERT_EQ(crv::forms::writeFormFile(data() / longName, l), "");
    crv::Script s;
    auto& w = s.window("Quillmark");
    w.press("E&xpand all").choose("?TREECONTROL", "VendorList.rpt", 2);
    w.press("?FAVORITES").answer("OK", "has now been added");
    w.press("?FAVORITES").answer("OK", "has already been added");
    w.choose("?TREECONTROL", longName).press("?FAVORITES").answer("OK", "longer than 40 characters");
    w.press("Close");
    Ran r = run(crvm2::ReportManager, s);
    crv::runMain([&] {
        ASSERT_EQ(MEMLIMIT.open(), 0);
        MEMLIMIT.set();
        int n = 0;
        while (MEMLIMIT.next() == 0 && ML.LimitFile == "Quillmark") {
            ++n;
            EXPECT_EQ(ML.UserID.str(), "ADM");
            EXPECT_EQ(ML.Report.str(), "PrintVendorListFM");
            EXPECT_EQ(ML.ReportTitle.str(), "VendorList.rpt");
            EXPECT_EQ(ML.FileName.str(), (root_ / "VendorList.rpt").string());
        }
        EXPECT_EQ(n, 1);
        MEMLIMIT.close();
    });
}

TEST_F(Manager, ADesignedFormPrintsItsChangesWhereTheyWereMoved)
{
    const std::string pdf = (data() / "vendors.pdf").string();
    crv::Script s;
    s.window("Quillmark")
        .press("E&xpand all")
        .choose("?TREECONTROL", "VendorList.rpt", 2)
        .press("&Change")
        .press("Close");
    auto& d = s.window("FormDesigner");
    d.choose("?ItemList", "Accounts Payable Vendors").type("?Text", "Our Subcontractors and Suppliers");
    d.choose("?ItemList", "APV:VendorName").type("?X", "2.5").type("?Y", "0.06"); // inches
    // The PDF's questions come after the previewer has closed, over the designer.
    d.read("designer").press("&Save").press("&Print").file(pdf).answer("&No", "view the PDF file").press("&Close");
    s.window("Which Records to Print").press("&Print");
    s.window("PRINTPREVIEW").press("Generate PDF File");
    Ran r = run(crvm2::ReportManager, s);
    crv::forms::FormLayout saved;
    ASSERT_EQ(crv::forms::readFormFile(data() / "VendorList.rpt", saved), "");
    EXPECT_EQ(saved.items[0].text, "Our Subcontractors and Suppliers");
    ASSERT_TRUE(fs::exists(pdf)) << r.transcript();
    const std::string bbox = shell("pdftotext -bbox '" + pdf + "' -");
    // The heading's new words, and the first vendor's name two and a half inches in (180 points).
    EXPECT_NE(bbox.find(">Subcontractors<"), std::string::npos) << bbox.substr(0, 2000);
    std::string firstVendor;
    crv::runMain([&] {
        APVENDOR.open();
        APVENDOR.set();
        if (APVENDOR.next() == 0)
            firstVendor = APV.VendorName.str();
        APVENDOR.close();
    });
    const std::string word = firstVendor.substr(0, firstVendor.find(' '));
    const size_t at = bbox.find(">" + word + "<");
    ASSERT_NE(at, std::string::npos) << word;
    const size_t x = bbox.rfind("xMin=\"", at);
    ASSERT_NE(x, std::string::npos);
    EXPECT_NEAR(std::stod(bbox.substr(x + 6)), 180.0, 2.0) << bbox.substr(x, 80);
}


// The toolbar's moves walk the tree, and its Select opens a folder as Print does.
TEST_F(Manager, TheToolbarMovesThroughTheTreeAndSelects)
{
    crv::Script s;
    auto& w = s.window("Quillmark");
    w.choose("?TREECONTROL", "General Ledger Transactions").press("?TOOLBAR5").read("next parent");
    w.press("?TOOLBAR4").read("opened").press("?TOOLBAR9").read("next record").press("Close");
    Ran r = run(crvm2::ReportManager, s);
    EXPECT_NE(r.reading("next parent").find("* + General Ledger Detail by Account"), std::string::npos)
        << r.reading("next parent");
    EXPECT_NE(r.reading("opened").find("General Ledger Detail by Account (Standard)"), std::string::npos)
        << r.reading("opened");
    EXPECT_NE(r.reading("next record").find("*   - General Ledger Detail by Account (Standard)"), std::string::npos)
        << r.reading("next record");
}

} // namespace
