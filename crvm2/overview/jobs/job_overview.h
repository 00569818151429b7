#pragma once
// The job cost overview's one-job windows.
namespace crvm2 {

// The one-job dashboard: the job in the JCHEADER buffer (GLOBALREQUEST 2), or its id in
// JOBFIELD from another module.
void OVViewJCHeader();
// One cost line of a job, from the JCCOST buffer.
void OVViewJCCost();
// The change orders of the job in JOBFIELD, and one change order from the JCCOH buffer.
void OVBrowseJCCOH();
void OVViewChangeOrders();

} // namespace crvm2
