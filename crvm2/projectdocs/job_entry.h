#pragma once
// A job id checked against JCHEADER (open), with the job pick list at dispatch number pickList;
// a found or chosen job is left in the JCHEADER buffer and its name in name, when given (a pick
// list left without a choice clears it).
#include "platform/framework/window/coded_entry.h"
#include "platform/runtime/values/str.h"

namespace crvm2::projectdocs {

crv::CodedEntry jobEntry(int entry, int pickList, crv::Str<10>& job, crv::Str<50>* name = nullptr);

} // namespace crvm2::projectdocs
