#pragma once
// STRING(n) and CSTRING(n): fixed-width text fields of the runtime's records.
#include <compare>
#include <cstring>
#include <string>
#include <string_view>

namespace crv {

// Length of the longest prefix of s within max bytes that does not end inside a UTF-8 character.
inline size_t utf8Fit(std::string_view s, size_t max)
{
    if (s.size() <= max)
        return s.size();
    size_t n = max;
    while (n > 0 && (static_cast<unsigned char>(s[n]) & 0xC0) == 0x80)
        --n;
    return n;
}

inline std::string_view clipView(std::string_view s)
{
    size_t e = s.size();
    while (e > 0 && (s[e - 1] == ' ' || s[e - 1] == '\0'))
        --e;
    return s.substr(0, e);
}

// Without leading and trailing blanks.
inline std::string_view trimView(std::string_view s)
{
    while (!s.empty() && s.front() == ' ')
        s.remove_prefix(1);
    return clipView(s);
}

// Text compared as the runtime compares strings: trailing blanks do not count.
inline int compareText(std::string_view a, std::string_view b)
{
    a = clipView(a);
    b = clipView(b);
    const int c = a.compare(b);
    return c < 0 ? -1 : (c > 0 ? 1 : 0);
}

template <size_t N>
class Str {
    static_assert(N >= 1);

public:
    static constexpr size_t capacity = N;

    Str() { std::memset(b_, ' ', N); }
    Str(std::string_view s) { assign(s); }
    Str(const char* s) { assign(s ? std::string_view(s) : std::string_view()); }
    Str(const std::string& s) { assign(s); }
    template <size_t M>
    Str(const Str<M>& o) { assign(o.view()); }

    Str& operator=(std::string_view s) { assign(s); return *this; }
    Str& operator=(const char* s) { assign(s ? std::string_view(s) : std::string_view()); return *this; }
    Str& operator=(const std::string& s) { assign(s); return *this; }
    template <size_t M>
    Str& operator=(const Str<M>& o) { assign(o.view()); return *this; }

    // Blank padded, truncated at N bytes without cutting a character.
    void assign(std::string_view s)
    {
        const size_t n = utf8Fit(s, N);
        // An empty view may carry a null pointer, which memcpy must never see.
        if (n > 0)
            std::memcpy(b_, s.data(), n);
        std::memset(b_ + n, ' ', N - n);
    }

    // All N bytes, padding included.
    std::string_view view() const { return std::string_view(b_, N); }
    // Without trailing blanks.
    std::string_view clip() const { return clipView(view()); }
    std::string str() const { return std::string(clip()); }
    bool blank() const { return clip().empty(); }
    void clear() { std::memset(b_, ' ', N); }

    char* data() { return b_; }
    const char* data() const { return b_; }
    size_t size() const { return N; }
    char& operator[](size_t i) { return b_[i]; }
    char operator[](size_t i) const { return b_[i]; }

    friend bool operator==(const Str& a, std::string_view b) { return compareText(a.view(), b) == 0; }
    friend auto operator<=>(const Str& a, std::string_view b) { return compareText(a.view(), b) <=> 0; }
    template <size_t M>
    friend bool operator==(const Str& a, const Str<M>& b) { return compareText(a.view(), b.view()) == 0; }
    template <size_t M>
    friend auto operator<=>(const Str& a, const Str<M>& b) { return compareText(a.view(), b.view()) <=> 0; }

private:
    char b_[N];
};

// CSTRING(n): at most n-1 bytes of text and a terminating NUL.
template <size_t N>
class CStr {
    static_assert(N >= 2);

public:
    static constexpr size_t capacity = N - 1;

    CStr() { b_[0] = '\0'; }
    CStr(std::string_view s) { assign(s); }
    CStr(const char* s) { assign(s ? std::string_view(s) : std::string_view()); }
    CStr(const std::string& s) { assign(s); }

    CStr& operator=(std::string_view s) { assign(s); return *this; }
    CStr& operator=(const char* s) { assign(s ? std::string_view(s) : std::string_view()); return *this; }
    CStr& operator=(const std::string& s) { assign(s); return *this; }

    void assign(std::string_view s)
    {
        const size_t n = utf8Fit(s, N - 1);
        if (n > 0)
            std::memcpy(b_, s.data(), n);
        b_[n] = '\0';
    }

    std::string_view view() const { return std::string_view(b_); }
    std::string_view clip() const { return clipView(view()); }
    std::string str() const { return std::string(clip()); }
    bool blank() const { return clip().empty(); }
    void clear() { b_[0] = '\0'; }
    const char* c_str() const { return b_; }
    char* data() { return b_; }
    size_t size() const { return view().size(); }

    friend bool operator==(const CStr& a, std::string_view b) { return compareText(a.view(), b) == 0; }
    friend auto operator<=>(const CStr& a, std::string_view b) { return compareText(a.view(), b) <=> 0; }

private:
    char b_[N];
};

} // namespace crv
