#pragma once
// Key names as scripts and dumps write them ("F2", "Ctrl+'", "Shift+Tab", "Ctrl+Left Click").
#include <optional>
#include <string>
#include <string_view>

namespace crv {

// The key code of a name; nullopt for a name we do not know. Case does not matter.
std::optional<int> keyCode(std::string_view name);
std::string keyName(int code);

} // namespace crv
