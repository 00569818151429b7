#pragma once
// The project manager's and the superintendent's sign-in before the overview of their own jobs.
#include <string>

namespace crvm2 {

void ManagerName();
void SuperName();

// The job filter of a superintendent's overview: their open jobs by the job-manager rows of
// OvSuperEmployeeID, job ids as quoted texts; "0=1" when they have none. A list too long for
// REPORTFILTER names the bound set "OvSuperJob" in place of the ids (bindSuperJobs).
std::string superintendentFilter();
// Binds "OvSuperJob" on this thread: 1 while JCH:JobID is one of the superintendent's jobs.
void bindSuperJobs();

} // namespace crvm2
