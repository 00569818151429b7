#include "platform/runtime/values/text.h"

#include <algorithm>

#include "platform/runtime/values/value.h"

namespace crv {

std::string clip(std::string_view s) { return std::string(clipView(s)); }

std::string sub(std::string_view s, long start, long length)
{
    const long n = long(s.size());
    if (start < 0)
        start = n + start + 1;
    if (length <= 0)
        return {};
    if (start > n)
        return {};
    const long first = std::max(start, 1L);
    const long last = std::min(start - 1 + std::min(length, n + 1), n); // no overflow for huge lengths
    if (first > last)
        return {};
    return std::string(s.substr(size_t(first - 1), size_t(last - first + 1)));
}

long instring(std::string_view needle, std::string_view s, long step, long start)
{
    const long n = long(s.size()), m = long(needle.size());
    if (m == 0 || step == 0 || n == 0)
        return 0;
    if (start < 1)
        start = 1;
    if (step > 0) {
        for (long p = start; p + m - 1 <= n; p += step)
            if (s.compare(size_t(p - 1), size_t(m), needle) == 0)
                return step == 1 ? p : (p - 1) / step + 1;
        return 0;
    }
    for (long p = std::min(start, n - m + 1); p >= 1; p += step)
        if (s.compare(size_t(p - 1), size_t(m), needle) == 0)
            return step == -1 ? p : (p - 1) / -step + 1;
    return 0;
}

namespace {

// ASCII letters from `first` to `first + 25` shifted by `by`; other bytes (UTF-8 included) kept.
std::string shiftLetters(std::string_view s, char first, int by)
{
    std::string r(s);
    for (char& c : r)
        if (c >= first && c <= first + 25)
            c = char(c + by);
    return r;
}

} // namespace

std::string upper(std::string_view s) { return shiftLetters(s, 'a', 'A' - 'a'); }
std::string lower(std::string_view s) { return shiftLetters(s, 'A', 'a' - 'A'); }

namespace {

std::string_view trimmed(std::string_view s)
{
    const size_t b = s.find_first_not_of(' ');
    if (b == std::string_view::npos)
        return {};
    return s.substr(b, s.find_last_not_of(' ') - b + 1);
}

std::string fitWidth(std::string_view text, size_t width, size_t leftPad)
{
    std::string r(width, ' ');
    const size_t n = std::min(text.size(), width > leftPad ? width - leftPad : 0);
    r.replace(std::min(leftPad, width), n, text.substr(0, n));
    return r;
}

} // namespace

std::string left(std::string_view s) { return left(s, s.size()); }
std::string left(std::string_view s, size_t width) { return fitWidth(trimmed(s), width, 0); }
std::string right(std::string_view s) { return right(s, s.size()); }

std::string right(std::string_view s, size_t width)
{
    std::string_view t = trimmed(s);
    if (t.size() > width)
        t = t.substr(0, width);
    return fitWidth(t, width, width - t.size());
}

std::string center(std::string_view s) { return center(s, s.size()); }

std::string center(std::string_view s, size_t width)
{
    std::string_view t = trimmed(s);
    if (t.size() > width)
        t = t.substr(0, width);
    return fitWidth(t, width, (width - t.size()) / 2);
}

std::string all(std::string_view s, size_t n)
{
    std::string r;
    if (s.empty())
        return r;
    r.reserve(n);
    while (r.size() < n)
        r.append(s.substr(0, std::min(s.size(), n - r.size())));
    return r;
}

long inlist(std::string_view s, std::initializer_list<std::string_view> list)
{
    long i = 0;
    for (std::string_view e : list) {
        ++i;
        if (compareText(s, e) == 0)
            return i;
    }
    return 0;
}

bool numeric(std::string_view s) { return isNumericText(s); }

std::string chr(int code) { return std::string(1, char(code & 0xFF)); }
int val(std::string_view c) { return c.empty() ? 0 : int(static_cast<unsigned char>(c[0])); }

Number toNumber(std::string_view s) { return Value(s).number(); }
std::string toText(const Number& n) { return n.toString(); }
std::string toText(double d) { return Number::fromDouble(d).toString(); }

} // namespace crv
