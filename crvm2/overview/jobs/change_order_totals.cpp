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
        if (JCCOH_.Status == "Internal") {
            sums[0] += budget;
        } else if (JCCOH_.Status == "Approved") {
            sums[1] += contract, sums[2] += budget;
        } else if (JCCOH_.Status == "Pending") {
            sums[3] += contract, sums[4] += budget;
        } else if (JCCOH_.Status == "Rejected") {
            sums[5] += contract, sums[6] += budget;
        }
        sums[7] += contract;
        sums[8] += budget;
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

} // namespace crvm2
