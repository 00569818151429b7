// The general-ledger and equipment options and their small windows on the medium demo company
// under the Qt display: laid out without faults, within the smallest screen, and pictured.
#include <QTest>

#include "crvm2/setup/options/ledger_options.h"
#include "platform/crvdata/globals/globals.h"
#include "tests/crvm2/overview/ledgers/demo_company.h"
#include "tests/crvm2/setup/title_fits.h"
#include "tests/platform/display/qt/screens.h"

namespace {

using crvtest::close;
using crvtest::look;
using crvtest::press;

class LedgerScreens : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(ledtest::makeDemoCompany("crv-gl-screens", root_));
        crvdata::USERID = "ADM"; // the owner: every right of these windows
    }
    void TearDown() override { ledtest::removeDemoCompany(root_); }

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
        EXPECT_TRUE(setuptest::titleFits(d)) << d.form().window()->title;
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
