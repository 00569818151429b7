#include "crvm2/lensgrid/designer/column_picture.h"

#include <cctype>

namespace crvm2::lensgrid {

namespace {
const struct {
    int number;
    const char* text;
} kDates[] = {{1, "MM/DD/YY"},   {2, "MM/DD/YYYY"}, {4, "Mmmmmmmmm DD, YYYY"}, {5, "DD/MM/YY"},
              {6, "DD/MM/YYYY"}, {9, "YY/MM/DD"},   {10, "YYYY/MM/DD"}};

int digitsFrom(std::string_view s, size_t at)
{
    int n = 0;
    while (at < s.size() && std::isdigit(static_cast<unsigned char>(s[at])))
        n = n * 10 + (s[at++] - '0');
    return n;
}
bool holds(std::string_view s, char c)
{
    for (char x : s)
        if (std::toupper(static_cast<unsigned char>(x)) == c)
            return true;
    return false;
}
} // namespace

const char* dateFormatText(int number)
{
    for (auto& d : kDates)
        if (d.number == number)
            return d.text;
    return nullptr;
}

int dateFormatNumber(std::string_view text)
{
    for (auto& d : kDates)
        if (text == d.text)
            return d.number;
    return 0;
}

ColumnFormat readColumnPicture(std::string_view p)
{
    ColumnFormat f;
    const char type = p.size() > 1 ? char(std::toupper(static_cast<unsigned char>(p[1]))) : 0;
    if (type == 'D') {
        f.kind = 'D';
        f.dateFormat = digitsFrom(p, 2);
        f.blank = holds(p.substr(2), 'B');
    } else if (type == 'N') {
        f.kind = 'N';
        f.blank = holds(p.substr(2), 'B');
        f.percent = p.find('%') != std::string_view::npos;
        f.dollar = p.find('$') != std::string_view::npos;
        const size_t dot = p.find('.');
        f.places = dot == std::string_view::npos ? 0 : digitsFrom(p, dot + 1);
        f.commas = p.find('_') == std::string_view::npos;
    } else if (type == 'S') {
        f.kind = 'T';
    }
    return f;
}

int numberWidth(std::string_view c)
{
    if (c.size() < 4 || std::toupper(static_cast<unsigned char>(c[1])) != 'N')
        return 15;
    size_t at = 2;
    while (at < c.size() && (c[at] == '$' || c[at] == '-' || c[at] == '_'))
        ++at;
    const int w = digitsFrom(c, at);
    return w > 0 ? w : 15;
}

std::optional<std::string> buildColumnPicture(const ColumnFormat& f, std::string_view catalog, std::string* why)
{
    std::string p;
    if (f.kind == 'T') {
        p = "@S30";
    } else if (f.kind == 'D') {
        p = "@D" + std::to_string(dateFormatText(f.dateFormat) ? f.dateFormat : 1) + (f.blank ? "B" : "");
    } else if (f.kind == 'N') {
        p = "@N" + std::string(f.dollar ? "$" : "") + "-" + std::to_string(numberWidth(catalog)) +
            (f.commas ? "" : "_") + (f.places ? "." + std::to_string(f.places) : "") + (f.percent ? "~%~" : "") +
            (f.blank ? "B" : "");
    } else {
        return std::nullopt;
    }
    if (p.size() > 12) {
        if (why)
            *why = "This number format does not fit the column's picture.|Leave out the dollar sign, the percent "
                   "sign or a decimal place.";
        return std::nullopt;
    }
    return p;
}

} // namespace crvm2::lensgrid
