// The equipment overview and the ledger drill-downs on the medium demo company under the Qt
// display, as a person sees them; the pictures go to the build folder's screenshots.
#ifdef CRV_WITH_QT_DISPLAY
#include <gtest/gtest.h>

#include <QHeaderView>
#include <QTabWidget>
#include <QTreeWidget>
#include <QTest>
#include <filesystem>

#include "crvdata/EQCOST.h"
#include "crvdata/EQHEADER.h"
#include "crvdata/GLTRANS.h"
#include "crvm2/overview/balance/balance_values.h"
#include "crvm2/overview/balance/equipment/equipment.h"
#include "crvm2/overview/balance/ledger/ledger.h"
#include "crvm2/frame/procedure_registry.h"
#include "demo_company.h"
#include "platform/crvdata/globals/globals.h"
#include "tests/platform/display/qt/driven.h"

namespace {

namespace fs = std::filesystem;
using namespace crvdata;

int feqOf(crvtest::Driven& d, const std::string& label)
{
    for (const crv::Control& c : d.form().window()->controls())
        if (c.label == label)
            return c.feq;
    return 0;
}

class DrillScreens : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(ledtest::makeDemoCompany("crv-drillscreens", root_));
        USERID = "ADM";
    }
    void TearDown() override { ledtest::removeDemoCompany(root_); }
    void shoot(const std::function<void()>& proc, const std::string& file, const std::string& close, int tab = -1)
    {
        const std::string shots = CRV_BINARY_DIR "/screenshots";
        fs::create_directories(shots);
        crvtest::Driven d(proc);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&d.form()));
        if (tab >= 0) {
            auto* sheet = d.widget<QTabWidget>(feqOf(d, "?SHEET"));
            ASSERT_NE(sheet, nullptr);
            d.act([&] { sheet->setCurrentIndex(tab); });
        }
        QTest::qWait(200);
        EXPECT_TRUE(d.form().grab().save(QString::fromStdString(shots + "/" + file)));
        EXPECT_LE(d.form().width(), 1280);
        EXPECT_LE(d.form().height(), 800);
        EXPECT_EQ(d.faults, "") << file;
        EXPECT_EQ(d.layoutFaults(), "") << file << " as shown"; // the tab chosen, the lists filled
        d.act([&] { QTest::mouseClick(d.form().widgetOf(feqOf(d, close)), Qt::LeftButton); });
        d.finish();
        EXPECT_EQ(d.error, "");
    }
    fs::path root_;
};

// The first piece of equipment with costs.
void firstCost()
{
    EQCOST.open();
    EQCOST.set(EQCOST.KeyEquipmentID);
    while (EQCOST.next() == 0 && EQC.CumulativeAmount == 0) {
    }
    EQCOST.close();
}

TEST_F(DrillScreens, EquipmentOverviewAndLedgerDrillDowns)
{
    shoot([] { crvm2::OVBrowseEQHeader(); }, "equipment_list.png", "?CLOSE");
    for (int tab : {0, 1}) {
        shoot(
            [] {
                firstCost();
                EQHEADER.open();
                EQH.EquipmentID = EQC.EquipmentID;
                EQHEADER.fetch(EQHEADER.KeyEquipmentID);
                EQHEADER.close();
                GLOBALREQUEST = 2;
                crvm2::OVViewEQHeader();
            },
            tab ? "equipment_overview_costs.png" : "equipment_overview.png", "?CLOSE", tab);
    }
    shoot(
        [] {
            firstCost();
            GLOBALREQUEST = 2;
            crvm2::OVViewEQCost();
        },
        "equipment_cost_category.png", "?CLOSE");
    // An equipment line of the ledger, as the cost category opens it.
    shoot(
        [] {
            GLTRANS.open();
            GLTRANS.set(GLTRANS.KeyRecordID);
            while (GLTRANS.next() == 0 && GLT.SubsidiaryID != "E") {
            }
            GLTRANS.close();
            GLOBALREQUEST = 2;
            crvm2::OVViewTransaction();
        },
        "ledger_transaction_view.png", "?CANCEL");
    shoot(
        [] {
            crvm2::FPTo = uint16_t(CURRENTFISCALPERIOD);
            crvm2::OVGLTrans();
        },
        "ledger_period_transactions.png", "?CLOSE");
    shoot(
        [] {
            GLTRANS.open();
            GLTRANS.set(GLTRANS.KeyRecordID);
            GLTRANS.next();
            GLTRANS.close();
            crvm2::FPTo = uint16_t(GLT.FiscalPeriod.toDouble());
            crvm2::DETAILACCOUNT = GLT.AccountNumber;
            crvm2::OVGLDetail();
        },
        "ledger_account_detail.png", "?CLOSE");
}

// The period's transactions under Qt: a double click on a row opens the transaction, one on a
// column's divider fits the column and opens nothing; the program runs on.
TEST_F(DrillScreens, ARowsDoubleClickDrillsDownAndADividersFitsTheColumn)
{
    crvm2::registerProcedure("OVVIEWTRANSACTION", crvm2::OVViewTransaction); // as the module's start does
    crvtest::Driven d([] {
        crvm2::FPTo = uint16_t(CURRENTFISCALPERIOD);
        crvm2::OVGLTrans();
    });
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&d.form()));
    crvtest::Form* list = &d.form();
    auto* tree = d.widget<QTreeWidget>(feqOf(d, "?List"));
    ASSERT_NE(tree, nullptr);
    ASSERT_TRUE(d.until([&] { return tree->topLevelItemCount() > 1; }));
    const int feq = feqOf(d, "?List");
    const int before = list->window()->ctl(feq).columns[2].width;
    d.act([&] {
        QHeaderView* h = tree->header();
        QTest::mouseDClick(h->viewport(), Qt::LeftButton, {}, QPoint(h->sectionViewportPosition(3) - 1, h->height() / 2));
    });
    EXPECT_EQ(&d.form(), list) << "the divider opens nothing";
    EXPECT_NE(list->window()->ctl(feq).columns[2].width, before) << "the description column is fitted";
    d.act([&] { QTest::mouseDClick(tree->viewport(), Qt::LeftButton, {}, tree->visualItemRect(tree->topLevelItem(0)).center()); });
    ASSERT_TRUE(d.until([&] { return &d.form() != list; })) << "the row's transaction opens";
    d.act([&] { d.form().close(); });
    ASSERT_TRUE(d.until([&] { return &d.form() == list; }));
    d.act([&] { QTest::mouseClick(d.form().widgetOf(feqOf(d, "?CLOSE")), Qt::LeftButton); });
    d.finish();
    crvm2::registerProcedure("OVVIEWTRANSACTION", nullptr);
    EXPECT_EQ(d.error, "");
}

} // namespace
#endif
