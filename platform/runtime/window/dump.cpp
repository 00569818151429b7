// The window as stable text: one line per visible control, list rows as shown.
#include <climits>
#include <cstdlib>

#include "platform/runtime/window/keys.h"
#include "platform/runtime/window/window.h"

namespace crv {
namespace {

std::string rtrim(std::string s)
{
    while (!s.empty() && s.back() == ' ') s.pop_back();
    return s;
}

std::string trim(std::string s)
{
    s = rtrim(std::move(s));
    size_t b = s.find_first_not_of(' ');
    return b == std::string::npos ? std::string() : s.substr(b);
}

std::string quoted(const std::string& s)
{
    std::string q = "\"";
    for (char c : s) {
        if (c == '"' || c == '\\') q += '\\';
        q += c;
    }
    return q + "\"";
}

std::string ident(const Window& w, const Control& c)
{
    std::string s;
    if (!c.label.empty()) s += " " + c.label;
    if (!c.use.name.empty()) s += " " + c.use.name;
    if (!c.text.empty() && c.type != CtlType::String && c.type != CtlType::Prompt && c.type != CtlType::Image) s += " " + quoted(c.text);
    std::string p = w.promptOf(c.feq);
    if (!p.empty()) s += " prompt " + quoted(p);
    return s;
}

void listRows(const Control& c, std::string& out)
{
    const RowSource* rs = c.rows();
    size_t cols = c.columns.empty() ? 1 : c.columns.size();
    if (c.showHeaders && !c.columns.empty()) {
        out += "  header";
        for (auto& col : c.columns) out += " | " + col.header;
        out += "\n";
    }
    if (!rs) return;
    int hideDeeper = INT_MAX;
    bool tree = c.isTree();
    for (size_t r = 1; r <= rs->rowCount(); ++r) {
        int lv = c.treeLevel(r), depth = std::abs(lv);
        if (tree) {
            if (depth > hideDeeper) continue;
            hideDeeper = lv < 0 ? depth : INT_MAX;
        }
        out += "  " + std::to_string(r) + (r == c.selected ? "*" : "");
        for (size_t k = 1; k <= cols; ++k) {
            out += k == 1 ? " " : " | ";
            if (!c.columns.empty() && c.columns[k - 1].tree)
                out += std::string(2 * (depth > 0 ? depth - 1 : 0), ' ') + (lv < 0 ? "+ " : "- ");
            out += trim(c.cellText(r, k));
        }
        out += "\n";
    }
}

} // namespace

std::string Window::dump() const
{
    std::string out = "window " + quoted(title) + " (" + procedure + ")\n";
    if (has(focus_)) {
        const Control& f = ctl(focus_);
        out += "focus " + std::string(ctlTypeName(f.type)) + ident(*this, f) + "\n";
    }
    for (const Control& c : controls_) {
        if (!visible(c.feq)) continue;
        out += ctlTypeName(c.type);
        out += ident(*this, c);
        if (!enabled(c.feq)) out += " [disabled]";
        if (c.readOnly) out += " [readonly]";
        if (c.required) out += " [required]";
        switch (c.type) {
        case CtlType::Button: case CtlType::Item: case CtlType::Menu: case CtlType::Group:
        case CtlType::Tab: case CtlType::Radio: case CtlType::Region: case CtlType::Line:
        case CtlType::Box: case CtlType::Panel: case CtlType::Toolbar:
            break;
        case CtlType::Image:
            out += c.listIcon ? " list icon " + std::to_string(c.listIcon) : " file " + quoted(c.text);
            break;
        case CtlType::Progress: out += " = " + c.progress.toString(); break;
        case CtlType::Sheet: {
            size_t n = 0;
            for (auto& t : controls_)
                if (t.parent == c.feq && t.type == CtlType::Tab && ++n == c.selected) out += " = " + quoted(t.text);
            break;
        }
        case CtlType::List:
            out += c.selected ? " selected " + std::to_string(c.selected) : std::string();
            break;
        default: out += " = " + quoted(c.password ? std::string(rtrim(c.shown).size(), '*') : std::string(rtrim(c.shown))); break;
        }
        out += "\n";
        if (c.type == CtlType::List) listRows(c, out);
    }
    return out;
}

} // namespace crv
