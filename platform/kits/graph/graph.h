#pragma once
// A graph as the overview windows and reports describe it: a kind, a title, axes, a legend,
// sets of points, and how the values are labelled. Plain data; drawing is draw.h, points
// from a queue are addSetFromRows.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/runtime/queue/row_source.h"

namespace crv::graph {

enum class Kind { Bar, Line, Pie };

// The kind of the graph kit's type numbers: 4 pie, 2 lines, 1 and 10 bars (10 with the values
// written on the bars); anything else draws bars.
Kind kindOfType(int type);

struct Point {
    std::string name;
    double number = 0; // orders the points
    double value = 0;
    int32_t color = -1; // 0xRRGGBB of this point alone; -1 takes its set's
};

struct Set {
    std::string description;
    std::vector<Point> points;
    int32_t color = -1; // 0xRRGGBB; -1 lets the graph choose
};

enum class LegendPosition { None, Top, Bottom, Left, Right };

struct Graph {
    Kind kind = Kind::Bar;
    std::string title;
    std::string xAxisName;
    std::string yAxisName;             // the value axis's title
    std::string yAxisPicture = "n-14"; // value-axis labels, in the runtime's picture language
    std::string fontFamily;           // empty: the platform's sans-serif
    int titlePoints = 12;
    int textPoints = 8;
    int32_t background = 0xC0C0C0;
    int32_t border = -1;
    LegendPosition legend = LegendPosition::Bottom;
    bool legendText = true;    // pie legends: the point's name,
    bool legendValue = false;  // its value,
    bool legendPercent = false; // its share of the whole
    bool dataLabels = false;   // values written on the points
    std::string dataLabelPicture = "n-14.2";
    bool showYLabels = true;
    std::vector<Set> sets;
};

// The module's standard look: small text (8) everywhere, the title larger (12).
void applyDefaults(Graph& g);

// Replaces set `set` (0-based; missing sets are added) with one point per row of the rows:
// name from the label field (none when label is empty), number and value from their fields,
// sorted by number. Fields are named as the rows name them, ignoring case; false when one of
// them is not there.
bool addSetFromRows(Graph& g, size_t set, const RowSource& rows, std::string_view label, std::string_view number,
                    std::string_view value);

} // namespace crv::graph
