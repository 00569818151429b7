#pragma once
// One subcontract of a job, read-only: the cost line in the JCCOST buffer, its subcontractor,
// its posted invoices with their retention and the change orders that changed it.
#include <cstdint>

#include "crvm2/overview/dashboard/module_values.h" // CloseAllHidden

namespace crvm2 {


void OVSubStatus();

} // namespace crvm2
