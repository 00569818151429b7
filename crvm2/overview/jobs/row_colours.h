#pragma once
// The row colours of the job lists whose flag is kept in the row without a column.
#include "platform/framework/browse/coloured_rows.h"

namespace crvm2 {

constexpr int32_t kInactiveText = 0x008000;         // green
constexpr int32_t kInactiveSelectedText = 0x00FF00; // bright green

// A cost line flagged inactive (`JCC:Inactive` 1) is green in every column; others keep the list's.
inline crv::CellColours inactiveCostLineColours(const crv::Value& inactive)
{
    crv::CellColours c;
    if (inactive.number().toInt() == 1)
        c.text = kInactiveText;
    return c;
}

// An inactive job (`JCH:Active` 0) is green, bright green when selected.
inline crv::CellColours inactiveJobColours(const crv::Value& active)
{
    crv::CellColours c;
    if (active.number().toInt() == 0) {
        c.text = kInactiveText;
        c.selectedText = kInactiveSelectedText;
    }
    return c;
}

} // namespace crvm2
