#pragma once
// A browse's rows shown with colours: each column of the list is followed by its four colours
// (text, background, selected text, selected background), chosen per row and column; -1 keeps
// the list's own colour.
#include <cstdint>
#include <functional>

#include "platform/framework/browse/browse_rows.h"
#include "platform/runtime/window/control.h"

namespace crv {

struct CellColours {
    int32_t text = -1, background = -1, selectedText = -1, selectedBackground = -1;
};

class ColouredRows : public RowSource {
public:
    // row and column count from 1.
    using Choose = std::function<CellColours(const BrowseRows& rows, size_t row, size_t column)>;

    ColouredRows(const BrowseRows& rows, size_t columns, Choose choose)
        : rows_(rows), columns_(columns), choose_(std::move(choose))
    {
    }

    // The list control shows these rows under the browse's format with colours on every column.
    void useFor(Control& list)
    {
        list.from = this;
        for (size_t k = 0; k < list.columns.size(); ++k) {
            list.columns[k].colours = true;
            list.columns[k].field = int(k * 5 + 1);
        }
    }

    const BrowseRows& rows() const { return rows_; }
    size_t rowCount() const override { return rows_.rowCount(); }
    Value cell(size_t row, size_t field) const override
    {
        if (field == 0 || field > columns_ * 5)
            return {};
        const size_t column = (field - 1) / 5 + 1, slot = (field - 1) % 5;
        if (slot == 0)
            return rows_.cell(row, column);
        const CellColours c = choose_(rows_, row, column);
        return Value(slot == 1 ? c.text : slot == 2 ? c.background : slot == 3 ? c.selectedText : c.selectedBackground);
    }
    std::string fieldName(size_t field) const override
    {
        return field >= 1 && (field - 1) % 5 == 0 ? rows_.fieldName((field - 1) / 5 + 1) : std::string();
    }

private:
    const BrowseRows& rows_;
    size_t columns_;
    Choose choose_;
};

} // namespace crv
