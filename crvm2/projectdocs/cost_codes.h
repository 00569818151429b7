#pragma once
// Whether a cost code names a cost line: of the given job, or of any job when the job is blank
// (a package need not have a job). The code is compared as other files store it (JCC:EntryMask),
// without regard to case. Reads JCCOST into its buffer; JCCOST must be open.
#include "platform/runtime/values/str.h"

namespace crvm2::projectdocs {

bool costCodeExists(const crv::Str<10>& job, const crv::Str<14>& code);

} // namespace crvm2::projectdocs
