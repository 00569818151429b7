#pragma once
// The runtime's text functions. Positions are 1-based; text is bytes (UTF-8 passes through
// unchanged, case mapping touches ASCII letters only).
#include <initializer_list>
#include <string>
#include <string_view>

#include "platform/runtime/values/number.h"
#include "platform/runtime/values/str.h"

namespace crv {

// Without trailing blanks.
std::string clip(std::string_view s);
template <size_t N> std::string clip(const Str<N>& s) { return std::string(s.clip()); }

// Characters start .. start+length-1 that exist; a negative start counts from the end
// (-1 is the last character). Positions outside the text give what is available, or "".
std::string sub(std::string_view s, long start, long length);

// The first occurrence of `needle` in s at start, start+step, start+2*step ...
// With step 1 the result is the position; with a larger step it is the number of the step
// (the runtime's INSTRING: ("Feb", "JanFebMar", 3, 1) gives 2). A negative step searches
// backwards from start. 0 when not found or when needle is empty.
long instring(std::string_view needle, std::string_view s, long step = 1, long start = 1);

std::string upper(std::string_view s);
std::string lower(std::string_view s);

// Justification: leading (left) or trailing (right) blanks moved to the other end; with a
// width the result is exactly that wide (cut or padded). Without one it keeps the length of s.
std::string left(std::string_view s);
std::string left(std::string_view s, size_t width);
std::string right(std::string_view s);
std::string right(std::string_view s, size_t width);
std::string center(std::string_view s);
std::string center(std::string_view s, size_t width);

// s repeated to exactly n bytes ("" when s is empty).
std::string all(std::string_view s, size_t n = 255);

// 1-based position of s in the list, trailing blanks ignored on both sides; 0 when absent.
long inlist(std::string_view s, std::initializer_list<std::string_view> list);

// A plain number: optional blanks and sign, digits with at most one point.
bool numeric(std::string_view s);

// LEN: the length of the text as held. For a Str<N> that is N; pass clip() for the length
// without trailing blanks.
inline size_t len(std::string_view s) { return s.size(); }
template <size_t N> size_t len(const Str<N>&) { return N; }

// CHR and VAL: one byte and its code (VAL of "" is 0).
std::string chr(int code);
int val(std::string_view c);

// Text as the runtime reads it as a number: the leading numeric part, 0 when there is none.
Number toNumber(std::string_view s);
// A number as the runtime writes it as text: no separators, no trailing zeros ("1234.5", "100").
std::string toText(const Number& n);
// A REAL as text: 15 significant digits, then as above.
std::string toText(double d);

// Record fields as held (padding included), as the runtime passes a STRING.
template <size_t N> std::string sub(const Str<N>& s, long start, long length) { return sub(s.view(), start, length); }
template <size_t N> long instring(std::string_view needle, const Str<N>& s, long step = 1, long start = 1)
{
    return instring(needle, s.view(), step, start);
}
template <size_t N> std::string upper(const Str<N>& s) { return upper(s.view()); }
template <size_t N> std::string lower(const Str<N>& s) { return lower(s.view()); }
template <size_t N> std::string left(const Str<N>& s) { return left(s.view()); }
template <size_t N> std::string right(const Str<N>& s) { return right(s.view()); }
template <size_t N> std::string center(const Str<N>& s) { return center(s.view()); }
template <size_t N> bool numeric(const Str<N>& s) { return numeric(s.view()); }
template <size_t N> long inlist(const Str<N>& s, std::initializer_list<std::string_view> list) { return inlist(s.view(), list); }
template <size_t N> Number toNumber(const Str<N>& s) { return toNumber(s.view()); }

} // namespace crv
