#include "platform/runtime/window/keys.h"

#include <cctype>
#include <utility>

#include "platform/runtime/window/codes.h"

namespace crv {
namespace {

const std::pair<const char*, int> kNames[] = {
    {"Left Click", key::MouseLeft}, {"Right Click", key::MouseRight}, {"Middle Click", key::MouseCenter},
    {"Double Click", key::MouseLeft2}, {"Right Double Click", key::MouseRight2},
    {"Backspace", key::Backspace}, {"Tab", key::Tab}, {"Enter", key::Enter}, {"Shift", key::ShiftKey},
    {"Esc", key::Esc}, {"Space", key::Space}, {"PgUp", key::PgUp}, {"PgDn", key::PgDn},
    {"End", key::End}, {"Home", key::Home}, {"Left", key::Left}, {"Up", key::Up}, {"Right", key::Right},
    {"Down", key::Down}, {"Insert", key::Insert}, {"Delete", key::Delete}, {"Apps", key::Apps},
    {"'", key::Quote}, {"Escape", key::Esc}, {"Return", key::Enter}, {"Ins", key::Insert}, {"Del", key::Delete},
    {"PageUp", key::PgUp}, {"PageDown", key::PgDn},
};

bool sameText(std::string_view a, std::string_view b)
{
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (std::tolower((unsigned char)a[i]) != std::tolower((unsigned char)b[i])) return false;
    return true;
}

std::optional<int> baseKey(std::string_view n)
{
    for (auto& [name, code] : kNames)
        if (sameText(n, name)) return code;
    if (n.size() == 1 && std::isalnum((unsigned char)n[0])) return std::toupper((unsigned char)n[0]);
    if (n.size() >= 2 && (n[0] == 'F' || n[0] == 'f')) {
        int f = 0;
        for (char c : n.substr(1)) {
            if (!std::isdigit((unsigned char)c)) return std::nullopt;
            f = f * 10 + (c - '0');
        }
        if (f >= 1 && f <= 12) return key::F1 + f - 1;
    }
    return std::nullopt;
}

} // namespace

std::optional<int> keyCode(std::string_view name)
{
    int mods = 0;
    for (;;) {
        size_t plus = name.find('+');
        if (plus == std::string_view::npos || plus + 1 == name.size()) break; // "Ctrl++" is not ours
        std::string_view mod = name.substr(0, plus);
        if (sameText(mod, "Shift")) mods |= key::Shift;
        else if (sameText(mod, "Ctrl")) mods |= key::Ctrl;
        else if (sameText(mod, "Alt")) mods |= key::Alt;
        else break;
        name.remove_prefix(plus + 1);
    }
    auto k = baseKey(name);
    if (!k) return std::nullopt;
    return *k + mods;
}

std::string keyName(int code)
{
    std::string s;
    if (code & key::Ctrl) s += "Ctrl+";
    if (code & key::Alt) s += "Alt+";
    if (code & key::Shift) s += "Shift+";
    int base = code & 0xFF;
    for (auto& [name, c] : kNames)
        if (c == base) return s + name;
    if (base >= key::F1 && base <= key::F12) return s + "F" + std::to_string(base - key::F1 + 1);
    if (std::isalnum(base)) return s + char(base);
    return s + "#" + std::to_string(base);
}

} // namespace crv
