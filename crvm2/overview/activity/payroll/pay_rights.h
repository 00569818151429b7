#pragma once
// The payroll windows' pay rights (the frame's) and what they show in place of what is masked.
#include <string>

#include "crvm2/frame/pay_rights.h"

namespace crvm2::payroll {

using crvm2::PayRights;
using crvm2::readPayRights;

// What stands in a control for an amount or an SSN the user may not see.
inline const std::string kMasked = "*****";

} // namespace crvm2::payroll
