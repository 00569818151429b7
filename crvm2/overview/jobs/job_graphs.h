#pragma once
// The job overview's five graphs, built from one window's figures: the totals and the
// billing/cost timeline of the Summary tab, the cost-type graphs by amount and by percent and the
// cost-code graph of the Breakdown tab, which pages through the cost codes ten at a time.
// The cost-type rows live with the window's figures, so two open job overviews never draw each
// other's values.
#include <string>
#include <vector>

#include "crvm2/overview/jobs/job_figures.h"
#include "platform/kits/graph/graph.h"

namespace crvm2::jobs {

// The breakdown graphs' series colours (0xRRGGBB), which their legend shows too.
constexpr int32_t kCostColour = 0xFF8000, kBudgetColour = 0x0000FF, kProjectedColour = 0x008000;
// A projected cost over its budget, drawn apart from the series' own colour.
constexpr int32_t kOverrunColour = 0xFF0000;
// A graph colour as a window control takes it (0xBBGGRR).
constexpr int32_t windowColour(int32_t rgb) { return ((rgb & 0xFF) << 16) | (rgb & 0xFF00) | ((rgb >> 16) & 0xFF); }

struct CostTypeRow { // a row of the cost-type graphs
    int number = 0;
    char costType = ' ';
    std::string label;
    Money budget, cost, projected;
    double costPercent = 0, projectedPercent = 0;
    uint8_t budgetPercent = 100;
};
std::vector<CostTypeRow> costTypeRows(const JobFigures& f);

// The page of the cost-code graph: rows first to last of f.CQ, from 1. Named apart from the
// all-jobs graph's page: two classes of one name in one namespace share their inline members.
struct CostCodeGraphPage {
    size_t first = 0, last = 0;
    static constexpr size_t size = 10;
    // "Build", "Down", "Up", "PageDown", "PageUp"; false when the page did not move.
    bool move(const std::string& command, size_t rows);
};

crv::graph::Graph totalsGraph(const JobFigures& f);
// The billing/cost timeline for a picture widthPx wide at dpi (0: every date named).
crv::graph::Graph timelineGraph(const JobFigures& f, int widthPx = 0, double dpi = 96);
crv::graph::Graph costTypeAmountGraph(const JobFigures& f, const std::vector<CostTypeRow>& rows);
crv::graph::Graph costTypePercentGraph(const JobFigures& f, const std::vector<CostTypeRow>& rows);
crv::graph::Graph costCodeGraph(const JobFigures& f, const CostCodeGraphPage& page, bool flatten);

} // namespace crvm2::jobs
