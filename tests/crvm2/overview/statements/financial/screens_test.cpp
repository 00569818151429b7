// The financial overview and the statement chooser on the medium demo company under the Qt
// display, every tab as a person sees it; the pictures go to the build folder's screenshots.
// The windows show the demo's own first format, with the overview's categories on its lines.
#ifdef CRV_WITH_QT_DISPLAY
#include <gtest/gtest.h>

#include <QTabWidget>
#include <QTest>
#include <filesystem>
#include <string>
#include <vector>

#include "crvm2/overview/statements/financial/financial.h"
#include "demo_company.h"
#include "tests/platform/display/qt/driven.h"

namespace {

namespace fs = std::filesystem;

// Opens the window, pictures each tab under its name, and closes it.
void shootEveryTab(void (*procedure)(), const std::string& prefix, const std::vector<std::string>& names,
                   const std::string& closeLabel = "?CLOSE")
{
    crvtest::Driven d(procedure);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&d.form()));
    int sheetFeq = 0, closeFeq = 0;
    for (const crv::Control& c : d.form().window()->controls()) {
        if (c.label == "?SHEET1")
            sheetFeq = c.feq;
        if (c.label == closeLabel)
            closeFeq = c.feq;
    }
    auto* sheet = d.widget<QTabWidget>(sheetFeq);
    ASSERT_NE(sheet, nullptr);
    EXPECT_EQ(size_t(sheet->count()), names.size());
    for (int i = 0; i < sheet->count() && size_t(i) < names.size(); ++i) {
        d.act([&] { sheet->setCurrentIndex(i); });
        QTest::qWait(150);
        EXPECT_TRUE(d.screenshot(prefix + names[size_t(i)]));
    }
    d.act([&] { QTest::mouseClick(d.form().widgetOf(closeFeq), Qt::LeftButton); });
    d.finish();
    EXPECT_EQ(d.error, "");
}

TEST(FinancialScreens, EveryTabOfTheFinancialOverviewAndTheStatementOnTheDemoCompany)
{
    fs::path root;
    ASSERT_NO_FATAL_FAILURE(fintest::makeDemoCompany(demo::Size::Medium, root));
    ASSERT_NO_FATAL_FAILURE(fintest::assignDemoCategories());
    shootEveryTab(crvm2::OVManagement, "financial_overview_",
                  {"balance", "ratios", "income", "burden", "job_profit", "job_costs"});
    shootEveryTab(crvm2::SetupOverview, "financial_overview_setup_", {"balance", "income", "job_costing"}, "?OK");
    // The statement chooser after it, with the year's profit the overview computed.
    shootEveryTab(crvm2::OVFinancialStatement, "financial_statement_", {"balance", "income", "schedules", "over_under"});
    fintest::removeDemoCompany(root);
}

} // namespace
#endif
