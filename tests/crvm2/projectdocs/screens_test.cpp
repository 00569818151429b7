// Every project-document list and form under the Qt display on the smallest screen they are
// made for: laid out without faults, and pictured in the build folder's screenshots.
#include <QLabel>
#include <QLineEdit>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>

#include "crvdata/JCHEADER.h"
#include "crvdata/PDSUB.h"
#include "crvm2/projectdocs/projectdocs.h"
#include "harness.h"
#include "platform/runtime/values/picture.h"
#include "tests/platform/display/qt/driven.h"

using namespace crvdata;

namespace {

int controlOf(crvtest::Driven& d, crv::CtlType type, const std::string& text)
{
    for (const crv::Control& c : d.form().window()->controls())
        if (c.type == type && (c.text == text || c.label == text || c.use.name == text))
            return c.feq;
    return 0;
}
int buttonOf(crvtest::Driven& d, const std::string& text) { return controlOf(d, crv::CtlType::Button, text); }
int checkOf(crvtest::Driven& d, const std::string& text) { return controlOf(d, crv::CtlType::Check, text); }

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
    add<JCHEADER_File, JCHEADER_Record>(JCHEADER, JCH, [](JCHEADER_Record& r) {
        r.JobID = "J-1";
        r.JobName = "Harbor Office Remodel and Extension";
    });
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
        if (p.shot == "punch_list" || p.shot == "rfi") {
            // The job's name shows beside the job chosen.
            auto* job = d.widget<QLineEdit>(controlOf(d, crv::CtlType::Entry, "SelectedJob"));
            ASSERT_NE(job, nullptr);
            d.act([&] {
                QTest::keyClicks(job, "J-1");
                QTest::keyClick(job, Qt::Key_Tab);
            });
            ASSERT_TRUE(d.until([&] {
                for (QLabel* l : d.form().findChildren<QLabel*>())
                    if (l->text() == "Harbor Office Remodel and Extension") return true;
                return false;
            }));
        }
        look(d, "browse_" + p.shot);
        press(d, "&Insert", p.formTitle);
        look(d, "form_" + p.shot);
        if (p.shot == "submittals") {
            QTabWidget* sheet = d.form().findChild<QTabWidget*>();
            ASSERT_NE(sheet, nullptr);
            d.act([&] { QTest::mouseClick(sheet->tabBar(), Qt::LeftButton, {}, sheet->tabBar()->tabRect(1).center()); });
            ASSERT_EQ(sheet->currentIndex(), 1);
            look(d, "form_submittals_tracking");
            d.act([&] { QTest::mouseClick(sheet->tabBar(), Qt::LeftButton, {}, sheet->tabBar()->tabRect(0).center()); });
            press(d, "&Insert", "Adding a PDSubDet Record");
            look(d, "form_submittal_item");
            press(d, "&Cancel", p.formTitle);
        }
        if (p.shot == "punch_list") {
            // The captions turn into entries in their place.
            d.act([&] { QTest::mouseClick(d.form().widgetOf(checkOf(d, "Edit Prompts")), Qt::LeftButton, {}, QPoint(8, 8)); });
            look(d, "form_punch_list_edit_prompts");
        }
        press(d, "&Cancel", p.browseTitle);
        d.act([&] { QTest::mouseClick(d.form().widgetOf(buttonOf(d, "&Close")), Qt::LeftButton); });
        d.finish();
        EXPECT_EQ(d.error, "");
    }
}

// A date typed into the request's form and left with Tab stays, and the focus passes its
// calendar button (reached by mouse or F2) to the next entry.
TEST_F(Screens, TabFromATypedDateGoesToTheNextEntryAndKeepsTheDate)
{
    crvtest::Driven d(crvm2::BrowseRFI);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&d.form()));
    press(d, "&Insert", "Adding a Request for Information");
    const int date = controlOf(d, crv::CtlType::Entry, "PDR:RFIDate");
    const int calendar = buttonOf(d, "?CalendarRFIDate");
    auto* entry = d.widget<QLineEdit>(date);
    ASSERT_TRUE(entry && calendar);
    const QRect e = entry->geometry(), b = d.form().widgetOf(calendar)->geometry();
    EXPECT_LT(e.right(), b.left());
    EXPECT_NEAR(e.center().y(), b.center().y(), 3) << "the calendar button stands beside its date";
    d.act([&] { QTest::mouseClick(entry, Qt::LeftButton); });
    d.act([&] {
        QTest::keyClicks(entry, "1/5/2026");
        QTest::keyClick(entry, Qt::Key_Tab);
    });
    EXPECT_NE(d.form().window()->focus(), calendar);
    EXPECT_NE(d.form().window()->focus(), date);
    EXPECT_EQ(entry->text().toStdString(), crv::format(crv::Value(crv::date(1, 5, 2026)), "@d1b"));
    press(d, "&OK", "Requests For Information");
    d.act([&] { QTest::mouseClick(d.form().widgetOf(buttonOf(d, "&Close")), Qt::LeftButton); });
    d.finish();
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
