#pragma once
// The job overview's figures as the job-cost reports' source. The module hands it over when it
// loads; a caller of those reports outside the job windows names it too, so that it is linked
// and set wherever the reports print.
namespace crvm2::jobs {

void useJobReportSource();

} // namespace crvm2::jobs
