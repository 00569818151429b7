#pragma once
// Bank and credit-card reconciliation: the account list, the worksheet and the windows it opens.
namespace crvm2 {

void BrowseGLRec();              // exported as BROWSEGLREC
void UpdateGLRec();              // the worksheet, opened by the account list
void SetMarkRange();             // exported as SETMARKRANGE
void UnbalancedBankRecWarning(); // exported as UNBALANCEDBANKRECWARNING
void DisplayUnreconciled();      // exported as DISPLAYUNRECONCILED
void BrowsePrior();              // exported as BROWSEPRIOR: the GLMASTER buffer's completed ones
void UpdatePrior();              // exported as UPDATEPRIOR: the GLREC buffer's, GLOBALREQUEST 2 or 6
void ViewTransInfo();            // exported as VIEWTRANSINFO: where the GLT: buffer's line came from
void PrintRecAnalysis();         // exported as PRINTRECANALYSIS
void PrintGLOutstanding();       // exported as PRINTGLOUTSTANDING
void PrintAutoGLMissing();       // exported as PRINTAUTOGLMISSING

// The ledger's fiscal-period list as a pick list: true with the chosen period in the GLF: buffer.
bool pickPeriod();

} // namespace crvm2
