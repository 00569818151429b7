#pragma once
// Placing a declared control of the job cost overview's windows: its label (when given), its
// place and size in the window's dialog units.
#include <string>

#include "platform/runtime/window/window.h"

namespace crvm2 {

inline int place(crv::Window& w, int feq, const std::string& label, int x, int y, int width, int height)
{
    crv::Control& c = w.ctl(feq);
    if (!label.empty())
        c.label = label;
    c.x = x, c.y = y, c.width = width, c.height = height;
    return feq;
}

} // namespace crvm2
