#pragma once
// The saved-limits windows of the ledger module's reports, in the least form the favourite
// reports reopen: each lists the saved limits of its report (crvmisc/saved_limits.h). The
// check register's limits window is its own (check_register.h).
namespace crvgl {

void BROWSEGLACCOUNTLISTLIMITS();
void BROWSEGLCASHDISBURSEMENTLIMITS();
void BROWSEGLBUDGETPROOFLIMITS();

} // namespace crvgl
