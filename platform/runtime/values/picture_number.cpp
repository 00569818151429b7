#include "platform/runtime/values/picture_parts.h"

#include <cstdio>

namespace crv::pictures {

std::string formatNumber(const Number& x, const Picture& pic)
{
    int128 m;
    try {
        m = x.scaledTo(pic.places);
    } catch (const DecimalOverflow&) {
        return overflow(pic);
    }
    if (m == 0 && pic.blankZero)
        return blanks(pic);
    const bool neg = m < 0;
    char digits[48];
    int nd = 0;
    unsigned __int128 u = neg ? -(unsigned __int128)m : (unsigned __int128)m;
    for (; u > UINT64_MAX; u /= 10)
        digits[nd++] = char('0' + int(u % 10)); // least significant first
    for (uint64_t w = uint64_t(u); w != 0; w /= 10) // amounts: 64-bit division only
        digits[nd++] = char('0' + int(w % 10));
    while (nd <= pic.places)
        digits[nd++] = '0';
    const int intDigits = nd - pic.places;
    const char group = pic.fill == '0' ? 0 : pic.group;
    const int groups = group ? (intDigits - 1) / 3 : 0;
    const bool signed_ = neg && pic.sign != Picture::Sign::None;
    const int signLeft = signed_ && pic.sign != Picture::Sign::Trailing ? 1 : 0;
    const int signRight = signed_ && pic.sign != Picture::Sign::Leading ? 1 : 0;
    const int body = intDigits + groups + (pic.places ? pic.places + 1 : 0);
    const int total = pic.prefixWidth + pic.suffixWidth + signLeft + signRight + body;
    if (pic.width > 0 && total > pic.width)
        return overflow(pic);
    const int pad = pic.width > total ? pic.width - total : 0;

    // Written through a pointer into one allocation: this runs for every cell of every report.
    const size_t bytes = size_t(pad + total) + pic.prefix.size() + pic.suffix.size() - size_t(pic.prefixWidth + pic.suffixWidth);
    std::string out(bytes, ' ');
    char* o = out.data();
    if (pic.fill == ' ')
        o += pad;
    const char leadingSign = pic.sign == Picture::Sign::Parens ? '(' : '-';
    if (signLeft && pic.signBeforeCurrency)
        *o++ = leadingSign;
    o = std::copy(pic.prefix.begin(), pic.prefix.end(), o);
    if (signLeft && !pic.signBeforeCurrency)
        *o++ = leadingSign;
    if (pic.fill != ' ')
        o = std::fill_n(o, pad, pic.fill);
    for (int k = nd - 1; k >= pic.places; --k) {
        *o++ = digits[k];
        const int left = k - pic.places; // integer digits still to come
        if (group && left > 0 && left % 3 == 0)
            *o++ = group;
    }
    if (pic.places) {
        *o++ = pic.point;
        for (int k = pic.places - 1; k >= 0; --k)
            *o++ = digits[k];
    }
    if (signRight)
        *o++ = pic.sign == Picture::Sign::Parens ? ')' : '-';
    std::copy(pic.suffix.begin(), pic.suffix.end(), o);
    return out;
}

std::string formatExponent(const Number& x, const Picture& pic)
{
    if (x.isZero() && pic.blankZero)
        return blanks(pic);
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.*e", std::min(pic.places, 30), x.toDouble());
    std::string body = pic.prefix + buf + pic.suffix;
    const int shown = utf8Length(body);
    if (pic.width > 0 && shown > pic.width)
        return overflow(pic);
    if (pic.width > shown)
        body.insert(0, size_t(pic.width - shown), ' ');
    return body;
}

namespace {

// Strips `lit` from the start or end of s (after blanks) when it is there.
void stripLiteral(std::string_view& s, std::string_view lit)
{
    if (lit.empty())
        return;
    while (!s.empty() && s.front() == ' ')
        s.remove_prefix(1);
    while (!s.empty() && s.back() == ' ')
        s.remove_suffix(1);
    if (s.substr(0, lit.size()) == lit)
        s.remove_prefix(lit.size());
    else if (s.size() >= lit.size() && s.substr(s.size() - lit.size()) == lit)
        s.remove_suffix(lit.size());
}

} // namespace

Number deformatNumber(std::string_view s, const Picture& pic)
{
    stripLiteral(s, pic.prefix);
    stripLiteral(s, pic.suffix);
    char buf[80];
    size_t n = 0;
    bool neg = false, point = false, exponent = false;
    for (size_t i = 0; i < s.size() && n + 2 < sizeof buf; ++i) {
        const char c = s[i];
        if (isDigit(c)) {
            buf[n++] = c;
        } else if (c == pic.point || (c == '.' && pic.point == '.')) {
            if (!point && !exponent)
                buf[n++] = '.';
            point = true;
        } else if (c == '-' || c == '+') {
            const bool between = i > 0 && i + 1 < s.size() && isDigit(s[i - 1]) && isDigit(s[i + 1]);
            if (exponent && n > 0 && (buf[n - 1] == 'e'))
                buf[n++] = c;
            else if (!(between && pic.group == '-') && c == '-')
                neg = true;
        } else if (c == '(' || c == ')') {
            neg = true;
        } else if ((c == 'e' || c == 'E') && pic.kind == PictureKind::Exponent && n > 0 && !exponent) {
            buf[n++] = 'e';
            exponent = true;
        }
        // Separators, fill, blanks and currency marks carry no value.
    }
    auto num = Number::parse(std::string_view(buf, n));
    if (!num)
        return Number();
    return neg ? -*num : *num;
}

} // namespace crv::pictures
