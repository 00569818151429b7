// Reinstating the standard forms: what is offered, and what each answer to a changed form does.
#include <fstream>
#include <sstream>

#include "crvm2/reportforms/report_manager.h"
#include "harness.h"

namespace {

using namespace formstest;

std::string text(const fs::path& p)
{
    std::ifstream in(p);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

class Recover : public DemoCompany {
protected:
    const fs::path standard = fs::path(CRV_STANDARD_FORMS) / "VendorList.rpb";
    void modify(const std::string& form, const std::string& mark)
    {
        std::ofstream(data() / form, std::ios::app) << "# " << mark << "\n";
    }
};

TEST_F(Recover, NothingIsOfferedWhileTheFormsEqualTheirStandards)
{
    crv::Script s;
    s.outside.answer("OK", "already contains all the current pre-programed report forms");
    run([] {
        crvm2::reportforms::FormReinstateMode = "Reports";
        crvm2::RecoverStandards();
    }, s);
}

TEST_F(Recover, AMissingFormIsCopiedAndTheChecksModeOffersOnlyChecks)
{
    fs::remove(data() / "APCheck.rpt");
    fs::remove(data() / "VendorList.rpt");
    crv::Script s;
    s.window("Reinstate Pre-Programed Forms").read("offered").press("Tag All").press("&Proceed").answer("OK", "Process Complete");
    Ran r = run([] {
        crvm2::reportforms::FormReinstateMode = "Checks";
        crvm2::RecoverStandards();
    }, s);
    const std::string& o = r.reading("offered");
    EXPECT_NE(o.find("APCheck"), std::string::npos) << o;
    EXPECT_EQ(o.find("VendorList"), std::string::npos) << o;
    EXPECT_EQ(text(data() / "APCheck.rpt"), text(fs::path(CRV_STANDARD_FORMS) / "APCheck.rpb"));
    EXPECT_FALSE(fs::exists(data() / "VendorList.rpt"));
}

TEST_F(Recover, EachAnswerToAChangedForm)
{
    struct Case {
        const char* name;
        std::function<void(crv::WindowScript&)> answer;
        bool standardNow;         // VendorList.rpt holds the standard afterwards
        const char* keptAs;       // where the changed form went ("" none)
    } cases[] = {
        {"overwrite", [](crv::WindowScript& w) { w.press("Overwrite the existing report").press("OK"); }, true, ""},
        {"rename", [](crv::WindowScript& w) { w.press("OK"); }, true, "Copy of VendorList.rpt"},
        {"rename again", [](crv::WindowScript& w) { w.press("OK"); }, true, "Copy (2) of VendorList.rpt"},
        {"rename out of the folder", [](crv::WindowScript& w) {
             w.type("?NEWNAME", "../VendorList").press("OK").answer("OK", "cannot name a folder").press("Skip this report").press("OK");
         }, false, ""},
        {"skip", [](crv::WindowScript& w) { w.press("Skip this report").press("OK"); }, false, ""},
        {"closed without OK", [](crv::WindowScript& w) { w.close(); }, false, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        modify("VendorList.rpt", c.name);
        const std::string changed = text(data() / "VendorList.rpt");
        crv::Script s;
        s.window("Reinstate Pre-Programed Forms")
            .choose("?LIST1", "VendorList")
            .press("Tag/Untag")
            .press("&Proceed")
            .answer("OK", "Process Complete");
        auto& g = s.window("Report Has Changed");
        g.read("question");
        c.answer(g);
        Ran r = run([] {
            crvm2::reportforms::FormReinstateMode = "Reports";
            crvm2::RecoverStandards();
        }, s);
        EXPECT_NE(r.reading("question").find("reinstate the VendorList report file"), std::string::npos);
        EXPECT_EQ(text(data() / "VendorList.rpt") == text(standard), c.standardNow);
        if (!c.standardNow)
            EXPECT_EQ(text(data() / "VendorList.rpt"), changed);
        if (*c.keptAs)
            EXPECT_EQ(text(data() / c.keptAs), changed);
        EXPECT_FALSE(fs::exists(root_.parent_path() / "VendorList.rpt"));
    }
}

} // namespace
