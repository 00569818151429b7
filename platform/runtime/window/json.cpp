#include "platform/runtime/window/json.h"

#include <cstdlib>
#include <stdexcept>

namespace crv {
namespace {

struct Parser {
    std::string_view s;
    size_t p = 0;

    [[noreturn]] void fail(const std::string& what) const
    {
        int line = 1, col = 1;
        for (size_t i = 0; i < p && i < s.size(); ++i) {
            if (s[i] == '\n') ++line, col = 1;
            else ++col;
        }
        throw std::invalid_argument("JSON line " + std::to_string(line) + " column " + std::to_string(col) + ": " + what);
    }
    int line() const
    {
        int l = 1;
        for (size_t i = 0; i < p; ++i) l += s[i] == '\n';
        return l;
    }
    void blank()
    {
        while (p < s.size() && (s[p] == ' ' || s[p] == '\t' || s[p] == '\n' || s[p] == '\r')) ++p;
    }
    bool take(char c)
    {
        blank();
        if (p < s.size() && s[p] == c) {
            ++p;
            return true;
        }
        return false;
    }
    void expect(char c)
    {
        if (!take(c)) fail(std::string("'") + c + "' expected");
    }
    bool word(std::string_view w)
    {
        if (s.substr(p, w.size()) != w) return false;
        p += w.size();
        return true;
    }
    static void utf8(std::string& out, unsigned cp)
    {
        if (cp < 0x80) out += char(cp);
        else if (cp < 0x800) out += char(0xC0 | cp >> 6), out += char(0x80 | (cp & 0x3F));
        else if (cp < 0x10000) out += char(0xE0 | cp >> 12), out += char(0x80 | (cp >> 6 & 0x3F)), out += char(0x80 | (cp & 0x3F));
        else out += char(0xF0 | cp >> 18), out += char(0x80 | (cp >> 12 & 0x3F)), out += char(0x80 | (cp >> 6 & 0x3F)), out += char(0x80 | (cp & 0x3F));
    }
    unsigned hex4()
    {
        if (p + 4 > s.size()) fail("short \\u escape");
        unsigned v = 0;
        for (int i = 0; i < 4; ++i) {
            char c = s[p++];
            v <<= 4;
            if (c >= '0' && c <= '9') v |= unsigned(c - '0');
            else if (c >= 'a' && c <= 'f') v |= unsigned(c - 'a' + 10);
            else if (c >= 'A' && c <= 'F') v |= unsigned(c - 'A' + 10);
            else fail("bad \\u escape");
        }
        return v;
    }
    std::string string()
    {
        expect('"');
        std::string out;
        for (;;) {
            if (p >= s.size()) fail("unterminated string");
            char c = s[p++];
            if (c == '"') return out;
            if (static_cast<unsigned char>(c) < 0x20) fail("control character in string");
            if (c != '\\') {
                out += c;
                continue;
            }
            if (p >= s.size()) fail("unterminated string");
            switch (char e = s[p++]) {
            case '"': case '\\': case '/': out += e; break;
            case 'b': out += '\b'; break;
            case 'f': out += '\f'; break;
            case 'n': out += '\n'; break;
            case 'r': out += '\r'; break;
            case 't': out += '\t'; break;
            case 'u': {
                unsigned cp = hex4();
                if (cp >= 0xD800 && cp < 0xDC00 && word("\\u")) {
                    unsigned lo = hex4();
                    if (lo < 0xDC00 || lo > 0xDFFF) fail("bad surrogate pair");
                    cp = 0x10000 + ((cp - 0xD800) << 10) + (lo - 0xDC00);
                }
                utf8(out, cp);
                break;
            }
            default: fail("bad escape");
            }
        }
    }
    Json value(int depth)
    {
        if (depth > 64) fail("nested too deeply");
        blank();
        Json j;
        j.line = line();
        if (p >= s.size()) fail("value expected");
        char c = s[p];
        if (c == '{') {
            ++p;
            j.type = Json::Object;
            if (take('}')) return j;
            do {
                blank();
                std::string k = string();
                expect(':');
                j.fields.emplace_back(std::move(k), value(depth + 1));
            } while (take(','));
            expect('}');
        } else if (c == '[') {
            ++p;
            j.type = Json::Array;
            if (take(']')) return j;
            do j.items.push_back(value(depth + 1));
            while (take(','));
            expect(']');
        } else if (c == '"') {
            j.type = Json::String;
            j.text = string();
        } else if (word("true")) {
            j.type = Json::Bool, j.boolean = true;
        } else if (word("false")) {
            j.type = Json::Bool;
        } else if (word("null")) {
        } else if (c == '-' || (c >= '0' && c <= '9')) {
            size_t b = p;
            while (p < s.size() && (std::string_view("+-.eE").find(s[p]) != std::string_view::npos || (s[p] >= '0' && s[p] <= '9'))) ++p;
            j.type = Json::Number;
            j.text = std::string(s.substr(b, p - b));
            char* end = nullptr;
            j.number = std::strtod(j.text.c_str(), &end);
            if (end != j.text.c_str() + j.text.size()) fail("bad number");
        } else
            fail("value expected");
        return j;
    }
};

} // namespace

const Json* Json::get(std::string_view key) const
{
    for (auto& [k, v] : fields)
        if (k == key) return &v;
    return nullptr;
}

Json parseJson(std::string_view text)
{
    Parser ps{text};
    Json j = ps.value(0);
    ps.blank();
    if (ps.p != text.size()) ps.fail("text after the end");
    return j;
}

} // namespace crv
