#pragma once
// What the company owes a vendor: the amount due of a payables invoice and its bucket, by the
// company overview's fixed 30-day steps.
#include <array>
#include <cstdint>
#include <functional>
#include <string>

#include "crvm2/overview/dashboard/money.h"
#include "platform/runtime/values/date.h"

namespace crvm2::ledgers {

// Of the invoice in the APINV buffer: approved less retention, payments and discount taken,
// the amount the overview's payables balance adds up; and the retention not yet billed.
Money apAmountDue();
Money apRetentionOpen();
// 0 not yet due (due today included), 1 to 5: 1-30, 31-60, 61-90, 91-120, 121+ days past due.
int apBucket(crv::Date due, crv::Date today);

struct VendorAging {
    Money total, current;
    std::array<Money, 5> aging{};
};
// Every invoice of the vendor whose approved amount differs from its payments, posted or not;
// current holds only invoices not yet due (due today is in the first period).
VendorAging vendorAging(uint32_t vendorId, crv::Date today);

// The payables aging from a temporary limits record, as the receivables' printAging.
void printApAging(const std::string& question, const std::function<void()>& fill);

} // namespace crvm2::ledgers
