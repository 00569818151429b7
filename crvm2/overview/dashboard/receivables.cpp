// Receivables figures and the customers' aging flags.
#include <algorithm>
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
#include "platform/runtime/data/errors.h"

namespace crvm2::ov {
namespace {

using crv::int128;

struct CustomerAging {
    std::array<int128, 6> bucket{}; // open amount per bucket, current first
    bool mtd = false;
    bool ytd = false;
};

struct Applied {
    int128 received = 0;
    int128 retention = 0;
};

// One application, as the receipt side needs it.
struct Application {
    uint32_t receipt;
    int128 received, retention;
};

// The applications in invoice order, walked beside the invoices read in the same order, so
// that each invoice finds its sums without a seek of its own. Every application passed is
// kept for the receipts, so the file is read once.
class AppliedWalk {
public:
    explicit AppliedWalk(std::vector<Application>& all) : all_(all)
    {
        using crvdata::ARIR;
        crvdata::ARINVREC.set(crvdata::ARINVREC.KeyInvoiceID,
                              {&ARIR.ReceiptNumber, &ARIR.AmountReceived, &ARIR.RetentionReceived});
        advance();
    }
    // The sums of the invoice's applications; invoices must come in ascending order.
    Applied take(uint32_t invoice)
    {
        while (more_ && id_ < invoice)
            advance();
        Applied a;
        while (more_ && id_ == invoice) {
            a.received += all_.back().received;
            a.retention += all_.back().retention;
            advance();
        }
        return a;
    }
    void drain()
    {
        while (more_)
            advance();
    }

private:
    void advance()
    {
        using namespace crvdata;
        more_ = ARINVREC.next() == 0;
        if (more_) {
            id_ = ARIR.InvoiceID;
            all_.push_back({ARIR.ReceiptNumber, ARIR.AmountReceived.raw(), ARIR.RetentionReceived.raw()});
        }
    }

    std::vector<Application>& all_;
    bool more_ = false;
    uint32_t id_ = 0;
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

void receivables(RefreshResult& r)
{
    using namespace crvdata;
    OverviewFigures& f = OvFigures;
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
    const int64_t period = int64_t(CURRENTFISCALPERIOD);
    const ArBuckets buckets{today, {d1, d2, d3, d4}};
    std::array<bool, 6> in{};

    std::unordered_map<uint32_t, CustomerAging> customers;
    customers.reserve(size_t(ARCUST.records()) + 1);

    // Open invoices and those billed this period or this year; paid ones count only as billings.
    std::vector<Application> applied;
    applied.reserve(size_t(ARINVREC.records()) + 1);
    AppliedWalk byInvoice(applied);
    // Only the fields the figures need: the invoice file is wide and read whole.
    ARINV.set(ARINV.KeyInvoiceID, {&ARI.PayStatusFlag, &ARI.FPPosted, &ARI.InvoiceDate, &ARI.CustomerID, &ARI.Amount,
                                   &ARI.RetentionReconciled, &ARI.RetentionBillingsApplied, &ARI.Retention,
                                   &ARI.DueDate});
    while (ARINV.next() == 0) {
        const bool open = (ARI.PayStatusFlag[0] | 0x20) == 'o';
        const bool mtd = ARI.FPPosted == period;
        const bool ytd = crv::year(ARI.InvoiceDate) == thisYear;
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
        if ((ARI.PayStatusFlag[0] | 0x20) == 'p')
            continue;
        const Applied a = byInvoice.take(ARI.InvoiceID);
        if (!ARI.Retention.isZero())
            f.RETENTIONRECEIVABLE.setRaw(f.RETENTIONRECEIVABLE.raw() + ARI.Retention.raw() - a.retention -
                                         ARI.RetentionBillingsApplied.raw());
        const int128 open_ = (ARI.Amount.raw() - ARI.Retention.raw()) - (a.received - a.retention);
        if (open_ == 0)
            continue;
        f.CURRENTARBALANCE.setRaw(f.CURRENTARBALANCE.raw() + open_);
        buckets.classify(ARI.DueDate, in);
        addTo(f, in, open_);
        for (size_t i = 0; i < 6; ++i)
            if (in[i])
                c.bucket[i] += open_;
    }

    // Receipts of the last 72 periods: this period's total, and what is left unapplied.
    const int64_t sysPeriod = int64_t(SYS.CURRENTFISCALPERIOD.raw());
    const int64_t firstPeriod = sysPeriod > 72 ? sysPeriod - 72 : 0;
    byInvoice.drain();
    std::sort(applied.begin(), applied.end(),
              [](const Application& a, const Application& b) { return a.receipt < b.receipt; });
    auto next = applied.begin();
    auto byReceipt = [&](uint32_t receipt) {
        while (next != applied.end() && next->receipt < receipt)
            ++next;
        Applied a;
        for (; next != applied.end() && next->receipt == receipt; ++next) {
            a.received += next->received;
            a.retention += next->retention;
        }
        return a;
    };
    ARRCPT.set(ARRCPT.KeyReceiptNumber, {&ARR.VoidID, &ARR.FPPosted, &ARR.Amount, &ARR.MiscReceipt, &ARR.RefundAmount,
                                         &ARR.RefundTransGroup, &ARR.RetentionPaid, &ARR.ReceiptDate});
    while (ARRCPT.next() == 0) {
        if (ARR.VoidID != 0 || ARR.FPPosted < firstPeriod)
            continue;
        if (ARR.FPPosted == period)
            add(f.MTDRECEIPTS, ARR.Amount);
        if (ARR.MiscReceipt != 0)
            continue;
        Applied a = byReceipt(ARR.ReceiptNumber);
        // A refund paid out counts as applied.
        if (!ARR.RefundAmount.isZero() && ARR.RefundTransGroup != 0)
            a.received += ARR.RefundAmount.raw();
        if (!ARR.RetentionPaid.isZero())
            f.RETENTIONRECEIVABLE.setRaw(f.RETENTIONRECEIVABLE.raw() - (ARR.RetentionPaid.raw() - a.retention));
        const int128 unapplied = (ARR.Amount.raw() - ARR.RetentionPaid.raw()) - (a.received - a.retention);
        if (unapplied == 0)
            continue;
        f.CURRENTARBALANCE.setRaw(f.CURRENTARBALANCE.raw() - unapplied);
        buckets.classify(ARR.ReceiptDate, in);
        addTo(f, in, -unapplied);
    }

    // The flags, written only where they changed.
    ARCUST.set();
    while (ARCUST.next() == 0) {
        uint8_t* flag[6] = {&ARC.Aging0, &ARC.Aging1, &ARC.Aging2, &ARC.Aging3, &ARC.Aging4, &ARC.Aging5};
        bool changed = false;
        auto setFlag = [&](uint8_t& v, bool on) {
            if (v != uint8_t(on)) {
                v = uint8_t(on);
                changed = true;
            }
        };
        auto setDec = [&](Money& v, bool on) {
            if (v.raw() != (on ? 100 : 0)) {
                v = on ? 1 : 0;
                changed = true;
            }
        };
        auto it = customers.find(ARC.CustomerID);
        const CustomerAging none;
        const CustomerAging& c = it == customers.end() ? none : it->second;
        for (size_t i = 0; i < 6; ++i)
            setFlag(*flag[i], c.bucket[i] != 0);
        setDec(ARC.Mtd, c.mtd);
        setDec(ARC.Ytd, c.ytd);
        if (!changed)
            continue;
        if (ARCUST.put() != 0)
            r.messages.push_back(crv::data::error() + " Writing View:ARCust");
        else
            ++r.customersWritten;
    }

    f.TOTALRECEIVABLES = plus(f.CURRENTARBALANCE, f.RETENTIONRECEIVABLE);
    crvm2::fillARGraphQueue();
}

} // namespace crvm2::ov
