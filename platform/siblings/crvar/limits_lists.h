#pragma once
// The saved-limits windows of the receivables module's reports, in the least form the favourite
// reports reopen: each lists the saved limits of its report (crvmisc/saved_limits.h).
namespace crvar {

void BROWSEARASOFLIMITS();
void BROWSEARJOBSTATLIMITS();
void BROWSEARCUSTOMERLISTLIMITS();
void BROWSEBACKORDERLISTLIMITS();
void BROWSEORDERLISTLIMITS();
void BROWSEQUOTELISTLIMITS();
void BROWSECONTACTLISTING();

} // namespace crvar
