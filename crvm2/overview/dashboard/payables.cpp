// Payables figures and the vendors' aging flags.
#include <unordered_map>

#include "crvdata/APINV.h"
#include "crvdata/APVENDOR.h"
#include "crvm2/overview/dashboard/figures.h"
#include "crvm2/overview/dashboard/sections.h"

namespace crvm2::ov {
namespace {

using crv::int128;

// Open amount per bucket: past due 1-30, 31-60, 61-90, 91-120, over 120 days, then not yet due.
using VendorAging = std::array<int128, 6>;

} // namespace

void payables(OverviewFigures& f, std::vector<FlagChange>& changes)
{
    using namespace crvdata;
    Money* aging[5] = {&f.APAGING1, &f.APAGING2, &f.APAGING3, &f.APAGING4, &f.APAGING5};
    for (Money* m : {&f.CURRENTAPBALANCE, &f.CURRENTRETENTION, &f.CURRENTTOTAL, &f.APDISCOUNT, &f.AP1WEEK,
                     &f.AP2WEEKS, &f.AP3WEEKS, &f.APAGINGCURRENT, &f.APAGING1, &f.APAGING2, &f.APAGING3, &f.APAGING4,
                     &f.APAGING5})
        *m = Money();

    const int32_t t = crv::today();
    std::unordered_map<uint32_t, VendorAging> vendors;
    vendors.reserve(size_t(APVENDOR.records()) + 1);

    // Open and unapproved invoices, read by their status key.
    for (const char status : {'O', 'U'}) {
        API.PayStatusFlag = std::string_view(&status, 1);
        APINV.set(APINV.KeyPayStatusFlag, APINV.KeyPayStatusFlag,
                  {&API.VendorID, &API.ApprovedAmount, &API.Payments, &API.DiscountTaken, &API.Retention,
                   &API.RetentionBillingsApplied, &API.DueDate, &API.DiscountExpires, &API.Discount});
        while (APINV.next() == 0 && (API.PayStatusFlag[0] & ~0x20) == status) {
            VendorAging& v = vendors[API.VendorID];
            const int128 approved = API.ApprovedAmount.raw(), paid = API.Payments.raw(),
                         taken = API.DiscountTaken.raw(), retention = API.Retention.raw(),
                         retBilled = API.RetentionBillingsApplied.raw();
            f.CURRENTAPBALANCE.setRaw(f.CURRENTAPBALANCE.raw() + approved - retention - paid - taken);
            if (retBilled != retention)
                f.CURRENTRETENTION.setRaw(f.CURRENTRETENTION.raw() + retention - retBilled);
            const int32_t d = API.DueDate;
            const int128 open = approved - paid - taken - retBilled;
            if (d >= t) {
                f.APAGINGCURRENT.setRaw(f.APAGINGCURRENT.raw() + open);
                v[5] += open;
            }
            // Coming due: the discount taken stays in.
            const int128 due = approved - paid - retBilled;
            Money* week = d >= t + 14 ? &f.AP3WEEKS : d >= t + 7 ? &f.AP2WEEKS : d > t ? &f.AP1WEEK : nullptr;
            if (week)
                week->setRaw(week->raw() + due);
            if (d < t) {
                const size_t b = d < t - 120 ? 4 : d < t - 90 ? 3 : d < t - 60 ? 2 : d < t - 30 ? 1 : 0;
                aging[b]->setRaw(aging[b]->raw() + open);
                v[b] += open;
            }
            if (API.DiscountExpires >= t)
                add(f.APDISCOUNT, API.Discount);
        }
    }

    // The vendors whose flags change; the frame writes them. The not-yet-due flag is kept with
    // the others, for the drill-down of the current payables.
    APVENDOR.set({&APV.VendorID, &APV.Aging0, &APV.Aging30, &APV.Aging60, &APV.Aging90, &APV.Aging120,
                  &APV.AgingCurrent});
    while (APVENDOR.next() == 0) {
        const uint8_t now[6] = {APV.Aging0, APV.Aging30, APV.Aging60, APV.Aging90, APV.Aging120, APV.AgingCurrent};
        auto it = vendors.find(APV.VendorID);
        FlagChange c{APV.VendorID, {}};
        bool changed = false;
        for (size_t i = 0; i < 6; ++i) {
            c.flags[i] = it != vendors.end() && it->second[i] != 0;
            changed |= c.flags[i] != now[i];
        }
        if (changed)
            changes.push_back(c);
    }

    f.CURRENTTOTAL = plus(f.CURRENTAPBALANCE, f.CURRENTRETENTION);
}

} // namespace crvm2::ov
