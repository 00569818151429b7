// The company overview and its graph window under the Qt display, as a person sees them; the
// screenshots go to the build folder.
#ifdef CRV_WITH_QT_DISPLAY
#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QSet>
#include <QTest>
#include <atomic>
#include <thread>

#include "crvm2/overview/dashboard/window/overview_window.h"
#include "harness.h"
#include "platform/display/qt/form.h"
#include "platform/display/qt/qt_display.h"

namespace {

using namespace ovwtest;

// Says when a window waits for the person again.
class WatchedDisplay : public crv::qt::QtDisplay {
public:
    std::atomic<int> waits{0};
    bool feed(crv::Window& w) override
    {
        ++waits;
        return QtDisplay::feed(w);
    }
};

bool until(const std::function<bool()>& ready, int ms = 10000)
{
    QElapsedTimer t;
    t.start();
    while (!ready()) {
        if (t.elapsed() > ms)
            return false;
        QApplication::processEvents(QEventLoop::AllEvents, 5);
    }
    QApplication::processEvents();
    return true;
}

int feqOf(crv::qt::Form& f, const std::string& label)
{
    for (const crv::Control& c : f.window()->controls())
        if (c.label == label)
            return c.feq;
    return 0;
}

using Screenshots = OverviewTest;

TEST_F(Screenshots, CompanyOverview)
{
    ASSERT_NE(qobject_cast<QApplication*>(QCoreApplication::instance()), nullptr);
    const fs::path folder = fs::path(CRV_BINARY_DIR) / "screenshots";
    fs::create_directories(folder);
    WatchedDisplay display;
    std::atomic<bool> done{false};
    std::string error;
    std::thread runtime([&] {
        try {
            crv::runMain(crvm2::Overview);
        } catch (const std::exception& e) {
            error = e.what();
        }
        done = true;
    });
    auto top = [&] { return display.top(); };
    auto titled = [&](const char* title) {
        return until([&] { return top() && top()->windowTitle() == title && display.waits > 0; });
    };

    ASSERT_TRUE(titled("Company Overview"));
    crv::qt::Form* overview = top();
    QTest::qWait(100);
    EXPECT_TRUE(overview->grab().save(QString::fromStdString((folder / "overview_company.png").string())));

    // The receivables graph, drawn from the overview's runtime thread onto the Qt thread.
    QTest::mouseClick(overview->widgetOf(feqOf(*overview, "?ARGRAPH")), Qt::LeftButton);
    ASSERT_TRUE(titled("Accounts Receivable"));
    crv::qt::Form* graph = top();
    QLabel* picture = qobject_cast<QLabel*>(graph->widgetOf(feqOf(*graph, "?ARGRAPHIMAGE")));
    ASSERT_NE(picture, nullptr);
    ASSERT_TRUE(until([&] { return !picture->pixmap().isNull(); })) << "the graph's picture stays empty";
    QTest::qWait(100);
    const QImage drawn = picture->pixmap().toImage();
    // A drawn graph holds its background grey and the slices' colours, not one plain fill.
    QSet<QRgb> colours;
    for (int y = 0; y < drawn.height(); y += 4)
        for (int x = 0; x < drawn.width(); x += 4)
            colours.insert(drawn.pixel(x, y));
    EXPECT_GT(colours.size(), 8);
    EXPECT_TRUE(graph->grab().save(QString::fromStdString((folder / "overview_graph_ar.png").string())));

    // A larger window draws a larger graph, Close still below it.
    const QSize small = picture->size();
    const QImage before = picture->pixmap().toImage();
    graph->resize(graph->width() * 7 / 4, graph->height() * 7 / 4);
    ASSERT_TRUE(until([&] { return picture->pixmap().toImage() != before && picture->width() > small.width() * 3 / 2; }))
        << "the graph follows its window";
    QTest::qWait(100);
    QWidget* close = graph->widgetOf(feqOf(*graph, "?CLOSE"));
    EXPECT_GT(close->mapTo(graph, QPoint(0, 0)).y(), picture->mapTo(graph, QPoint(0, picture->height())).y() - 2);
    EXPECT_LE(close->mapTo(graph, QPoint(0, close->height())).y(), graph->height());
    EXPECT_TRUE(graph->grab().save(QString::fromStdString((folder / "overview_graph_ar_larger.png").string())));
    QTest::mouseClick(close, Qt::LeftButton);
    ASSERT_TRUE(titled("Company Overview"));

    // The graphs with axes: the profit lines and the jobs' bars, at the window's first size.
    for (auto [button, title, file] : {std::tuple{"?PROFITGRAPH", "Profit", "overview_graph_profit.png"},
                                       {"?JOBGRAPH", "Job Costing", "overview_graph_jobs.png"}}) {
        QTest::mouseClick(top()->widgetOf(feqOf(*top(), button)), Qt::LeftButton);
        ASSERT_TRUE(titled(title)) << title;
        crv::qt::Form* g = top();
        QLabel* shown = nullptr;
        for (QLabel* l : g->findChildren<QLabel*>())
            if (!l->pixmap().isNull() && l->isVisible())
                shown = l;
        ASSERT_TRUE(until([&] {
            for (QLabel* l : g->findChildren<QLabel*>())
                if (!l->pixmap().isNull() && l->isVisible())
                    return true;
            return false;
        })) << title;
        QTest::qWait(100);
        EXPECT_TRUE(g->grab().save(QString::fromStdString((folder / file).string())));
        (void)shown;
        QTest::mouseClick(g->widgetOf(feqOf(*g, "?CLOSE")), Qt::LeftButton);
        ASSERT_TRUE(titled("Company Overview"));
    }

    QTest::mouseClick(top()->widgetOf(feqOf(*top(), "?CLOSE")), Qt::LeftButton);
    until([&] { return bool(done); });
    runtime.join();
    EXPECT_EQ(error, "");
    EXPECT_TRUE(fs::exists(folder / "overview_company.png"));
    EXPECT_TRUE(fs::exists(folder / "overview_graph_ar.png"));
}

} // namespace
#endif
