#pragma once
// Text from outside files into the UTF-8 the program holds: a file that is not valid UTF-8 is
// read as Windows-1252, of which ASCII and Latin-1 are subsets.
#include <string>
#include <string_view>

namespace crv {

bool validUtf8(std::string_view s);
// The UTF-8 bytes of one code point.
void appendUtf8(std::string& out, char32_t codePoint);
std::string windows1252ToUtf8(std::string_view s);
// s itself when it is valid UTF-8, else s read as Windows-1252.
std::string textAsUtf8(std::string_view s);
// Without a UTF-8 byte-order mark at its start.
std::string_view withoutByteOrderMark(std::string_view s);

} // namespace crv
