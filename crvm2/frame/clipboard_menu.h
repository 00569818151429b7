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

// The right mouse button of a window: asks for it as an alert-key event and takes it as
// handled when EditClipboardMenu answers 0 or more. A control that alerts the right button
// itself keeps its own clicks (a print button's menu).
struct ClipboardMenuService : crv::WindowService {
    void opened(crv::WindowManager& w) override;
    int takeEvent(crv::WindowManager& w) override;
};

// Puts the menu among the window kits, so that every window opened afterwards offers it; the
// module does this at load. Installing twice installs it once.
void installClipboardMenu();
void removeClipboardMenu();

} // namespace crvm2
