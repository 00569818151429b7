#include "platform/runtime/values/picture.h"

#include <map>

#include "platform/runtime/values/picture_parts.h"

namespace crv {

using namespace pictures;

namespace {

int readInt(std::string_view p, size_t& i)
{
    int n = 0;
    while (i < p.size() && isDigit(p[i]) && n < 10000)
        n = n * 10 + (p[i++] - '0');
    return n;
}

// "~text~" at p[i]: the text, with i moved past the closing tilde.
std::string readLiteral(std::string_view p, size_t& i)
{
    const size_t close = p.find('~', i + 1);
    const size_t end = close == std::string_view::npos ? p.size() : close;
    std::string s(p.substr(i + 1, end - i - 1));
    i = close == std::string_view::npos ? p.size() : close + 1;
    return s;
}

Picture invalid()
{
    Picture pic;
    pic.valid = false;
    return pic;
}

Picture parseNumber(std::string_view p, size_t i, PictureKind kind)
{
    Picture pic;
    pic.kind = kind;
    // Before the size: currency, sign and fill.
    bool filled = false;
    for (bool more = true; more && i < p.size();) {
        switch (p[i]) {
        case '$': pic.prefix += '$'; ++i; break;
        case '~': pic.prefix += readLiteral(p, i); break;
        case '-': pic.sign = Picture::Sign::Leading; pic.signBeforeCurrency = pic.prefix.empty(); ++i; break;
        case '(': pic.sign = Picture::Sign::Parens; pic.signBeforeCurrency = pic.prefix.empty(); ++i; break;
        case '*': pic.fill = '*'; filled = true; ++i; break;
        case '_': pic.fill = ' '; pic.group = 0; filled = true; ++i; break;
        case '0':
            if (!filled && i + 1 < p.size() && isDigit(p[i + 1])) {
                pic.fill = '0';
                pic.group = 0;
            }
            more = false;
            break;
        default: more = false; break;
        }
    }
    pic.width = readInt(p, i);
    // After the size: grouping, places, trailing sign, currency, blank when zero.
    while (i < p.size()) {
        const char c = lowerAscii(p[i]);
        const bool atEnd = i + 1 >= p.size() || lowerAscii(p[i + 1]) == 'b' || p[i + 1] == '~' || p[i + 1] == '$';
        if (c == '_') {
            pic.group = 0;
            ++i;
        } else if (c == '.' && i + 1 < p.size() && isDigit(p[i + 1])) {
            ++i;
            pic.places = readInt(p, i);
        } else if (c == '.') {
            pic.group = '.';
            pic.point = ',';
            ++i;
        } else if (c == '-' && !atEnd && pic.places == 0) {
            pic.group = '-';
            ++i;
        } else if (c == '-') {
            pic.sign = Picture::Sign::Trailing;
            ++i;
        } else if (c == ')') {
            ++i;
        } else if (c == '~') {
            pic.suffix += readLiteral(p, i);
        } else if (c == '$') {
            pic.suffix += '$';
            ++i;
        } else if (c == 'b') {
            pic.blankZero = true;
            ++i;
        } else {
            return invalid();
        }
    }
    if (pic.places > 30)
        return invalid();
    pic.prefixWidth = utf8Length(pic.prefix);
    pic.suffixWidth = utf8Length(pic.suffix);
    return pic;
}

constexpr int kDateWidth[19] = {0, 8, 10, 12, 18, 8, 10, 9, 11, 8, 10, 6, 8, 5, 7, 5, 7, 10, 29};
constexpr int kTimeWidth[9] = {0, 5, 4, 7, 8, 6, 10, 8, 11};

Picture parseDateTime(std::string_view p, size_t i, PictureKind kind)
{
    Picture pic;
    pic.kind = kind;
    if (i + 1 < p.size() && p[i] == '0' && isDigit(p[i + 1])) {
        pic.leadingZero = true;
        ++i;
    }
    pic.style = i < p.size() && isDigit(p[i]) ? readInt(p, i) : 1;
    const int maxStyle = kind == PictureKind::Date ? 18 : 8;
    if (pic.style < 1 || pic.style > maxStyle)
        return invalid();
    pic.width = kind == PictureKind::Date ? kDateWidth[pic.style] : kTimeWidth[pic.style];
    for (; i < p.size(); ++i) {
        const char c = p[i];
        if (lowerAscii(c) == 'b')
            pic.blankZero = true;
        else if (c == '.' || c == '-')
            pic.separator = c;
        else if (c == '_')
            pic.separator = ' ';
        else if (c == '\'')
            pic.separator = ',';
        else
            return invalid();
    }
    return pic;
}

Picture parsePattern(std::string_view p, size_t i, char marker, PictureKind kind)
{
    size_t close = p.size();
    while (close > i && lowerAscii(p[close - 1]) != marker)
        --close;
    if (close == i)
        return invalid();
    Picture pic;
    pic.kind = kind;
    pic.pattern = std::string(p.substr(i, close - 1 - i));
    pic.width = int(pic.pattern.size());
    for (size_t j = close; j < p.size(); ++j) {
        if (lowerAscii(p[j]) != 'b')
            return invalid();
        pic.blankZero = true;
    }
    return pic;
}

Picture parse(std::string_view p)
{
    size_t i = 0;
    if (i < p.size() && p[i] == '@')
        ++i;
    if (i >= p.size())
        return Picture{};
    const char k = lowerAscii(p[i++]);
    switch (k) {
    case 'n': return parseNumber(p, i, PictureKind::Number);
    case 'e': return parseNumber(p, i, PictureKind::Exponent);
    case 'd': return parseDateTime(p, i, PictureKind::Date);
    case 't': return parseDateTime(p, i, PictureKind::Time);
    case 'p': return parsePattern(p, i, 'p', PictureKind::Pattern);
    case 'k': return parsePattern(p, i, 'k', PictureKind::KeyIn);
    case 's': {
        Picture pic;
        pic.kind = PictureKind::Text;
        pic.width = readInt(p, i);
        if (i != p.size())
            return invalid();
        return pic;
    }
    default: return invalid();
    }
}

int32_t wholeNumber(const Value& v)
{
    try {
        const long long n = v.number().toInt();
        return n > INT32_MAX || n < INT32_MIN ? 0 : int32_t(n);
    } catch (const DecimalOverflow&) {
        return 0;
    }
}

} // namespace

const Picture& parsePicture(std::string_view picture)
{
    picture = clipView(picture); // pictures held in STRING fields come blank padded
    // Two generations: a full one becomes the old one and the one before it goes, so pictures
    // made up from data cannot grow the cache without end, and a picture in use is carried
    // into the new generation (its node, and so the reference, stays where it is).
    using Cache = std::map<std::string, Picture, std::less<>>;
    thread_local Cache young, old;
    thread_local const std::pair<const std::string, Picture>* last = nullptr;
    if (last && last->first == picture)
        return last->second;
    auto it = young.find(picture);
    if (it == young.end()) {
        if (young.size() >= kPicturesKept) {
            old = std::move(young);
            young.clear();
        }
        if (auto o = old.find(picture); o != old.end())
            it = young.insert(old.extract(o)).position;
        else
            it = young.emplace(std::string(picture), parse(picture)).first;
    }
    last = &*it;
    return it->second;
}

int pictureWidth(std::string_view picture) { return parsePicture(picture).width; }

std::string format(const Value& v, std::string_view picture) { return format(v, parsePicture(picture)); }

std::string format(const Value& v, const Picture& pic)
{
    switch (pic.kind) {
    case PictureKind::Plain: return v.text();
    case PictureKind::Number:
        if (const Number* n = v.numberPtr())
            return formatNumber(*n, pic);
        return formatNumber(v.number(), pic);
    case PictureKind::Exponent: return formatExponent(v.number(), pic);
    case PictureKind::Date: return formatDate(Date(wholeNumber(v)), pic);
    case PictureKind::Time: return formatTime(Time(wholeNumber(v)), pic);
    case PictureKind::Text:
        if (const std::string* s = v.textPtr())
            return formatText(*s, pic);
        return formatText(v.text(), pic);
    case PictureKind::Pattern:
    case PictureKind::KeyIn: return formatPattern(v, pic);
    }
    return v.text();
}

Value deformat(std::string_view text, std::string_view picture) { return deformat(text, parsePicture(picture)); }

Value deformat(std::string_view text, const Picture& pic)
{
    switch (pic.kind) {
    case PictureKind::Plain: return Value(text);
    case PictureKind::Number:
    case PictureKind::Exponent: return Value(deformatNumber(text, pic));
    case PictureKind::Date: return Value(deformatDate(text, pic));
    case PictureKind::Time: return Value(deformatTime(text));
    case PictureKind::Text: return Value(clipView(text));
    case PictureKind::Pattern:
    case PictureKind::KeyIn: return Value(deformatPattern(text, pic));
    }
    return Value(text);
}

} // namespace crv
