#pragma once
// What a customer owes: the open amounts of an invoice, the receipts not yet applied to
// invoices, and the aging of both by the overview's buckets, so that every receivables window
// ages as the company overview does.
#include <array>
#include <cstdint>

#include "crvm2/overview/dashboard/money.h"
#include "platform/runtime/values/date.h"

namespace crvm2::ledgers {

// The open retention and the open net amount of the invoice in the ARINV buffer.
struct InvoiceOpen {
    Money retention, net;
};
InvoiceOpen invoiceOpen();

// The day counts of the first four aging periods as the overview last computed them (the
// company settings when it has not).
std::array<int32_t, 4> agingDays();
// The bucket of a due date: 0 not yet due (due today included), 1 to 5 the aging periods,
// -1 none (day counts that do not rise leave gaps).
int agingBucket(crv::Date due, crv::Date today, const std::array<int32_t, 4>& days);

// A customer's receipts (not miscellaneous) less what was applied to invoices.
Money unappliedReceipts(uint32_t customerId);

struct CustomerAging {
    Money total, current;                 // total: every open net amount, less unapplied receipts
    std::array<Money, 5> aging{};         // the aging periods
    Money retention, unapplied;           // open retention; receipts not yet applied
};
// The customer's part of the company overview's receivables figures, by the overview's rules:
// its open invoices less what their applications received, each in the bucket of its due date,
// and its receipts (not voided, not miscellaneous, of the overview's 72 periods) not yet
// applied, each taken off the bucket of its date. The buckets add up to the total.
CustomerAging customerAging(uint32_t customerId, crv::Date today);
// The customer overview's aging: only invoices whose amount exceeds what was reconciled (no
// credits, nothing reconciled in full), each in the first bucket whose bound holds, so current
// holds only invoices not yet due.
CustomerAging customerOverviewAging(uint32_t customerId, crv::Date today);

} // namespace crvm2::ledgers
