// The form manager, the designer on a check form, the universal report's definition and the
// favourites under the Qt display on the smallest screen they are made for: laid out without
// faults, and pictured in the build folder's screenshots.
#ifdef CRV_WITH_QT_DISPLAY
#include <QTest>

#include "crvm2/reportforms/favourites.h"
#include "crvm2/reportforms/report_manager.h"
#include "crvm2/reportforms/universal_report.h"
#include "harness.h"
#include "platform/kits/formdesigner/designer.h"
#include "platform/siblings/crvpr/limits_lists.h"
#include "tests/platform/display/qt/driven.h"

namespace {

using namespace formstest;

class Screens : public DemoCompany {
protected:
    int buttonOf(crvtest::Driven& d, const std::string& text)
    {
        for (const crv::Control& c : d.form().window()->controls())
            if (c.type == crv::CtlType::Button && (c.text == text || c.label == text))
                return c.feq;
        return 0;
    }
    void click(crvtest::Driven& d, const std::string& button)
    {
        const int feq = buttonOf(d, button);
        ASSERT_NE(feq, 0) << button;
        d.act([&] { QTest::mouseClick(d.form().widgetOf(feq), Qt::LeftButton); });
    }
    void shoot(const std::function<void()>& proc, const std::string& title, const std::string& name,
               const std::function<void(crvtest::Driven&)>& before, const std::string& close)
    {
        SCOPED_TRACE(name);
        crvtest::Driven d(proc);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&d.form()));
        ASSERT_EQ(d.form().window()->title, title);
        if (before)
            before(d);
        EXPECT_EQ(d.layoutFaults(), "");
        EXPECT_TRUE(d.screenshot(name));
        click(d, close);
        d.finish();
        EXPECT_EQ(d.error, "");
    }
};

TEST_F(Screens, TheFormWindowsFitTheScreen)
{
    shoot(crvm2::ReportManager, "Quillmark", "form_manager", [&](crvtest::Driven& d) { click(d, "E&xpand all"); }, "Close");
    const fs::path folder = data();
    shoot([folder] { crv::forms::designForm(folder, "APCheck.rpt", {}, {}); }, "Form Designer - APCheck.rpt",
          "form_designer_check", {}, "&Close");
    shoot([] {
        crvdata::GLOBALREQUEST = 1;
        crvm2::UpdateUniversalReportLimits();
    }, "Adding a Universal Report", "universal_report_definition", {}, "&Cancel");
    crv::runMain([] {
        using namespace crvdata;
        MEMLIMIT.open();
        for (const char* title : {"VendorList.rpt", "APCheck.rpt", "Weekly Job Costs"}) {
            MEMLIMIT.clear();
            MEMLIMIT.primeAutoInc();
            ML.UserID = "ADM";
            ML.LimitFile = "Quillmark";
            ML.Report = title[0] == 'W' ? "J/C Summary Report" : "PrintVendorListFM";
            ML.ReportTitle = title;
            MEMLIMIT.add();
        }
        MEMLIMIT.close();
    });
    shoot(crvm2::BrowseMemLimit, "Favorite Reports", "favourites", {}, "Close");
    // A report's saved limits as a favourite reopens them, in the least form its module has.
    shoot(crvpr::BROWSEEMPLOYEELISTLIMITS, "Employee Listing Limits", "saved_limits", {}, "&Close");
}

} // namespace
#endif
