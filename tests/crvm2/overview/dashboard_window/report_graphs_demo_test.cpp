// The printed overview's income/profit graph on the small demo company, whose periods are named
// "12/26": the months read by their whole labels, named at a step that keeps them apart, and
// a legend names the two lines.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "crvm2/overview/dashboard/refresh.h"
#include "crvm2/overview/dashboard/window/graph_objects.h"
#include "platform/kits/graph/draw.h"
#include "platform/runtime/values/date.h"
#include "platform/runtime/window/threads.h"
#include "tests/platform/crvdata/generated_demo.h"

namespace {

TEST(OverviewReportGraphs, IncomeAndProfitMonthsReadWholeUnderALegend)
{
    crv::test::openGeneratedDemo("overview-report-graphs", "small");
    crv::setTestClock(crv::date(12, 15, 2026), 1);
    crv::graph::Graph g;
    crv::runMain([&] {
        crvm2::refreshOverview('O', 0);
        ASSERT_TRUE(crvm2::buildSeries("Profit", crvm2::GraphPlace::Report));
        g = crvm2::resetGraph(crvm2::reportGraphObject(4), crvm2::GraphPlace::Report);
    });
    ASSERT_EQ(g.sets.size(), 2u);
    EXPECT_EQ(g.sets[0].description, "Profit");
    EXPECT_EQ(g.sets[1].description, "Gross Income");
    EXPECT_NE(g.legend, crv::graph::LegendPosition::None);
    // Thirteen months, every other one named, the last among them.
    std::vector<std::string> names;
    for (const crv::graph::Point& p : g.sets[0].points)
        if (!p.name.empty())
            names.push_back(p.name);
    ASSERT_EQ(g.sets[0].points.size(), 13u);
    EXPECT_EQ(names.size(), 7u);
    for (const std::string& n : names)
        EXPECT_EQ(n.size(), 5u) << n; // "12/26"
    EXPECT_EQ(g.sets[0].points.back().name, "12/26");
    // The band's picture, 3400 by 2450 thousandths at print resolution, kept to look at.
    std::filesystem::create_directories(CRV_BINARY_DIR "/screenshots");
    EXPECT_EQ(crv::graph::drawPng(g, CRV_BINARY_DIR "/screenshots/overview_report_profit_graph.png", 1020, 735, 300), "");
}

} // namespace
