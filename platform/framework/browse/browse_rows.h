#pragma once
// The rows a browse has loaded: the cells its columns show, the located field's value and the
// record's position, so the highlighted record can be read back into the buffer.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/runtime/queue/row_source.h"

namespace crv {

struct BrowseRow {
    std::vector<Value> cells;
    Value locate;
    int64_t position = 0;
    std::vector<Value> kept; // the fields the browse keeps without a column, in their order
};

class BrowseRows : public RowSource {
public:
    std::vector<BrowseRow> rows;
    // The label of each column's field ("WID:Name"), by column; "" for a value of the window's own.
    std::vector<std::string> names;

    size_t rowCount() const override { return rows.size(); }
    Value cell(size_t row, size_t field) const override
    {
        const auto& cs = rows.at(row - 1).cells;
        return field >= 1 && field <= cs.size() ? cs[field - 1] : Value();
    }
    std::string fieldName(size_t field) const override
    {
        return field >= 1 && field <= names.size() ? names[field - 1] : std::string();
    }
    // A field the row keeps without a column (BrowseClass::keep), k from 1; empty when none.
    Value kept(size_t row, size_t k) const
    {
        const auto& ks = rows.at(row - 1).kept;
        return k >= 1 && k <= ks.size() ? ks[k - 1] : Value();
    }
    // Row (from 1) of the record at position, 0 when it is not loaded.
    size_t find(int64_t position) const
    {
        for (size_t i = 0; i < rows.size(); ++i)
            if (rows[i].position == position)
                return i + 1;
        return 0;
    }
};

} // namespace crv
