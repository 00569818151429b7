#pragma once
// Bank and credit-card reconciliation: the account list, the worksheet and the windows it opens.
namespace crvm2 {

void BrowseGLRec();              // exported as BROWSEGLREC
void UpdateGLRec();              // the worksheet, opened by the account list
void SetMarkRange();             // exported as SETMARKRANGE
void UnbalancedBankRecWarning(); // exported as UNBALANCEDBANKRECWARNING
void DisplayUnreconciled();      // exported as DISPLAYUNRECONCILED

// The ledger's fiscal-period list as a pick list: true with the chosen period in the GLF: buffer.
bool pickPeriod();

} // namespace crvm2
