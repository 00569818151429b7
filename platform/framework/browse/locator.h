#pragma once
// How a browse's locators compare what the user typed with the located field: text without
// regard to case or trailing blanks, numbers as numbers.
#include <string>
#include <string_view>

#include "platform/runtime/values/value.h"

namespace crv::locator {

// The step and incremental locators: the field begins with the typed text.
bool beginsWith(const Value& field, std::string_view typed);
// The entry locator: the field is at or after the typed value in ascending order.
bool atOrAfter(const Value& field, std::string_view typed);
// The character a key types into a locator (letters, digits, space), 0 for any other key.
char keyChar(int keyCode);

} // namespace crv::locator
