#pragma once
// The balance back-up window: the ledger's control accounts beside the subsidiary ledgers as
// of one period, the trouble scans, and the trial balance of the period.
namespace crvm2 {

void OVBalanceBack(); // exported as OVBALANCEBACK

} // namespace crvm2
