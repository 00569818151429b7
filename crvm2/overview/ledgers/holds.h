#pragma once
// Payment holds on payables invoices and vendors: one implementation for every window that
// places or releases them. Each write is reported where it fails and the rest go on; nothing
// written is undone. The reason of a single hold is asked by OVHoldPayment (ar_invoice_view.h),
// whose answer is in holds_values.h.
#include <cstdint>
#include <vector>

namespace crvm2::ledgers {

// The invoice in the APINV buffer, read again: a hold asks its reason through the hold window
// and is placed only when confirmed (and the invoice was not held meanwhile); a release clears
// the flag and keeps the reason. True when the invoice changed.
bool holdInvoice(bool on);
// The invoices at these positions that are not already so.
void holdListed(const std::vector<int64_t>& positions, bool on);
// Every open invoice of the vendor, posted or not, and the vendor's own flag for its future
// invoices.
void holdAllOfVendor(uint32_t vendorId, bool on);

} // namespace crvm2::ledgers
