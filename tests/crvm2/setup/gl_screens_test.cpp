// The general-ledger and equipment options and their small windows on the medium demo company
// under the Qt display: laid out without faults, within the smallest screen, and pictured.
#include <QTest>

#include <filesystem>

#include "crvdata/catalog.h"
#include "crvm2/setup/options/ledger_options.h"
#include "platform/crvdata/globals/globals.h"
#include "tests/platform/crvdata/open_company.h"
#include "tests/platform/display/qt/driven.h"
#include "tools/demo/lib/generate.h"

namespace {

int buttonOf(crvtest::Driven& d, const std::string& text)
{
    for (const crv::Control& c : d.form().window()->controls())
        if (c.type == crv::CtlType::Button && (c.text == text || c.label == text))
            return c.feq;
    return 0;
}

class LedgerScreens : public ::testing::Test {
protected:
    void SetUp() override
    {
        crvdata::registerAllFiles();
        std::string folder = "/tmp/crv-gl-screens-XXXXXX";
        ASSERT_NE(mkdtemp(folder.data()), nullptr);
        root_ = folder;
        demo::Options o;
        o.folder = root_.string();
        o.size = demo::Size::Medium;
        demo::Result r;
        std::string error;
        ASSERT_EQ(demo::generate(o, r, error), 0) << error;
        crvdata::resetGlobals();
        ASSERT_NO_THROW(crv::test::openAsProgram(root_.string()));
        crvdata::USERID = "ADM"; // the owner: every right of these windows
    }
    void TearDown() override
    {
        std::error_code ec;
        std::filesystem::remove_all(root_, ec);
    }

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
    void close(crvtest::Driven& d, const std::string& button)
    {
        const int feq = buttonOf(d, button);
        ASSERT_NE(feq, 0) << button;
        d.act([&] { QTest::mouseClick(d.form().widgetOf(feq), Qt::LeftButton); });
        d.finish();
        EXPECT_EQ(d.error, "");
    }

    std::filesystem::path root_;
};

TEST_F(LedgerScreens, TheLedgerWindowsFitTheScreenWithoutFaults)
{
    const std::string company(crvdata::COMPANYNAME.clip());
    {
        crvtest::Driven d(crvm2::SetupOptionsGL);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&d.form()));
        look(d, "setup_general_ledger");
        press(d, "?PaperTrail", "Preferences for Creating a Paper Trail");
        look(d, "setup_paper_trail");
        press(d, "&OK", "General Ledger Setup Options  (" + company + ")");
        close(d, "&Cancel");
    }
    {
        crvtest::Driven d(crvm2::SetupOptionsEQ);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&d.form()));
        look(d, "setup_equipment");
        close(d, "&Cancel");
    }
    {
        crvtest::Driven d(crvm2::UpdateJournal);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&d.form()));
        look(d, "setup_journal_number");
        close(d, "Cancel");
    }
    {
        crvtest::Driven d(crvm2::TailorCurrentPeriod);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&d.form()));
        look(d, "setup_fiscal_period");
        close(d, "Cancel");
    }
}

} // namespace
