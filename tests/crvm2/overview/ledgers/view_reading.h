#pragma once
// What the view tests compare: a string control's text as a reading shows it, and cents as those
// controls show money.
#include <cstdint>
#include <string>

#include "platform/runtime/values/picture.h"
#include "tests/crvm2/projectdocs/harness.h"

namespace ledtest {

// The text of the string control named name, without leading blanks; the whole line when it
// has no quoted text.
inline std::string shown(const std::string& reading, const std::string& name)
{
    const std::string l = pdtest::line(reading, "string " + name);
    const size_t q = l.find(" = \"");
    std::string t = q == std::string::npos ? l : l.substr(q + 4, l.rfind('"') - q - 4);
    return t.erase(0, t.find_first_not_of(' '));
}

// Cents as "@n-19.2" shows them, without leading blanks.
inline std::string moneyShown(int64_t cents)
{
    std::string t = crv::format(crv::Value(crv::Number::fromScaled(cents, 2)), "@n-19.2");
    return t.erase(0, t.find_first_not_of(' '));
}

} // namespace ledtest
