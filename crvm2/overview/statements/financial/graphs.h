#pragma once
// The financial overview's six graphs, as the window and the report draw them from the point
// tables of the last computation.
#include "platform/kits/graph/graph.h"

namespace crvm2::financial {

// Graph 1 to 6: 1 assets, 2 job costs and profit, 3 liabilities and equity, 4 income (bars),
// 5 job costs by type, 6 shares of revenue.
crv::graph::Graph overviewGraph(int n);

} // namespace crvm2::financial
