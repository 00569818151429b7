#pragma once
// The catalog of available fields: fills AvailableQueue with the fields of the report type
// named in REPORTFILTER and leaves that name in MOD_REPORTNAME.
#include "platform/runtime/values/str.h"

namespace crvm2::lensgrid {

inline crv::Str<50> MOD_REPORTNAME; // the report type whose catalog was built last

void BuildAvailableQueue();

} // namespace crvm2::lensgrid
