#include "platform/kits/formdesigner/form_layout.h"

#include <algorithm>
#include <fstream>
#include <map>
#include <sstream>
#include <system_error>
#include <cerrno>
#include <csignal>
#include <unistd.h>

#include "platform/runtime/files/safe_write.h"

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

// What each kind of item takes besides its band, position and size.
bool takes(ItemKind kind, const std::string& setting)
{
    const bool words = kind == ItemKind::Text || kind == ItemKind::Field;
    if (setting == "font" || setting == "size" || setting == "bold" || setting == "italic" || setting == "align")
        return words;
    if (setting == "text")
        return kind == ItemKind::Text || kind == ItemKind::Picture;
    if (setting == "field" || setting == "picture" || setting == "total")
        return kind == ItemKind::Field;
    if (setting == "weight")
        return kind == ItemKind::Line || kind == ItemKind::Box;
    return false;
}

const char* const bandNames[] = {"header", "detail", "footer", "groupheader", "groupfooter"};
const char* const totalNames[] = {"sum", "count", "average", "min", "max"};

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
        const bool common = name == "band" || name == "x" || name == "y" || name == "w" || name == "h";
        if (!common && !takes(kind, name)) {
            static const std::vector<std::string> known = {"font", "size", "bold", "italic", "align", "text",
                                                           "field", "picture", "total", "weight"};
            if (std::find(known.begin(), known.end(), name) == known.end())
                return "unknown setting " + name;
            // Kept nowhere, it would be lost on the next save: a fault of the file, said so.
            return name + " is not a setting of a " + kindName(kind) + " item";
        }
        std::string e;
        if (name == "band") {
            bool found = false;
            for (int b = 0; b < 5; ++b)
                if (value == bandNames[b]) {
                    item.band = Band(b);
                    found = true;
                }
            if (!found)
                e = "band must be header, detail, footer, groupheader or groupfooter";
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
        } else if (name == "align") {
            if (value == "left")
                item.align = Align::Left;
            else if (value == "center")
                item.align = Align::Center;
            else if (value == "right")
                item.align = Align::Right;
            else
                e = "align must be left, center or right";
        } else if (name == "text") {
            item.text = value;
        } else if (name == "field") {
            item.field = value;
        } else if (name == "picture") {
            item.picture = value;
        } else if (name == "total") {
            if (std::find(std::begin(totalNames), std::end(totalNames), value) == std::end(totalNames))
                e = "total must be sum, count, average, min or max";
            item.total = value;
        } else if (name == "weight") {
            e = number(item.weight, 0, MaxWeight);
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

const char* bandName(Band b) { return bandNames[int(b)]; }

const char* alignName(Align a) { return a == Align::Center ? "center" : a == Align::Right ? "right" : "left"; }

bool isPrintValue(const std::string& field)
{
    return field == "PAGE" || field == "DATE" || field == "TIME" || field == "COMPANY";
}

bool isFormula(const std::string& field) { return !field.empty() && field[0] == '='; }

std::string formatFormLayout(const FormLayout& l)
{
    std::ostringstream o;
    o << "CRVFORM 1\n"
      << "type " << quote(l.type) << "\n"
      << "title " << quote(l.title) << "\n"
      << "source " << quote(l.source) << "\n"
      << "paper " << quote(l.paper) << " " << quote(l.orientation) << "\n"
      << "header " << l.headerHeight << "\n"
      << "detail " << l.detailHeight << "\n"
      << "footer " << l.footerHeight << "\n";
    if (l.across != 1)
        o << "across " << l.across << "\n";
    if (!l.sort.empty())
        o << "sort " << quote(l.sort) << "\n";
    if (!l.filter.empty())
        o << "filter " << quote(l.filter) << "\n";
    if (!l.group.empty())
        o << "group " << quote(l.group) << " header=" << l.groupHeaderHeight << " footer=" << l.groupFooterHeight
          << " newpage=" << (l.groupNewPage ? 1 : 0) << "\n";
    o << "readonly " << (l.readOnly ? 1 : 0) << "\n"
      << "device " << quote(l.device) << "\n";
    for (const FormItem& i : l.items) {
        o << kindName(i.kind) << " band=" << bandName(i.band) << " x=" << i.x << " y=" << i.y << " w=" << i.w
          << " h=" << i.h;
        if (i.kind == ItemKind::Text || i.kind == ItemKind::Field) {
            o << " font=" << quote(i.face) << " size=" << i.size << " bold=" << (i.bold ? 1 : 0)
              << " italic=" << (i.italic ? 1 : 0);
            if (i.align != Align::Left)
                o << " align=" << alignName(i.align);
        }
        if (i.kind == ItemKind::Field) {
            o << " field=" << quote(i.field) << " picture=" << quote(i.picture);
            if (!i.total.empty())
                o << " total=" << i.total;
        } else if (i.kind == ItemKind::Text || i.kind == ItemKind::Picture) {
            o << " text=" << quote(i.text);
        } else if (i.weight != 0) {
            o << " weight=" << i.weight;
        }
        o << "\n";
    }
    return o.str();
}

// The group line: its field, then header=, footer= and newpage= settings.
std::string parseGroup(const std::vector<std::string>& w, FormLayout& l)
{
    if (w.size() < 2 || w[1].find('=') != std::string::npos)
        return "group names its field first";
    l.group = w[1];
    for (size_t i = 2; i < w.size(); ++i) {
        const size_t eq = w[i].find('=');
        const std::string name = eq == std::string::npos ? w[i] : w[i].substr(0, eq);
        const std::string value = eq == std::string::npos ? std::string() : w[i].substr(eq + 1);
        int n = 0;
        if (name == "header" || name == "footer") {
            if (!toInt(value, n) || n < 0 || n > MaxPosition)
                return "group " + name + " must be a number from 0 to " + std::to_string(MaxPosition);
            (name == "header" ? l.groupHeaderHeight : l.groupFooterHeight) = n;
        } else if (name == "newpage") {
            if (!toInt(value, n) || n < 0 || n > 1)
                return "group newpage must be a number from 0 to 1";
            l.groupNewPage = n == 1;
        } else {
            return "unknown group setting " + name;
        }
    }
    return {};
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
            if (l.paper != "Letter" && l.paper != "Legal" && l.paper != "A4" && l.paper != "Executive")
                return fail("the paper must be Letter, Legal, A4 or Executive");
            if (l.orientation != "Portrait" && l.orientation != "Landscape")
                return fail("the orientation must be Portrait or Landscape");
        } else if (key == "header") {
            r = num(l.headerHeight, 0, MaxPosition);
        } else if (key == "detail") {
            r = num(l.detailHeight, 0, MaxPosition);
        } else if (key == "footer") {
            r = num(l.footerHeight, 0, MaxPosition);
        } else if (key == "across") {
            r = num(l.across, 1, 10);
        } else if (key == "records") {
            // Forms saved before said how many records to print at most; which records print is
            // now asked when printing.
            int ignored = 0;
            r = num(ignored, 1, 10000);
        } else if (key == "sort") {
            r = one(l.sort);
        } else if (key == "filter") {
            r = one(l.filter);
        } else if (key == "group") {
            if (const std::string e2 = parseGroup(w, l); !e2.empty())
                return fail(e2);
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
    if (l.group.empty())
        for (const FormItem& i : l.items)
            if (i.band == Band::GroupHeader || i.band == Band::GroupFooter)
                return std::string("a ") + kindName(i.kind) + " item is on the " + bandName(i.band) +
                       " band, but the form has no group";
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
    // The temporary has no name in the folder until it is whole (where the file system allows),
    // so a save killed half way leaves nothing behind.
    const IoResult r = writeFileSafely(file, formatFormLayout(layout));
    if (r)
        return {};
    std::error_code ec;
    fs::path folder = fs::absolute(file, ec).parent_path();
    if (folder.empty())
        folder = file.parent_path();
    return file.filename().string() + ": the form could not be written to the disk holding " + folder.string() + " (" +
           reasonOf(r) + ")";
}

namespace {
bool equalsRpt(const std::string& ext)
{
    std::string u = ext;
    for (char& c : u)
        c = char(std::toupper((unsigned char)c));
    return u == ".RPT";
}
} // namespace

int removeStaleFormTemps(const fs::path& folder)
{
    // ".NAME.rpt.PID.tmp", as saves before wrote them beside the form; those of a live process stay.
    int removed = 0;
    std::error_code ec;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string n = it->path().filename().string();
        if (n.size() < 10 || n[0] != '.' || n.substr(n.size() - 4) != ".tmp")
            continue;
        const std::string stem = n.substr(0, n.size() - 4);
        const size_t dot = stem.rfind('.');
        if (dot == std::string::npos || dot + 1 >= stem.size())
            continue;
        const std::string pid = stem.substr(dot + 1);
        if (pid.find_first_not_of("0123456789") != std::string::npos || pid.size() > 9)
            continue;
        const std::string form = stem.substr(1, dot - 1);
        if (form.size() < 5 || !equalsRpt(form.substr(form.size() - 4)))
            continue;
        if (::kill(pid_t(std::stol(pid)), 0) == 0 || errno == EPERM)
            continue;
        std::error_code rm;
        if (it->is_regular_file(rm) && !it->is_symlink(rm) && fs::remove(it->path(), rm))
            ++removed;
    }
    return removed;
}

} // namespace crv::forms
