#include "platform/runtime/values/picture_parts.h"

namespace crv::pictures {

std::string formatText(std::string_view s, const Picture& pic)
{
    if (pic.width == 0)
        return std::string(s);
    std::string out(s.substr(0, utf8Fit(s, size_t(pic.width))));
    out.resize(size_t(pic.width), ' ');
    return out;
}

namespace {

bool isSlot(char c, PictureKind kind) { return c == '#' || c == '<' || (c == '@' && kind == PictureKind::KeyIn); }

} // namespace

std::string formatPattern(const Value& v, const Picture& pic)
{
    std::string source;
    if (const Number* n = v.numberPtr()) {
        if (n->isZero() && pic.blankZero)
            return blanks(pic);
        source = n->abs().rounded(0).toString();
    } else {
        source = std::string(clipView(v.text()));
        if (pic.blankZero && (source.empty() || source.find_first_not_of("0 ") == std::string::npos))
            return blanks(pic);
    }
    std::string out;
    out.reserve(pic.pattern.size());
    if (pic.kind == PictureKind::Pattern) {
        // Digits fill the digit places from the right; a number too long shows "#".
        std::string digits;
        for (char c : source)
            if (isDigit(c))
                digits += c;
        const size_t slots = size_t(std::count_if(pic.pattern.begin(), pic.pattern.end(),
                                                  [](char c) { return c == '#' || c == '<'; }));
        if (digits.size() > slots)
            return overflow(pic);
        digits.insert(0, slots - digits.size(), '0');
        size_t k = 0;
        bool leading = true;
        for (char c : pic.pattern) {
            if (c != '#' && c != '<') {
                out += c;
                continue;
            }
            const char d = digits[k++];
            leading = leading && d == '0';
            out += c == '<' && leading ? ' ' : d;
        }
        return out;
    }
    size_t k = 0;
    for (char c : pic.pattern) {
        if (!isSlot(c, pic.kind))
            out += c;
        else
            out += k < source.size() ? source[k++] : ' ';
    }
    return out;
}

std::string deformatPattern(std::string_view s, const Picture& pic)
{
    std::string out;
    if (s.size() == pic.pattern.size()) {
        for (size_t i = 0; i < s.size(); ++i)
            if (isSlot(pic.pattern[i], pic.kind) && !(pic.pattern[i] == '<' && s[i] == ' '))
                out += s[i];
        return out;
    }
    // Typed without the literals (or only some of them).
    for (char c : s)
        if (c != ' ' && (pic.pattern.find(c) == std::string::npos || isSlot(c, pic.kind)))
            out += c;
    return out;
}

} // namespace crv::pictures
