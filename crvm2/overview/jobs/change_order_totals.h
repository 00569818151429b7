#pragma once
// The totals of one job's change orders by status. The grand totals add every change order
// the list shows, whatever its status, so they always agree with the list's columns.
#include <string>

#include "platform/runtime/values/decimal.h"

namespace crvm2 {

struct ChangeOrderTotals {
    using Money = crv::Decimal<15, 2>;
    Money internalBudget, approvedContract, approvedBudget, pendingContract, pendingBudget, rejectedContract,
        rejectedBudget, totalContract, totalBudget;
    uint16_t count = 0;
};

// Over every JCCOH record of the job; false when the file cannot be read (the totals are then
// left as they were).
bool changeOrderTotals(std::string_view jobId, ChangeOrderTotals& t);

} // namespace crvm2
