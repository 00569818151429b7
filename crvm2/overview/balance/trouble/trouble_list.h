#pragma once
// The suspect transaction list over TroubleQueue, its report, and the saving of the review
// statuses the user set.
#include <cstdint>
#include <string>
#include <vector>

namespace crvm2 {

void BrowseTroubleQueue(); // exported as BROWSETROUBLEQUEUE
void PrintTroubleQueue();

// Writes the statuses the user changed since the scan to GLT:TroubleStatus in one transaction.
// A line another station changed meanwhile keeps that station's status (the queue takes it)
// and is reported; so is a failed write or commit, and those lines stay unsaved in the queue.
struct TroubleSave {
    int written = 0;
    std::vector<uint32_t> changedElsewhere; // record ids
    bool failed = false;
};
TroubleSave saveTroubleStatuses();

} // namespace crvm2
