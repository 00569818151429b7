#pragma once
// Drawing a graph into an image file, and finding the point under a position of that image.
// Both lay the graph out the same way for the same size, so a click on the shown image
// names the point drawn there. Any thread may call: the Qt work runs on the Qt thread.
#include <optional>
#include <string>
#include <vector>

#include "platform/kits/graph/graph.h"

namespace crv::graph {

// Empty when graphs can be drawn (a Qt application that draws widgets exists or was made
// here, offscreen unless QT_QPA_PLATFORM says otherwise); otherwise why not.
std::string ensureGraphApplication();

// Writes a PNG of widthPx by heightPx pixels at dpi (text scales with it, so a report band at
// print resolution gets text of the same size on paper), or a Windows bitmap when the path ends
// in ".bmp". Empty on success, else the reason.
std::string drawPng(const Graph& g, const std::string& path, int widthPx, int heightPx, double dpi = 96);

// The graph's texts that would not show whole in a picture of that size: legend entries or
// the title cut short, axis labels the chart had to shorten. Empty when everything reads.
std::vector<std::string> cutTexts(const Graph& g, int widthPx, int heightPx, double dpi = 96);

struct Hit {
    int set = 0;   // 1-based
    int point = 0; // 1-based, in the set's order
    std::string name;
};

// The point drawn under (x, y) pixels of an image of that size, or nothing.
std::optional<Hit> hitTest(const Graph& g, int widthPx, int heightPx, double x, double y, double dpi = 96);

// Where each bar of a bar graph stands in an image of that size, in pixels: what hitTest names
// inside it. Empty for other kinds.
struct BarArea {
    Hit bar;
    double left = 0, top = 0, right = 0, bottom = 0;
};
std::vector<BarArea> barAreas(const Graph& g, int widthPx, int heightPx, double dpi = 96);

} // namespace crv::graph
