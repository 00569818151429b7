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

namespace {

struct Applications {
    crv::int128 received = 0, retention = 0;
};

// What the applications of an invoice (by its id) or of a receipt (by its number) received.
template <class SetKey, class Same>
Applications applications(crv::data::KeyRef key, SetKey setKey, Same same)
{
    Applications a;
    ARINVREC.clear();
    setKey();
    ARINVREC.set(key, key);
    while (ARINVREC.next() == 0 && same()) {
        a.received += ARIR.AmountReceived.raw();
        a.retention += ARIR.RetentionReceived.raw();
    }
    return a;
}

// The first fiscal period whose receipts the company overview reads: 72 before the current one.
int64_t firstReceiptPeriod()
{
    const bool opened = SYSTEMS.open() == 0;
    SYSTEMS.clear();
    SYSTEMS.set();
    if (SYSTEMS.next() != 0)
        SYSTEMS.clear();
    const int64_t current = int64_t(SYS.CURRENTFISCALPERIOD.raw());
    if (opened)
        SYSTEMS.close();
    return current > 72 ? current - 72 : 0;
}

} // namespace

CustomerAging customerAging(uint32_t customerId, crv::Date today)
{
    // The company overview's own rules for its receivables figures, one customer at a time,
    // so that the receivables overview's rows add up to its totals line.
    CustomerAging a;
    const ov::ArBuckets buckets{today, agingDays()};
    std::array<bool, 6> in{};
    auto age = [&](crv::Date date, crv::int128 amount) {
        a.total.setRaw(a.total.raw() + amount);
        buckets.classify(date, in);
        for (size_t i = 0; i < 6; ++i)
            if (in[i]) {
                Money& m = i == 0 ? a.current : a.aging[i - 1];
                m.setRaw(m.raw() + amount);
            }
    };
    struct Open {
        uint32_t id;
        crv::int128 amount, retention, billingsApplied;
        crv::Date due;
    };
    std::vector<Open> invoices;
    ARINV.clear();
    ARI.CustomerID = customerId;
    ARINV.set(ARINV.KeyCustomerID, ARINV.KeyCustomerID);
    while (ARINV.next() == 0 && ARI.CustomerID == customerId)
        if (char(ARI.PayStatusFlag[0] | 0x20) == 'o')
            invoices.push_back({ARI.InvoiceID, ARI.Amount.raw(), ARI.Retention.raw(), ARI.RetentionBillingsApplied.raw(),
                                ARI.DueDate});
    for (const Open& i : invoices) {
        const Applications ap = applications(
            ARINVREC.KeyInvoiceID, [&] { ARIR.InvoiceID = i.id; }, [&] { return ARIR.InvoiceID == i.id; });
        if (i.retention != 0)
            a.retention.setRaw(a.retention.raw() + i.retention - ap.retention - i.billingsApplied);
        const crv::int128 open = (i.amount - i.retention) - (ap.received - ap.retention);
        if (open != 0)
            age(i.due, open);
    }
    struct Receipt {
        uint32_t number;
        crv::int128 amount, retentionPaid, refund;
        crv::Date date;
    };
    std::vector<Receipt> receipts;
    const int64_t firstPeriod = firstReceiptPeriod();
    ARRCPT.clear();
    ARR.CustomerID = customerId;
    ARRCPT.set(ARRCPT.KeyCustomerID, ARRCPT.KeyCustomerID);
    while (ARRCPT.next() == 0 && ARR.CustomerID == customerId)
        if (ARR.VoidID == 0 && ARR.FPPosted >= firstPeriod && ARR.MiscReceipt == 0)
            receipts.push_back({ARR.ReceiptNumber, ARR.Amount.raw(), ARR.RetentionPaid.raw(),
                                ARR.RefundTransGroup != 0 ? ARR.RefundAmount.raw() : 0, ARR.ReceiptDate});
    for (const Receipt& r : receipts) {
        Applications ap = applications(
            ARINVREC.KeyReceiptNumber, [&] { ARIR.ReceiptNumber = r.number; },
            [&] { return ARIR.ReceiptNumber == r.number; });
        ap.received += r.refund; // a refund paid out counts as applied
        if (r.retentionPaid != 0)
            a.retention.setRaw(a.retention.raw() - (r.retentionPaid - ap.retention));
        const crv::int128 unapplied = (r.amount - r.retentionPaid) - (ap.received - ap.retention);
        if (unapplied != 0) {
            a.unapplied.setRaw(a.unapplied.raw() + unapplied);
            age(r.date, -unapplied);
        }
    }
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
