#pragma once
// The framework's numbered standard warnings: fixed texts joined with the thread's last file
// error and up to two texts of the caller. Numbers 1 to 38; any other number has no warning.
#include <optional>
#include <string>
#include <string_view>

#include "platform/runtime/window/codes.h"

namespace crv {

struct StandardWarning {
    std::string text;
    std::string caption;
    Icon icon = Icon::Exclamation;
    int buttons = button::Ok;
    int defaultButton = button::Ok; // 0: none
    std::string endText;            // not empty: the program ends after the message with this text
    bool endsOnNo = false;          // the program ends only when No is pressed (warning 2)
};

// The thread's last file error as the warnings show it: "Creates Duplicate Key (40)"; after a
// driver error (90) the driver's message and code.
std::string lastErrorText();

// t1 and t2 are used without their trailing blanks.
std::optional<StandardWarning> standardWarning(int number, std::string_view t1 = {}, std::string_view t2 = {});

} // namespace crv
