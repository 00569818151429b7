#pragma once
// Payment holds on payables invoices and vendors. Each write is reported where it fails and
// the rest go on; nothing written is undone.
#include <cstdint>
#include <vector>

namespace crvm2::ledgers {

// The invoice in the APINV buffer, read again: a hold asks its reason through the hold window
// (when it is there) and is placed only when confirmed; a release clears it. True when the
// invoice changed.
bool holdInvoice(bool on);
// The invoices at these positions that are not already so.
void holdListed(const std::vector<int64_t>& positions, bool on);
// Every open invoice of the vendor, posted or not, and the vendor's own flag for its future
// invoices.
void holdAllOfVendor(uint32_t vendorId, bool on);

} // namespace crvm2::ledgers
