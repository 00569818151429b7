#pragma once
// The receivables module's invoice procedures that the invoice view opens.
namespace crvar {

// A commission of the invoice in the ARINV buffer (the ARINVC record in its buffer; GLOBALREQUEST
// 1 insert, 2 change, 3 delete): the employee's id, who must be on file, and the amount.
void UPDATEARINVC();
// The invoice whose id is in DECIMALVARIABLE, printed again: the customer, its lines, the tax,
// retention and total.
void ARINVOICESERVER();

} // namespace crvar

namespace crvar {

// The notes of the owner whose kind is in JOBFIELD ("ARRcpt", "ARInv", "APInv") and whose key is
// in REPORTFILTER, printed with their dates, headings and texts.
void LIMITPRINTNOTES();

} // namespace crvar
