#pragma once
// The ledger drill-downs: one transaction line, the lines of a fiscal period and the detail of
// one account in one period.
namespace crvm2 {

void OVViewTransaction(); // the GLTRANS buffer and GLOBALREQUEST (2 change, 6 view)
void OVGLTrans();         // the period FPTo; JOBFIELD "SalesOnly": sales accounts this period
void OVGLDetail();        // DETAILACCOUNT in FPTo; REPORTFILTER "From Lensgrid" takes both from the caller

} // namespace crvm2
