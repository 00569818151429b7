#pragma once
// Holds on the payment of payables invoices: the reason dialog for one invoice, and the writes
// of the windows that place or release holds.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace crvm2::ledgers {

// The hold on the invoice in the API: buffer, with the reason asked through OVHoldPayment.
// Nothing is written when the invoice is already held, the window is a view, or the dialog was
// not closed with "Place Hold". False only when the write failed (the user was told).
bool holdHighlightedInvoice(bool viewOnly);

// Places (hold 1) or releases (hold 0) the hold of every invoice in ids, and sets the vendor's
// own flag for its future invoices when vendorId is not 0, in one transaction: either every
// record is written or none is. A window opened to view writes nothing, as with one invoice. afterEach, when given, is told each invoice written and may
// return false to abandon the whole (a test's injected failure). False when nothing was kept;
// the user was told why.
bool setPaymentHolds(bool viewOnly, const std::vector<uint32_t>& ids, uint8_t hold, uint32_t vendorId = 0,
                     const std::function<bool(size_t)>& afterEach = {});

} // namespace crvm2::ledgers
