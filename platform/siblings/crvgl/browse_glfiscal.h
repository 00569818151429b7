#pragma once
// The ledger module's fiscal-period pick list and trial balance, in the least form other
// modules call.
namespace crvgl {

// GLOBALREQUEST 4: the chosen period in the GLFISCAL buffer, GLOBALRESPONSE 1.
void BROWSEGLFISCAL();
// The trial balance of the GLLIMITS record whose id is in REPORTFILTER (its period in
// GLL:FiscalPeriodTo): each account's balance at the period's end; REPORTFILTER keeps the id.
void PRINTGLTRIALBALANCE();
// The saved trial-balance limits, printed from the list.
void BROWSEGLTRIALBALANCELIMITS();

} // namespace crvgl
