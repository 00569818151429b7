#pragma once
// The user's font settings (the AnyFont_* globals) applied to every control of a window that
// shows text, unless the settings are switched off or name no typeface.
//
//   installAnyFont();          // once: every window opened from now on
#include "platform/framework/window/window_service.h"
#include "platform/runtime/window/control.h"

namespace crv {

class Window;

class AnyFontClass : public WindowService {
public:
    // The settings as a font; false when they are off or name no typeface.
    static bool settings(Font& font);
    // Applies the settings to the window's controls; false when there were none to apply.
    bool apply(Window& w) const;

    void opened(WindowManager& wm) override;
};

void installAnyFont();

} // namespace crv
