// Open purchase-order amounts, now or at the end of an earlier period.
#include <unordered_map>

#include "crvdata/APINV.h"
#include "crvdata/PODETAIL.h"
#include "crvdata/POMASTER.h"
#include "crvm2/overview/dashboard/figures.h"
#include "crvm2/overview/dashboard/sections.h"
#include "crvm2/overview/dashboard/series.h"

namespace crvm2::ov {
namespace {

// What is still open at the end of the period: each order issued by then, less the vendor
// invoices posted against it in that period or earlier, never below zero.
void openAtPeriod(Money& total, uint32_t asOf)
{
    using namespace crvdata;
    const int32_t end = periodEnd(asOf);
    std::unordered_map<int32_t, crv::int128> invoiced;
    // Record order: most invoices fall in or before the period, and a walk of the period key
    // over nearly all of a large file costs more than reading it straight.
    APINV.set({&API.POID, &API.FPPosted, &API.ApprovedAmount});
    while (APINV.next() == 0)
        if (API.POID != 0 && API.FPPosted <= int32_t(asOf))
            invoiced[API.POID] += API.ApprovedAmount.raw();
    POMASTER.set({&POM.IssueDate, &POM.POID, &POM.POAmount});
    while (POMASTER.next() == 0) {
        if (POM.IssueDate > end)
            continue;
        auto it = invoiced.find(POM.POID);
        const crv::int128 open = POM.POAmount.raw() - (it == invoiced.end() ? 0 : it->second);
        if (open > 0)
            total.setRaw(total.raw() + open);
    }
}

} // namespace
} // namespace crvm2::ov

namespace crvm2 {

Money openAmount()
{
    using namespace crvdata;
    Money open = POM.POAmount;
    if (POM.Reconciled != 1)
        return open;
    const int32_t id = POM.POID;
    POD.POID = id;
    PODETAIL.set(PODETAIL.KeyPOID, PODETAIL.KeyPOID, {&POD.AmountReconciled});
    while (PODETAIL.next() == 0 && POD.POID == id)
        sub(open, POD.AmountReconciled);
    return open;
}

} // namespace crvm2

namespace crvm2::ov {

void purchaseOrders(OverviewFigures& f, uint32_t asOf)
{
    using namespace crvdata;
    Money& total = f.OPENPOS;
    total = Money();
    if (asOf != 0) {
        openAtPeriod(total, asOf);
        return;
    }
    POM.Reconciled = 0;
    POMASTER.set(POMASTER.KeyReconciled, POMASTER.KeyReconciled, {&POM.POAmount, &POM.POID});
    while (POMASTER.next() == 0 && POM.Reconciled < 2)
        add(total, openAmount());
}

} // namespace crvm2::ov
