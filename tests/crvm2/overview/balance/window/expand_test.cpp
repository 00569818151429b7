// The per-account detail of a ledger with several control accounts, on a small company: the
// expand button shows only then, and each press shows or hides the list with its own tip.
#ifdef CRV_WITH_QT_DISPLAY
#include <QTest>

#include "platform/display/qt/layout_check.h"
#include "tests/platform/display/qt/driven.h"
#endif
#include "crvm2/overview/balance/window/balance_back.h"
#include "platform/kits/graph/draw.h"
#include "platform/runtime/window/headless.h"
#include "platform/runtime/window/threads.h"
#include "tests/crvm2/overview/balance/backup/books_fixture.h"

namespace {

using namespace bbtest;

class ExpandTest : public Books {
protected:
    std::unique_ptr<crv::HeadlessDisplay> display;
    void run(crv::Script s)
    {
        display = std::make_unique<crv::HeadlessDisplay>(std::move(s));
        crv::runMain(crvm2::OVBalanceBack);
        display->check();
    }
    std::string lineOf(const std::string& reading, const std::string& label)
    {
        const size_t at = reading.find(label);
        return at == std::string::npos ? std::string() : reading.substr(at, reading.find('\n', at) - at);
    }
};

TEST_F(ExpandTest, OneReceivableAccountHasNoExpandButton)
{
    balance("1100", 1, 50000);
    crv::Script s;
    s.window("Accounting Overview (Balance Back)").read("opened").press("Close");
    run(s);
    EXPECT_EQ(display->reading("opened").find("?EXPANDAR"), std::string::npos) << display->reading("opened");
}

TEST_F(ExpandTest, TwoReceivableAccountsShowTheirDetailListOnEachOtherPress)
{
    account("1120", "Second Receivable", "R");
    balance("1100", 1, 50000);
    balance("1120", 1, 7000);
    crv::Script s;
    s.window("Accounting Overview (Balance Back)")
        .read("collapsed")
        .press("?EXPANDAR")
        .read("expanded")
        .press("?EXPANDAR")
        .read("again")
        .press("Close");
    run(s);
    const std::string collapsed = display->reading("collapsed");
    EXPECT_NE(collapsed.find("?EXPANDAR"), std::string::npos) << collapsed;
    EXPECT_EQ(collapsed.find("?EXPANDEDARLIST"), std::string::npos) << collapsed;
    EXPECT_NE(collapsed.find("Multiple AR Accounts"), std::string::npos) << collapsed;
    const std::string expanded = display->reading("expanded");
    EXPECT_NE(expanded.find("?EXPANDEDARLIST"), std::string::npos) << expanded;
    EXPECT_NE(expanded.find("(1100) Accounts Receivable"), std::string::npos) << expanded;
    EXPECT_NE(expanded.find("(1120) Second Receivable"), std::string::npos) << expanded;
    EXPECT_NE(expanded.find("70.00"), std::string::npos) << expanded;
    EXPECT_EQ(display->reading("again").find("?EXPANDEDARLIST"), std::string::npos) << display->reading("again");
    // The figure is the sum of both accounts; the subsidiary ledger holds nothing, so it differs.
    EXPECT_EQ(cents(crvm2::BalBack.GLARTRADE), 57000);
    EXPECT_EQ(cents(crvm2::BalBack.ARTRADEDIFF), 57000);
}

TEST_F(ExpandTest, APeriodTheLedgerDoesNotHoldIsComputedThenPickedFromTheListWithoutANewComputation)
{
    balance("1100", 1, 50000);
    crv::Script s;
    s.window("Accounting Overview (Balance Back)").type("?FPTO", "99").read("picked").press("Close");
    s.window("Select a Fiscal Period").choose("?List", 1).press("&Select");
    run(s);
    // Computed for the period typed (nothing there), then the period picked is shown.
    EXPECT_EQ(cents(crvm2::BalBack.GLARTRADE), 0);
    EXPECT_TRUE(crvm2::FPDESC.blank());
    EXPECT_EQ(crvm2::FPTo, 12) << "the list opens on the latest period first";
    EXPECT_NE(display->reading("picked").find("\"    12\""), std::string::npos) << display->reading("picked");
}

#ifdef CRV_WITH_QT_DISPLAY
TEST_F(ExpandTest, TheExpandedListFitsUnderItsRowOnTheScreen)
{
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    crv::qt::useOffscreenScreen(1280, 800);
    crv::graph::ensureGraphApplication();
    account("1120", "Second Receivable", "R");
    balance("1100", 1, 50000);
    balance("1120", 1, 7000);
    crvtest::Driven d([] { crvm2::OVBalanceBack(); });
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&d.form()));
    int expand = 0;
    for (const crv::Control& c : d.form().window()->controls())
        if (c.label == "?EXPANDAR")
            expand = c.feq;
    ASSERT_NE(expand, 0);
    d.act([&] { QTest::mouseClick(d.form().widgetOf(expand), Qt::LeftButton); });
    QTest::qWait(150);
    EXPECT_TRUE(d.form().grab().save(QString::fromStdString(std::string(CRV_BINARY_DIR) + "/screenshots/balance_back_expanded.png")));
    EXPECT_EQ(d.layoutFaults(), "");
    d.act([&] { d.form().close(); });
    d.finish();
    EXPECT_EQ(d.error, "");
}
#endif

} // namespace
