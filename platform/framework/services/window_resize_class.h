#pragma once
// Lays a window's controls out again when the window is sized: each control keeps its place
// and size relative to the window's edges as designed, by the strategy given for it.
//
//   WindowResizeClass resizer(WindowResizeClass::Fixed);
//   resizer.setStrategy(list, Anchor::LeftRight, Anchor::TopBottom);  // grows both ways
//   resizer.setStrategy(closeButton, Anchor::Right, Anchor::Bottom);  // stays in the corner
//   wm.addService(resizer);
#include <map>

#include "platform/framework/window/window_service.h"

namespace crv {

class Window;

// Which edges of the window a control keeps its distance to, on one axis.
enum class Anchor {
    Near,     // left or top: does not move
    Far,      // right or bottom: moves with that edge
    Both,     // both: its width or height grows with the window
    Centre,   // stays centred
    Spread,   // position and size in proportion to the window
};

class WindowResizeClass : public WindowService {
public:
    // The strategy of controls given none: Fixed leaves them where they are, Spread scales
    // them in proportion to the window.
    enum Default { Fixed, Spread };
    explicit WindowResizeClass(Default d = Fixed) : default_(d) {}

    void setStrategy(int feq, Anchor horizontal, Anchor vertical) { strategies_[feq] = {horizontal, vertical}; }

    // Takes the window's size and its controls' places as the design (done when it opens,
    // unless the procedure did so before it changed the window's size).
    void design(const Window& w);
    // Lays the controls out for the window's present size (done when it is sized).
    void resize(Window& w);

    void opened(WindowManager& wm) override;
    int takeEvent(WindowManager& wm) override;

private:
    struct Rect {
        int x = 0, y = 0, width = 0, height = 0;
    };
    struct Strategy {
        Anchor h = Anchor::Near, v = Anchor::Near;
    };
    Default default_;
    std::map<int, Strategy> strategies_;
    std::map<int, Rect> designed_;
    int width_ = 0, height_ = 0;
};

} // namespace crv
