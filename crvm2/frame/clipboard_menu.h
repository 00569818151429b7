#pragma once
// Copy, Cut and Paste on a pop-up menu for the entry field, spin box or combo box that has the
// focus, when the user right-clicks it. Works on the control's text as shown and on the text
// clipboard.
//
// Result: -1 when no menu was shown or it was dismissed (the window goes on with the click);
// 0 when the focused control is of another kind or Copy, Cut or Paste was carried out; for a
// further item, its position among the further items.
#include <string_view>

#include "platform/framework/window/window_service.h"
#include "platform/runtime/window/window.h"

namespace crvm2 {

int EditClipboardMenu(crv::Window& w, std::string_view furtherItems = {});

// The right mouse button of every window: asks for it as an alert-key event and takes it as
// handled when EditClipboardMenu answers 0 or more. Added after the window's other services.
struct ClipboardMenuService : crv::WindowService {
    void opened(crv::WindowManager& w) override;
    int takeEvent(crv::WindowManager& w) override;
};

} // namespace crvm2
