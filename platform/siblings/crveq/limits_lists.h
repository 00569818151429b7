#pragma once
// The saved-limits windows of the equipment module's reports, in the least form the favourite
// reports reopen: each lists the saved limits of its report (crvmisc/saved_limits.h).
namespace crveq {

void BROWSEEQANALYSISLIMITS();
void BROWSEEQDETAILLIMITS();
void BROWSEEQLISTINGLIMITS();
void BROWSEEQCATEGORYLISTLIMITS();

} // namespace crveq
