#pragma once
// A record buffer seen field by field, for generic code: what changed since a form opened,
// which field a reference points into.
#include <string>
#include <vector>

#include "platform/runtime/data/schema.h"
#include "platform/runtime/values/value.h"

namespace crv {

// Every field of the record, array elements one by one, in record order.
std::vector<VarRef> recordFields(const data::FileDesc& file, void* record);
std::vector<Value> recordValues(const data::FileDesc& file, void* record);
bool sameValues(const std::vector<Value>& a, const std::vector<Value>& b);
// "PREFIX:Field" ("PREFIX:Field[2]" for an element) of the field ref points at; "" when it
// is not a field of this record.
std::string fieldName(const data::FileDesc& file, const void* record, const VarRef& ref);

} // namespace crv
