#include "platform/runtime/window/headless.h"

#include <algorithm>
#include <cctype>

#include "platform/runtime/window/dialogs.h"
#include "platform/runtime/window/drop_text.h"
#include "platform/runtime/window/keys.h"
#include "platform/runtime/window/threads.h"
#include "platform/runtime/window/window.h"

namespace crv {
namespace {

// Names as scripts write them: case, "&", blanks around and a trailing ":" do not matter,
// and "PDS.Number" is "PDS:Number".
std::string norm(std::string_view s)
{
    std::string out;
    for (char c : s) {
        if (c == '&') continue;
        out += c == '.' ? ':' : char(std::tolower((unsigned char)c));
    }
    while (!out.empty() && out.back() == ' ') out.pop_back();
    if (!out.empty() && out.back() == ':') out.pop_back();
    size_t b = out.find_first_not_of(' ');
    return b == std::string::npos ? std::string() : out.substr(b);
}

std::string q(const std::string& s) { return "\"" + s + "\""; }

[[noreturn]] void fail(const Window& w, const std::string& what)
{
    throw ScriptError("window " + q(w.title) + ": " + what);
}

int findControl(const Window& w, const std::string& target)
{
    std::string t = norm(target);
    std::vector<int> shown, hidden;
    for (const Control& c : w.controls()) {
        bool hit = (!c.label.empty() && norm(c.label) == t) || (!c.use.name.empty() && norm(c.use.name) == t) ||
                   (!c.text.empty() && c.type != CtlType::Prompt && norm(c.text) == t);
        std::string p = w.promptOf(c.feq);
        if (!p.empty() && norm(p) == t) hit = true;
        if (hit) (w.visible(c.feq) ? shown : hidden).push_back(c.feq);
    }
    if (shown.size() == 1) return shown[0];
    if (shown.size() > 1) fail(w, "more than one control answers to " + q(target));
    if (!hidden.empty()) fail(w, "control " + q(target) + " is hidden");
    fail(w, "no control " + q(target));
}

Control& usable(Window& w, int feq, const std::string& target)
{
    if (!w.enabled(feq)) fail(w, "control " + q(target) + " is disabled");
    return w.ctl(feq);
}

int mouseCode(const Window& w, const std::string& name)
{
    std::string n = norm(name);
    if (n == "left") return key::MouseLeft;
    if (n == "right") return key::MouseRight;
    if (n == "double") return key::MouseLeft2;
    if (n == "right double") return key::MouseRight2;
    if (n == "shift+left") return key::ShiftMouseLeft;
    if (n == "ctrl+left") return key::CtrlMouseLeft;
    fail(w, "unknown mouse button " + q(name) + " (Left, Right, Double, Shift+Left, Ctrl+Left)");
}

std::string trimmed(std::string s)
{
    while (!s.empty() && s.back() == ' ') s.pop_back();
    size_t b = s.find_first_not_of(' ');
    return b == std::string::npos ? std::string() : s.substr(b);
}

size_t findRow(const Window& w, const Control& c, const Step& s)
{
    const RowSource* rs = c.rows();
    size_t n = rs ? rs->rowCount() : 0;
    if (s.text.empty()) {
        if (s.row < 1 || size_t(s.row) > n)
            fail(w, "list " + q(s.target) + " has " + std::to_string(n) + " rows, no row " + std::to_string(s.row));
        return size_t(s.row);
    }
    size_t cols = c.columns.empty() ? 1 : c.columns.size();
    for (size_t r = 1; r <= n; ++r)
        for (size_t k = 1; k <= cols; ++k)
            if ((s.col == 0 || size_t(s.col) == k) && norm(trimmed(c.cellText(r, k))) == norm(trimmed(s.text))) return r;
    fail(w, "list " + q(s.target) + " has no row showing " + q(s.text));
}

bool takesText(CtlType t)
{
    return t == CtlType::Entry || t == CtlType::Text || t == CtlType::Spin || t == CtlType::Combo ||
           t == CtlType::DropCombo || t == CtlType::Rtf;
}

std::string join(const std::vector<std::string>& v, const char* sep)
{
    std::string s;
    for (auto& x : v) s += (s.empty() ? "" : sep) + x;
    return s;
}

} // namespace

HeadlessDisplay::HeadlessDisplay(Script script) : script_(std::move(script))
{
    for (auto& ws : script_.windows) sections_.push_back(Section{&ws});
    outside_.script = &script_.outside;
    setDisplay(this);
}

HeadlessDisplay::~HeadlessDisplay()
{
    if (&currentDisplay() == this) setDisplay(nullptr);
}

std::string HeadlessDisplay::report() const
{
    std::string out;
    for (auto& [name, text] : readings_) out += "--- reading " + q(name) + "\n" + text;
    if (!transcript_.empty()) out += "--- transcript\n" + join(transcript_, "\n") + "\n";
    if (!documents_.empty()) out += "--- documents opened\n" + join(documents_, "\n") + "\n";
    return out;
}

const std::string& HeadlessDisplay::reading(const std::string& name) const
{
    for (auto& [n, text] : readings_)
        if (n == name) return text;
    throw ScriptError("the script took no reading named " + q(name));
}

HeadlessDisplay::Section* HeadlessDisplay::sectionOf(Window* w)
{
    for (auto& s : sections_)
        if (s.bound && s.window == w) return &s;
    return nullptr;
}

void HeadlessDisplay::opened(Window& w)
{
    for (auto& s : sections_)
        if (!s.bound && s.script &&
            (norm(s.script->match) == norm(w.title) || norm(s.script->match) == norm(w.procedure))) {
            s.bound = true;
            s.window = &w;
            return;
        }
    sections_.push_back(Section{nullptr, 0, true, &w, 0});
}

void HeadlessDisplay::closed(Window& w)
{
    if (Section* s = sectionOf(&w)) s->window = nullptr;
}

void HeadlessDisplay::take(Window& w, Section& sec)
{
    while (sec.script && sec.next < sec.script->steps.size() && sec.script->steps[sec.next].verb == Step::Read) {
        readings_.emplace_back(sec.script->steps[sec.next].text, w.dump());
        ++sec.next;
    }
}

bool HeadlessDisplay::feed(Window& w)
{
    Section* sec = sectionOf(&w);
    if (!sec) return false;
    take(w, *sec);
    if (sec->script && sec->next < sec->script->steps.size()) {
        const Step& s = sec->script->steps[sec->next];
        if (s.answers())
            fail(w, "waits for input, but the next step is " + s.describe() + " and no such box came up");
        ++sec->next;
        apply(w, s);
        return true;
    }
    if (w.timer > 0) {
        if (++sec->timers > timerLimit)
            fail(w, "still open after " + std::to_string(timerLimit) + " timer events with nothing left in the script");
        Input in;
        in.kind = Input::Timer;
        w.input(in);
        return true;
    }
    return false;
}

void HeadlessDisplay::apply(Window& w, const Step& s)
{
    Input in;
    auto target = [&] { return findControl(w, s.target); };
    switch (s.verb) {
    case Step::Type: {
        int f = target();
        Control& c = usable(w, f, s.target);
        if (!takesText(c.type)) fail(w, "cannot type into " + q(s.target) + ", a " + ctlTypeName(c.type));
        if (c.readOnly) fail(w, "control " + q(s.target) + " is read-only");
        in.kind = Input::Type, in.feq = f, in.text = s.text;
        if (s.enter) in.key = key::Enter;
        break;
    }
    case Step::Press: {
        int f = target();
        Control& c = usable(w, f, s.target);
        switch (c.type) {
        case CtlType::Button: case CtlType::Check: case CtlType::Radio: case CtlType::Item: case CtlType::Tab: break;
        default: fail(w, "cannot press " + q(s.target) + ", a " + ctlTypeName(c.type));
        }
        in.kind = Input::Press, in.feq = f;
        break;
    }
    case Step::Tab: {
        int f = findControl(w, s.text);
        if (w.ctl(f).type != CtlType::Tab) fail(w, q(s.text) + " is not a tab");
        usable(w, f, s.text);
        in.kind = Input::Press, in.feq = f;
        break;
    }
    case Step::Choose: {
        int f = target();
        Control& c = usable(w, f, s.target);
        if (!c.isList()) fail(w, "cannot choose a row of " + q(s.target) + ", a " + ctlTypeName(c.type));
        in.kind = Input::Choose, in.feq = f, in.row = findRow(w, c, s);
        break;
    }
    case Step::Key: {
        auto k = keyCode(s.text);
        if (!k) fail(w, "unknown key " + q(s.text));
        in.kind = Input::Key, in.key = *k;
        break;
    }
    case Step::Click: {
        int f = target();
        Control& c = usable(w, f, s.target);
        size_t n = c.rows() ? c.rows()->rowCount() : 0;
        if (c.isList() && (s.row < 0 || size_t(s.row) > n))
            fail(w, "list " + q(s.target) + " has " + std::to_string(n) + " rows, no row " + std::to_string(s.row));
        if (!c.columns.empty() && (s.col < 0 || size_t(s.col) > c.columns.size()))
            fail(w, "list " + q(s.target) + " has no column " + std::to_string(s.col));
        in.kind = Input::Click, in.feq = f, in.row = size_t(s.row), in.col = size_t(s.col);
        in.key = mouseCode(w, s.mouse), in.zone = s.divider ? 1 : 0;
        break;
    }
    case Step::Drop: {
        int f = s.target.empty() ? 0 : target();
        const auto& ids = f ? w.ctl(f).dropIds : w.dropIds;
        if (std::find(ids.begin(), ids.end(), s.to) == ids.end())
            fail(w, (f ? "control " + q(s.target) : std::string("the window")) + " does not accept drops of " + q(s.to));
        in.kind = Input::Drop, in.feq = f, in.dragId = s.to, in.text = joinDropFiles(s.items);
        break;
    }
    case Step::Drag: {
        int from = target(), to = findControl(w, s.to);
        std::string id;
        for (auto& d : w.ctl(from).dragIds)
            for (auto& t : w.ctl(to).dropIds)
                if (id.empty() && d == t) id = d;
        if (id.empty()) fail(w, q(s.to) + " accepts nothing that " + q(s.target) + " can drag");
        in.kind = Input::Drag, in.feq = from, in.target = to, in.dragId = id;
        break;
    }
    case Step::Timers:
        for (int i = 1; i < s.n; ++i) {
            Input t;
            t.kind = Input::Timer;
            w.input(t);
        }
        if (s.n < 1) return;
        in.kind = Input::Timer;
        break;
    case Step::Close: in.kind = Input::Close; break;
    case Step::CloseDown: in.kind = Input::CloseDown; break;
    case Step::Iconize: in.kind = Input::Iconize; break;
    case Step::GainFocus: in.kind = Input::GainFocus; break;
    case Step::LoseFocus: in.kind = Input::LoseFocus; break;
    case Step::Expand: case Step::Contract: {
        int f = target();
        Control& c = usable(w, f, s.target);
        if (!c.isTree()) fail(w, q(s.target) + " is not a tree list");
        in.kind = s.verb == Step::Expand ? Input::Expand : Input::Contract, in.feq = f, in.row = findRow(w, c, s);
        break;
    }
    case Step::ColumnWidth: {
        int f = target();
        if (s.col < 1 || size_t(s.col) > w.ctl(f).columns.size()) fail(w, "list " + q(s.target) + " has no column " + std::to_string(s.col));
        in.kind = Input::ColumnWidth, in.feq = f, in.col = size_t(s.col), in.x = s.n;
        break;
    }
    case Step::Resize: in.kind = Input::Resize, in.x = s.x, in.y = s.y; break;
    case Step::Mouse: {
        in.feq = target();
        std::string a = norm(s.to);
        if (a == "down") in.kind = Input::MouseDown;
        else if (a == "move") in.kind = Input::MouseMove;
        else if (a == "up") in.kind = Input::MouseUp;
        else fail(w, "unknown mouse action " + q(s.to) + " (down, move, up)");
        in.key = key::MouseLeft, in.x = s.x, in.y = s.y;
        break;
    }
    case Step::SelectText: {
        int f = target();
        int len = int(w.ctl(f).shown.size());
        if (s.row < 1 || s.row > len + 1 || s.col < 0 || s.col > len || (s.col && s.col < s.row))
            fail(w, "cannot select characters " + std::to_string(s.row) + " to " + std::to_string(s.col) + " of " + q(s.target));
        in.kind = Input::SelectText, in.feq = f, in.row = size_t(s.row), in.col = size_t(s.col);
        break;
    }
    default: return;
    }
    w.input(in);
}

std::string HeadlessDisplay::stalled(const std::vector<Window*>& waiting)
{
    std::vector<std::string> why;
    for (Window* w : waiting) {
        Section* s = sectionOf(w);
        why.push_back("window " + q(w->title) + " waits for input and " +
                      (s && s->script ? "its script has no more steps" : std::string("the script has nothing for it")));
    }
    for (auto& s : sections_)
        if (s.script && !s.bound) why.push_back("window " + q(s.script->match) + " never came up");
    if (why.empty()) why.push_back("no runtime thread can go on");
    return "the script cannot go on: " + join(why, "; ");
}

std::vector<std::string> HeadlessDisplay::unfinished() const
{
    std::vector<std::string> out;
    for (auto& s : sections_) {
        if (!s.script) continue;
        if (!s.bound) out.push_back("window " + q(s.script->match) + " never came up");
        else if (s.next < s.script->steps.size())
            out.push_back("window " + q(s.script->match) + ": " + std::to_string(s.script->steps.size() - s.next) +
                          " steps not done, from " + s.script->steps[s.next].describe());
    }
    if (outside_.next < script_.outside.steps.size())
        out.push_back("steps outside windows not done, from " + script_.outside.steps[outside_.next].describe());
    return out;
}

void HeadlessDisplay::check() const
{
    auto u = unfinished();
    if (!u.empty()) throw ScriptError("the script was not finished: " + join(u, "; "));
}

const Step& HeadlessDisplay::answerStep(Window* owner, Step::Verb kind, const std::string& what)
{
    Section* sec = owner ? sectionOf(owner) : &outside_;
    std::string where = owner ? "window " + q(owner->title) : std::string("no window");
    if (!sec || !sec->script) throw ScriptError(what + " came up over " + where + ", which has no script");
    if (owner) take(*owner, *sec);
    const auto& steps = sec->script->steps;
    if (sec->next >= steps.size()) throw ScriptError(what + " came up over " + where + ", whose script has no more steps");
    const Step& s = steps[sec->next];
    if (s.verb != kind) throw ScriptError(what + " came up over " + where + ", but the next step is " + s.describe());
    ++sec->next;
    return s;
}

int HeadlessDisplay::message(const MessageBox& box, Window* owner)
{
    std::string text = join(box.lines, "|");
    std::string what = "message " + q(box.title) + " " + q(text);
    const Step& s = answerStep(owner, Step::Answer, what);
    std::vector<std::string> names;
    for (auto& b : box.buttons) names.push_back(b.text);
    const MessageButton* hit = nullptr;
    for (auto& b : box.buttons)
        if (norm(b.text) == norm(s.text)) hit = &b;
    // "Esc" answers as the key does on screen: the box's cancel or No, never a guess.
    if (!hit && norm(s.text) == norm("Esc"))
        for (auto& b : box.buttons)
            if (b.number == escapeButton(box)) hit = &b;
    transcript_.push_back("message " + q(box.title) + " " + iconName(box.icon) + " " + q(text) + " [" + join(names, "|") +
                          "] -> " + (hit ? hit->text : s.text));
    if (!hit) throw ScriptError(what + " has no button " + q(s.text) + " (it has " + join(names, ", ") + ")");
    if (!s.to.empty() && text.find(s.to) == std::string::npos)
        throw ScriptError(what + " does not say " + q(s.to));
    return hit->number;
}

std::optional<std::string> HeadlessDisplay::file(const FileRequest& req, Window* owner)
{
    static const char* modes[] = {"open", "save", "open many", "folder"};
    std::string what = std::string("file dialog (") + modes[int(req.mode)] + ") " + q(req.title);
    const Step& s = answerStep(owner, Step::File, what);
    std::vector<std::string> f;
    for (auto& x : req.filters) f.push_back(x.name + "|" + x.pattern);
    transcript_.push_back(what + " [" + join(f, "|") + "] -> " + (s.cancel ? "cancel" : s.text));
    if (s.cancel) return std::nullopt;
    return s.text;
}

std::optional<Date> HeadlessDisplay::calendar(const std::string& title, Date, Window* owner)
{
    std::string what = "calendar " + q(title);
    const Step& s = answerStep(owner, Step::Date, what);
    transcript_.push_back(what + " -> " + (s.cancel ? "cancel" : s.text));
    if (s.cancel) return std::nullopt;
    int y = 0, m = 0, d = 0;
    char a = 0, b = 0;
    if (std::sscanf(s.text.c_str(), "%d%c%d%c%d", &y, &a, &m, &b, &d) != 5 || a != '-' || b != '-' || m < 1 || m > 12 || d < 1 || d > 31)
        throw ScriptError(what + ": the date " + q(s.text) + " is not YYYY-MM-DD");
    return date(m, d, y);
}

std::optional<int32_t> HeadlessDisplay::colour(const std::string& title, int32_t, Window* owner)
{
    std::string what = "colour dialog " + q(title);
    const Step& s = answerStep(owner, Step::Colour, what);
    transcript_.push_back(what + " -> " + (s.cancel ? "cancel" : std::to_string(s.n)));
    if (s.cancel) return std::nullopt;
    return s.n;
}

std::optional<Font> HeadlessDisplay::font(const std::string& title, const Font& initial, Window* owner)
{
    std::string what = "font dialog " + q(title);
    const Step& s = answerStep(owner, Step::Font, what);
    transcript_.push_back(what + " -> " + (s.cancel ? "cancel" : s.text + " " + std::to_string(s.n)));
    if (s.cancel) return std::nullopt;
    Font f = initial;
    f.name = s.text, f.size = s.n, f.style = s.x, f.colour = s.y;
    return f;
}

std::optional<Number> HeadlessDisplay::calculator(const std::string& title, Number, Window* owner)
{
    std::string what = "calculator " + q(title);
    const Step& s = answerStep(owner, Step::Calculator, what);
    transcript_.push_back(what + " -> " + (s.cancel ? "cancel" : s.text));
    if (s.cancel) return std::nullopt;
    auto n = Number::parse(s.text);
    if (!n) throw ScriptError(what + ": " + q(s.text) + " is not a number");
    return *n;
}

int HeadlessDisplay::popup(const std::vector<MenuItem>& items, Window* owner)
{
    std::vector<std::string> names;
    for (auto& m : items) names.push_back(m.separator ? "-" : (m.enabled ? "" : "~") + m.text);
    std::string what = "popup " + q(join(names, "|"));
    const Step& s = answerStep(owner, Step::Popup, what);
    transcript_.push_back(what + " -> " + (s.cancel ? "cancel" : s.text));
    if (s.cancel) return 0;
    int n = 0;
    for (auto& m : items) {
        if (m.separator) continue;
        ++n;
        if (norm(m.text) == norm(s.text)) {
            if (!m.enabled) throw ScriptError(what + ": item " + q(s.text) + " is greyed out");
            return n;
        }
    }
    throw ScriptError(what + " has no item " + q(s.text));
}

int HeadlessDisplay::openDocument(const std::string& name, Window* owner)
{
    documents_.push_back(name);
    // Answered by the script only when it says so; otherwise the desktop took it.
    Section* sec = owner ? sectionOf(owner) : &outside_;
    if (!sec || !sec->script) return document::Opened;
    if (owner) take(*owner, *sec);
    const auto& steps = sec->script->steps;
    if (sec->next >= steps.size() || steps[sec->next].verb != Step::Document) return document::Opened;
    const Step& s = steps[sec->next++];
    if (!s.text.empty() && name.find(s.text) == std::string::npos)
        throw ScriptError("open document " + q(name) + " does not name " + q(s.text));
    return s.cancel ? document::NoProgram : document::Opened;
}

void HeadlessDisplay::beep(int sound)
{
    const char* name = sound == sound::Exclamation ? "exclamation" : sound == sound::Question ? "question"
                     : sound == sound::Hand ? "hand" : sound == sound::Asterisk ? "asterisk" : "default";
    transcript_.push_back(std::string("beep ") + name);
}

} // namespace crv
