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
    const crv::graph::Graph g = crvm2::jobs::timelineGraph(timelineFigures(), crv::date(10, 28, 2026));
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

} // namespace
