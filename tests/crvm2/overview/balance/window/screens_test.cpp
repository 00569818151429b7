// The balance back-up window on the medium demo company under the Qt display, every tab as a
// person sees it (and the receivables detail list expanded); the pictures go to the build
// folder's screenshots.
#ifdef CRV_WITH_QT_DISPLAY
#include <gtest/gtest.h>

#include <QTabWidget>
#include <QTest>

#include "crvm2/overview/balance/trouble/scans.h"
#include "crvm2/overview/balance/trouble/trouble_list.h"
#include "crvm2/overview/balance/trouble/trouble_queue.h"
#include "crvm2/overview/balance/window/balance_back.h"
#include "platform/runtime/window/headless.h"
#include "platform/runtime/window/threads.h"
#include "demo.h"
#include "platform/display/qt/layout_check.h"
#include "tests/platform/display/qt/driven.h"

namespace {

using namespace balwtest;

int feqOf(crvtest::Driven& d, const std::string& label)
{
    for (const crv::Control& c : d.form().window()->controls())
        if (c.label == label)
            return c.feq;
    return 0;
}

class BalanceBackScreens : public DemoTest {};

TEST_F(BalanceBackScreens, EveryTabOnTheDemoCompany)
{
    const std::string shots = CRV_BINARY_DIR "/screenshots";
    fs::create_directories(shots);
    crvtest::Driven d([] { crvm2::OVBalanceBack(); });
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&d.form()));
    auto* sheet = d.widget<QTabWidget>(feqOf(d, "?SHEET1"));
    ASSERT_NE(sheet, nullptr);
    const char* names[] = {"ledgers", "jobs", "trial_balance"};
    for (int i = 0; i < sheet->count() && i < 3; ++i) {
        d.act([&] { sheet->setCurrentIndex(i); });
        QTest::qWait(150);
        EXPECT_TRUE(d.form().grab().save(QString::fromStdString(shots + "/balance_back_" + names[i] + ".png")));
        EXPECT_EQ(d.layoutFaults(), "") << names[i];
    }
    d.act([&] { sheet->setCurrentIndex(0); });
    QTest::qWait(100);
    EXPECT_TRUE(d.form().grab().save(QString::fromStdString(shots + "/balance_back_ledgers_again.png")));
    d.act([&] { QTest::mouseClick(d.form().widgetOf(feqOf(d, "?CLOSE")), Qt::LeftButton); });
    d.finish();
    EXPECT_EQ(d.error, "");
}

TEST_F(BalanceBackScreens, TheSuspectListOfTheReceivablesScan)
{
    {
        crv::Script s;
        s.outside.answer("&No", "Pause at each suspect transaction?");
        s.window("Suspect GL Transactions").press("&Close");
        crv::HeadlessDisplay hd(s);
        crv::runMain([] { crvm2::runTroubleScan('R'); });
        hd.check();
    }
    ASSERT_EQ(crvm2::TroubleQueue().records(), 2u);
    crvtest::Driven d([] { crvm2::BrowseTroubleQueue(); });
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&d.form()));
    QTest::qWait(100);
    EXPECT_TRUE(d.form().grab().save(QString::fromStdString(std::string(CRV_BINARY_DIR) + "/screenshots/suspect_list.png")));
    EXPECT_EQ(d.layoutFaults(), "");
    d.act([&] { QTest::mouseClick(d.form().widgetOf(feqOf(d, "?CLOSE")), Qt::LeftButton); });
    d.finish();
    EXPECT_EQ(d.error, "");
}

} // namespace
#endif
