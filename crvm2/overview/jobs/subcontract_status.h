#pragma once
// One subcontract of a job, read-only: the cost line in the JCCOST buffer, its subcontractor,
// its posted invoices with their retention and the change orders that changed it.
#include <cstdint>

namespace crvm2 {

// 1 while a job overview runs without its Close All button: its drill-downs hide theirs too.
inline uint8_t CloseAllHidden = 0;

void OVSubStatus();

} // namespace crvm2
