#pragma once
// The drill-down windows of receivables and payables documents.
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/runtime/window/window.h"
#include "crvm2/frame/print_menu.h" // the print menu and Close All its views offer
#include "crvm2/overview/dashboard/module_values.h" // OvHideCloseAll
#include "crvm2/overview/ledgers/holds_values.h"  // HoldReason, OvHoldPlaced

#include "platform/runtime/values/decimal.h"
#include "platform/runtime/values/str.h"

namespace crvm2 {

// One receivables invoice, read-only: the ARI: buffer holds it; GLOBALREQUEST 2 or 6.
void OVViewARInv();
// The receivables invoices of the job in JOBFIELD.
void OVBrowseARInv();
// The receipts applied to the invoices of the job in JOBFIELD.
void OVBrowseARRcpt();
// One posted payables invoice, read-only: API:InvoiceID holds its id; GLOBALREQUEST 2 or 6.
void OVViewAPInv();
// The reason for holding payment of an invoice, handed back in HoldReason and OvHoldPlaced.
void OVHoldPayment();
// The purchase orders, in the mode OvViewKind names ("Recent" or "All").
void OVBrowsePO();

// The void note a view shows at opening; one text for the module.
inline crv::Str<50> VOIDMESSAGE;

namespace ledgers {
// The figures of a receivables invoice, from the ARI: buffer.
struct ArInvoiceFigures {
    crv::Decimal<15, 2> net, received, open, reconciledRetention, openRetention;
};
ArInvoiceFigures arInvoiceFigures();
// The void note of a document with id and void link: voids a prior one, or was voided.
std::string voidMessage(const char* noun, const char* priorRef, uint32_t id, uint32_t link, std::string_view reason);
// E-mail from an invoice view through the registered sender, to the address as stored; contact
// is "" when there is none. An address without "@" gets a message instead.
void emailFromView(const std::string& email, const std::string& contact);
// The registered map of the address an invoice view shows; kind (JOBFIELD) says whose address.
void showMap(const char* kind);
// The registered posting reports of the journal an invoice was posted in.
void viewPostingReports(const crv::Number& journal);
} // namespace ledgers

} // namespace crvm2
