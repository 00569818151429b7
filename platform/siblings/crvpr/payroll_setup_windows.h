#pragma once
// The payroll module's windows that the payroll postings and the direct-deposit settings open,
// in their least forms:
//   PRINTALIGNMENTPRCHECK  one page of sample check fields for the stock of SYS:PRCHECKFORMAT,
//                          printed from the SYSTEMS buffer as it stands (unsaved settings too);
//   APINVOICESETUP         "Accrual Invoice Settings": the switch that makes payables invoices of
//                          the accrued liabilities, in the caller's SYSTEMS buffer (saved by the
//                          caller's OK, put back by Cancel);
//   BROWSEPRSHIFT          "Shift Differentials": the shifts and what each adds to an hour's pay,
//                          with UPDATEPRSHIFT, the form of one;
//   BROWSEPRDED, BROWSEPRFRINGE, BROWSEPRUNHD, BROWSEPRSTATE
//                          the standard deductions, fringe benefits, unions and payroll states:
//                          a list of each file with Insert, Change and Delete through a form of
//                          its main fields;
//   UPDATEDIRECTDEPOSIT    "Employee Direct Deposit": whether the employee in the PREMP buffer is
//                          paid by direct deposit; the caller stores the record.
namespace crvpr {

void PRINTALIGNMENTPRCHECK();
void APINVOICESETUP();
void BROWSEPRSHIFT();
void UPDATEPRSHIFT();
void UPDATEDIRECTDEPOSIT();
void BROWSEPRDED();
void BROWSEPRFRINGE();
void BROWSEPRUNHD();
void BROWSEPRSTATE();

} // namespace crvpr
