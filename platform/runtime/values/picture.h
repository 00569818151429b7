#pragma once
// Pictures: how a value is shown and how typed text is read back ("n-19.2", "d1b", "t3",
// "s30", "n7.2~%~", "p###-##-####p"). Pictures are accepted with or without "@", in either case.
#include <string>
#include <string_view>

#include "platform/runtime/values/value.h"

namespace crv {

// The value as the picture shows it. An empty picture shows the value's plain text.
std::string format(const Value& v, std::string_view picture);
// Typed or shown text read back through the picture: a Number for number, date and time
// pictures (dates and times as their day and tick numbers), text for text and patterns.
Value deformat(std::string_view text, std::string_view picture);

} // namespace crv
