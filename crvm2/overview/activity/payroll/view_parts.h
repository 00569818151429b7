#pragma once
// What the employee and paycheck views share: the refused requests, the employee's e-mail, and
// amounts that show masked to a user who may not see the employee's pay.
#include <string>

#include "platform/runtime/window/control.h"
#include "platform/runtime/window/window.h"

namespace crvm2::payroll {

struct PictureSize {
    int width = 0, height = 0;
    friend bool operator==(const PictureSize&, const PictureSize&) = default;
};
// A picture at most maxHeight high and then at most maxWidth wide, in proportion.
PictureSize fitPicture(PictureSize natural, int maxHeight, int maxWidth);

// Insert and delete requests are refused with the framework's warning; true when refused.
bool refusedRequest();
// A message to the employee in the PRE: buffer through the registered sender, or a message
// when the address has no "@".
void emailEmployee();
// A display string of use with picture, or of mask when the pay may not be seen; labelled
// after the use.
int payString(crv::Window& w, bool sees, crv::Use use, const std::string& picture, crv::Str<18>& mask);

} // namespace crvm2::payroll
