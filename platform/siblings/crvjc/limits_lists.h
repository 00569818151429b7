#pragma once
// The saved-limits windows of the job-cost module's reports, in the least form the favourite
// reports reopen: each lists the saved limits of its report (crvmisc/saved_limits.h).
namespace crvjc {

void BROWSECHANGEORDERLISTLIMITS();
void BROWSEJCUNITLIMITS();
void BROWSEJOBLISTLIMITS();
void BROWSEFIELDREPORTLIMITS();
void BROWSEJCCODELISTLIMITS();

} // namespace crvjc
