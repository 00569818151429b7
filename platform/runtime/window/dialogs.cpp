#include "platform/runtime/window/dialogs.h"

#include <cctype>

#include "platform/runtime/window/threads.h"
#include "platform/runtime/window/window.h"

namespace crv {
namespace {

std::vector<std::string> split(std::string_view s, char sep)
{
    std::vector<std::string> out;
    size_t p = 0;
    for (;;) {
        size_t e = s.find(sep, p);
        out.emplace_back(s.substr(p, e == std::string_view::npos ? std::string_view::npos : e - p));
        if (e == std::string_view::npos) break;
        p = e + 1;
    }
    return out;
}

Window* owner()
{
    std::lock_guard<std::mutex> l(rt::mutex());
    return rt::topWindow(0);
}

// A modal call lets the threads waiting for the baton have their turn first.
template <class F> auto modal(F f)
{
    rt::yieldTurn();
    return f(currentDisplay(), owner());
}

// Refuses everything: a window without a front end must fail, not wait for ever.
class NoDisplay : public Display {
public:
    bool feed(Window&) override { return false; }
    std::string stalled(const std::vector<Window*>&) override { return "no display to give the windows events"; }
    int message(const MessageBox& b, Window*) override { throw ScriptError("no display to show message \"" + b.title + "\""); }
    std::optional<std::string> file(const FileRequest&, Window*) override { return std::nullopt; }
    std::optional<Date> calendar(const std::string&, Date, Window*) override { return std::nullopt; }
    std::optional<int32_t> colour(const std::string&, int32_t, Window*) override { return std::nullopt; }
    std::optional<Font> font(const std::string&, const Font&, Window*) override { return std::nullopt; }
    std::optional<Number> calculator(const std::string&, Number, Window*) override { return std::nullopt; }
    int popup(const std::vector<MenuItem>&, Window*) override { return 0; }
};

Display* g_display = nullptr;

} // namespace

Display& currentDisplay()
{
    static NoDisplay none;
    return g_display ? *g_display : none;
}

void setDisplay(Display* d) { g_display = d; }

MessageBox messageBox(std::string_view text, std::string_view title, Icon icon, int buttons, int defaultButton)
{
    static const MessageButton standard[] = {{"&OK", button::Ok}, {"&Yes", button::Yes}, {"&No", button::No},
                                             {"&Abort", button::Abort}, {"&Retry", button::Retry},
                                             {"&Ignore", button::Ignore}, {"&Cancel", button::Cancel},
                                             {"&Help", button::Help}};
    MessageBox b;
    b.lines = split(text, '|');
    b.title = std::string(title);
    b.icon = icon;
    for (auto& s : standard)
        if (buttons & s.number) b.buttons.push_back(s);
    if (b.buttons.empty()) b.buttons.push_back(standard[0]);
    b.defaultButton = defaultButton ? defaultButton : b.buttons.front().number;
    return b;
}

MessageBox messageBox(std::string_view text, std::string_view title, Icon icon, std::string_view buttons, int defaultButton)
{
    MessageBox b;
    b.lines = split(text, '|');
    b.title = std::string(title);
    b.icon = icon;
    int n = 0;
    for (auto& t : split(buttons, '|')) b.buttons.push_back({t, ++n});
    b.defaultButton = defaultButton >= 1 && defaultButton <= n ? defaultButton : 1;
    return b;
}

int escapeButton(const MessageBox& box)
{
    auto plain = [](const std::string& t) {
        std::string out;
        for (char c : t)
            if (c != '&') out += char(std::tolower(static_cast<unsigned char>(c)));
        return out;
    };
    for (const char* name : {"cancel", "no"})
        for (const MessageButton& b : box.buttons)
            if (plain(b.text) == name) return b.number;
    return box.buttons.size() == 1 ? box.buttons.front().number : 0;
}

int message(std::string_view text, std::string_view title, Icon icon, int buttons, int defaultButton)
{
    MessageBox b = messageBox(text, title, icon, buttons, defaultButton);
    return modal([&](Display& d, Window* w) { return d.message(b, w); });
}

int message(std::string_view text, std::string_view title, Icon icon, std::string_view buttons, int defaultButton)
{
    MessageBox b = messageBox(text, title, icon, buttons, defaultButton);
    return modal([&](Display& d, Window* w) { return d.message(b, w); });
}

std::vector<FileFilter> parseFileFilter(std::string_view filter)
{
    std::vector<FileFilter> out;
    if (filter.empty()) return out;
    auto parts = split(filter, '|');
    for (size_t i = 0; i < parts.size(); i += 2)
        out.push_back({parts[i], i + 1 < parts.size() ? parts[i + 1] : std::string("*.*")});
    return out;
}

bool fileDialog(std::string_view title, std::string& path, std::string_view filter, FileMode mode)
{
    FileRequest r{std::string(title), path, parseFileFilter(filter), mode};
    auto got = modal([&](Display& d, Window* w) { return d.file(r, w); });
    if (!got) return false;
    path = *got;
    return true;
}

Date calendar(Date initial, std::string_view title)
{
    auto got = modal([&](Display& d, Window* w) { return d.calendar(std::string(title), initial, w); });
    return got ? *got : Date();
}

bool colourDialog(std::string_view title, int32_t& colour)
{
    auto got = modal([&](Display& d, Window* w) { return d.colour(std::string(title), colour, w); });
    if (got) colour = *got;
    return bool(got);
}

bool fontDialog(std::string_view title, Font& font)
{
    auto got = modal([&](Display& d, Window* w) { return d.font(std::string(title), font, w); });
    if (got) font = *got;
    return bool(got);
}

bool calculator(std::string_view title, Number& value)
{
    auto got = modal([&](Display& d, Window* w) { return d.calculator(std::string(title), value, w); });
    if (got) value = *got;
    return bool(got);
}

std::vector<MenuItem> parseMenu(std::string_view items)
{
    std::vector<MenuItem> out;
    for (auto& t : split(items, '|')) {
        MenuItem m;
        if (t == "-") {
            m.separator = true;
            out.push_back(m);
            continue;
        }
        if (!t.empty() && t[0] == '~') t = t.substr(1), m.enabled = false;
        size_t open = t.find('('), close = t.find(')'), end = t.find(']');
        if (!t.empty() && t[0] == '[' && end != std::string::npos && open < close && close < end) {
            m.icon = t.substr(open + 1, close - open - 1);
            t = t.substr(end + 1);
        }
        m.text = t;
        out.push_back(m);
    }
    return out;
}

int popup(std::string_view items)
{
    auto menu = parseMenu(items);
    return modal([&](Display& d, Window* w) { return d.popup(menu, w); });
}

int openDocument(std::string_view name)
{
    const std::string n(name);
    return modal([&](Display& d, Window* w) { return d.openDocument(n, w); });
}

void beep(int s) { currentDisplay().beep(s); }

std::string clipboard() { return currentDisplay().clipboard(); }
void setClipboard(const std::string& text) { currentDisplay().setClipboard(text); }
int textWidth(const std::string& text, const Font& font) { return currentDisplay().textWidth(text, font); }

int Display::textWidth(const std::string& text, const Font& font)
{
    int chars = 0;
    for (unsigned char c : text) chars += (c & 0xC0) != 0x80; // characters, not bytes
    int size = font.size > 0 ? font.size : 8;
    return (chars * 4 * size + 4) / 8;
}

} // namespace crv
