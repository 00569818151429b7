#pragma once
// One purchase order read-only: the POMASTER record in its buffer, its vendor, lines, the
// vendor invoices recorded against it, attachments and notes; printed by the purchase-order module.
namespace crvm2 {

void OVViewPO();

} // namespace crvm2
