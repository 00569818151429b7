#pragma once
// The picture module's parts, shared by its files: number, date and time, text and pattern
// formatting. Callers use picture.h.
#include <algorithm>
#include <string>
#include <string_view>

#include "platform/runtime/values/date.h"
#include "platform/runtime/values/picture.h"

namespace crv::pictures {

inline char lowerAscii(char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; }
inline bool isDigit(char c) { return c >= '0' && c <= '9'; }

inline int utf8Length(std::string_view s)
{
    return int(std::count_if(s.begin(), s.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

// A value that does not fit: "#" across the picture's width.
inline std::string overflow(const Picture& pic) { return std::string(size_t(pic.width), '#'); }
inline std::string blanks(const Picture& pic) { return std::string(size_t(pic.width), ' '); }

std::string formatNumber(const Number& x, const Picture& pic);
std::string formatExponent(const Number& x, const Picture& pic);
Number deformatNumber(std::string_view s, const Picture& pic);

std::string formatDate(Date d, const Picture& pic);
std::string formatTime(Time t, const Picture& pic);
Number deformatDate(std::string_view s, const Picture& pic);
Number deformatTime(std::string_view s);

std::string formatText(std::string_view s, const Picture& pic);
std::string formatPattern(const Value& v, const Picture& pic);
std::string deformatPattern(std::string_view s, const Picture& pic);

} // namespace crv::pictures
