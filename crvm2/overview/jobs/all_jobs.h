#pragma once
// The all-jobs overview: every job of the user's saved selection (or a signed-in manager's
// jobs) with its contract, billing, cost and work-in-progress figures.
namespace crvm2 {

void OVBrowseJCHeader();
// The selection window of the overview: the "Job Overview" limits record in the JCLIMITS buffer.
void LimitJobOverview();

} // namespace crvm2
