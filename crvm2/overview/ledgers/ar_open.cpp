#include "crvm2/overview/ledgers/ar_open.h"

#include "crvdata/ARINV.h"
#include "crvdata/ARINVREC.h"
#include "crvdata/ARRCPT.h"
#include "crvdata/SYSTEMS.h"
#include "crvm2/overview/dashboard/aging.h"
#include "crvm2/overview/dashboard/module_values.h"

namespace crvm2::ledgers {

using namespace crvdata;

InvoiceOpen invoiceOpen()
{
    InvoiceOpen o;
    o.retention.setRaw(ARI.Retention.raw() - ARI.RetentionReconciled.raw() - ARI.RetentionBillingsApplied.raw());
    o.net.setRaw(ARI.Amount.raw() - (ARI.AmountReconciled.raw() + ARI.DiscountReconciled.raw()) - o.retention.raw());
    return o;
}

std::array<int32_t, 4> agingDays()
{
    if (OvAgingPeriods[0] || OvAgingPeriods[1] || OvAgingPeriods[2] || OvAgingPeriods[3])
        return {OvAgingPeriods[0], OvAgingPeriods[1], OvAgingPeriods[2], OvAgingPeriods[3]};
    const bool opened = SYSTEMS.open() == 0;
    SYSTEMS.clear();
    SYSTEMS.set();
    if (SYSTEMS.next() != 0)
        SYSTEMS.clear();
    std::array<int32_t, 4> d{SYS.AgingPeriod1, SYS.AgingPeriod2, SYS.AgingPeriod3, SYS.AgingPeriod4};
    if (opened)
        SYSTEMS.close();
    return d;
}

int agingBucket(crv::Date due, crv::Date today, const std::array<int32_t, 4>& days)
{
    std::array<bool, 6> in{};
    ov::ArBuckets{today, days}.classify(due, in);
    for (int i = 0; i < 6; ++i)
        if (in[size_t(i)])
            return i;
    return -1;
}

Money unappliedReceipts(uint32_t customerId)
{
    Money total;
    ARRCPT.clear();
    ARR.CustomerID = customerId;
    ARRCPT.set(ARRCPT.KeyCustomerID, ARRCPT.KeyCustomerID);
    std::vector<std::pair<uint32_t, crv::int128>> receipts;
    while (ARRCPT.next() == 0 && ARR.CustomerID == customerId)
        if (ARR.MiscReceipt == 0)
            receipts.push_back({ARR.ReceiptNumber, ARR.Amount.raw() - ARR.RetentionPaid.raw()});
    for (auto& [number, unapplied] : receipts) {
        ARINVREC.clear();
        ARIR.ReceiptNumber = number;
        ARINVREC.set(ARINVREC.KeyReceiptNumber, ARINVREC.KeyReceiptNumber);
        while (ARINVREC.next() == 0 && ARIR.ReceiptNumber == number)
            unapplied -= ARIR.AmountReceived.raw() - ARIR.RetentionReceived.raw();
        total.setRaw(total.raw() + unapplied);
    }
    return total;
}

CustomerAging customerAging(uint32_t customerId, crv::Date today)
{
    CustomerAging a;
    const std::array<int32_t, 4> days = agingDays();
    ARINV.clear();
    ARI.CustomerID = customerId;
    ARINV.set(ARINV.KeyCustomerID, ARINV.KeyCustomerID);
    while (ARINV.next() == 0 && ARI.CustomerID == customerId) {
        const InvoiceOpen o = invoiceOpen();
        if (o.net.isZero() && o.retention.isZero())
            continue;
        add(a.total, o.net);
        add(a.retention, o.retention);
        const int b = agingBucket(ARI.DueDate, today, days);
        if (b == 0)
            add(a.current, o.net);
        else if (b > 0)
            add(a.aging[size_t(b - 1)], o.net);
    }
    a.unapplied = unappliedReceipts(customerId);
    sub(a.total, a.unapplied);
    return a;
}

CustomerAging customerOverviewAging(uint32_t customerId, crv::Date today)
{
    CustomerAging a;
    const auto [d1, d2, d3, d4] = agingDays();
    const int32_t t = today;
    ARINV.clear();
    ARI.CustomerID = customerId;
    ARINV.set(ARINV.KeyCustomerID, ARINV.KeyCustomerID);
    while (ARINV.next() == 0 && ARI.CustomerID == customerId) {
        if (!(ARI.Amount > ARI.AmountReconciled))
            continue;
        const InvoiceOpen o = invoiceOpen();
        add(a.total, o.net);
        add(a.retention, o.retention);
        const int32_t d = ARI.DueDate;
        if (d > t)
            add(a.current, o.net);
        else
            add(a.aging[d >= t - d1 ? 0 : d >= t - d2 ? 1 : d >= t - d3 ? 2 : d >= t - d4 ? 3 : 4], o.net);
    }
    a.unapplied = unappliedReceipts(customerId);
    sub(a.total, a.unapplied);
    return a;
}

} // namespace crvm2::ledgers
