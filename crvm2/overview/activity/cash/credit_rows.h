#pragma once
// The credit-card list as shown: the browse's six columns, each followed by its four colours
// (text, background, selected text, selected background). A card whose balance (column 3) is
// above a warning limit (column 6) that is set is red in every column.
#include <cstdint>

#include "platform/framework/browse/browse_rows.h"
#include "platform/runtime/window/control.h"

namespace crvm2::cash {

constexpr int32_t kWarningText = 0x0000FF;         // red, in the runtime's blue-green-red order
constexpr int32_t kWarningSelectedText = 0xE1E1FF; // light red on the selection bar
constexpr size_t kCreditColumns = 6;

class CreditRows : public crv::RowSource {
public:
    explicit CreditRows(const crv::BrowseRows& rows) : rows_(rows) {}

    // The list control shows these rows under the browse's format with colours on every column.
    void useFor(crv::Control& list)
    {
        list.from = this;
        for (size_t k = 0; k < list.columns.size(); ++k) {
            list.columns[k].colours = true;
            list.columns[k].field = int(k * 5 + 1);
        }
    }
    bool warned(size_t row) const
    {
        const crv::Number balance = rows_.cell(row, 3).number(), warning = rows_.cell(row, 6).number();
        return !warning.isZero() && balance > warning;
    }

    size_t rowCount() const override { return rows_.rowCount(); }
    crv::Value cell(size_t row, size_t field) const override
    {
        if (field == 0 || field > kCreditColumns * 5)
            return {};
        const size_t column = (field - 1) / 5 + 1, slot = (field - 1) % 5;
        if (slot == 0)
            return rows_.cell(row, column);
        if (!warned(row) || slot == 2 || slot == 4)
            return crv::Value(-1);
        return crv::Value(slot == 1 ? kWarningText : kWarningSelectedText);
    }
    std::string fieldName(size_t field) const override
    {
        return field >= 1 && (field - 1) % 5 == 0 ? rows_.fieldName((field - 1) / 5 + 1) : std::string();
    }

private:
    const crv::BrowseRows& rows_;
};

} // namespace crvm2::cash
