// The financial overview on the medium demo company under the Qt display, every tab as a
// person sees it; the pictures go to the build folder's screenshots. The demo's layout has an
// income statement only, so the test adds a balance sheet over its chart and splits its job
// costs by cost type, and assigns the categories.
#ifdef CRV_WITH_QT_DISPLAY
#include <gtest/gtest.h>

#include <QTabWidget>
#include <QTest>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "crvdata/GLGROUP.h"
#include "crvdata/GLGRPMEM.h"
#include "crvdata/GLMASTER.h"
#include "crvdata/SYSTEMS.h"
#include "crvdata/catalog.h"
#include "crvm2/overview/statements/financial/assignment.h"
#include "crvm2/overview/statements/financial/financial.h"
#include "platform/crvdata/globals/globals.h"
#include "tests/platform/display/qt/driven.h"
#include "tools/demo/lib/generate.h"

namespace {

namespace fs = std::filesystem;
using namespace crvdata;
namespace F = crvm2::financial;

void addLine(uint16_t id, const char* caption, char type, char side, uint16_t sort, const std::vector<std::string>& accounts,
             const std::vector<uint16_t>& lines = {})
{
    GLGROUP.clear();
    GLG.GroupID = id;
    GLG.Description = caption;
    GLG.Type = std::string(1, type);
    GLG.CreditDebit = std::string(1, side);
    GLG.SortID = sort;
    GLG.StatementID = 1;
    ASSERT_EQ(GLGROUP.add(), 0);
    for (const std::string& a : accounts) {
        GLGRPMEM.clear();
        GLGM.GroupID = id, GLGM.MemberType = "A", GLGM.AccountNumber = a;
        ASSERT_EQ(GLGRPMEM.add(), 0);
    }
    for (uint16_t l : lines) {
        GLGRPMEM.clear();
        GLGM.GroupID = id, GLGM.MemberType = "I", GLGM.MemberGroupID = l;
        ASSERT_EQ(GLGRPMEM.add(), 0);
    }
}

// A balance sheet ahead of the demo's income statement, the job costs by type, and the assignments.
void completeLayout()
{
    ASSERT_EQ(GLMASTER.open(), 0);
    std::map<std::string, std::vector<std::string>> byKind;
    GLMASTER.set(GLMASTER.KeyAccount);
    const char* types[] = {"Labor", "Material", "Subcontract", "Equipment", "General", "Burden"};
    while (GLMASTER.next() == 0) {
        const std::string a(GLM.AccountNumber.clip()), d(GLM.Description.clip());
        if (a[0] == '1')
            byKind[a.compare(0, 2, "15") < 0 ? "current" : "fixed"].push_back(a);
        else if (a[0] == '2')
            byKind["liabilities"].push_back(a);
        else if (a[0] == '3')
            byKind["equity"].push_back(a);
        else if (a[0] == '5')
            for (const char* t : types)
                if (d.rfind(std::string(t) + " - ", 0) == 0)
                    byKind[t].push_back(a);
    }
    GLMASTER.close();
    ASSERT_EQ(GLGROUP.open(), 0);
    ASSERT_EQ(GLGRPMEM.open(), 0);
    addLine(101, "Current Assets", 'M', 'D', 1, byKind["current"]);
    addLine(102, "Fixed Assets", 'M', 'D', 2, byKind["fixed"]);
    addLine(103, "Total Assets", 'T', 'D', 3, {}, {101, 102});
    addLine(104, "Current Liabilities", 'M', 'C', 4, byKind["liabilities"]);
    addLine(105, "Equity", 'M', 'C', 5, byKind["equity"]);
    addLine(106, "Total Liabilities & Equity", 'T', 'C', 6, {}, {104, 105});
    // Line 3 of the demo lists every job-cost account: it becomes the total of one line per type.
    GLGM.GroupID = 3;
    GLGRPMEM.set(GLGRPMEM.KeyGroupID, GLGRPMEM.KeyGroupID);
    while (GLGRPMEM.next() == 0 && GLGM.GroupID == 3)
        ASSERT_EQ(GLGRPMEM.remove(), 0);
    for (int i = 0; i < 6; ++i)
        addLine(uint16_t(107 + i), types[i], 'S', 'D', uint16_t(21 + i), byKind[types[i]]);
    for (uint16_t l = 107; l <= 112; ++l) {
        GLGRPMEM.clear();
        GLGM.GroupID = 3, GLGM.MemberType = "I", GLGM.MemberGroupID = l;
        ASSERT_EQ(GLGRPMEM.add(), 0);
    }
    GLG.GroupID = 3;
    ASSERT_EQ(GLGROUP.fetch(GLGROUP.KeyGroupID), 0);
    GLG.Type = "T";
    ASSERT_EQ(GLGROUP.put(), 0);
    GLGROUP.close();
    GLGRPMEM.close();

    ASSERT_EQ(SYSTEMS.open(), 0);
    SYSTEMS.set();
    ASSERT_EQ(SYSTEMS.next(), 0);
    F::Block b{};
    b[F::CurrentAssets] = 101, b[F::TotalAssets] = 103, b[F::CurrentLiabilities] = 104, b[F::Equity] = 105;
    b[F::TotalEquity] = 106, b[F::Sales] = 2, b[F::Costs] = 3, b[F::GenAdmin] = 4, b[F::NetProfit] = 5;
    for (int i = 0; i < 6; ++i)
        b[size_t(F::Labor + i)] = uint16_t(107 + i);
    F::setBlock(SYS, b);
    ASSERT_EQ(SYSTEMS.put(), 0);
    CURRENTFISCALPERIOD = uint32_t(SYS.CURRENTFISCALPERIOD.toDouble());
    UDCOSTTYPE = SYS.UDCostType;
    SYSTEMS.close();
}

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
    registerAllFiles();
    char tmpl[] = "/tmp/crv-finscreens-XXXXXX";
    ASSERT_NE(mkdtemp(tmpl), nullptr);
    const fs::path root = tmpl;
    demo::Options o;
    o.folder = (root / "medium").string();
    o.size = demo::Size::Medium;
    demo::Result r;
    std::string error;
    ASSERT_EQ(demo::generate(o, r, error), 0) << error;
    resetGlobals();
    DATAPATH = o.folder;
    INIPATH = o.folder;
    USERID = "ADM";
    COMPANYNAME = "Demo Construction";
    completeLayout();
    ASSERT_FALSE(HasFatalFailure());
    shootEveryTab(crvm2::OVManagement, "financial_overview_",
                  {"balance", "ratios", "income", "burden", "job_profit", "job_costs"});
    shootEveryTab(crvm2::SetupOverview, "financial_overview_setup_", {"balance", "income", "job_costing"}, "?OK");
    // The statement chooser after it, with the year's profit the overview computed.
    shootEveryTab(crvm2::OVFinancialStatement, "financial_statement_", {"balance", "income", "schedules", "over_under"});
    std::error_code ec;
    fs::remove_all(root, ec);
}

} // namespace
#endif
