#pragma once
// Placing a control of a lensgrid window, in dialog units.
#include "platform/runtime/window/window.h"

namespace crvm2::lensgrid::lg {

inline void place(crv::Window& w, int feq, int x, int y, int width, int height)
{
    w.place(feq, x, y, width, height);
}

} // namespace crvm2::lensgrid::lg
