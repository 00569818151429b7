#pragma once
// The job-cost module's field reports of the job in JOBFIELD: its cost lines with what the field
// reported, each changed through its form.
namespace crvjc {

void BROWSEFIELDREPORT();

} // namespace crvjc
