#pragma once
// The ledgers' options windows: general ledger and equipment with the paper-trail preferences and
// the journal number and current fiscal period windows; receivables and payables.
#include <cstdint>

namespace crvm2 {

// The pending paper-trail choices: set from PREVIEWPOSTINGREPORTS and PREVIEWCONFIRMATION when
// the general-ledger options open, changed by the paper-trail dialog, stored by their OK.
inline uint8_t MOD_PREVIEWPOSTINGREPORTS = 0;
inline uint8_t MOD_PREVIEWCONFIRMATION = 0;

void SetupOptionsGL();      // "General Ledger Setup Options"
void SetupPaperTrail();     // "Preferences for Creating a Paper Trail"
void SetupOptionsEQ();      // "Equipment Costing Setup Options"
void UpdateJournal();       // "Adjust the Journal Number": edits the SYSTEMS buffer only
void TailorCurrentPeriod(); // "Set Current Fiscal Period"
void LookupGLMaster2();     // not written yet: says so and answers cancelled

void SetupOptionsAR(); // "Accounts Receivable Setup Options"
void SetupOptionsAP(); // "Accounts Payable Setup Options"

} // namespace crvm2
