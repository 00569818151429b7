#pragma once
// Finishing a reconciliation and recording missing statement lines: each runs as one
// transaction, all or nothing. A failed step rolls back what the transaction wrote, says which
// step failed and why, and returns false.
#include <string>

namespace crvm2::bankrec {

// The GLREC buffer holds the worksheet's record (not yet on file when insert is true) and the
// GLMASTER buffer its account. Clears the marked entries, links them to the reconciliation,
// closes the statement lines of an electronic account, completes the record, writes the
// account and the activity-log row. The buffers are as they were when it fails.
bool finishReconciliation(bool insert, std::string& why);

// Writes the GLREC and GLMASTER buffers (insert adds the reconciliation); false with the reason.
int writeWorksheetRecords(bool insert, std::string& why);

struct BatchChoice {
    std::string batchId;
    uint16_t fiscalPeriod = 0;
    std::string fiscalPeriodLabel;
    std::string offsetAccount;
};
// One journal-batch group with two lines for every tagged row of the missing-transaction list;
// the rows' statement lines take the new line's id. On success each tagged row carries its
// batch line in UQGLTRANSBID.
bool createBatchFromTagged(const BatchChoice& c, std::string& why);

} // namespace crvm2::bankrec
