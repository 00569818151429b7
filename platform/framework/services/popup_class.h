#pragma once
// A pop-up menu built from the runtime's menu text: items separated by "|", "-" a separator,
// "~" before an item greys it, "&" its access key, "[(icon)]" before the text its icon.
//
//   PopupClass menu;
//   menu.addMenu("&Copy|Cu&t|-|~&Paste");
//   if (menu.ask() == "Copy") ...            // the item's name: its text without "&"
#include <string>
#include <string_view>
#include <vector>

#include "platform/runtime/window/display.h"

namespace crv {

class PopupClass {
public:
    struct Item {
        std::string name; // "Cut": what ask() returns
        MenuItem menu;
    };

    void init() { items_.clear(); }
    void addMenu(std::string_view text);
    void addItem(std::string_view text, std::string_view name = {}); // one item, "-" a separator
    void clear() { items_.clear(); }

    // By name (case ignored); false when there is no such item.
    bool setItemEnabled(std::string_view name, bool on);
    bool setIcon(std::string_view name, std::string_view icon);
    bool setText(std::string_view name, std::string_view text);
    bool has(std::string_view name) const { return find(name) != nullptr; }

    const std::vector<Item>& items() const { return items_; }
    std::string menuText() const; // the menu as the runtime's text

    // Shows the menu; the chosen item's name, "" when dismissed.
    std::string ask();
    // The chosen item's number (separators not counted), 0 when dismissed.
    int askNumber();
    // The number of a name, 0 when none.
    int number(std::string_view name) const;

private:
    Item* find(std::string_view name);
    const Item* find(std::string_view name) const;
    std::vector<Item> items_;
};

} // namespace crv
