#pragma once
// Project documents: submittals with their items, punch lists, the call log, requests for
// information and their printed form. Each procedure takes its request from GLOBALREQUEST and
// leaves its outcome in GLOBALRESPONSE.
namespace crvm2 {

void BrowseSubmittals();
void UpdatePDSub();
void UpdatePDSubDet();
void BrowsePunchList();
void UpdatePunchList();
void BrowseCallLog();
void UpdatePDCalls();
void BrowseRFI();
void UpdatePDRFI();
void LimitPrintRFIs();
void PrintRFI();

} // namespace crvm2
