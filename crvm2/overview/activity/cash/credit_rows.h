#pragma once
// The credit-card list as shown: the browse's six columns with their colours. A card whose
// balance (column 3) is above a warning limit (column 6) that is set is red in every column.
#include <cstdint>

#include "platform/framework/browse/coloured_rows.h"

namespace crvm2::cash {

constexpr int32_t kWarningText = 0x0000FF;         // red, in the runtime's blue-green-red order
constexpr int32_t kWarningSelectedText = 0xE1E1FF; // light red on the selection bar
constexpr size_t kCreditColumns = 6;

inline bool warned(const crv::BrowseRows& rows, size_t row)
{
    const crv::Number balance = rows.cell(row, 3).number(), warning = rows.cell(row, 6).number();
    return !warning.isZero() && balance > warning;
}

class CreditRows : public crv::ColouredRows {
public:
    explicit CreditRows(const crv::BrowseRows& rows)
        : ColouredRows(rows, kCreditColumns, [](const crv::BrowseRows& r, size_t row, size_t) {
              return warned(r, row) ? crv::CellColours{kWarningText, -1, kWarningSelectedText, -1} : crv::CellColours{};
          })
    {
    }
};

} // namespace crvm2::cash
