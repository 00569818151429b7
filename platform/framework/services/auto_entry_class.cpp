#include "platform/framework/services/auto_entry_class.h"

#include <strings.h>

#include "platform/framework/services/popup_class.h"
#include "platform/framework/window/window_manager.h"
#include "platform/kits/autoentry/auto_entry.h"

namespace crv {

namespace {
AutoEntry* globalStore = nullptr;

// A remembered text that the menu text cannot carry as one plain item.
bool offerable(const std::string& s)
{
    return !s.empty() && s.find('|') == std::string::npos && s[0] != '~' && s[0] != '[' && s != "-";
}

std::string clipped(std::string s)
{
    while (!s.empty() && s.back() == ' ')
        s.pop_back();
    return s;
}
} // namespace

void setAutoEntryStore(AutoEntry* store) { globalStore = store; }
AutoEntry* autoEntryStore() { return globalStore; }

AutoEntry* AutoEntryClass::store() const { return store_ ? store_ : globalStore; }

void AutoEntryClass::addEntry(WindowManager& wm, int feq, std::string_view section, std::string_view control)
{
    Window& w = wm.window();
    Entry e{std::string(section.empty() ? std::string_view(wm.procedure()) : section), std::string(control)};
    if (e.control.empty())
        e.control = w.ctl(feq).use.name.empty() ? "control " + std::to_string(feq) : w.ctl(feq).use.name;
    entries_[feq] = e;
    w.ctl(feq).alert(key::Down);
}

int AutoEntryClass::takeEvent(WindowManager& wm)
{
    Window& w = wm.window();
    auto it = entries_.find(w.field());
    AutoEntry* s = store();
    if (it == entries_.end() || !s || !s->isOpen())
        return level::Benign;
    const Entry& e = it->second;
    if (w.event() == event::Accepted) {
        s->remember(e.section, e.control, clipped(w.contents(w.field())));
        return level::Benign;
    }
    if (w.event() != event::AlertKey || w.keyCode() != key::Down)
        return level::Benign;
    PopupClass menu;
    const std::string typed = clipped(w.contents(w.field()));
    for (const std::string& text : s->suggestions(e.section, e.control, typed, kOffered + 1))
        if (offerable(text) && strcasecmp(text.c_str(), typed.c_str()) != 0 && menu.items().size() < kOffered)
            menu.addItem(text, text);
    if (menu.items().empty())
        return level::Notify;
    const int chosen = menu.askNumber();
    if (chosen) {
        w.change(w.field(), Value(menu.items()[size_t(chosen - 1)].name));
        w.display(w.field());
        s->remember(e.section, e.control, menu.items()[size_t(chosen - 1)].name);
    }
    return level::Notify;
}

} // namespace crv
