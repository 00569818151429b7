#include "crvm2/frame/clipboard_menu.h"

#include <algorithm>
#include <cctype>
#include <string>

#include "platform/framework/window/levels.h"
#include "platform/framework/window/window_manager.h"
#include "platform/runtime/window/dialogs.h"

namespace crvm2 {

using crv::CtlType;

namespace {
constexpr size_t kMaxText = 1024;
enum Item { Copy = 1, Cut = 2, Paste = 3 };

std::string rtrim(std::string s)
{
    while (!s.empty() && s.back() == ' ') s.pop_back();
    return s;
}

std::string capped(std::string s)
{
    if (s.size() > kMaxText) s.resize(kMaxText);
    return s;
}

bool mouseInside(const crv::Window& w, const crv::Control& c)
{
    return w.mouseX() >= c.x && w.mouseX() <= c.x + c.width && w.mouseY() >= c.y && w.mouseY() <= c.y + c.height;
}
} // namespace

int EditClipboardMenu(crv::Window& w, std::string_view furtherItems)
{
    const int feq = w.focus();
    if (!w.has(feq)) return -1;
    crv::Control& c = w.ctl(feq);
    if (c.type != CtlType::Entry && c.type != CtlType::Spin && c.type != CtlType::Combo) return 0;
    if (!mouseInside(w, c)) return -1;

    std::string clip = capped(rtrim(crv::clipboard()));
    if (c.upper)
        for (char& ch : clip) ch = char(std::toupper((unsigned char)ch));
    const std::string screen = capped(c.shown);
    // Selection in characters from 1; an end of 0 means only a caret at the start.
    const size_t start = size_t(c.selStart > 0 ? c.selStart : 1);
    const size_t end = size_t(c.selEnd);
    const bool selection = end >= start && start <= screen.size();
    const std::string selected = selection ? screen.substr(start - 1, end - start + 1) : std::string();

    std::string menu;
    if (selection)
        menu = clip.empty() ? "&Copy|Cu&t|~&Paste" : "&Copy|Cu&t|&Paste";
    else if (!clip.empty())
        menu = "~&Copy|~Cu&t|&Paste";
    else if (!furtherItems.empty())
        menu = "~&Copy|~Cu&t|~&Paste";
    else
        return -1;
    if (!furtherItems.empty()) menu += "|-|" + std::string(furtherItems);

    const std::string before = screen.substr(0, std::min(start - 1, screen.size()));
    const std::string after = selection ? screen.substr(std::min(end, screen.size())) : screen.substr(before.size());
    const int chosen = crv::popup(menu);
    switch (chosen) {
    case 0: return -1;
    case Copy: crv::setClipboard(rtrim(selected)); return 0;
    case Cut:
        crv::setClipboard(selected);
        w.change(feq, crv::Value(rtrim(start == 1 ? after : before + after)));
        w.ctl(feq).selStart = int(start), w.ctl(feq).selEnd = 0;
        return 0;
    case Paste:
        w.change(feq, crv::Value(rtrim(before + clip + after)));
        w.ctl(feq).selStart = int(start + clip.size()), w.ctl(feq).selEnd = 0;
        return 0;
    default: return chosen - 3;
    }
}

void ClipboardMenuService::opened(crv::WindowManager& w) { w.window().alert(crv::key::MouseRight); }

int ClipboardMenuService::takeEvent(crv::WindowManager& w)
{
    crv::Window& win = w.window();
    if (win.event() != crv::event::AlertKey || win.keyCode() != crv::key::MouseRight)
        return crv::level::Benign;
    if (win.has(win.field()) && win.ctl(win.field()).alerted(crv::key::MouseRight))
        return crv::level::Benign;
    return EditClipboardMenu(w.window()) >= 0 ? crv::level::Notify : crv::level::Benign;
}

namespace {
ClipboardMenuService& kitService()
{
    static ClipboardMenuService service;
    return service;
}
} // namespace

void installClipboardMenu()
{
    auto& services = crv::windowKits().services;
    if (std::find(services.begin(), services.end(), &kitService()) == services.end())
        services.push_back(&kitService());
}

void removeClipboardMenu()
{
    auto& services = crv::windowKits().services;
    services.erase(std::remove(services.begin(), services.end(), &kitService()), services.end());
}

} // namespace crvm2
