#pragma once
// Where the mouse is in a picture drawn at widthPx by heightPx and shown in a region, as the
// display shows an image: scaled to fit, its proportions kept, centred. A display that shows
// pixels says where in the region the person clicked and how big the region was on screen, so
// the click maps through the size shown, whatever the font or screen made of the window's
// units; headless, the region's own units stand for the screen's.
#include "platform/runtime/window/window.h"

namespace crvm2 {

struct PicturePoint {
    double x = 0, y = 0;
};

PicturePoint pointInPicture(const crv::Window& w, int region, int widthPx, int heightPx);

} // namespace crvm2
