#pragma once
// A list's rows as the window shows them, read on the window's own runtime thread: a row
// source may keep what it reads in that thread's record buffers.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "platform/runtime/window/window.h"

namespace crv::qt {

struct ListRow {
    std::vector<std::string> cells; // through the columns' pictures, trailing blanks dropped
    std::vector<int32_t> fg, bg;    // per column, -1 none
    std::vector<int> icons;         // per column, 0 none
    int level = 1;                  // tree level; negative: contracted
    bool operator==(const ListRow&) const = default;
};

using ListRows = std::map<int, std::vector<ListRow>>; // by equate number

// Every list, drop list and combo of the window.
ListRows readLists(const Window& w);

} // namespace crv::qt
