#pragma once
// What the graph window leaves and takes besides its procedure.
#include "platform/kits/graph/clicked.h"

namespace crvm2 {

// The graph kit's request to reload and redraw a graph, sent to its area.
constexpr int kRedrawEvent = 1586;

// The point last clicked on graph object ThisGraph1 to ThisGraph8 of the graph window (also
// bound for expressions as "ThisGraphN:ClickedOnPointName" and so on while the window runs).
const crv::graph::Clicked& graphWindowClicked(int object);

} // namespace crvm2
