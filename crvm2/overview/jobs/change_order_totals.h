#pragma once
// The totals of one job's change orders by status, and the colours of their rows. A change
// order of another status (none, say) is counted and added to no total.
#include <string>
#include <string_view>

#include "platform/framework/browse/coloured_rows.h"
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

// Text and selected-text colours (blue-green-red values) of a row by its status, compared as
// 8 characters: Internal blue on aqua, Pending green on lime, Rejected red on pink; any other
// status keeps the list's own.
crv::CellColours changeOrderColours(std::string_view status);

} // namespace crvm2
