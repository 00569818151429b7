#include "platform/runtime/window/rows.h"

namespace crv {

Value TableRows::cell(size_t row, size_t field) const
{
    if (row < 1 || row > rows_.size() || field < 1) return Value();
    const auto& r = rows_[row - 1];
    return field <= r.size() ? r[field - 1] : Value();
}

void TableRows::setCell(size_t row, size_t field, const Value& v)
{
    if (row < 1 || row > rows_.size() || field < 1) return;
    auto& r = rows_[row - 1];
    if (r.size() < field) r.resize(field);
    r[field - 1] = v;
}

std::string TableRows::fieldName(size_t field) const
{
    return field >= 1 && field <= names_.size() ? names_[field - 1] : std::string();
}

} // namespace crv
