#pragma once
// The saved-limits windows of the payroll module's reports, in the least form the favourite
// reports reopen: each lists the saved limits of its report (crvmisc/saved_limits.h).
namespace crvpr {

void BROWSEPRCHECKREGISTERLIMITS();
void BROWSECERTIFIEDLIMITS();
void BROWSEWCAUDITLIMITS();
void BROWSELBAUDITLIMITS();
void BROWSEQUARTERENDLIMITS();
void BROWSEEMPLOYEELISTLIMITS();
void BROWSEEARNINGSDETAILLIMITS();
void BROWSEEEOLIMITS();
void BROWSEUNEMPLIMITS();
void BROWSEW2LIMITS();
void BROWSEPRUNIONREPORTLIMITS();
void BROWSEPRUNTRANSLISTLIMITS();

} // namespace crvpr
