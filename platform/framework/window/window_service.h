#pragma once
// What sees a window's events besides the procedure itself, in this order: the window-wide
// kits of every window (fonts, remembered entries, help), registered once for the module; the
// services the procedure registers (header sorts, keyboard navigator, column fitters, toolbar,
// resizer ...); then the window's lists (its browses); then the procedure's own handlers.
#include <functional>
#include <vector>

#include "platform/framework/window/levels.h"

namespace crv {

class WindowManager;

struct WindowService {
    virtual ~WindowService() = default;
    virtual void opened(WindowManager&) {}
    // Sees each event before the window's own handlers; level::Notify consumes it.
    virtual int takeEvent(WindowManager&) { return level::Benign; }
    virtual void closing(WindowManager&) {}
};

// The kits every window calls on; each hook is optional. The kits install them at start-up.
struct WindowKits {
    std::vector<WindowService*> services;                    // applied to every window, in order
    std::function<void(WindowManager&, int feq)> spellCheck; // F7 on the focused control
    int calculatorKey = 0;                                   // the user's calculator hot key, 0 none
    std::function<void(WindowManager&, int feq)> calculator; // that key on the focused control
    std::function<void(WindowManager&)> help;                // F1 or a Help button: the window's topic
};
WindowKits& windowKits();

} // namespace crv
