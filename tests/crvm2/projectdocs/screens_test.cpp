// Every project-document list and form under the Qt display on the smallest screen they are
// made for: laid out without faults, and pictured in the build folder's screenshots.
#include <QTest>

#include "crvdata/PDSUB.h"
#include "crvm2/projectdocs/projectdocs.h"
#include "harness.h"
#include "tests/platform/display/qt/driven.h"

using namespace crvdata;

namespace {

int buttonOf(crvtest::Driven& d, const std::string& text)
{
    for (const crv::Control& c : d.form().window()->controls())
        if (c.type == crv::CtlType::Button && c.text == text)
            return c.feq;
    return 0;
}

class Screens : public pdtest::Company {
protected:
    // Presses a button of the top window and waits for the window titled so.
    void press(crvtest::Driven& d, const std::string& button, const std::string& title)
    {
        const int feq = buttonOf(d, button);
        ASSERT_NE(feq, 0) << button << " in " << d.form().window()->title;
        d.act([&] { QTest::mouseClick(d.form().widgetOf(feq), Qt::LeftButton); });
        ASSERT_TRUE(d.until([&] { return d.display.top() && d.form().window() && d.form().window()->title == title; }))
            << title << " did not come up";
        QTest::qWait(50);
    }
    // Checks and pictures the top window.
    void look(crvtest::Driven& d, const std::string& name)
    {
        EXPECT_EQ(d.layoutFaults(), "");
        EXPECT_TRUE(d.screenshot(name));
    }
};

struct Pair {
    std::function<void()> browse;
    std::string browseTitle, formTitle, shot;
};

TEST_F(Screens, EveryListAndFormFitsTheScreenWithoutFaults)
{
    add<PDSUB_File, PDSUB_Record>(PDSUB, PDS, [](PDSUB_Record& r) {
        r.Number = "S-100";
        r.JobID = "J-1";
        r.Description = "Door hardware";
    });
    const Pair pairs[] = {
        {crvm2::BrowseSubmittals, "Browse the PDSub File", "Adding a PDSub Record", "submittals"},
        {crvm2::BrowsePunchList, "Punch List Items", "Adding a Punch List Item", "punch_list"},
        {crvm2::BrowseCallLog, "Phone Calls", "Adding a Call Record", "call_log"},
        {crvm2::BrowseRFI, "Requests For Information", "Adding a Request for Information", "rfi"},
    };
    for (const Pair& p : pairs) {
        SCOPED_TRACE(p.browseTitle);
        crvtest::Driven d(p.browse);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&d.form()));
        ASSERT_EQ(d.form().window()->title, p.browseTitle);
        look(d, "browse_" + p.shot);
        press(d, "&Insert", p.formTitle);
        look(d, "form_" + p.shot);
        if (p.shot == "submittals") {
            press(d, "&Insert", "Adding a PDSubDet Record");
            look(d, "form_submittal_item");
            press(d, "&Cancel", p.formTitle);
        }
        press(d, "&Cancel", p.browseTitle);
        d.act([&] { QTest::mouseClick(d.form().widgetOf(buttonOf(d, "&Close")), Qt::LeftButton); });
        d.finish();
        EXPECT_EQ(d.error, "");
    }
}

TEST_F(Screens, TheRfiPrintWindowFitsTheScreenWithoutFaults)
{
    crvtest::Driven d(crvm2::LimitPrintRFIs);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&d.form()));
    look(d, "limit_print_rfis");
    d.form().close();
    d.act([&] {});
    d.finish();
}

} // namespace
