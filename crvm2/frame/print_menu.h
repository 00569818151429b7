#pragma once
// The right-click menu of a window's Print button, the same in every window: preview presses
// the button; direct print clears GLO:PRINTPREVIEW for this one print and presses it (the
// window sets it back after printing).
#include <utility>
#include <vector>

#include "platform/framework/window/window_manager.h"
#include "platform/runtime/window/window.h"

namespace crvm2 {

// Shows the menu for the print button.
void offerPrintMenu(crv::Window& w, int button);
// Arms the right click on the button.
void alertPrintMenu(crv::Window& w, int button);
// Answers the right click on the button; true when the event was that click.
bool takePrintMenu(crv::Window& w, int button);

// The menu on each of a window's print buttons, armed when the window opens.
struct PrintMenus : crv::WindowService {
    explicit PrintMenus(std::vector<int> buttons) : buttons(std::move(buttons)) {}
    std::vector<int> buttons;
    void opened(crv::WindowManager& m) override;
    int takeEvent(crv::WindowManager& m) override;
};

// Starts the Close All window on a thread of its own, when the module has one.
void startCloseAll();

} // namespace crvm2
