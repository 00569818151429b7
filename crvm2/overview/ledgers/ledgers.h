#pragma once
// The receivables and payables drill-downs of the company overview. Each takes no parameters,
// runs on its caller's thread and leaves its response in GLOBALRESPONSE.
namespace crvm2 {

void OVBrowseARCust();         // customers that owe, with their aging
void OVViewARCust();           // one customer (in the ARCUST buffer)
void OVBrowseARCustByPeriod(); // the customers and invoices of one overview figure (OvPeriodIndex)
void OVViewAPVendor();         // one vendor (in the APVENDOR buffer)
void OVBrowseAPVendorByPeriod();
void OVBrowseAPInv();          // every open payables invoice
void OVViewARRcpt();           // one receipt (in the ARRCPT buffer) with the invoices it paid

} // namespace crvm2
