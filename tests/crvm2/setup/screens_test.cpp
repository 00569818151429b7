// The setup hub and every options window of this folder under the Qt display on the smallest
// screen they are made for: laid out without faults, and pictured in the build's screenshots.
#include <QTest>

#include "crvm2/setup/options/setup_options.h"
#include "harness.h"
#include "tests/platform/display/qt/driven.h"

using namespace crvdata;

namespace {

int buttonOf(crvtest::Driven& d, const std::string& text)
{
    for (const crv::Control& c : d.form().window()->controls())
        if (c.type == crv::CtlType::Button && (c.text == text || c.label == text))
            return c.feq;
    return 0;
}

class Screens : public setuptest::Company {
protected:
    void look(crvtest::Driven& d, const std::string& name)
    {
        EXPECT_EQ(d.layoutFaults(), "") << name;
        EXPECT_TRUE(d.screenshot(name));
        const QRect r = d.form().frameGeometry();
        EXPECT_LE(r.width(), 1280) << name;
        EXPECT_LE(r.height(), 800) << name;
    }
    void press(crvtest::Driven& d, const std::string& button, const std::string& title)
    {
        const int feq = buttonOf(d, button);
        ASSERT_NE(feq, 0) << button << " in " << d.form().window()->title;
        d.act([&] { QTest::mouseClick(d.form().widgetOf(feq), Qt::LeftButton); });
        ASSERT_TRUE(d.until([&] { return d.display.top() && d.form().window() && d.form().window()->title == title; }))
            << title << " did not come up";
        QTest::qWait(50);
    }
};

TEST_F(Screens, TheHubAndEachOptionsWindowFitTheScreenWithoutFaults)
{
    settings(0, [](SYSTEMS_Record& s) {
        s.PRCHECKFORMAT = "9039";
        s.PRICEQUOTEFORMAT = "Standard";
        s.POFORMAT = "Quillmark";
    });
    struct Window {
        const char* button;
        const char* title;
        const char* shot;
        const char* back;
    };
    crvtest::Driven d(crvm2::SetupOptions);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&d.form()));
    look(d, "setup_hub");
    const Window windows[] = {
        {"?SO", "Sales Order Setup Options  (Harbor Builders)", "setup_sales_orders", "&Cancel"},
        {"?PO", "Purchase Order Setup Options  (Harbor Builders)", "setup_purchase_orders", "&Cancel"},
        {"?MISC", "Setup Options", "setup_miscellaneous", "&Cancel"},
    };
    for (const Window& w : windows) {
        SCOPED_TRACE(w.shot);
        press(d, w.button, w.title);
        look(d, w.shot);
        press(d, w.back, "Setup Accounting Options");
    }
    press(d, "?PR", "Payroll Setup");
    look(d, "setup_payroll");
    press(d, "?POSTINGS", "Payroll Posting and Paycheck Settings");
    look(d, "setup_payroll_postings");
    press(d, "?SELECTCHECKFORMAT", "Select a Check Format");
    look(d, "setup_check_format");
    press(d, "&Cancel", "Payroll Posting and Paycheck Settings");
    press(d, "?COLLATE", "AP Check Copies");
    look(d, "setup_check_copies");
    press(d, "OK", "Payroll Posting and Paycheck Settings");
    press(d, "&Cancel", "Payroll Setup");
    press(d, "?CLOSE", "Setup Accounting Options");
    d.act([&] { QTest::mouseClick(d.form().widgetOf(buttonOf(d, "?CLOSE")), Qt::LeftButton); });
    d.finish();
    EXPECT_EQ(d.error, "");
}

} // namespace
