#pragma once
// What a list shows: rows of values, one per field, read by position, so that a window list
// can show any queue (or a browse's view). Rows and fields count from 1.
#include <cstddef>
#include <string>

#include "platform/runtime/values/value.h"

namespace crv {

class RowSource {
public:
    virtual ~RowSource() = default;
    virtual size_t rowCount() const = 0;
    // row and field count from 1; a field past the row's end reads as empty text.
    virtual Value cell(size_t row, size_t field) const = 0;
    // The runtime writes only tree levels back (a row expanded or contracted).
    virtual void setCell(size_t row, size_t field, const Value& v) { (void)row, (void)field, (void)v; }
    virtual std::string fieldName(size_t field) const { (void)field; return {}; }
};

} // namespace crv
