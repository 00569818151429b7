// The job-costing options and the accrual distribution dialog on the medium demo company under
// the Qt display: every tab laid out without faults within 1280x800, and pictured.
#include <QTabWidget>
#include <QTest>

#include "crvdata/SYSTEMS.h"
#include "crvm2/setup/options/office_lookup.h"
#include "crvm2/setup/options/setup_options.h"
#include "tests/crvm2/overview/jobs/demo_company.h"
#include "tests/platform/display/qt/screens.h"

namespace {

using crvtest::controlOf;
using crvtest::press;

class JobCostScreens : public ::testing::Test {
protected:
    void SetUp() override { jobstest::openMediumDemo(root_); }
    void TearDown() override
    {
        std::error_code ec;
        std::filesystem::remove_all(root_, ec);
    }
    // The dialog's list and tabs repaint after a short wait.
    void look(crvtest::Driven& d, const std::string& name)
    {
        QTest::qWait(100);
        crvtest::look(d, name);
    }
    std::filesystem::path root_;
};

TEST_F(JobCostScreens, EveryTabAndTheDistributionDialogFitTheScreen)
{
    crvtest::Driven d(crvm2::SetupOptionsJC);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&d.form()));
    const std::string title = d.form().window()->title;
    EXPECT_EQ(title.rfind("Job Costing Setup Options  (", 0), 0u) << title;
    auto* sheet = d.widget<QTabWidget>(controlOf(d, "?Sheet"));
    ASSERT_NE(sheet, nullptr);
    const char* names[] = {"setup_jc_general", "setup_jc_burden", "setup_jc_forms"};
    for (int i = 0; i < 3; ++i) {
        d.act([&] { sheet->setCurrentIndex(i); });
        look(d, names[i]);
    }
    d.act([&] { sheet->setCurrentIndex(1); });
    press(d, "?LaborBurdenLookup", "Accrual Distribution Setup");
    look(d, "setup_jc_distribute");
    d.act([&] { QTest::mouseClick(d.form().widgetOf(controlOf(d, "Job Cost Code")), Qt::LeftButton); });
    look(d, "setup_jc_distribution");
    press(d, "Cancel", title);
    crvtest::close(d, "&Cancel");
}

} // namespace
