#include "crvm2/overview/jobs/change_order_totals.h"

#include "crvdata/JCCOH.h"
#include "platform/runtime/data/layout.h"

namespace crvm2 {

bool changeOrderTotals(std::string_view jobId, ChangeOrderTotals& out)
{
    using namespace crvdata;
    if (JCCOH.open() != 0)
        return false;
    ChangeOrderTotals t;
    double sums[9] = {};
    JCCOH_.JobID = jobId;
    JCCOH.set(JCCOH.KeyJobID, JCCOH.KeyJobID);
    int e;
    while ((e = JCCOH.next()) == 0 && crv::data::equalNoCase(JCCOH_.JobID.clip(), crv::clipView(jobId))) {
        ++t.count;
        const double contract = JCCOH_.ApprovedAmt.toDouble(), budget = JCCOH_.BudgetAmt.toDouble();
        // Only the four known statuses enter the grand totals; any other is counted alone.
        if (JCCOH_.Status == "Internal") {
            sums[0] += budget;
            sums[8] += budget;
        } else if (JCCOH_.Status == "Approved" || JCCOH_.Status == "Pending" || JCCOH_.Status == "Rejected") {
            const int at = JCCOH_.Status == "Approved" ? 1 : JCCOH_.Status == "Pending" ? 3 : 5;
            sums[at] += contract, sums[at + 1] += budget;
            sums[7] += contract, sums[8] += budget;
        }
    }
    JCCOH.close();
    if (e != 0 && e != 33)
        return false;
    ChangeOrderTotals::Money* into[9] = {&t.internalBudget,  &t.approvedContract, &t.approvedBudget,
                                          &t.pendingContract, &t.pendingBudget,    &t.rejectedContract,
                                          &t.rejectedBudget,  &t.totalContract,    &t.totalBudget};
    for (int i = 0; i < 9; ++i)
        *into[i] = sums[i];
    out = t;
    return true;
}

crv::CellColours changeOrderColours(std::string_view status)
{
    status = status.substr(0, 8);
    while (!status.empty() && status.back() == ' ')
        status.remove_suffix(1);
    if (status == "Internal")
        return {0xFF0000, -1, 0xFFFF00, -1};
    if (status == "Pending")
        return {0x008000, -1, 0x00FF00, -1};
    if (status == "Rejected")
        return {0x0000FF, -1, 0xC080FF, -1};
    return {};
}

} // namespace crvm2
