#pragma once
// How a record maps to storage columns: one column per field element (arrays as Name_1..Name_n,
// two-dimensional arrays as Name_i_j), group fields flat.
#include <string>
#include <vector>

#include "platform/runtime/data/schema.h"

namespace crv::data {

struct Column {
    uint16_t field;
    uint16_t element; // flat element index within an array field
    std::string name;
};

struct Layout {
    std::vector<Column> columns;
    // columnOf[field] is the index of the field's first element in columns.
    std::vector<uint32_t> columnOf;
    // True for text fields that take part only in case-insensitive keys: the column itself
    // then compares without case, so key order and range seeks can use its index directly.
    std::vector<bool> nocaseColumn;
    // True when a text field is in both a case-insensitive and a case-sensitive key.
    std::vector<bool> mixedCase;

    uint32_t column(uint16_t field, uint16_t element) const { return columnOf[field] + element; }
};

// Built once per description and kept for the life of the process.
const Layout& layoutOf(const FileDesc& desc);

inline bool isTextKind(Kind k) { return k == Kind::Str || k == Kind::CStr || k == Kind::String; }
inline void* fieldAddress(const FileDesc& d, void* record, uint16_t field, uint16_t element)
{
    return static_cast<char*>(record) + d.fields[field].offset + size_t(element) * d.fields[field].size;
}
inline const void* fieldAddress(const FileDesc& d, const void* record, uint16_t field, uint16_t element)
{
    return static_cast<const char*>(record) + d.fields[field].offset + size_t(element) * d.fields[field].size;
}
// Names of files, fields and keys compare without case.
bool equalNoCase(std::string_view a, std::string_view b);
VarRef fieldRef(const FileDesc& d, void* record, uint16_t field, uint16_t element = 0);
// The key's components as fields of the file, or -1 when the description has no such field.
int findField(const FileDesc& d, std::string_view name);

} // namespace crv::data
