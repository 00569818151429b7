#pragma once
// Files dropped from the desktop reach a window as one text, dropText(): their full paths
// joined by ",", as procedures that split it at commas expect. A path that holds a "," (or
// a '"') stands between double quotes with its quotes doubled, so "Smith, John.pdf" stays one.
#include <string>
#include <string_view>
#include <vector>

namespace crv {

std::string joinDropFiles(const std::vector<std::string>& paths);
// The paths of a drop text; empty pieces are left out.
std::vector<std::string> splitDropFiles(std::string_view text);

} // namespace crv
