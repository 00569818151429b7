#pragma once
// The date picker ("Select a Date") on a date variable or a date control of a window.
#include <string>
#include <string_view>

#include "platform/runtime/values/date.h"

namespace crv {

class Window;

class CalendarClass {
public:
    std::string title = "Select a Date";

    // The date chosen, starting from initial (today when none); Date() when cancelled.
    Date select(Date initial = Date());
    // Puts the chosen date into the control's use variable and shows it; false when cancelled.
    bool ask(Window& w, int feq);

    Date selectedDate() const { return selected_; }

private:
    Date selected_;
};

} // namespace crv
