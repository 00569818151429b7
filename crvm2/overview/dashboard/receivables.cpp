// Receivables figures and the customers' aging flags.
#include <algorithm>
#include <utility>
#include <unordered_map>
#include <vector>

#include "crvdata/ARCUST.h"
#include "crvdata/ARINV.h"
#include "crvdata/ARINVREC.h"
#include "crvdata/ARRCPT.h"
#include "crvdata/SYSTEMS.h"
#include "crvm2/overview/dashboard/aging.h"
#include "crvm2/overview/dashboard/figures.h"
#include "crvm2/overview/dashboard/module_values.h"
#include "crvm2/overview/dashboard/sections.h"
#include "crvm2/overview/dashboard/series.h"
#include "platform/crvdata/globals/globals.h"

namespace crvm2::ov {
namespace {

using crv::int128;

struct CustomerAging {
    std::array<int128, 6> bucket{}; // open amount per bucket, current first, unapplied receipts off
    int128 owed = 0;                // every open amount less unapplied receipts, and open retention
    bool mtd = false;
    bool ytd = false;
};

struct Applied {
    int128 received = 0;
    int128 retention = 0;
};

// One receipt application, for the sums of its invoice and of its receipt.
struct Application {
    uint32_t invoice, receipt;
    int64_t received, retention;
};

// The applications' sums by invoice or by receipt number. The numbers are the files' auto
// numbers, so a table indexed by number holds them when they are dense enough; a hash map
// takes them otherwise.
class AppliedSums {
public:
    AppliedSums(const std::vector<Application>& rows, uint32_t Application::*id)
    {
        uint32_t top = 0;
        for (const Application& a : rows)
            top = std::max(top, a.*id);
        dense_ = size_t(top) <= 2 * rows.size() + 1024;
        if (dense_)
            table_.resize(size_t(top) + 1);
        else
            map_.reserve(rows.size());
        for (const Application& a : rows) {
            Sums& s = dense_ ? table_[a.*id] : map_[a.*id];
            s.received += a.received;
            s.retention += a.retention;
        }
    }
    // The sums of id's applications, given out once: a number that two records carry has its
    // applications counted with the first.
    Applied take(uint32_t id)
    {
        Sums s;
        if (dense_) {
            if (id < table_.size())
                std::swap(s, table_[id]);
        } else if (auto it = map_.find(id); it != map_.end()) {
            s = it->second;
            map_.erase(it);
        }
        return {s.received, s.retention};
    }

private:
    struct Sums {
        int64_t received = 0, retention = 0;
    };
    bool dense_ = false;
    std::vector<Sums> table_;
    std::unordered_map<uint32_t, Sums> map_;
};

void addTo(OverviewFigures& f, const std::array<bool, 6>& in, int128 v)
{
    Money* b[6] = {&f.ARAGINGCURRENT, &f.ARAGING1, &f.ARAGING2, &f.ARAGING3, &f.ARAGING4, &f.ARAGING5};
    for (int i = 0; i < 6; ++i)
        if (in[size_t(i)])
            b[i]->setRaw(b[i]->raw() + v);
}

std::string caption(int from, int to)
{
    return std::to_string(from) + "-" + std::to_string(to) + " Days";
}

} // namespace

void receivables(OverviewFigures& f, std::vector<FlagChange>& changes)
{
    using namespace crvdata;
    for (Money* m : {&f.CURRENTARBALANCE, &f.RETENTIONRECEIVABLE, &f.TOTALRECEIVABLES, &f.MTDRECEIPTS, &f.MTDSALES,
                     &f.YTDSALES, &f.ARAGINGCURRENT, &f.ARAGING1, &f.ARAGING2, &f.ARAGING3, &f.ARAGING4, &f.ARAGING5})
        *m = Money();

    SYSTEMS.clear();
    SYSTEMS.set();
    SYSTEMS.next();
    OvAgingPeriods = {SYS.AgingPeriod1, SYS.AgingPeriod2, SYS.AgingPeriod3, SYS.AgingPeriod4, SYS.AgingPeriod5};
    const int d1 = SYS.AgingPeriod1, d2 = SYS.AgingPeriod2, d3 = SYS.AgingPeriod3, d4 = SYS.AgingPeriod4;
    f.AGING1DESC = caption(1, d1);
    f.AGING2DESC = caption(d1 + 1, d2);
    f.AGING3DESC = caption(d2 + 1, d3);
    f.AGING4DESC = caption(d3 + 1, d4);
    f.AGING5DESC = std::to_string(d4 + 1) + "+ Days";

    const crv::Date today = crv::today();
    const int thisYear = crv::year(today);
    const int32_t yearFrom = crv::date(1, 1, thisYear), yearTo = crv::date(12, 31, thisYear);
    const int64_t period = int64_t(CURRENTFISCALPERIOD);
    const ArBuckets buckets{today, {d1, d2, d3, d4}};
    std::array<bool, 6> in{};

    // Every application, read once in record order (no seek per row): its invoice's sums and
    // its receipt's.
    std::vector<Application> applied;
    applied.reserve(size_t(std::max<int64_t>(ARINVREC.records(), 0)) + 1);
    ARINVREC.set({&ARIR.InvoiceID, &ARIR.ReceiptNumber, &ARIR.AmountReceived, &ARIR.RetentionReceived});
    while (ARINVREC.next() == 0)
        applied.push_back({ARIR.InvoiceID, ARIR.ReceiptNumber, int64_t(ARIR.AmountReceived.raw()),
                           int64_t(ARIR.RetentionReceived.raw())});
    AppliedSums invoiceSums(applied, &Application::invoice), receiptSums(applied, &Application::receipt);
    applied = {};

    std::unordered_map<uint32_t, CustomerAging> customers;
    customers.reserve(size_t(std::max<int64_t>(ARCUST.records(), 0)) + 1);

    // Open invoices and those billed this period or this year; paid ones count only as billings.
    // Only the fields the figures need: the invoice file is wide and read whole.
    ARINV.set({&ARI.InvoiceID, &ARI.PayStatusFlag, &ARI.FPPosted, &ARI.InvoiceDate, &ARI.CustomerID, &ARI.Amount,
               &ARI.RetentionReconciled, &ARI.RetentionBillingsApplied, &ARI.Retention, &ARI.DueDate});
    while (ARINV.next() == 0) {
        const char status = char(ARI.PayStatusFlag[0] | 0x20);
        const bool open = status == 'o';
        const bool mtd = ARI.FPPosted == period;
        const bool ytd = ARI.InvoiceDate >= yearFrom && ARI.InvoiceDate <= yearTo;
        if (!open && !mtd && !ytd)
            continue;
        CustomerAging& c = customers[ARI.CustomerID];
        const int128 billed = ARI.Amount.raw() - (ARI.RetentionReconciled.raw() + ARI.RetentionBillingsApplied.raw());
        if (mtd) {
            f.MTDSALES.setRaw(f.MTDSALES.raw() + billed);
            c.mtd = true;
        }
        if (ytd) {
            f.YTDSALES.setRaw(f.YTDSALES.raw() + billed);
            c.ytd = true;
        }
        if (status == 'p')
            continue;
        const Applied a = invoiceSums.take(ARI.InvoiceID);
        if (!ARI.Retention.isZero()) {
            const int128 retention = ARI.Retention.raw() - a.retention - ARI.RetentionBillingsApplied.raw();
            f.RETENTIONRECEIVABLE.setRaw(f.RETENTIONRECEIVABLE.raw() + retention);
            c.owed += retention;
        }
        const int128 open_ = (ARI.Amount.raw() - ARI.Retention.raw()) - (a.received - a.retention);
        if (open_ == 0)
            continue;
        f.CURRENTARBALANCE.setRaw(f.CURRENTARBALANCE.raw() + open_);
        c.owed += open_;
        buckets.classify(ARI.DueDate, in);
        addTo(f, in, open_);
        for (size_t i = 0; i < 6; ++i)
            if (in[i])
                c.bucket[i] += open_;
    }

    // Receipts of the last 72 periods: this period's total, and what is left unapplied.
    const int64_t sysPeriod = int64_t(SYS.CURRENTFISCALPERIOD.raw());
    const int64_t firstPeriod = sysPeriod > 72 ? sysPeriod - 72 : 0;
    ARRCPT.set({&ARR.ReceiptNumber, &ARR.VoidID, &ARR.FPPosted, &ARR.Amount, &ARR.MiscReceipt, &ARR.RefundAmount,
                &ARR.RefundTransGroup, &ARR.RetentionPaid, &ARR.ReceiptDate, &ARR.CustomerID});
    while (ARRCPT.next() == 0) {
        if (ARR.VoidID != 0 || ARR.FPPosted < firstPeriod)
            continue;
        if (ARR.FPPosted == period)
            add(f.MTDRECEIPTS, ARR.Amount);
        if (ARR.MiscReceipt != 0)
            continue;
        Applied a = receiptSums.take(ARR.ReceiptNumber);
        // A refund paid out counts as applied.
        if (!ARR.RefundAmount.isZero() && ARR.RefundTransGroup != 0)
            a.received += ARR.RefundAmount.raw();
        // The receipt's customer owes that much less, in the bucket its date falls in: the
        // receivables overview lists every customer these totals count, and its rows add up to them.
        CustomerAging& c = customers[ARR.CustomerID];
        if (!ARR.RetentionPaid.isZero()) {
            const int128 retention = ARR.RetentionPaid.raw() - a.retention;
            f.RETENTIONRECEIVABLE.setRaw(f.RETENTIONRECEIVABLE.raw() - retention);
            c.owed -= retention;
        }
        const int128 unapplied = (ARR.Amount.raw() - ARR.RetentionPaid.raw()) - (a.received - a.retention);
        if (unapplied == 0)
            continue;
        f.CURRENTARBALANCE.setRaw(f.CURRENTARBALANCE.raw() - unapplied);
        c.owed -= unapplied;
        buckets.classify(ARR.ReceiptDate, in);
        addTo(f, in, -unapplied);
        for (size_t i = 0; i < 6; ++i)
            if (in[i])
                c.bucket[i] -= unapplied;
    }

    // The customers whose flags change; the frame writes them.
    ARCUST.set({&ARC.CustomerID, &ARC.Aging0, &ARC.Aging1, &ARC.Aging2, &ARC.Aging3, &ARC.Aging4, &ARC.Aging5,
                &ARC.Mtd, &ARC.Ytd});
    const CustomerAging none;
    f.OWINGUNAGED.clear();
    while (ARCUST.next() == 0) {
        auto it = customers.find(ARC.CustomerID);
        const CustomerAging& c = it == customers.end() ? none : it->second;
        FlagChange ch{ARC.CustomerID, {}};
        bool aged = false;
        for (size_t i = 0; i < 6; ++i)
            aged |= (ch.flags[i] = c.bucket[i] != 0);
        if (!aged && c.owed != 0)
            f.OWINGUNAGED.push_back(ARC.CustomerID);
        ch.flags[6] = c.mtd;
        ch.flags[7] = c.ytd;
        const uint8_t now[6] = {ARC.Aging0, ARC.Aging1, ARC.Aging2, ARC.Aging3, ARC.Aging4, ARC.Aging5};
        bool changed = ARC.Mtd.raw() != (c.mtd ? 100 : 0) || ARC.Ytd.raw() != (c.ytd ? 100 : 0);
        for (size_t i = 0; i < 6; ++i)
            changed |= now[i] != ch.flags[i];
        if (changed)
            changes.push_back(ch);
    }

    f.TOTALRECEIVABLES = plus(f.CURRENTARBALANCE, f.RETENTIONRECEIVABLE);
    fillARGraphQueue(f);
}

} // namespace crvm2::ov
