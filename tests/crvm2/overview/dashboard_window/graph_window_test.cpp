// The overview's graph window: one graph per kind, drawn into its area, and clicks on it.
#include <tuple>

#include "crvm2/overview/dashboard/refresh.h"
#include "crvm2/overview/dashboard/window/graph_objects.h"
#include "crvm2/overview/dashboard/window/graph_window.h"
#include "platform/kits/graph/draw.h"
#include "crvm2/overview/dashboard/window/overview_window.h"
#include "harness.h"

namespace {

using namespace ovwtest;
using GraphWindow = OverviewTest;

TEST_F(GraphWindow, EachKindShowsOneGraphUnderItsTitle)
{
    crvm2::refreshOverview('O', 0);
    const std::vector<std::tuple<const char*, const char*, const char*>> kinds = {
        {"AR", "Accounts Receivable", "?ARGRAPH"},   {"AP", "Accounts Payable", "?APGRAPH"},
        {"JC", "Job Costing", "?JOBGRAPH"},          {"EQ", "Equipment Costing", "?EQUIPMENTGRAPH"},
        {"Cash", "Cash", "?CASHGRAPH"},              {"Credit", "Credit Cards", "?CASHGRAPH"},
        {"Profit", "Profit", "?PROFITGRAPH"},        {"PR", "Payroll Distribution", "?PRGRAPH"},
        {"PO", "Purchase Orders", "?POGRAPH"},       {"XX", "Graph", nullptr},
    };
    for (auto [kind, title, area] : kinds) {
        SCOPED_TRACE(kind);
        crvm2::OvGraphKind = kind;
        crvm2::OvGraphX = 100;
        crvm2::OvGraphY = 50;
        crv::Script s;
        s.window(title).read("graph").press("Close");
        run(s, crvm2::DrawGraphs);
        const std::string dump = reading("graph");
        int regions = 0;
        for (size_t at = 0; (at = dump.find("\nregion ", at)) != std::string::npos; ++at)
            ++regions;
        EXPECT_EQ(regions, area ? 1 : 0) << dump;
        if (!area)
            continue;
        EXPECT_FALSE(line(dump, area).empty()) << dump;
        // The graph was drawn into its picture, which is gone with the window.
        const std::string image = line(dump, std::string(area) + "IMAGE");
        const size_t q = image.find("file \"");
        ASSERT_NE(q, std::string::npos) << image;
        const std::string file = image.substr(q + 6, image.size() - q - 7);
        EXPECT_NE(file.find(".png"), std::string::npos) << image;
        EXPECT_FALSE(fs::exists(file));
    }
}

TEST_F(GraphWindow, AClickOnAPointNamesItAndAClickBesideLeavesTheName)
{
    crvm2::refreshOverview('O', 0);
    crvm2::OvGraphKind = "AP";
    crv::Script s;
    // The pie sits in the middle of the area; its edge is well away from the corner.
    s.window("Accounts Payable").mouse("?APGRAPH", "down", 3 + 80, 2 + 70).read("on").mouse("?APGRAPH", "down", 4, 3).press("Close");
    run(s, crvm2::DrawGraphs);
    const crv::graph::Clicked& c = crvm2::graphWindowClicked(2);
    EXPECT_EQ(c.ClickedOnSetNumber, 0) << "the last click was beside the pie";
    EXPECT_EQ(c.ClickedOnPointNumber, 0);
    // The first click's name stays: a click beside every point does not clear it.
    EXPECT_FALSE(c.ClickedOnPointName.blank());
    EXPECT_NE(std::string(c.ClickedOnPointName.clip()).find("Days"), std::string::npos) << c.ClickedOnPointName.clip();
}

TEST_F(GraphWindow, TheReceivablesGraphAsTheWindowDrawsIt)
{
    // The picture the window shows for "AR", kept with the screenshots.
    crvm2::refreshOverview('O', 0);
    ASSERT_TRUE(crvm2::buildSeries("AR", crvm2::GraphPlace::Window));
    const crv::graph::Graph g = crvm2::resetGraph(crvm2::windowGraphObject(1), crvm2::GraphPlace::Window);
    ASSERT_EQ(g.sets.size(), 1u);
    EXPECT_EQ(g.sets[0].points.size(), 6u);
    EXPECT_EQ(g.sets[0].description, "121+ Days") << "a pie's set is named by its last point";
    fs::create_directories(CRV_BINARY_DIR "/screenshots");
    EXPECT_EQ(crv::graph::drawPng(g, CRV_BINARY_DIR "/screenshots/overview_graph_receivables.png", 729, 455), "");
}

} // namespace
