#include "crvm2/frame/picture_point.h"

#include <algorithm>

namespace crvm2 {

PicturePoint pointInPicture(const crv::Window& w, int region, int widthPx, int heightPx)
{
    const crv::Control& r = w.ctl(region);
    const crv::Window::ShownPoint& s = w.mouseShown();
    if (s.width <= 0 || s.height <= 0 || widthPx <= 0 || heightPx <= 0)
        return {double(w.mouseX() - r.x) * widthPx / std::max(1, r.width),
                double(w.mouseY() - r.y) * heightPx / std::max(1, r.height)};
    const double scale = std::min(double(s.width) / widthPx, double(s.height) / heightPx);
    const double left = (s.width - widthPx * scale) / 2, top = (s.height - heightPx * scale) / 2;
    return {(s.x - left) / scale, (s.y - top) / scale};
}

} // namespace crvm2
