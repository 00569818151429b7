#pragma once
// The right-click menu of a window's graph, the same in every window: "Copy" puts the graph on
// the clipboard as a picture, "Save As..." writes it to a bitmap or PNG file the user names, and
// "Print Graph" prints it on a page of its own through the previewer. And the tip of a graph
// that names the point under the mouse.
#include <string>

#include "platform/kits/graph/graph.h"

namespace crvm2 {

struct GraphPicture {
    const crv::graph::Graph* graph = nullptr;
    int widthPx = 0, heightPx = 0;
    double dpi = 96;
};

// Shows the menu and does what was chosen; a failure is reported in a message box.
void offerGraphMenu(const GraphPicture& picture);

// The tip for the point at (x, y) pixels of the picture: the set's name, the point's label and
// its value through picture ("n$-21.2"); empty beside every point.
std::string graphTip(const GraphPicture& g, double x, double y, const std::string& picture);

} // namespace crvm2
