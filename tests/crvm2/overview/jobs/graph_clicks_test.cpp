// Graph bars clicked as a person clicks them, under the Qt display: at the middle of every bar of
// the picture as the window shows it, scaled into its place, with two screen fonts (so the
// window's units on screen and the picture's pixels differ by another ratio each time). The
// all-jobs graph opens each bar's own job; the job overview's cost-code graph each bar's code.
#ifdef CRV_WITH_QT_DISPLAY
#include <gtest/gtest.h>

#include <QApplication>
#include <QMessageBox>
#include <QRadioButton>
#include <QTimer>
#include <QTabWidget>
#include <QTest>
#include <filesystem>
#include <map>

#include "all_jobs_fixture.h"
#include "crvdata/JCCOST.h"
#include "crvdata/JCHEADER.h"
#include "crvm2/frame/procedure_registry.h"
#include "crvm2/overview/jobs/all_jobs.h"
#include "crvm2/overview/jobs/all_jobs_graph.h"
#include "crvm2/overview/jobs/job_graphs.h"
#include "crvm2/overview/jobs/job_overview.h"
#include "demo_company.h"
#include "platform/kits/graph/draw.h"
#include "tests/platform/display/qt/driven.h"

namespace {

namespace fs = std::filesystem;
using namespace crvdata;

// The pictures' pixels per dialog unit and resolution, as the windows draw them.
constexpr double kPxX = 3.0, kPxY = 3.25, kDpi = 96 * 3.0 / 1.6;

std::string opened;

int feqOf(crvtest::Driven& d, const std::string& label)
{
    for (const crv::Control& c : d.form().window()->controls())
        if (c.label == label)
            return c.feq;
    return 0;
}

void showTab(crvtest::Driven& d, const QString& caption)
{
    for (QTabWidget* sheet : d.form().findChildren<QTabWidget*>())
        for (int i = 0; i < sheet->count(); ++i)
            if (sheet->tabText(i).remove('&') == caption) {
                d.act([&] { sheet->setCurrentIndex(i); });
                QTest::qWait(200);
                return;
            }
    ADD_FAILURE() << "no tab " << caption.toStdString();
}

struct Target {
    QPoint at;         // in the region as shown
    std::string wants; // what the bar stands for
};

// The middle of every bar of g, drawn at the region's size and shown in a widget of size shown
// as an image is: scaled to fit, proportions kept, centred.
std::vector<Target> middles(const crv::graph::Graph& g, const crv::Control& region, QSize shown,
                            const std::function<std::string(const std::string&)>& meaning)
{
    const int w = int(region.width * kPxX), h = int(region.height * kPxY);
    const double scale = std::min(double(shown.width()) / w, double(shown.height()) / h);
    const double left = (shown.width() - w * scale) / 2, top = (shown.height() - h * scale) / 2;
    std::vector<Target> out;
    for (const crv::graph::BarArea& b : crv::graph::barAreas(g, w, h, kDpi)) {
        const std::string wants = meaning(b.bar.name);
        // A bar of nothing, or one less than two pixels on screen, is not there to click.
        if (wants.empty() || (b.bottom - b.top) * scale < 2)
            continue;
        out.push_back({QPoint(int(left + (b.left + b.right) / 2 * scale), int(top + (b.top + b.bottom) / 2 * scale)), wants});
    }
    return out;
}

// Closes any message box that comes up, noting its text: a click beside the bars is answered
// with one, shown modal from inside the click.
class MessageCloser {
public:
    MessageCloser()
    {
        timer_.setInterval(50);
        QObject::connect(&timer_, &QTimer::timeout, [this] {
            if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                said += box->text().toStdString() + "\n";
                box->reject();
            }
        });
        timer_.start();
    }
    std::string said;

private:
    QTimer timer_;
};

// Clicks each target; the names of the bars that opened something else, or nothing.
std::string clickEach(crvtest::Driven& d, QWidget* region, const std::vector<Target>& targets, MessageCloser& messages)
{
    std::string wrong;
    for (const Target& t : targets) {
        opened.clear();
        messages.said.clear();
        d.act([&] { QTest::mouseClick(region, Qt::LeftButton, {}, t.at); });
        if (!messages.said.empty())
            opened = "(a message: " + messages.said + ")";
        if (opened != t.wants)
            wrong += t.wants + " opened " + (opened.empty() ? "(nothing)" : opened) + "\n";
    }
    return wrong;
}

// Each case on a demo company of its own, opened once: a window's first opening is the one checked.
class GraphClicks : public ::testing::TestWithParam<int> {
protected:
    void SetUp() override
    {
        jobstest::openMediumDemo(root_);
        crvtest::app();
        font_ = QApplication::font();
        // The screen font for the window: the desktop's, or a larger one.
        QFont f = font_;
        f.setPointSizeF(font_.pointSizeF() * GetParam() / 100);
        QApplication::setFont(f);
    }
    void TearDown() override
    {
        QApplication::setFont(font_);
        std::error_code ec;
        fs::remove_all(root_, ec);
    }
    fs::path root_;
    QFont font_;
};

TEST_P(GraphClicks, EveryBarOfTheAllJobsGraphOpensItsOwnJob)
{
    ASSERT_FALSE(HasFatalFailure());
    const crvm2::Procedure kept = crvm2::findProcedure("OVVIEWJCHEADER");
    crvm2::registerProcedure("OVVIEWJCHEADER", [] { opened = std::string(JCH.JobID.clip()); });
    {
        // The window's first opening makes the user's job limits; the page it then shows is made
        // here as the window makes it.
        {
            crvtest::Driven first([] { crvm2::OVBrowseJCHeader(); });
            ASSERT_TRUE(QTest::qWaitForWindowExposed(&first.form()));
            first.act([&] { QTest::mouseClick(first.form().widgetOf(feqOf(first, "?CLOSE")), Qt::LeftButton); });
            first.finish();
        }
        crv::graph::Graph g;
        crv::runMain([&] {
            crvm2::jobs::JobList list;
            crvm2::jobs::GraphPage page;
            jobstest::buildWithFilesOpen(list);
            crvm2::jobs::sortGraphQueue(list, page, "JobID");
            g = crvm2::jobs::pageGraph(page);
            JCMANAGER.close(), LIMLIST.close(), JCLIMITS.close();
            crvjc::jccostFiles().close(), crvjc::jcheaderFiles().close();
        });
        MessageCloser messages;
        crvtest::Driven d([] { crvm2::OVBrowseJCHeader(); });
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&d.form()));
        showTab(d, "Graph View");
        const int feq = feqOf(d, "?INSIGHT");
        QWidget* region = d.form().widgetOf(feq);
        ASSERT_NE(region, nullptr);
        const std::vector<Target> bars = middles(g, d.form().window()->ctl(feq), region->size(), [](const std::string& name) {
            return name.empty() || name[0] == '-' ? std::string() : crvm2::jobs::labelledJob(name);
        });
        EXPECT_GE(bars.size(), 30u) << "the first page of the demo's jobs";
        EXPECT_EQ(clickEach(d, region, bars, messages), "");
        d.act([&] { QTest::mouseClick(d.form().widgetOf(feqOf(d, "?CLOSE")), Qt::LeftButton); });
        d.finish();
        EXPECT_EQ(d.error, "");
    }
    crvm2::registerProcedure("OVVIEWJCHEADER", kept);
}

TEST_P(GraphClicks, EveryBarOfTheCostCodeGraphOpensItsOwnCostCode)
{
    ASSERT_FALSE(HasFatalFailure());
    // The demo's job with the most cost lines, and its first page of the cost-code graph.
    crv::Str<10> job;
    crv::graph::Graph g;
    crv::runMain([&] {
        JCCOST.open();
        std::map<std::string, int> lines;
        JCCOST.set(JCCOST.KeyJobID);
        while (JCCOST.next() == 0)
            ++lines[std::string(JCC.JobID.clip())];
        JCCOST.close();
        int most = 0;
        for (const auto& [id, n] : lines)
            if (n > most)
                most = n, job = id;
        JCHEADER.open();
        JCH.JobID = job;
        JCHEADER.fetch(JCHEADER.KeyJobID);
        JCHEADER.close();
        crvm2::jobs::JobFigures f;
        crvm2::jobs::takeJob(f);
        crvm2::jobs::buildCostTypeQueue(f, std::string(UDCOSTTYPE.clip()));
        crvm2::jobs::CostCodeGraphPage page;
        page.move("Build", f.CQ.size());
        g = crvm2::jobs::costCodeGraph(f, page, false);
    });
    const crvm2::Procedure kept = crvm2::findProcedure("OVVIEWJCCOST");
    crvm2::registerProcedure("OVVIEWJCCOST", [] { opened = std::string(JCC.EntryMask.clip()); });
    {
        MessageCloser messages;
        crvtest::Driven d([job] {
            JCHEADER.open();
            JCH.JobID = job;
            JCHEADER.fetch(JCHEADER.KeyJobID);
            JCHEADER.close();
            GLOBALREQUEST = 2;
            crvm2::OVViewJCHeader();
        });
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&d.form()));
        showTab(d, "Breakdown");
        for (QRadioButton* r : d.form().findChildren<QRadioButton*>()) {
            // On the button's mark: a click beside its text is no click on it.
            if (r->text().remove('&') == "Detailed by Cost Code")
                d.act([&] { QTest::mouseClick(r, Qt::LeftButton, {}, QPoint(6, r->height() / 2)); });
        }
        QTest::qWait(200);
        const int feq = feqOf(d, "?GRAPHCOSTBYCODEAMOUNT");
        QWidget* region = d.form().widgetOf(feq);
        ASSERT_NE(region, nullptr);
        // A bar names its code as typed with the type letter last, then its description.
        const std::vector<Target> bars = middles(g, d.form().window()->ctl(feq), region->size(), [](const std::string& name) {
            return name.empty() ? std::string() : name.substr(0, name.find(' '));
        });
        EXPECT_GE(bars.size(), 10u);
        EXPECT_EQ(clickEach(d, region, bars, messages), "");
        d.act([&] { QTest::mouseClick(d.form().widgetOf(feqOf(d, "?CANCEL")), Qt::LeftButton); });
        d.finish();
        EXPECT_EQ(d.error, "");
    }
    crvm2::registerProcedure("OVVIEWJCCOST", kept);
}

INSTANTIATE_TEST_SUITE_P(ScreenFonts, GraphClicks, ::testing::Values(100, 125),
                         [](const ::testing::TestParamInfo<int>& i) { return "FontAt" + std::to_string(i.param); });

} // namespace
#endif
