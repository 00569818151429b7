// Graphs drawn to PNG, read back as images, and clicks found on what was drawn.
#include <gtest/gtest.h>

#include <QColor>
#include <QCoreApplication>
#include <QImage>
#include <QThread>
#include <algorithm>
#include <atomic>
#include <filesystem>
#include <mutex>
#include <thread>

#include "platform/kits/graph/clicked.h"
#include "platform/kits/graph/draw.h"
#include "platform/kits/qtapp/on_qt_thread.h"
#include "platform/runtime/expr/expression.h"
#include "platform/runtime/queue/queue.h"

namespace {

using namespace crv::graph;

struct Row {
    uint8_t NUMBER = 0;
    crv::Decimal<15, 2> VALUE;
    crv::Str<20> LABEL;
};
crv::QueueFields queueFields(Row& r)
{
    return {{"NUMBER", crv::ref(r.NUMBER)}, {"VALUE", crv::ref(r.VALUE)}, {"LABEL", crv::ref(r.LABEL)}};
}

// Points added out of order: the graph orders them by number.
Graph aging(Kind kind)
{
    crv::Queue<Row> q;
    const std::tuple<int, const char*, int> rows[] = {
        {3, "31-60 Days", 250}, {1, "Current", 900}, {2, "1-30 Days", 400}, {4, "61+ Days", 120}};
    for (auto [n, label, v] : rows) {
        q.NUMBER = uint8_t(n);
        q.LABEL = label;
        q.VALUE = v;
        q.add();
    }
    Graph g;
    applyDefaults(g);
    g.kind = kind;
    g.title = "Accounts Receivable Distribution";
    g.legendPercent = kind == Kind::Pie;
    g.dataLabels = kind == Kind::Bar;
    g.dataLabelPicture = "@n15.2b";
    EXPECT_TRUE(addSetFromRows(g, 0, q, "label", "number", "value"));
    return g;
}

std::string out(const char* name)
{
    return (std::filesystem::path(CRV_BINARY_DIR) / "tests" / name).string();
}

// Runs of at least 6 pixels of one colour on row y, leaving out greys (background, grid, axes).
std::vector<std::pair<int, int>> runs(const QImage& img, int y)
{
    std::vector<std::pair<int, int>> r;
    int start = -1;
    QRgb colour = 0;
    for (int x = 0; x <= img.width(); ++x) {
        const QRgb c = x < img.width() ? img.pixel(x, y) : qRgb(255, 255, 255);
        const int hi = std::max({qRed(c), qGreen(c), qBlue(c)}), lo = std::min({qRed(c), qGreen(c), qBlue(c)});
        const bool bar = x < img.width() && hi - lo > 40;
        if (start >= 0 && (!bar || c != colour)) {
            if (x - start >= 6)
                r.push_back({start, x - 1});
            start = -1;
        }
        if (bar && start < 0) {
            start = x;
            colour = c;
        }
    }
    return r;
}

TEST(Graph, PointsFromRowsAreOrderedAndUnknownFieldsRefused)
{
    Graph g = aging(Kind::Bar);
    ASSERT_EQ(g.sets[0].points.size(), 4u);
    EXPECT_EQ(g.sets[0].points[0].name, "Current");
    EXPECT_EQ(g.sets[0].points[3].value, 120);
    crv::Queue<Row> q;
    EXPECT_FALSE(addSetFromRows(g, 0, q, "LABEL", "NUMBER", "AMOUNT"));
    EXPECT_EQ(kindOfType(4), Kind::Pie);
    EXPECT_EQ(kindOfType(2), Kind::Line);
    EXPECT_EQ(kindOfType(10), Kind::Bar);
}

// A row just above the baseline, where every one of n bars is cut; 0 when there is none.
int rowThroughBars(const QImage& img, size_t n)
{
    int y = img.height() - 1;
    while (y > 0 && runs(img, y).size() != n)
        --y;
    return y > 3 ? y - 3 : 0;
}

TEST(Graph, BarChartDrawsItsBarsAndAClickOnABarNamesIt)
{
    const Graph g = aging(Kind::Bar);
    const std::string png = out("graph_bars.png");
    ASSERT_EQ(drawPng(g, png, 480, 320), "");
    QImage img(QString::fromStdString(png));
    ASSERT_EQ(img.width(), 480);
    // Four bars, left to right in point order.
    const int y = rowThroughBars(img, 4);
    const auto bars = runs(img, y);
    ASSERT_EQ(bars.size(), 4u);
    for (size_t i = 0; i < bars.size(); ++i) {
        const auto h = hitTest(g, 480, 320, (bars[i].first + bars[i].second) / 2.0, y);
        ASSERT_TRUE(h) << i;
        EXPECT_EQ(h->set, 1);
        EXPECT_EQ(h->point, int(i + 1));
        EXPECT_EQ(h->name, g.sets[0].points[i].name);
    }
    // Above the lowest bar, and outside the plot: no point.
    EXPECT_FALSE(hitTest(g, 480, 320, (bars[3].first + bars[3].second) / 2.0, 60));
    EXPECT_FALSE(hitTest(g, 480, 320, 2, 2));
}

// A point of a colour of its own stands out from its set; the set's other points, and the other
// set, keep theirs. A pie slice takes its point's colour the same way.
TEST(Graph, APointOfItsOwnColourIsDrawnInItAmongItsSetsColour)
{
    Graph g;
    applyDefaults(g);
    g.sets = {{"Budget", {{"A", 1, 300}, {"B", 2, 300}, {"C", 3, 300}}, 0x0000FF},
              {"Projected", {{"A", 1, 200}, {"B", 2, 400, 0xFF0000}, {"C", 3, 250}}, 0x008000}};
    const std::string png = out("graph_point_colours.png");
    ASSERT_EQ(drawPng(g, png, 480, 320), "");
    QImage img(QString::fromStdString(png));
    const int y = rowThroughBars(img, 6);
    const auto bars = runs(img, y);
    ASSERT_EQ(bars.size(), 6u);
    const QRgb expected[] = {qRgb(0, 0, 255), qRgb(0, 128, 0), qRgb(0, 0, 255),
                             qRgb(255, 0, 0), qRgb(0, 0, 255), qRgb(0, 128, 0)};
    for (size_t i = 0; i < 6; ++i)
        EXPECT_EQ(img.pixel((bars[i].first + bars[i].second) / 2, y), expected[i]) << "bar " << i + 1;
    // The red bar is drawn to its own height: above the budgets, only it shows.
    int above = y;
    while (above > 0 && runs(img, above).size() != 1)
        --above;
    ASSERT_GT(above, 0);
    const auto top = runs(img, above)[0];
    EXPECT_EQ(img.pixel((top.first + top.second) / 2, above), qRgb(255, 0, 0));
    EXPECT_EQ(hitTest(g, 480, 320, (bars[3].first + bars[3].second) / 2.0, y)->point, 2);

    Graph pie = aging(Kind::Pie);
    pie.sets[0].points[0].color = 0xFF0000;
    ASSERT_EQ(drawPng(pie, out("graph_pie_point.png"), 400, 400), "");
    QImage p(out("graph_pie_point.png").c_str());
    EXPECT_EQ(p.pixel(205, 120), qRgb(255, 0, 0)); // just right of twelve o'clock: the first slice
}

TEST(Graph, PieChartDrawsSlicesAndAClickInsideASliceNamesIt)
{
    const Graph g = aging(Kind::Pie);
    const std::string png = out("graph_pie.png");
    ASSERT_EQ(drawPng(g, png, 400, 400), "");
    QImage img(QString::fromStdString(png));
    // Just right of twelve o'clock is the first slice, just left of it the last.
    const auto first = hitTest(g, 400, 400, 205, 120);
    const auto last = hitTest(g, 400, 400, 195, 120);
    ASSERT_TRUE(first);
    ASSERT_TRUE(last);
    EXPECT_EQ(first->name, "Current");
    EXPECT_EQ(last->point, 4);
    EXPECT_NE(img.pixel(205, 120), img.pixel(195, 120)); // two slices, two colours
    EXPECT_FALSE(hitTest(g, 400, 400, 3, 397));
}

TEST(Graph, ClickValuesAreBoundByName)
{
    const Graph g = aging(Kind::Pie);
    Clicked c;
    c.bind("ThisGraph1");
    ASSERT_TRUE(c.click(g, 400, 400, 205, 120));
    EXPECT_EQ(crv::expr::evaluate("ThisGraph1:ClickedOnPointNumber").real(), 1);
    EXPECT_EQ(crv::expr::evaluate("ThisGraph1:ClickedOnPointName").text().substr(0, 7), "Current");
    EXPECT_FALSE(c.click(g, 400, 400, 3, 397)); // beside every point: the name stays
    EXPECT_EQ(c.ClickedOnSetNumber, 0);
    EXPECT_EQ(c.ClickedOnPointName.clip(), "Current");
}

TEST(Graph, LinesAtPrintResolution)
{
    Graph g = aging(Kind::Line);
    g.sets.push_back(g.sets[0]);
    for (Point& p : g.sets[1].points)
        p.value /= 2;
    g.sets[0].color = 0x0000FF;
    g.sets[1].color = 0xFF0000;
    g.xAxisName = "Months";
    ASSERT_EQ(drawPng(g, out("graph_lines.png"), 1050, 700, 300), "");
    EXPECT_NE(drawPng(g, out("graph_none.png"), 0, 10), "");
}

// The overview's graphs with long names, at the window's picture size (its first size) and at
// the report's: every title, name and legend entry shows whole; in a postage stamp they cannot.
TEST(Graph, TextsShowWholeAtTheWindowsAndTheReportsSizes)
{
    ASSERT_EQ(ensureGraphApplication(), "");
    auto points = [](std::initializer_list<const char*> names, double scale) {
        Set s;
        double n = 0;
        for (const char* name : names)
            s.points.push_back({name, ++n, scale * n});
        return s;
    };
    Graph jobs;
    applyDefaults(jobs);
    jobs.title = "Totals for All Jobs";
    jobs.titlePoints = 9;
    jobs.legend = LegendPosition::None;
    jobs.dataLabels = true;
    jobs.showYLabels = false;
    jobs.sets = {points({"Total Contracts", "Billed to Date", "Received to Date", "Retained to Date", "To Be Billed",
                         "Total Job Costs"}, 250000)};
    Graph cash;
    applyDefaults(cash);
    cash.kind = Kind::Pie;
    cash.title = "Cash Distribution";
    cash.titlePoints = 9;
    cash.legendValue = cash.legendPercent = true;
    cash.sets = {points({"1000 - Operating Account First National", "1010 - Payroll Account", "1020 - Money Market",
                         "1030 - Petty Cash", "1040 - Retention Escrow"}, 123456.78)};
    Graph aged = cash;
    aged.title = "Accounts Receivable Distribution";
    aged.legend = LegendPosition::Right;
    aged.legendValue = false;
    aged.sets = {points({"Current", "1-30 Days", "31-60 Days", "61-90 Days", "91-120 Days", "121+ Days"}, 9876.5)};
    Graph profit;
    applyDefaults(profit);
    profit.kind = Kind::Line;
    profit.title = "Income (blue) / Profit (red) By Month";
    profit.titlePoints = 9;
    profit.xAxisName = "Months";
    profit.sets = {points({"J", "F", "M", "A", "M", "J", "J", "A", "S", "O", "N", "D"}, 125000)};

    for (const Graph* g : {&jobs, &cash, &aged, &profit}) {
        SCOPED_TRACE(g->title);
        EXPECT_EQ(cutTexts(*g, 729, 455, 180), std::vector<std::string>{}) << "the window";
        EXPECT_EQ(cutTexts(*g, 1020, 735, 300), std::vector<std::string>{}) << "the report";
    }
    EXPECT_NE(cutTexts(jobs, 160, 100, 96), std::vector<std::string>{});
    EXPECT_NE(cutTexts(cash, 160, 100, 96), std::vector<std::string>{});
}

std::mutex warningsLock;
std::vector<std::string> warnings;
void keepWarnings(QtMsgType type, const QMessageLogContext&, const QString& text)
{
    std::lock_guard l(warningsLock);
    if (type != QtDebugMsg && type != QtInfoMsg)
        warnings.push_back(text.toStdString());
}

// Under the Qt display the procedures draw from runtime threads while the main thread runs
// the event loop: the drawing must still happen on the Qt thread, with all its bars.
TEST(Graph, DrawnFromARuntimeThreadWhileTheQtThreadServes)
{
    ASSERT_EQ(ensureGraphApplication(), "");
    const Graph g = aging(Kind::Bar);
    const std::string png = out("graph_from_thread.png");
    std::filesystem::remove(png);
    const QtMessageHandler before = qInstallMessageHandler(keepWarnings);
    std::string drawn = "not drawn";
    std::optional<Hit> miss = Hit{};
    std::atomic<bool> done{false};
    {
        crv::qtapp::Serving serving;
        std::thread runtime([&] {
            drawn = drawPng(g, png, 480, 320);
            miss = hitTest(g, 480, 320, 2, 2);
            done = true;
        });
        while (!done)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        runtime.join();
    }
    qInstallMessageHandler(before);
    EXPECT_EQ(drawn, "");
    EXPECT_FALSE(miss);
    EXPECT_EQ(warnings, std::vector<std::string>{});
    QImage img(QString::fromStdString(png));
    ASSERT_FALSE(img.isNull());
    EXPECT_GT(rowThroughBars(img, 4), 0) << "the graph came out without its bars";
}

} // namespace
