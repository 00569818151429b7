#pragma once
// The right-click menu of a window's Print button, the same in every window: preview presses
// the button; direct print clears GLO:PRINTPREVIEW for this one print and presses it (the
// window sets it back after printing).
#include "platform/runtime/window/window.h"

namespace crvm2 {

// Shows the menu for the print button.
void offerPrintMenu(crv::Window& w, int button);
// Arms the right click on the button.
void alertPrintMenu(crv::Window& w, int button);
// Answers the right click on the button; true when the event was that click.
bool takePrintMenu(crv::Window& w, int button);

// Starts the Close All window on a thread of its own, when the module has one.
void startCloseAll();

} // namespace crvm2
