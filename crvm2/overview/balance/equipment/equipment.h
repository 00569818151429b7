#pragma once
// The equipment overview: every piece of equipment with its year's cost, income and profit,
// one piece by cost category, and one cost category with its ledger lines.
namespace crvm2 {

void OVBrowseEQHeader(); // no request
void OVViewEQHeader();   // the EQHEADER buffer, GLOBALREQUEST 2 (6 read only)
void OVViewEQCost();     // the EQCOST buffer, GLOBALREQUEST 2 (6 read only)

} // namespace crvm2
