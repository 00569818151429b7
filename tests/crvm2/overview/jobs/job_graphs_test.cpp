// The job timeline as drawn: its three series in colours of their own under a legend, and value
// labels that read as amounts.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>

#include <QColor>
#include <QImage>

#include "crvm2/overview/jobs/job_graphs.h"
#include "platform/kits/graph/draw.h"

namespace {

crvm2::jobs::JobFigures timelineFigures()
{
    crvm2::jobs::JobFigures f;
    f.jobId = "26-0006";
    f.jobName = "Northgate Apartments";
    double cost = 0, billed = 0, received = 0;
    for (int m = 1; m <= 10; ++m) {
        cost += 42000 + 1500 * m, billed += 50000, received += m > 1 ? 48000 : 0;
        crvm2::jobs::TimelineRow r;
        r.date = crv::date(m, 28, 2026);
        r.costTotal = cost, r.billingTotal = billed, r.receiptTotal = received;
        f.DQ.push_back(r);
    }
    return f;
}

TEST(JobTimeline, SeriesHaveTheirOwnColoursALegendAndAmountLabels)
{
    const crv::graph::Graph g = crvm2::jobs::timelineGraph(timelineFigures(), 1422, 180);
    ASSERT_EQ(g.sets.size(), 3u);
    EXPECT_NE(g.legend, crv::graph::LegendPosition::None);
    // Every text of the picture reads whole at the window's size.
    EXPECT_TRUE(crv::graph::cutTexts(g, 1422, 358, 180).empty());
    const std::string shots = CRV_BINARY_DIR "/screenshots";
    std::filesystem::create_directories(shots);
    const std::string file = shots + "/job_timeline_graph.png";
    ASSERT_EQ(crv::graph::drawPng(g, file, 1422, 358, 180), "");
    // Lines of three colours besides the black, white and greys of the frame and texts.
    QImage picture(QString::fromStdString(file));
    ASSERT_FALSE(picture.isNull());
    std::map<QRgb, int> coloured;
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x) {
            const QColor c = picture.pixelColor(x, y);
            if (c.hsvSaturation() > 120 && c.value() > 80)
                ++coloured[c.rgb()];
        }
    int lines = 0;
    for (auto [rgb, count] : coloured)
        lines += count > 1000 ? 1 : 0; // more than a legend swatch
    EXPECT_GE(lines, 3);
}

// A long timeline names its dates at a step that leaves each date room to read, and every
// series keeps a point on every date, so the lines stand over their own dates.
TEST(JobTimeline, ALongTimelineNamesDatesThatDoNotOverprint)
{
    crvm2::jobs::JobFigures f;
    f.jobId = "26-0006";
    f.jobName = "Northgate Apartments";
    double cost = 0;
    for (int d = 0; d < 90; ++d) {
        crvm2::jobs::TimelineRow r;
        r.date = crv::date(1, 5, 2025) + 7 * d;
        cost += 1000;
        r.costTotal = cost;
        r.billingTotal = d >= 30 ? cost : 0; // billings begin later
        f.DQ.push_back(r);
    }
    const crv::graph::Graph g = crvm2::jobs::timelineGraph(f, 1422, 180);
    size_t named = 0;
    for (const crv::graph::Point& p : g.sets[0].points)
        named += p.name.empty() ? 0 : 1;
    EXPECT_GE(named, 5u);
    EXPECT_LE(named, 12u); // "12/31/26" at 8 points fits about a dozen times across
    for (const crv::graph::Set& set : g.sets)
        EXPECT_EQ(set.points.size(), f.DQ.size()) << set.description;
    EXPECT_EQ(g.sets[1].points[29].value, 0);
    const std::string shots = CRV_BINARY_DIR "/screenshots";
    std::filesystem::create_directories(shots);
    ASSERT_EQ(crv::graph::drawPng(g, shots + "/job_timeline_long.png", 1422, 358, 180), "");
}

// The totals graph colours its bars by what they show; the projected cost is red only when it
// is strictly over the budget.
TEST(JobTotalsGraph, PointsTakeTheirFiguresColoursAndAnOverrunIsRed)
{
    const struct {
        double budget, projected;
        int32_t projectedColour;
    } cases[] = {{1000, 1000.01, 0xFF0000}, {1000, 1000, -1}, {1000, 900, -1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.projected);
        crvm2::jobs::JobFigures f;
        f.TOTALBUDGET = c.budget;
        f.TOTALPROJECTED = c.projected;
        const crv::graph::Graph g = crvm2::jobs::totalsGraph(f);
        ASSERT_EQ(g.sets.size(), 1u);
        ASSERT_EQ(g.sets[0].points.size(), 6u);
        std::vector<int32_t> colours;
        for (const crv::graph::Point& p : g.sets[0].points)
            colours.push_back(p.color);
        EXPECT_EQ(colours, (std::vector<int32_t>{0x0000FF, -1, 0xFF8000, 0x0000FF, 0xFF8000, c.projectedColour}));
        EXPECT_EQ(g.sets[0].color, 0x008000);
    }
}

} // namespace
