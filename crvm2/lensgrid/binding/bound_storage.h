#pragma once
// Where a bind name's value lives: a field of a record buffer of this thread (PREFIX:Field) or
// a module value of the builders.
#include <string_view>

#include "platform/runtime/values/value.h"

namespace crvm2::lensgrid::binding {

// The storage of the name, or an invalid reference when no file field or module value has it.
crv::VarRef boundStorage(std::string_view name);

} // namespace crvm2::lensgrid::binding
