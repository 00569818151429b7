// The form manager keeps its column widths, selected row and sort in "crvm2.INI" of the INI
// folder, whatever settings object the host handed over, writing only what changed (a width
// it widened to fit its text is not a change), each variant under its own keys.
#include <fstream>
#include <sstream>

#include "crvm2/frame/module.h"
#include "crvm2/reportforms/report_manager.h"
#include "harness.h"
#include "platform/framework/services/ini_class.h"

namespace {

using namespace formstest;

class Settings : public DemoCompany {
protected:
    void SetUp() override
    {
        DemoCompany::SetUp();
        ini_.init(data() / "Corvana.ini");
        saved_ = crvm2::ModuleIni;
        crvm2::ModuleIni = &ini_; // as the host hands its own settings object over
    }
    void TearDown() override
    {
        crvm2::ModuleIni = saved_;
        DemoCompany::TearDown();
    }
    std::string file()
    {
        std::ifstream in(data() / "crvm2.INI");
        std::ostringstream s;
        s << in.rdbuf();
        return s.str();
    }
    crv::IniClass ini_;
    crv::IniClass* saved_ = nullptr;
};

TEST_F(Settings, OnlyChangedValuesAreWrittenAndTheSelectedFormOpensAgain)
{
    crv::Script s;
    s.window("Quillmark")
        .press("E&xpand all")
        .choose("?TREECONTROL", "VendorList.rpt", 2)
        .columnWidth("?TREECONTROL", 2, 90)
        .press("Close");
    run(crvm2::ReportManager, s);
    const std::string written = file();
    EXPECT_NE(written.find("ReportManagerFileColumnWidth=90"), std::string::npos) << written;
    EXPECT_NE(written.find("ReportManagerSelectedReport=14"), std::string::npos) << written;
    EXPECT_EQ(written.find("ReportManagerDateColumnWidth"), std::string::npos) << written;
    EXPECT_EQ(written.find("ReportManagerSortOrder"), std::string::npos) << written;

    crv::Script again;
    again.window("Quillmark").read("reopened").press("Close");
    Ran r = run(crvm2::ReportManager, again);
    // Only the remembered form's folder is open, and the form is selected.
    const std::string& o = r.reading("reopened");
    EXPECT_NE(o.find("14*   - Accounts Payable Vendors (Standard) | VendorList.rpt"), std::string::npos) << o;
    EXPECT_EQ(o.find("(Standard) | GLTrans.rpt"), std::string::npos);

    crv::Script checks;
    checks.window("Quillmark Checks").columnWidth("?TREECONTROL", 1, 220).press("Close");
    run(crvm2::ReportManagerChecksOnly, checks);
    EXPECT_NE(file().find("ReportManagerChecksOnlyReportColumnWidth=220"), std::string::npos) << file();
    EXPECT_EQ(ini_.fetch("crvm2", "ReportManagerFileColumnWidth", "none"), "none") << "the host's file is not the manager's";
}

} // namespace
