#pragma once
// The calculator on a numeric field: it starts from the field's value and puts the result
// back. installCalculatorKey makes the user's hot key open it on the focused control of every
// window.
#include <string>

#include "platform/runtime/values/number.h"

namespace crv {

class Window;

class GCalcClass {
public:
    std::string title = "Calculator";

    // True for an entry, spin or string that shows a number (not a date or time).
    static bool numericControl(const Window& w, int feq);
    // Opens the calculator on the control; false when the control is not numeric, is
    // read-only or disabled, or the calculator was cancelled.
    bool ask(Window& w, int feq);
    Number result() const { return result_; }

private:
    Number result_;
};

// The hot key (0: none) for every window opened from now on.
void installCalculatorKey(int hotKey);

} // namespace crv
