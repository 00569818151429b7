#pragma once
// The saved-limits windows of the payables module's reports, in the least form the favourite
// reports reopen: each lists the saved limits of its report (crvmisc/saved_limits.h).
namespace crvap {

void BROWSEAPSUBLIMITS();
void BROWSEAPVENDORLISTLIMITS();
void BROWSEAPASOFLIMITS();
void BROWSEAPCHECKREGISTERLIMITS();

} // namespace crvap
