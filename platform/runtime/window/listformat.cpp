#include "platform/runtime/window/listformat.h"

#include <cctype>
#include <stdexcept>

namespace crv {
namespace {

struct Reader {
    std::string_view s;
    size_t p = 0;

    bool end() const { return p >= s.size(); }
    char peek() const { return end() ? '\0' : s[p]; }
    [[noreturn]] void fail(const char* what) const
    {
        throw std::invalid_argument("list format \"" + std::string(s) + "\": " + what + " at " + std::to_string(p + 1));
    }
    // Widths, indents and field numbers; far beyond any real one is a fault, not a wrap.
    static constexpr int kMaxNumber = 99999;
    int number()
    {
        if (!std::isdigit((unsigned char)peek())) fail("number expected");
        const size_t at = p;
        int n = 0;
        while (std::isdigit((unsigned char)peek())) {
            n = n * 10 + (s[p++] - '0');
            if (n > kMaxNumber) {
                p = at;
                fail("number too large");
            }
        }
        return n;
    }
    // "(n)" when present.
    bool paren(int& n)
    {
        if (peek() != '(') return false;
        ++p;
        n = number();
        if (peek() != ')') fail("')' expected");
        ++p;
        return true;
    }
    std::string upTo(char close)
    {
        size_t e = s.find(close, p);
        if (e == std::string_view::npos) fail("unclosed text");
        std::string t(s.substr(p, e - p));
        p = e + 1;
        return t;
    }
    static bool isAlign(char c) { return c == 'L' || c == 'R' || c == 'C' || c == 'D'; }
    bool columnGoesOn() const { return !end() && !std::isdigit((unsigned char)peek()) && peek() != '[' && peek() != ']'; }

    // Modifiers after a column's width and alignment, or after a group's closing bracket.
    void modifiers(ListColumn& c)
    {
        while (columnGoesOn()) {
            char ch = s[p++];
            int n = 0;
            switch (ch) {
            case '|': c.rightBorder = true; break;
            case 'M': c.resizable = true; break;
            case 'I': c.icon = true; break;
            case '*': c.colours = true; break;
            case 'T': c.tree = true; paren(n); break;
            case 'Y': c.style = true; break;
            case '~':
                c.header = upTo('~');
                if (isAlign(peek())) {
                    c.headerAlign = s[p++];
                    paren(c.headerIndent);
                    c.headerIndents[ListColumn::indentSlot(c.headerAlign)] = c.headerIndent;
                }
                break;
            case '@': c.picture = upTo('@'); break;
            case '#': {
                c.field = number();
                if (c.field == 0) fail("field number from 1 expected");
                if (peek() != '#') fail("'#' expected");
                ++p;
                break;
            }
            default: paren(n); break; // options without meaning here (J, Z(n), S(n), F, ...)
            }
        }
    }
};

} // namespace

std::vector<ListColumn> parseListFormat(std::string_view format)
{
    Reader r{format};
    std::vector<ListColumn> cols;
    int groups = 0, group = 0;
    size_t groupFirst = 0;
    int nextField = 1;
    while (!r.end()) {
        if (r.peek() == '[') {
            if (group) r.fail("nested group");
            ++r.p;
            group = ++groups;
            groupFirst = cols.size();
            continue;
        }
        if (r.peek() == ']') {
            if (!group) r.fail("']' without '['");
            ++r.p;
            ListColumn g;
            r.paren(g.width);
            r.modifiers(g);
            for (size_t i = groupFirst; i < cols.size(); ++i) {
                cols[i].groupHeader = g.header;
                cols[i].groupWidth = g.width;
            }
            group = 0;
            continue;
        }
        ListColumn c;
        c.width = r.number();
        if (Reader::isAlign(r.peek())) {
            c.align = r.s[r.p++];
            r.paren(c.indent);
            c.indents[ListColumn::indentSlot(c.align)] = c.indent;
        }
        r.modifiers(c);
        c.group = group;
        if (c.field == 0) c.field = nextField;
        nextField = c.field + c.fieldsUsed();
        cols.push_back(std::move(c));
    }
    if (group) r.fail("unclosed group");
    return cols;
}

} // namespace crv
