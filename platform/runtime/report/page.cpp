#include "platform/runtime/report/page.h"

#include <charconv>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "platform/runtime/files/safe_write.h"

namespace crv::report {
namespace {

std::string escape(const std::string& s)
{
    std::string r;
    r.reserve(s.size());
    for (char c : s) {
        switch (c) {
        case '\\': r += "\\\\"; break;
        case '\t': r += "\\t"; break;
        case '\n': r += "\\n"; break;
        case '\r': r += "\\r"; break;
        default: r += c;
        }
    }
    return r;
}

std::string unescape(std::string_view s)
{
    std::string r;
    r.reserve(s.size());
    for (size_t i = 0; i < s.size(); ++i) {
        if (s[i] != '\\' || i + 1 == s.size()) {
            r += s[i];
            continue;
        }
        char c = s[++i];
        r += c == 't' ? '\t' : c == 'n' ? '\n' : c == 'r' ? '\r' : c;
    }
    return r;
}

std::vector<std::string_view> fields(std::string_view line)
{
    std::vector<std::string_view> f;
    size_t start = 0;
    for (;;) {
        size_t tab = line.find('\t', start);
        f.push_back(line.substr(start, tab == std::string_view::npos ? std::string_view::npos : tab - start));
        if (tab == std::string_view::npos)
            return f;
        start = tab + 1;
    }
}

[[noreturn]] void bad(int lineNo, const std::string& why)
{
    throw std::runtime_error("page file line " + std::to_string(lineNo) + ": " + why);
}

int toInt(std::string_view s, int lineNo)
{
    int v = 0;
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    if (ec != std::errc() || p != s.data() + s.size())
        bad(lineNo, "not a number: " + std::string(s));
    return v;
}

std::string styleLetters(const Font& f)
{
    std::string s;
    if (f.italic) s += 'i';
    if (f.underline) s += 'u';
    if (f.strikeout) s += 's';
    return s.empty() ? "-" : s;
}

void putInts(std::ostream& o, std::initializer_list<int> v)
{
    for (int i : v)
        o << '\t' << i;
}

} // namespace

std::vector<const PageOp*> Page::texts() const
{
    std::vector<const PageOp*> r;
    for (const PageOp& op : ops)
        if (op.kind == PageOp::Text || op.kind == PageOp::PageOfPages)
            r.push_back(&op);
    return r;
}

std::string pageFileText(const Page& page)
{
    std::ostringstream o;
    o << "CRVPAGE\t1\n";
    o << "PAGE\t" << page.size.width << '\t' << page.size.height << '\t'
      << (page.orientation == Orientation::Landscape ? 'L' : 'P') << '\t' << paperName(page.paper) << '\n';
    if (page.confidential)
        o << "PRIVATE\n";
    for (const PageOp& op : page.ops) {
        o << char(op.kind);
        switch (op.kind) {
        case PageOp::Text:
        case PageOp::PageOfPages:
            putInts(o, {op.x, op.y, op.w, op.h});
            o << '\t' << char(op.align) << '\t' << escape(op.font.face) << '\t' << op.font.size << '\t'
              << op.font.weight << '\t' << styleLetters(op.font) << '\t' << op.font.colour << '\t' << escape(op.text);
            break;
        case PageOp::Line:
            putInts(o, {op.x, op.y, op.w, op.h, op.penWidth, op.colour});
            break;
        case PageOp::Box:
            putInts(o, {op.x, op.y, op.w, op.h, op.penWidth, op.colour, op.fill, op.rounded ? 1 : 0});
            break;
        case PageOp::Ellipse:
            putInts(o, {op.x, op.y, op.w, op.h, op.penWidth, op.colour, op.fill});
            break;
        case PageOp::Image:
        case PageOp::Graph:
            putInts(o, {op.x, op.y, op.w, op.h});
            o << '\t' << escape(op.text);
            break;
        }
        o << '\n';
    }
    return o.str();
}

Page parsePageFile(const std::string& text)
{
    Page page;
    std::istringstream in(text);
    std::string line;
    int lineNo = 0;
    bool seenHeader = false;
    while (std::getline(in, line)) {
        ++lineNo;
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        if (line.empty())
            continue;
        auto f = fields(line);
        if (lineNo == 1) {
            if (f[0] != "CRVPAGE")
                bad(lineNo, "not a page file");
            seenHeader = true;
            continue;
        }
        if (f[0] == "PAGE") {
            if (f.size() < 5)
                bad(lineNo, "short PAGE record");
            page.size = {toInt(f[1], lineNo), toInt(f[2], lineNo)};
            page.orientation = f[3] == "L" ? Orientation::Landscape : Orientation::Portrait;
            page.paper = paperFromName(f[4]).value_or(Paper::Custom);
            continue;
        }
        if (f[0] == "PRIVATE") {
            page.confidential = true;
            continue;
        }
        if (f[0].size() != 1)
            continue;
        PageOp op;
        op.kind = PageOp::Kind(f[0][0]);
        auto need = [&](size_t n) {
            if (f.size() < n)
                bad(lineNo, "short record");
        };
        auto ints = [&](size_t from, std::initializer_list<int*> out) {
            for (int* p : out)
                *p = toInt(f[from++], lineNo);
        };
        switch (op.kind) {
        case PageOp::Text:
        case PageOp::PageOfPages: {
            need(12);
            ints(1, {&op.x, &op.y, &op.w, &op.h});
            op.align = f[5] == "R" ? Align::Right : f[5] == "C" ? Align::Center : Align::Left;
            op.font.face = unescape(f[6]);
            op.font.size = toInt(f[7], lineNo);
            op.font.weight = toInt(f[8], lineNo);
            op.font.italic = f[9].find('i') != std::string_view::npos;
            op.font.underline = f[9].find('u') != std::string_view::npos;
            op.font.strikeout = f[9].find('s') != std::string_view::npos;
            op.font.colour = toInt(f[10], lineNo);
            op.text = unescape(f[11]);
            break;
        }
        case PageOp::Line:
            need(7);
            ints(1, {&op.x, &op.y, &op.w, &op.h, &op.penWidth, &op.colour});
            break;
        case PageOp::Box: {
            need(9);
            int round = 0;
            ints(1, {&op.x, &op.y, &op.w, &op.h, &op.penWidth, &op.colour, &op.fill, &round});
            op.rounded = round != 0;
            break;
        }
        case PageOp::Ellipse:
            need(8);
            ints(1, {&op.x, &op.y, &op.w, &op.h, &op.penWidth, &op.colour, &op.fill});
            break;
        case PageOp::Image:
        case PageOp::Graph:
            need(6);
            ints(1, {&op.x, &op.y, &op.w, &op.h});
            op.text = unescape(f[5]);
            break;
        default:
            continue; // a record of a newer writer
        }
        page.ops.push_back(std::move(op));
    }
    if (!seenHeader)
        bad(1, "not a page file");
    return page;
}

void writePageFile(const std::filesystem::path& file, const Page& page)
{
    if (const IoResult r = writeFileSafely(file, pageFileText(page), NewFileMode::WorkFile); !r)
        throw std::runtime_error("cannot write page file " + file.string() + ": " + reasonOf(r));
}

Page readPageFile(const std::filesystem::path& file)
{
    std::ifstream in(file, std::ios::binary);
    if (!in)
        throw std::runtime_error("cannot read page file " + file.string());
    std::ostringstream s;
    s << in.rdbuf();
    try {
        return parsePageFile(s.str());
    } catch (const std::runtime_error& e) {
        throw std::runtime_error(file.string() + ": " + e.what());
    }
}

} // namespace crv::report
