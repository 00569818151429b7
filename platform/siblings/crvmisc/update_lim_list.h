#pragma once
// The miscellaneous module's list of a limits record's members, in the least form other
// modules call: JOBFIELD names the limits file ("JCLimits"), REPORTFILTER the kind of member
// ("JobID"), the limits id is the JCLIMITS buffer's. Members are added and removed at once.
namespace crvmisc {

void UPDATELIMLIST();

} // namespace crvmisc
