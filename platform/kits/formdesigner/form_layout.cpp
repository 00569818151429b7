#include "platform/kits/formdesigner/form_layout.h"

#include <fstream>
#include <map>
#include <sstream>
#include <system_error>
#include <unistd.h>

namespace crv::forms {
namespace fs = std::filesystem;

namespace {

std::string quote(const std::string& s)
{
    std::string q = "\"";
    for (char c : s) {
        if (c == '"' || c == '\\')
            q += '\\';
        if (c == '\n')
            q += "\\n";
        else
            q += c;
    }
    return q + "\"";
}

// Splits a line into words; a quoted word keeps its blanks. name=value stays one word with the
// quotes removed from the value.
bool splitWords(const std::string& line, std::vector<std::string>& words, std::string& error)
{
    size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t' || line[i] == '\r'))
            ++i;
        if (i >= line.size())
            break;
        std::string w;
        bool quoted = false;
        while (i < line.size() && (quoted || (line[i] != ' ' && line[i] != '\t' && line[i] != '\r'))) {
            const char c = line[i++];
            if (c == '"') {
                quoted = !quoted;
            } else if (quoted && c == '\\') {
                if (i >= line.size()) {
                    error = "a backslash ends the line";
                    return false;
                }
                const char e = line[i++];
                w += e == 'n' ? '\n' : e;
            } else {
                w += c;
            }
        }
        if (quoted) {
            error = "a quoted text is not closed";
            return false;
        }
        words.push_back(std::move(w));
    }
    return true;
}

bool toInt(const std::string& s, int& v)
{
    if (s.empty() || s.size() > 9)
        return false;
    size_t i = s[0] == '-' ? 1 : 0;
    if (i == s.size())
        return false;
    for (size_t k = i; k < s.size(); ++k)
        if (s[k] < '0' || s[k] > '9')
            return false;
    v = std::stoi(s);
    return true;
}

// The page is at most 17 by 17 inches; positions beyond it are faults, not forms.
constexpr int MaxPosition = 17000;

std::string parseItem(ItemKind kind, const std::vector<std::string>& words, FormItem& item)
{
    item = FormItem{};
    item.kind = kind;
    for (size_t i = 1; i < words.size(); ++i) {
        const std::string& w = words[i];
        const size_t eq = w.find('=');
        if (eq == std::string::npos)
            return "\"" + w + "\" is not name=value";
        const std::string name = w.substr(0, eq), value = w.substr(eq + 1);
        int n = 0;
        auto number = [&](int& into, int low, int high) -> std::string {
            if (!toInt(value, n) || n < low || n > high)
                return name + " must be a number from " + std::to_string(low) + " to " + std::to_string(high);
            into = n;
            return {};
        };
        std::string e;
        if (name == "band") {
            if (value == "header")
                item.band = Band::Header;
            else if (value == "detail")
                item.band = Band::Detail;
            else if (value == "footer")
                item.band = Band::Footer;
            else
                e = "band must be header, detail or footer";
        } else if (name == "x") {
            e = number(item.x, 0, MaxPosition);
        } else if (name == "y") {
            e = number(item.y, 0, MaxPosition);
        } else if (name == "w") {
            e = number(item.w, -MaxPosition, MaxPosition);
        } else if (name == "h") {
            e = number(item.h, -MaxPosition, MaxPosition);
        } else if (name == "font") {
            item.face = value;
        } else if (name == "size") {
            e = number(item.size, 4, 96);
        } else if (name == "bold" || name == "italic") {
            int b = 0;
            e = number(b, 0, 1);
            (name == "bold" ? item.bold : item.italic) = b == 1;
        } else if (name == "text") {
            item.text = value;
        } else if (name == "field") {
            item.field = value;
        } else if (name == "picture") {
            item.picture = value;
        } else {
            e = "unknown setting " + name;
        }
        if (!e.empty())
            return e;
    }
    if (kind == ItemKind::Field && item.field.empty())
        return "a field item names no field";
    return {};
}

} // namespace

const char* kindName(ItemKind k)
{
    switch (k) {
    case ItemKind::Text: return "text";
    case ItemKind::Field: return "field";
    case ItemKind::Line: return "line";
    case ItemKind::Box: return "box";
    case ItemKind::Picture: return "picture";
    }
    return "text";
}

const char* bandName(Band b) { return b == Band::Header ? "header" : b == Band::Footer ? "footer" : "detail"; }

std::string formatFormLayout(const FormLayout& l)
{
    std::ostringstream o;
    o << "CRVFORM 1\n"
      << "type " << quote(l.type) << "\n"
      << "title " << quote(l.title) << "\n"
      << "source " << quote(l.source) << "\n"
      << "paper " << quote(l.paper) << " " << quote(l.orientation) << "\n"
      << "detail " << l.detailHeight << "\n"
      << "records " << l.maxRecords << "\n"
      << "readonly " << (l.readOnly ? 1 : 0) << "\n"
      << "device " << quote(l.device) << "\n";
    for (const FormItem& i : l.items) {
        o << kindName(i.kind) << " band=" << bandName(i.band) << " x=" << i.x << " y=" << i.y << " w=" << i.w
          << " h=" << i.h;
        if (i.kind == ItemKind::Text || i.kind == ItemKind::Field)
            o << " font=" << quote(i.face) << " size=" << i.size << " bold=" << (i.bold ? 1 : 0)
              << " italic=" << (i.italic ? 1 : 0);
        if (i.kind == ItemKind::Field)
            o << " field=" << quote(i.field) << " picture=" << quote(i.picture);
        else if (i.kind == ItemKind::Text || i.kind == ItemKind::Picture)
            o << " text=" << quote(i.text);
        o << "\n";
    }
    return o.str();
}

std::string parseFormLayout(const std::string& text, FormLayout& out)
{
    FormLayout l;
    std::istringstream in(text);
    std::string line;
    int number = 0;
    bool headed = false;
    static const std::map<std::string, ItemKind> kinds = {{"text", ItemKind::Text},
                                                          {"field", ItemKind::Field},
                                                          {"line", ItemKind::Line},
                                                          {"box", ItemKind::Box},
                                                          {"picture", ItemKind::Picture}};
    while (std::getline(in, line)) {
        ++number;
        std::vector<std::string> w;
        std::string e;
        if (!splitWords(line, w, e))
            return "line " + std::to_string(number) + ": " + e;
        if (w.empty() || w[0][0] == '#')
            continue;
        auto fail = [&](const std::string& why) { return "line " + std::to_string(number) + ": " + why; };
        if (!headed) {
            if (w.size() != 2 || w[0] != "CRVFORM" || w[1] != "1")
                return fail("not a form file (it must start with \"CRVFORM 1\")");
            headed = true;
            continue;
        }
        const std::string& key = w[0];
        auto one = [&](std::string& into) -> std::string {
            if (w.size() != 2)
                return fail(key + " takes one value");
            into = w[1];
            return {};
        };
        auto num = [&](int& into, int low, int high) -> std::string {
            int n = 0;
            if (w.size() != 2 || !toInt(w[1], n) || n < low || n > high)
                return fail(key + " must be a number from " + std::to_string(low) + " to " + std::to_string(high));
            into = n;
            return {};
        };
        std::string r;
        if (key == "type") {
            r = one(l.type);
        } else if (key == "title") {
            r = one(l.title);
        } else if (key == "source") {
            r = one(l.source);
        } else if (key == "paper") {
            if (w.size() != 3)
                return fail("paper takes a size and an orientation");
            l.paper = w[1];
            l.orientation = w[2];
            if (l.orientation != "Portrait" && l.orientation != "Landscape")
                return fail("the orientation must be Portrait or Landscape");
        } else if (key == "detail") {
            r = num(l.detailHeight, 0, MaxPosition);
        } else if (key == "records") {
            r = num(l.maxRecords, 1, 10000);
        } else if (key == "readonly") {
            int b = 0;
            r = num(b, 0, 1);
            l.readOnly = b == 1;
        } else if (key == "device") {
            r = one(l.device);
        } else if (auto k = kinds.find(key); k != kinds.end()) {
            FormItem item;
            const std::string e2 = parseItem(k->second, w, item);
            if (!e2.empty())
                return fail(e2);
            l.items.push_back(std::move(item));
        } else {
            return fail("unknown line \"" + key + "\"");
        }
        if (!r.empty())
            return r;
    }
    if (!headed)
        return "not a form file (it is empty)";
    out = std::move(l);
    return {};
}

std::string readFormFile(const fs::path& file, FormLayout& layout)
{
    std::error_code ec;
    const auto size = fs::file_size(file, ec);
    if (ec)
        return file.filename().string() + ": " + ec.message();
    if (size > MaxFormFileBytes)
        return file.filename().string() + ": the file is too big for a form";
    std::ifstream in(file, std::ios::binary);
    if (!in)
        return file.filename().string() + ": the file cannot be opened";
    std::ostringstream text;
    text << in.rdbuf();
    const std::string e = parseFormLayout(text.str(), layout);
    return e.empty() ? e : file.filename().string() + ", " + e;
}

std::string writeFormFile(const fs::path& file, const FormLayout& layout)
{
    const fs::path temp = file.parent_path() / ("." + file.filename().string() + "." + std::to_string(getpid()) + ".tmp");
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        if (!out)
            return file.filename().string() + ": the form cannot be written in " + file.parent_path().string();
        out << formatFormLayout(layout);
        out.flush();
        if (!out) {
            std::error_code ec;
            fs::remove(temp, ec);
            return file.filename().string() + ": the form could not be written completely";
        }
    }
    std::error_code ec;
    fs::rename(temp, file, ec);
    if (ec) {
        std::error_code ignored;
        fs::remove(temp, ignored);
        return file.filename().string() + ": " + ec.message();
    }
    return {};
}

} // namespace crv::forms
