#include "platform/framework/services/window_resize_class.h"

#include "platform/framework/window/window_manager.h"

#include <algorithm>

namespace crv {

namespace {
// One axis: the control's place and extent for a window of size `now` designed at `was`.
void place(Anchor a, int was, int now, int pos, int extent, int& outPos, int& outExtent)
{
    const int grow = now - was;
    outPos = pos, outExtent = extent;
    switch (a) {
    case Anchor::Near: break;
    case Anchor::Far: outPos = pos + grow; break;
    case Anchor::Both: outExtent = std::max(0, extent + grow); break;
    case Anchor::Centre: outPos = pos + grow / 2; break;
    case Anchor::Spread:
        if (was > 0) {
            outPos = int((long long)pos * now / was);
            outExtent = int((long long)(pos + extent) * now / was) - outPos;
        }
        break;
    }
}
} // namespace

void WindowResizeClass::design(const Window& w)
{
    width_ = w.width, height_ = w.height;
    designed_.clear();
    for (const Control& c : w.controls())
        designed_[c.feq] = {c.x, c.y, c.width, c.height};
}

void WindowResizeClass::resize(Window& w)
{
    if (width_ <= 0 || height_ <= 0)
        return;
    const Strategy fallback = default_ == Spread ? Strategy{Anchor::Spread, Anchor::Spread} : Strategy{};
    for (auto& [feq, r] : designed_) {
        if (!w.has(feq))
            continue;
        auto it = strategies_.find(feq);
        const Strategy s = it == strategies_.end() ? fallback : it->second;
        Control& c = w.ctl(feq);
        place(s.h, width_, w.width, r.x, r.width, c.x, c.width);
        place(s.v, height_, w.height, r.y, r.height, c.y, c.height);
    }
}

void WindowResizeClass::opened(WindowManager& wm)
{
    if (designed_.empty())
        design(wm.window());
}

int WindowResizeClass::takeEvent(WindowManager& wm)
{
    if (wm.window().event() == event::Sized && !wm.window().iconized)
        resize(wm.window());
    return level::Benign;
}

} // namespace crv
