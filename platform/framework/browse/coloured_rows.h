#pragma once
// A browse's rows shown with colours: each column of the list is followed by its four colours
// (text, background, selected text, selected background), chosen per row and column; -1 keeps
// the list's own colour. A column with an icon keeps its icon after the colours. A choice may
// read the row's cells or the fields the browse keeps without a column (BrowseRows::kept).
#include <cstdint>
#include <functional>
#include <vector>

#include "platform/framework/browse/browse_rows.h"
#include "platform/runtime/window/control.h"

namespace crv {

struct CellColours {
    int32_t text = -1, background = -1, selectedText = -1, selectedBackground = -1;
};

class ColouredRows : public RowSource {
public:
    // row and column (of the list, not of the browse's cells) count from 1.
    using Choose = std::function<CellColours(const BrowseRows& rows, size_t row, size_t column)>;
    // The colours of a row by one field it keeps without a column (k from 1), the same in every
    // column but those in `plain`.
    static Choose byKept(size_t k, std::function<CellColours(const Value&)> colours, std::vector<size_t> plain = {})
    {
        return [k, colours = std::move(colours), plain = std::move(plain)](const BrowseRows& rows, size_t row, size_t column) {
            for (size_t p : plain)
                if (p == column)
                    return CellColours{};
            return colours(rows.kept(row, k));
        };
    }

    // columns: the list's columns, none with an icon until useFor says otherwise.
    ColouredRows(const BrowseRows& rows, size_t columns, Choose choose) : rows_(rows), choose_(std::move(choose))
    {
        std::vector<bool> icons(columns, false);
        lay(icons);
    }

    // The list control shows these rows under the browse's format with colours on every column.
    void useFor(Control& list)
    {
        std::vector<bool> icons;
        for (const ListColumn& c : list.columns)
            icons.push_back(c.icon);
        lay(icons);
        list.from = this;
        int field = 1;
        for (ListColumn& c : list.columns) {
            c.colours = true;
            c.field = field;
            field += c.icon ? 6 : 5;
        }
    }

    const BrowseRows& rows() const { return rows_; }
    size_t rowCount() const override { return rows_.rowCount(); }
    Value cell(size_t row, size_t field) const override
    {
        if (field == 0 || field > fields_.size())
            return {};
        const Field& f = fields_[field - 1];
        if (f.slot == 0 || f.slot == 5)
            return rows_.cell(row, f.cell);
        const CellColours c = choose_(rows_, row, f.column);
        return Value(f.slot == 1 ? c.text : f.slot == 2 ? c.background : f.slot == 3 ? c.selectedText : c.selectedBackground);
    }
    std::string fieldName(size_t field) const override
    {
        return field >= 1 && field <= fields_.size() && fields_[field - 1].slot == 0 ? rows_.fieldName(fields_[field - 1].cell)
                                                                                     : std::string();
    }

private:
    // Each field shown: the list's column, the browse's cell it reads, and what it is (0 the value,
    // 1-4 a colour, 5 the icon).
    struct Field {
        size_t column, cell;
        int slot;
    };
    void lay(const std::vector<bool>& icons)
    {
        fields_.clear();
        size_t cell = 1;
        for (size_t k = 0; k < icons.size(); ++k) {
            for (int slot = 0; slot < 5; ++slot)
                fields_.push_back({k + 1, cell, slot});
            if (icons[k])
                fields_.push_back({k + 1, ++cell, 5});
            ++cell;
        }
    }

    const BrowseRows& rows_;
    Choose choose_;
    std::vector<Field> fields_;
};

} // namespace crv
