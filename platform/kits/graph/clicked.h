#pragma once
// What a click on a graph leaves for expressions: the clicked point's number, name and set,
// bound as "<object>:ClickedOnPointNumber", "<object>:ClickedOnPointName" and
// "<object>:ClickedOnSetNumber" (e.g. ThisGraph3:ClickedOnPointName).
#include <cstdint>
#include <string>

#include "platform/kits/graph/draw.h"
#include "platform/runtime/values/str.h"

namespace crv::graph {

struct Clicked {
    double ClickedOnPointNumber = 0;
    crv::Str<255> ClickedOnPointName;
    int32_t ClickedOnSetNumber = 0;

    // Binds the three names for the calling thread's expressions.
    void bind(const std::string& object);
    // Sets the set and point under the click (0 beside every point); the name only on a point.
    bool click(const Graph& g, int widthPx, int heightPx, double x, double y, double dpi = 96);
};

} // namespace crv::graph
