// The sales-tax windows under the Qt display on the medium demo company: each laid out without
// faults within 1280x800, and pictured in the build's screenshots.
#include <QTest>

#include "crvdata/SYSTEMS.h"
#include "crvm2/frame/clipboard_menu.h"
#include "crvm2/setup/tax/tax_windows.h"
#include "tests/crvm2/overview/ledgers/demo_company.h"
#include "tests/platform/display/qt/driven.h"

namespace {

class TaxScreens : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(ledtest::makeDemoCompany("crv-taxscreens", root_));
        // An additional tax, so that its percentage and labels show.
        crv::test::writeSettings([](crvdata::SYSTEMS_Record& s) {
            s.VATAXPERCENT = 5;
            s.VATDescription = "Goods and Service Tax";
            s.VATAbbreviation = "GST";
        });
        crvdata::USERID = "ADM";
        crvm2::installClipboardMenu();
    }
    void TearDown() override
    {
        crvm2::removeClipboardMenu();
        ledtest::removeDemoCompany(root_);
    }
    static int control(crvtest::Driven& d, const std::string& text)
    {
        for (const crv::Control& c : d.form().window()->controls())
            if (c.type == crv::CtlType::Button && (c.text == text || c.label == text))
                return c.feq;
        return 0;
    }
    void look(crvtest::Driven& d, const std::string& name)
    {
        QTest::qWait(100);
        EXPECT_EQ(d.layoutFaults(), "") << name;
        EXPECT_TRUE(d.screenshot(name));
        const QRect r = d.form().frameGeometry();
        EXPECT_LE(r.width(), 1280) << name;
        EXPECT_LE(r.height(), 800) << name;
    }
    // Presses a button of the top window and waits for the window titled so.
    void press(crvtest::Driven& d, const std::string& button, const std::string& title)
    {
        const int feq = control(d, button);
        ASSERT_NE(feq, 0) << button << " in " << d.form().window()->title;
        d.act([&] { QTest::mouseClick(d.form().widgetOf(feq), Qt::LeftButton); });
        ASSERT_TRUE(d.until([&] { return d.display.top() && d.form().window() && d.form().window()->title == title; }))
            << title << " did not come up";
    }
    void close(crvtest::Driven& d, const std::string& button)
    {
        const int feq = control(d, button);
        ASSERT_NE(feq, 0) << button;
        d.act([&] { QTest::mouseClick(d.form().widgetOf(feq), Qt::LeftButton); });
        d.finish();
        EXPECT_EQ(d.error, "");
    }
    std::filesystem::path root_;
};

TEST_F(TaxScreens, EverySalesTaxWindowFitsTheScreenWithoutFaults)
{
    {
        crvtest::Driven d(crvm2::BrowseTaxCodes);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&d.form()));
        look(d, "tax_codes");
        press(d, "&Change", "Changing a Tax Code");
        look(d, "tax_code_form");
        press(d, "?LookupState", "State/Province Sales Taxes");
        look(d, "tax_states_pick");
        press(d, "&Close", "Changing a Tax Code");
        press(d, "?LookupLocal1", "Local Tax Items");
        look(d, "tax_local_items_pick");
        press(d, "&Close", "Changing a Tax Code");
        press(d, "&Cancel", "Sales Tax Codes");
        close(d, "Close");
    }
    {
        crvtest::Driven d(crvm2::BrowsePRStateTax);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&d.form()));
        look(d, "tax_states");
        press(d, "&Change", "Changing a Tax State");
        look(d, "tax_state_form");
        press(d, "&Cancel", "State/Province Sales Taxes");
        close(d, "&Close");
    }
    {
        crvtest::Driven d(crvm2::BrowseARTItem);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&d.form()));
        look(d, "tax_local_items");
        close(d, "&Close");
    }
    {
        crvtest::Driven d(crvm2::BrowseARZipTax);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&d.form()));
        look(d, "tax_rates_by_zip");
        close(d, "Close");
    }
    {
        crvtest::Driven d([] {
            using namespace crvdata;
            SYSTEMS.open();
            SYSTEMS.set();
            SYSTEMS.next();
            crvm2::SetupVAT();
            SYSTEMS.close();
        });
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&d.form()));
        look(d, "tax_additional_labels");
        close(d, "OK");
    }
}

} // namespace
