#pragma once
// Placing a control of a lensgrid window, in dialog units.
#include "platform/runtime/window/window.h"

namespace crvm2::lensgrid::lg {

inline void place(crv::Window& w, int feq, int x, int y, int width, int height)
{
    crv::Control& c = w.ctl(feq);
    c.x = x, c.y = y, c.width = width, c.height = height;
}

} // namespace crvm2::lensgrid::lg
