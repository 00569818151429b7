#include "platform/framework/services/popup_class.h"

#include <strings.h>

#include "platform/runtime/window/dialogs.h"

namespace crv {

namespace {
std::string nameOf(std::string_view text)
{
    std::string n;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '&' && i + 1 < text.size() && text[i + 1] == '&')
            n += '&', ++i; // "&&" is an ampersand shown
        else if (text[i] != '&')
            n += text[i];
    }
    return n;
}

bool same(std::string_view a, std::string_view b)
{
    return a.size() == b.size() && strncasecmp(a.data(), b.data(), a.size()) == 0;
}
} // namespace

void PopupClass::addMenu(std::string_view text)
{
    for (MenuItem& m : parseMenu(text))
        items_.push_back({m.separator ? std::string() : nameOf(m.text), m});
}

void PopupClass::addItem(std::string_view text, std::string_view name)
{
    auto parsed = parseMenu(text);
    if (parsed.empty())
        return;
    MenuItem m = parsed.front();
    items_.push_back({name.empty() && !m.separator ? nameOf(m.text) : std::string(name), m});
}

PopupClass::Item* PopupClass::find(std::string_view name)
{
    for (Item& i : items_)
        if (!i.menu.separator && same(i.name, name))
            return &i;
    return nullptr;
}

const PopupClass::Item* PopupClass::find(std::string_view name) const
{
    return const_cast<PopupClass*>(this)->find(name);
}

bool PopupClass::setItemEnabled(std::string_view name, bool on)
{
    Item* i = find(name);
    if (i)
        i->menu.enabled = on;
    return i != nullptr;
}

bool PopupClass::setIcon(std::string_view name, std::string_view icon)
{
    Item* i = find(name);
    if (i)
        i->menu.icon = icon;
    return i != nullptr;
}

bool PopupClass::setText(std::string_view name, std::string_view text)
{
    Item* i = find(name);
    if (i)
        i->menu.text = text;
    return i != nullptr;
}

std::string PopupClass::menuText() const
{
    std::string out;
    for (const Item& i : items_) {
        if (!out.empty() || &i != &items_.front())
            out += '|';
        if (i.menu.separator) {
            out += '-';
            continue;
        }
        if (!i.menu.enabled)
            out += '~';
        if (!i.menu.icon.empty())
            out += "[(" + i.menu.icon + ")]";
        out += i.menu.text;
    }
    return out;
}

int PopupClass::askNumber() { return items_.empty() ? 0 : popup(menuText()); }

std::string PopupClass::ask()
{
    int chosen = askNumber(), n = 0;
    for (const Item& i : items_)
        if (!i.menu.separator && ++n == chosen)
            return i.name;
    return {};
}

int PopupClass::number(std::string_view name) const
{
    int n = 0;
    for (const Item& i : items_)
        if (!i.menu.separator) {
            ++n;
            if (same(i.name, name))
                return n;
        }
    return 0;
}

} // namespace crv
