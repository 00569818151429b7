#pragma once
// Finishing a reconciliation and recording missing statement lines: each runs as one
// transaction, all or nothing. A failed step rolls back what the transaction wrote, says which
// step failed and why, and returns false.
#include <cstdint>
#include <string>

namespace crvm2::bankrec {

// What the worksheet read when it began: its writes change only the account's fields it
// changed since (another station's new check number stays), and its reconciliation is not
// written once another station has written it since. Taken from the GLMASTER and GLREC buffers
// and GLREC's row version, after the worksheet read them; recOnFile is false for a new one.
void rememberWorksheetRecords(bool recOnFile);

// The GLREC buffer holds the worksheet's record (not yet on file when insert is true) and the
// GLMASTER buffer its account. Clears the marked entries, links them to the reconciliation,
// closes the statement lines of an electronic account, completes the record, writes the
// account and the activity-log row. The buffers are as they were when it fails.
bool finishReconciliation(bool insert, std::string& why);

// Writes the GLREC and GLMASTER buffers (insert adds the reconciliation); false with the reason.
int writeWorksheetRecords(bool insert, std::string& why);

// Writes GLR:BankAccountID of the worksheet's reconciliation, when it is on file, through the
// same check; 0 or the error (the reason in why).
int writeBankAccountID(std::string& why);
// The row version of the reconciliation as the worksheet last read or wrote it, for a caller
// whose transaction may yet be rolled back to put it back.
int64_t worksheetRecVersion();
void setWorksheetRecVersion(int64_t version);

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
