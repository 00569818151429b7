// A form favourite's window: print or design the form through its type's procedure; a
// favourite of no known type starts nothing.
#include "crvm2/reportforms/favourites.h"
#include "harness.h"
#include "platform/kits/formdesigner/form_store.h"

namespace {

using namespace formstest;
using namespace crvdata;
namespace FRB = crv::forms::FRB;

class Memorized : public DemoCompany {
protected:
    void inBuffer(const std::string& report, const std::string& title, const std::string& file)
    {
        MEMLIMIT.clear();
        ML.LimitFile = "Quillmark";
        ML.Report = report;
        ML.ReportTitle = title;
        ML.FileName = file;
    }
};

TEST_F(Memorized, EditOpensTheDesignerOnTheFormAndAnUnknownTypeStartsNothing)
{
    crv::Script s;
    s.window("MemorizedQuillmark").press("&Edit Report");
    s.window("FormDesigner").read("designer").press("&Close");
    Ran r = run([&] {
        inBuffer("PrintAPCheckFM", "APCheck.rpt", (data() / "APCheck.rpt").string());
        crvm2::MemorizedQuillmark();
    }, s);
    EXPECT_NE(r.reading("designer").find("Accounts Payable Checks (Standard)"), std::string::npos);
    EXPECT_EQ(FRB::REPORTEDITACTION, 1);
    EXPECT_EQ(FRB::REPORTSEARCHPATH.str(), data().string() + "/");
    EXPECT_EQ(FRB::REPORTFILENAME.str(), "APCheck.rpt");

    // No separator: no folder; no known type: nothing starts, the window just closes.
    crv::Script none;
    none.window("MemorizedQuillmark").press("&Print Report");
    run([&] {
        inBuffer("PrintNothingFM", "Lost.rpt", "Lost.rpt");
        crvm2::MemorizedQuillmark();
    }, none);
    EXPECT_EQ(FRB::REPORTSEARCHPATH.str(), "");
    EXPECT_EQ(FRB::REPORTEDITACTION, 0);
}

} // namespace
