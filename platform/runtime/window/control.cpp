#include "platform/runtime/window/control.h"

#include "platform/runtime/values/picture.h"

namespace crv {

const char* ctlTypeName(CtlType t)
{
    switch (t) {
    case CtlType::String: return "string";
    case CtlType::Image: return "image";
    case CtlType::Region: return "region";
    case CtlType::Line: return "line";
    case CtlType::Box: return "box";
    case CtlType::Entry: return "entry";
    case CtlType::Button: return "button";
    case CtlType::Prompt: return "prompt";
    case CtlType::Option: return "option";
    case CtlType::Check: return "check";
    case CtlType::Group: return "group";
    case CtlType::List: return "list";
    case CtlType::Combo: return "combo";
    case CtlType::Spin: return "spin";
    case CtlType::Text: return "text";
    case CtlType::Menu: return "menu";
    case CtlType::Item: return "item";
    case CtlType::Radio: return "radio";
    case CtlType::Toolbar: return "toolbar";
    case CtlType::Sheet: return "sheet";
    case CtlType::Tab: return "tab";
    case CtlType::Panel: return "panel";
    case CtlType::Progress: return "progress";
    case CtlType::DropList: return "droplist";
    case CtlType::DropCombo: return "dropcombo";
    case CtlType::Rtf: return "rtf";
    case CtlType::None: break;
    }
    return "control";
}

const char* iconName(Icon i)
{
    switch (i) {
    case Icon::Question: return "question";
    case Icon::Exclamation: return "exclamation";
    case Icon::Information: return "information";
    case Icon::Hand: return "hand";
    case Icon::Printer: return "printer";
    case Icon::None: break;
    }
    return "none";
}

bool Control::alerted(int key) const
{
    for (auto& [slot, k] : alerts)
        if (k == key) return true;
    return false;
}

int Control::alert(int key)
{
    int slot = 1;
    while (alerts.count(slot)) ++slot;
    alerts[slot] = key;
    return slot;
}

bool Control::takesFocus() const
{
    switch (type) {
    case CtlType::Entry: case CtlType::Button: case CtlType::Check: case CtlType::List:
    case CtlType::Combo: case CtlType::Spin: case CtlType::Text: case CtlType::Radio:
    case CtlType::DropList: case CtlType::DropCombo: case CtlType::Rtf: case CtlType::Sheet:
        return !skip;
    default: return false;
    }
}

bool Control::isTree() const
{
    for (auto& c : columns)
        if (c.tree) return true;
    return false;
}

void Control::setFrom(std::string_view items)
{
    fromItems.clear();
    hasFromItems = true;
    from = nullptr;
    size_t p = 0;
    while (p <= items.size()) {
        size_t e = items.find('|', p);
        if (e == std::string_view::npos) e = items.size();
        std::string item(items.substr(p, e - p));
        if (!item.empty() && item[0] == '#' && fromItems.rowCount() > 0)
            fromItems.row(fromItems.rowCount()).push_back(Value(item.substr(1)));
        else
            fromItems.add({Value(item)});
        p = e + 1;
    }
    valueField = 1;
    // Items with values: the use variable gets the value, the list shows the text.
    for (size_t r = 1; r <= fromItems.rowCount(); ++r)
        if (fromItems.row(r).size() > 1) valueField = 2;
}

std::string Control::cellText(size_t row, size_t column) const
{
    const RowSource* rs = rows();
    if (!rs) return {};
    if (columns.empty()) return column == 1 ? format(rs->cell(row, 1), picture) : std::string();
    if (column < 1 || column > columns.size()) return {};
    const ListColumn& c = columns[column - 1];
    return format(rs->cell(row, c.field), c.picture);
}

int Control::treeLevel(size_t row) const
{
    const RowSource* rs = rows();
    for (auto& c : columns)
        if (c.tree && rs) return int(rs->cell(row, c.treeField()).number().toDouble());
    return 1;
}

} // namespace crv

namespace crv {

bool Control::impossibleDate() const
{
    if (parsePicture(picture).kind != PictureKind::Date) return false;
    if (shown.find_first_not_of(' ') == std::string::npos) return false;
    return deformat(shown, picture).number() == Number(0);
}

} // namespace crv
