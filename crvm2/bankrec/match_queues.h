#pragma once
// Automatic matching of the ledger marking list against the account's open statement lines of
// the period (GLREC buffer: AccountNumber, AutoStartDate, AutoEndDate), in one transaction.
// Marks entries in LedgerQueue(), adds them to GLR:ClearedChecks/ClearedDeposits, counts lines
// as matched in GLRECDET, makes check adjustments and lists the missing lines in UnrecQueue().
// All or nothing: when the lines cannot be locked or a write fails, the lists, the buffer's
// totals and the file are as before and the reason has been shown.
namespace crvm2::bankrec {

bool MatchQueues();
// Appends the period's unmatched lines (status 0, 4, 5) to UnrecQueue(), latest first.
void LoadMissingLines();

} // namespace crvm2::bankrec
