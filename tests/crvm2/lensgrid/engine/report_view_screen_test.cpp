// The report view under the Qt display with headings, subtotals and the totals row, as a person
// sees it; its picture goes to the build folder's screenshots.
#include <QHeaderView>
#include <QPushButton>
#include <QScrollBar>
#include <QTreeWidget>
#include <QTest>
#include <filesystem>

#include "crvm2/lensgrid/engine/view_report.h"
#include "platform/runtime/values/date.h"
#include "tests/crvm2/lensgrid/engine/engine_fixture.h"
#include "tests/platform/display/qt/driven.h"

namespace {

using namespace lgengine;

int buttonOf(crvtest::Driven& d, const std::string& text)
{
    for (const crv::Control& c : d.form().window()->controls())
        if (c.type == crv::CtlType::Button && c.text == text)
            return c.feq;
    return 0;
}

class ReportViewScreen : public Company {};

TEST_F(ReportViewScreen, RowsWithHeadingsSubtotalsAndTotalsFitTheScreen)
{
    setColumns({{"Account", 1, "@s12"}, {"Date", 21, "@d1"}, {"Journal", 2, "@s5"}, {"Description", 3, "@s30"},
                {"Job", 4, "@s10"}, {"Amount", 22, "@n-14.2", 1}, {"Running", 23, "@n-14.2", 0, "Amount"}});
    UsedQueue.get(4);
    UsedQueue.UQWIDTH = 140;
    UsedQueue.put();
    setSorts({"+Account HS", "+Date"});
    const uint32_t id = saveView("Transaction Report", "Ledger lines by account");
    ASSERT_EQ(saveViewDefinition(), "");
    const std::string shots = CRV_BINARY_DIR "/screenshots";
    std::filesystem::create_directories(shots);

    crvtest::Driven d([id] {
        fakeBuilder().fill = [] {
            const char* accounts[] = {"1000-00", "5100-10", "2000-00", "5100-10", "1000-00"};
            const char* what[] = {"Deposit", "Lumber, framing", "Vendor payment", "Concrete pour", "Customer receipt"};
            const char* journals[] = {"C/R", "A/P", "C/D", "A/P", "C/R"};
            for (int i = 0; i < 18; ++i)
                addRow({{1, accounts[i % 5]},
                        {21, "", double(crv::date(3, 1 + i, 2025))},
                        {2, journals[i % 5]},
                        {3, std::string(what[i % 5]) + " #" + std::to_string(1040 + i)},
                        {4, i % 3 ? "J-" + std::to_string(100 + i % 4) : ""},
                        {22, "", (i % 2 ? -1 : 1) * (125.0 + 37.5 * i)}});
        };
        CRHEADER.open();
        CRHEADER.clear();
        CRH.ReportID = id;
        CRHEADER.fetch(CRHEADER.KeyReportID);
        CRHEADER.close();
        ViewRequest = "V";
        ViewReport();
    });
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&d.form()));
    EXPECT_EQ(d.form().window()->title, "Lensgrid - Ledger lines by account (Transaction Report)");
    const QSize size = d.form().frameGeometry().size();
    EXPECT_LE(size.width(), 1280);
    EXPECT_LE(size.height(), 800);
    EXPECT_TRUE(d.form().grab().save(QString::fromStdString(shots + "/lensgrid_report_view.png")));

    int listFeq = 0;
    for (const crv::Control& c : d.form().window()->controls())
        if (c.type == crv::CtlType::List)
            listFeq = c.feq;
    auto* tree = d.widget<QTreeWidget>(listFeq);
    ASSERT_TRUE(tree);
    // The leftmost columns show: the horizontal bar's thumb is at its left, as in every list.
    const QScrollBar* bar = tree->horizontalScrollBar();
    EXPECT_EQ(bar->value(), bar->minimum());
    EXPECT_FALSE(bar->invertedAppearance());
    EXPECT_EQ(tree->layoutDirection(), Qt::LeftToRight);
    // A double click on a divider fits the column to its widest text.
    const int narrow = 30;
    d.act([&] { tree->header()->resizeSection(3, narrow); });
    d.act([&] { emit tree->header()->sectionHandleDoubleClicked(3); });
    d.until([&] { return tree->header()->sectionSize(3) > narrow + 40; });
    EXPECT_GT(tree->header()->sectionSize(3), narrow + 40) << "Description fitted";
    // Made larger (as maximising does), the list takes the room.
    const QSize small = tree->size();
    d.act([&] { d.form().resize(d.form().width() + 240, d.form().height() + 160); });
    d.until([&] { return tree->width() > small.width() + 50 && tree->height() > small.height() + 50; });
    EXPECT_GT(tree->width(), small.width() + 50);
    EXPECT_GT(tree->height(), small.height() + 50);
    d.act([&] { QTest::mouseClick(d.form().widgetOf(buttonOf(d, "&Close")), Qt::LeftButton); });
    d.finish();
    EXPECT_EQ(d.error, "");
}

} // namespace
