// Every road to a custom form asks the rights the form manager asks: the favourite of a form,
// adding one, the toolbar, reinstating the standard forms; and a universal report definition
// locked by its owner stays the owner's.
#include <fstream>
#include <sstream>

#include "crvdata/APLIMITS.h"
#include "crvdata/GLTRANS.h"
#include "crvm2/reportforms/favourites.h"
#include "crvm2/reportforms/report_manager.h"
#include "crvm2/reportforms/universal_report.h"
#include "harness.h"
#include "platform/kits/formdesigner/form_store.h"

namespace {

using namespace formstest;
using namespace crvdata;
namespace FRB = crv::forms::FRB;

std::string text(const fs::path& p)
{
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

bool disabled(const std::string& reading, const std::string& control)
{
    const size_t at = reading.find(control);
    return at != std::string::npos && reading.substr(at, reading.find('\n', at) - at).find("[disabled]") != std::string::npos;
}

class Rights : public DemoCompany {
protected:
    void favourite(const std::string& user, const std::string& report, const std::string& file)
    {
        crv::runMain([&] {
            ASSERT_EQ(MEMLIMIT.open(), 0);
            MEMLIMIT.clear();
            ASSERT_EQ(MEMLIMIT.primeAutoInc(), 0);
            ML.UserID = user;
            ML.LimitFile = "Quillmark";
            ML.Report = report;
            ML.ReportTitle = file;
            ML.FileName = (data() / file).string();
            ASSERT_EQ(MEMLIMIT.add(), 0);
            MEMLIMIT.close();
        });
    }
};

// PM1 may neither print nor design forms and sees no pay: none of the roads opens a form.
TEST_F(Rights, AUserWithoutTheRightsGetsNoFormThroughAFavourite)
{
    favourite("PM1", "PrintPRCheckFM", "PRCheck.rpt");
    favourite("PM1", "PrintAPCheckFM", "APCheck.rpt");
    const std::string check = text(data() / "APCheck.rpt");
    USERID = "PM1";
    crv::Script s;
    auto& f = s.window("Favorite Reports");
    f.choose("?List", "PRCheck.rpt").press("&Select");
    f.choose("?List", "APCheck.rpt").press("&Select").press("Close");
    auto& m = s.window("MemorizedQuillmark");
    m.read("paychecks").press("&Cancel");
    auto& n = s.window("MemorizedQuillmark");
    n.read("checks").press("&Cancel");
    Ran r = run(crvm2::BrowseMemLimit, s);
    for (const char* reading : {"paychecks", "checks"}) {
        EXPECT_TRUE(disabled(r.reading(reading), "?PRINT")) << r.reading(reading);
        EXPECT_TRUE(disabled(r.reading(reading), "?EDIT")) << r.reading(reading);
    }
    EXPECT_EQ(r.transcript().find("PRINTPREVIEW"), std::string::npos);
    EXPECT_EQ(r.transcript().find("FormDesigner"), std::string::npos);
    EXPECT_EQ(text(data() / "APCheck.rpt"), check);
}

// A user who may print, but not the pay checks and not the wage rates, is refused each by its check.
TEST_F(Rights, AFavouritePassesTheTypesFlagAndTheWageCheck)
{
    rights("BKP", [](USERFILE_Record& u) {
        u.PRChecks = 0;
        u.PRAmounts = 0;
        u.FirstName = "Betty";
        u.LastName = "Keeper";
    });
    USERID = "BKP";
    crv::Script paychecks;
    paychecks.window("MemorizedQuillmark")
        .press("&Print Report")
        .answer("OK", "does not have access to the selected report type")
        .press("&Cancel");
    run([&] {
        MEMLIMIT.clear();
        ML.LimitFile = "Quillmark";
        ML.Report = "PrintPRCheckFM";
        ML.ReportTitle = "PRCheck.rpt";
        ML.FileName = (data() / "PRCheck.rpt").string();
        crvm2::MemorizedQuillmark();
    }, paychecks);
    crv::Script wages;
    wages.window("MemorizedQuillmark")
        .read("buttons")
        .press("&Print Report")
        .answer("OK", "Betty Keeper does not have access to view employee wage rates.")
        .press("&Cancel");
    Ran r = run([&] {
        MEMLIMIT.clear();
        ML.LimitFile = "Quillmark";
        ML.Report = "PrintGLTransFM";
        ML.ReportTitle = "GLTrans.rpt";
        ML.FileName = (data() / "GLTrans.rpt").string();
        crvm2::MemorizedQuillmark();
    }, wages);
    EXPECT_TRUE(disabled(r.reading("buttons"), "?EDIT")) << "the bookkeeper does not design forms";
    EXPECT_FALSE(disabled(r.reading("buttons"), "?PRINT"));
}

// Without the design right the manager offers neither reinstating nor, without the print
// right as well, favourites; its toolbar runs nothing the buttons would refuse.
TEST_F(Rights, TheManagersOtherRoadsAskTheSameRights)
{
    std::ofstream(data() / "APCheck.rpt", std::ios::app) << "# the company's own change\n";
    const std::string changed = text(data() / "APCheck.rpt");
    USERID = "PM1";
    crv::Script s;
    auto& w = s.window("Quillmark");
    w.press("E&xpand all").choose("?TREECONTROL", "APCheck.rpt", 2).read("buttons");
    for (const char* tool : {"?TOOLBAR1", "?TOOLBAR2", "?TOOLBAR3", "?TOOLBAR4"})
        w.press(tool);
    w.press("Close");
    Ran r = run(crvm2::ReportManager, s);
    EXPECT_TRUE(disabled(r.reading("buttons"), "?RECOVER")) << r.reading("buttons");
    EXPECT_TRUE(disabled(r.reading("buttons"), "?FAVORITES"));
    const std::string t = r.transcript();
    EXPECT_EQ(t.find("PRINTPREVIEW"), std::string::npos) << t;
    EXPECT_EQ(t.find("FormDesigner"), std::string::npos) << t;
    EXPECT_TRUE(fs::exists(data() / "APCheck.rpt"));

    // Reinstating, however it is reached, refuses and leaves the company's form as it is.
    crv::Script recover;
    recover.outside.answer("OK", "does not have the right to design forms");
    run([] {
        crvm2::reportforms::FormReinstateMode = "Checks";
        crvm2::RecoverStandards();
    }, recover);
    EXPECT_EQ(text(data() / "APCheck.rpt"), changed);
    crv::runMain([] {
        ASSERT_EQ(MEMLIMIT.open(), 0);
        EXPECT_EQ(MEMLIMIT.records(), 0);
        MEMLIMIT.close();
    });
}

// A user who may design forms but neither print them nor see pay gets nothing from the
// designer's Print or Preview: the checks of the manager's Print stand on them too.
TEST_F(Rights, TheDesignersPrintAndPreviewAskThePrintRight)
{
    rights("BKP", [](USERFILE_Record& u) {
        u.DesignForms = 1;
        u.PrintForms = 0;
        u.PRAmounts = 0;
    });
    USERID = "BKP";
    for (const char* form : {"PRCheck.rpt", "APCheck.rpt"}) {
        SCOPED_TRACE(form);
        crv::Script s;
        s.window("Quillmark").press("E&xpand all").choose("?TREECONTROL", form, 2).press("&Change").press("Close");
        s.window("FormDesigner")
            .press("&Print")
            .answer("OK", "does not have the right to print forms")
            .press("Pre&view")
            .answer("OK", "does not have the right to print forms")
            .press("&Close");
        Ran r = run(crvm2::ReportManager, s);
        EXPECT_EQ(r.transcript().find("PRINTPREVIEW"), std::string::npos) << r.transcript();
        EXPECT_EQ(r.transcript().find("Which Records"), std::string::npos);
    }
}

// A layout of a type that reads no pay, made over the ledger's lines, prints them without their
// payroll lines to a user without the pay right, by every road that prints or shows its rows:
// the manager, a favourite and the designer's preview. The owner sees them.
TEST_F(Rights, TheLedgersPayrollLinesPrintOnlyWithThePayRight)
{
    std::ofstream(data() / "LedgerLines.rpt") << "CRVFORM 1\ntype \"PrintVendorListFM\"\ntitle \"Ledger Lines\"\n"
                                                 "source \"GLTRANS\"\nheader 0\ndetail 200\nfooter 0\n"
                                                 "field band=detail x=500 y=0 w=800 h=0 field=\"GLT:JournalID\" picture=\"@s3\"\n"
                                                 "field band=detail x=1400 y=0 w=1500 h=0 align=right field=\"GLT:Amount\" picture=\"@n-15.2\"\n";
    size_t payroll = 0, lines = 0;
    crv::runMain([&] {
        ASSERT_EQ(GLTRANS.open(), 0);
        GLTRANS.set();
        while (GLTRANS.next() == 0) {
            ++lines;
            payroll += GLT.EmployeeID > 0;
        }
        GLTRANS.close();
    });
    ASSERT_GT(payroll, 0u);
    auto journals = [](const PrintedTexts& p) {
        size_t pr = 0, all = 0;
        for (const std::string& t : p.texts)
            if (t.size() == 3 && t[1] == '/') {
                ++all;
                pr += t == "P/R";
            }
        return std::pair{pr, all};
    };
    rights("BKP", [](USERFILE_Record& u) {
        u.DesignForms = 1;
        u.PRAmounts = 0;
    });
    favourite("BKP", "PrintVendorListFM", "LedgerLines.rpt");
    const std::vector<std::pair<const char*, std::function<crv::Script()>>> roads = {
        {"manager", [] {
             crv::Script s;
             s.window("Quillmark").press("E&xpand all").choose("?TREECONTROL", "LedgerLines.rpt", 2).press("&Print").press("Close");
             s.window("Which Records to Print").press("&Print");
             s.window("PRINTPREVIEW").press("&Print");
             return s;
         }},
    };
    for (const char* user : {"BKP", "ADM"}) {
        USERID = user;
        for (const auto& [road, script] : roads) {
            SCOPED_TRACE(std::string(user) + " by the " + road);
            PrintedTexts printed;
            Ran r = run(crvm2::ReportManager, script());
            const auto [pr, all] = journals(printed);
            EXPECT_GT(all, 0u) << r.transcript();
            if (std::string(user) == "BKP")
                EXPECT_EQ(pr, 0u) << "no payroll line reaches a user without the pay right";
            else
                EXPECT_GT(pr, 0u);
        }
    }
    // The designer's preview shows its first records: over the payroll lines alone, the owner
    // sees them and the bookkeeper is told there are none to show.
    std::string payrollLines = text(data() / "LedgerLines.rpt");
    payrollLines.insert(payrollLines.find("header"), "filter \"GLT:JournalID = 'P/R'\"\n");
    std::ofstream(data() / "PayrollLines.rpt") << payrollLines;
    for (const char* user : {"BKP", "ADM"}) {
        SCOPED_TRACE(std::string(user) + " by the designer's preview");
        USERID = user;
        const bool pay = std::string(user) == "ADM";
        PrintedTexts printed;
        crv::Script s;
        s.window("Quillmark").press("E&xpand all").choose("?TREECONTROL", "PayrollLines.rpt", 2).press("&Change").press("Close");
        auto& d = s.window("FormDesigner").press("Pre&view");
        if (!pay)
            d.answer("OK", "No records of GLTRANS");
        d.press("&Close");
        if (pay)
            s.window("PRINTPREVIEW").press("&Print");
        Ran r = run(crvm2::ReportManager, s);
        EXPECT_EQ(journals(printed).first, pay ? journals(printed).second : 0u) << r.transcript();
        EXPECT_EQ(printed.pages > 0, pay);
    }

    USERID = "BKP";
    PrintedTexts printed;
    crv::Script s;
    auto& f = s.window("Favorite Reports");
    f.choose("?List", "LedgerLines.rpt").press("&Select").press("Close");
    s.window("MemorizedQuillmark").press("&Print Report");
    s.window("Which Records to Print").press("&Print");
    s.window("PRINTPREVIEW").press("&Print");
    Ran r = run(crvm2::BrowseMemLimit, s);
    const auto [pr, all] = journals(printed);
    EXPECT_GT(all, 0u) << r.transcript();
    EXPECT_EQ(pr, 0u) << "the favourite prints no payroll line either";
}

// The owner's lock holds whichever road reaches the definition: the form saves nothing of
// another user's, and a delete is refused, through the browse or the form itself.
TEST_F(Rights, ADefinitionLockedByItsOwnerStaysAsTheOwnerSavedIt)
{
    int32_t id = 0;
    crv::runMain([&] {
        ASSERT_EQ(APLIMITS.open(), 0);
        APLIMITS.clear();
        ASSERT_EQ(APLIMITS.primeAutoInc(), 0);
        APL.Report = "Universal Job Report";
        APL.ReportTitle = "Owner Only";
        APL.UserID = "ADM";
        APL.LOCKED = 1;
        APL.LienCPFilename = "0108";
        ASSERT_EQ(APLIMITS.add(), 0);
        id = APL.LimitID;
        APLIMITS.close();
    });
    USERID = "BKP";
    crv::Script s;
    auto& b = s.window("Universal Job Reports");
    b.press("&Change").press("&Delete").answer("OK", "can only be modified or deleted by user ADM").press("Close");
    s.window("Changing a Universal Report").read("form").key("Ctrl+'").press("&OK");
    Ran r = run(crvm2::BrowseUniversalReportLimits, s);
    EXPECT_TRUE(disabled(r.reading("form"), "APL:ReportTitle")) << r.reading("form");
    EXPECT_TRUE(disabled(r.reading("form"), "?Add Report"));

    crv::Script direct;
    direct.outside.answer("OK", "can only be modified or deleted by user ADM");
    run([&] {
        APLIMITS.open();
        APLIMITS.clear();
        APL.LimitID = id;
        ASSERT_EQ(APLIMITS.fetch(APLIMITS.KeyLimitID), 0);
        GLOBALREQUEST = 3;
        crvm2::UpdateUniversalReportLimits();
        APLIMITS.close();
    }, direct);
    crv::runMain([&] {
        ASSERT_EQ(APLIMITS.open(), 0);
        APLIMITS.clear();
        APL.LimitID = id;
        ASSERT_EQ(APLIMITS.fetch(APLIMITS.KeyLimitID), 0);
        EXPECT_EQ(APL.ReportTitle.str(), "Owner Only");
        EXPECT_EQ(APL.LienCPFilename.str(), "0108");
        EXPECT_EQ(APL.LOCKED, 1);
        APLIMITS.close();
    });
}

} // namespace
