#pragma once
// The saved-limits windows of the ledger module's reports, in the least form the favourite
// reports reopen: each lists the saved limits of its report (crvmisc/saved_limits.h).
namespace crvgl {

void BROWSECHECKREGISTERLIMITS();
void BROWSEGLACCOUNTLISTLIMITS();
void BROWSEGLCASHDISBURSEMENTLIMITS();
void BROWSEGLBUDGETPROOFLIMITS();

} // namespace crvgl
