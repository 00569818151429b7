#pragma once
// The receivables and sales-order modules' sample-data procedures: the signed-on user's print
// rows of invoices and progress billings (ARINVPRT), sales orders (ORPHEAD) and price quotes
// (ORQPHEAD), one row a document with its lines and totals.
namespace crvar {

// DECIMALVARIABLE names one invoice by its id, or asks for the latest invoices (999999999, and
// the other sentinels crvmisc::asksForLatest names) or the latest progress billings (888888888:
// invoices of a job). A company with none gets one sample document, marked as such.
void CREATEARINVPRT();
// The same for sales orders (by order number) and price quotes (by quote number).
void CREATEORPRINT();
void CREATEQUOTEPRINT();

} // namespace crvar
