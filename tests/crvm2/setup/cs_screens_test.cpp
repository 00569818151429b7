// The cash-sales, credit-card, inventory and lien-waiver windows on the medium demo company under
// the Qt display: laid out without faults on the smallest screen, and pictured in the build's
// screenshots.
#include <QTest>

#include <cstdlib>
#include <filesystem>

#include "crvdata/catalog.h"
#include "crvm2/frame/clipboard_menu.h"
#include "crvm2/setup/options/cs_windows.h"
#include "platform/crvdata/globals/globals.h"
#include "platform/framework/window/record_history.h"
#include "tests/platform/crvdata/open_company.h"
#include "tests/crvm2/setup/title_fits.h"
#include "tests/platform/display/qt/screens.h"
#include "tests/platform/runtime/data/fixture.h"
#include "tests/platform/crvdata/generated_demo.h"

namespace {

class CashScreens : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        crvdata::registerAllFiles();
        std::string tmpl = "/tmp/crv-csscreens-XXXXXX";
        ASSERT_NE(mkdtemp(tmpl.data()), nullptr);
        root_ = tmpl;
        demo::Options o;
        o.folder = (root_ / "medium").string();
        o.size = demo::Size::Medium;
        std::string error;
        ASSERT_EQ(crv::test::generateDemo(o, error), 0) << error;
    }
    static void TearDownTestSuite()
    {
        std::error_code ec;
        std::filesystem::remove_all(root_, ec);
    }
    void SetUp() override
    {
        ::unsetenv("DBUS_SESSION_BUS_ADDRESS"); // the secret store is the private file
        ASSERT_EQ(::setenv("XDG_CONFIG_HOME", config_.path().c_str(), 1), 0);
        crvdata::resetGlobals();
        ASSERT_NO_THROW(crv::test::openAsProgram((root_ / "medium").string(), root_.string()));
        crv::history::clear();
        crvm2::installClipboardMenu();
        crvdata::USERID = "ADM";
    }
    void TearDown() override { crvm2::removeClipboardMenu(); }

    int control(crvtest::Driven& d, const std::string& label)
    {
        const int feq = crvtest::controlOf(d, label);
        if (feq == 0)
            ADD_FAILURE() << "no control " << label;
        return feq;
    }
    void click(crvtest::Driven& d, const std::string& label)
    {
        const int feq = control(d, label);
        ASSERT_NE(feq, 0);
        QWidget* w = d.form().widgetOf(feq);
        // Near the left edge: a radio takes clicks on its mark and text only.
        d.act([&] { QTest::mouseClick(w, Qt::LeftButton, {}, QPoint(8, w->height() / 2)); });
        QTest::qWait(50);
    }
    // Looked at as a person sees it, then left with Cancel (or with OK once something changed:
    // a form would ask first).
    void look(std::function<void()> proc, const std::string& title, const std::string& shot,
              const std::vector<std::string>& clicks = {}, const std::string& leave = "&Cancel")
    {
        SCOPED_TRACE(shot);
        crvtest::Driven d(std::move(proc));
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&d.form()));
        EXPECT_EQ(d.form().window()->title, title);
        EXPECT_TRUE(setuptest::titleFits(d)) << title;
        for (const std::string& c : clicks)
            click(d, c);
        crvtest::look(d, shot);
        d.act([&] { QTest::mouseClick(d.form().widgetOf(control(d, leave)), Qt::LeftButton); });
        d.finish();
        EXPECT_EQ(d.error, "");
    }

    static inline std::filesystem::path root_;
    crv::test::TempFolder config_{"crv-config-"};
};

TEST_F(CashScreens, EachWindowFitsTheScreenWithoutFaults)
{
    const std::string company = "  (" + std::string(crvdata::COMPANYNAME.clip()) + ")";
    look(crvm2::SetupOptionsCS, "Cash Sales Setup Options" + company, "setup_cash_sales");
    look(crvm2::SetupOptionsCC, "Credit Card Setup Options" + company, "setup_credit_cards", {"Mercury Payment Systems"});
    look(crvm2::SetupOptionsIN, "Inventory Setup Options" + company, "setup_inventory");
    look([] { crvm2::setup::openLienReleaseForms(); }, "Lien Waiver Form Selection", "setup_lien_waivers",
         {"?CPFORMAT3", "?UFFORMAT3"}, "&OK");
}

} // namespace
