#pragma once
// The overview's cash, credit-card and recent-activity drill-downs. Each reads OvViewKind and
// GLOBALREQUEST as the company overview leaves them.
namespace crvm2 {

void OVBrowseCash();     // the cash accounts with their balances
void OVBrowseCredit();   // the credit cards with balance, limit, remaining credit and warning
void OVViewCash();       // one account (GLMASTER buffer): its lines by period, its balances
void OVViewRecentAR();   // the latest documents of one ledger: "AR", "AP", "PR", "EQ"
void OVViewRecentCash(); // the latest lines of the cash or card accounts, or of the general journal
void OVViewEQLog();      // one equipment log entry (EQLOG buffer), read-only

// The windows the overview opens by name without exporting them.
void registerCashWindows();

} // namespace crvm2
