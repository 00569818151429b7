#pragma once
// Moving a reconciliation session's work into the data files or taking it back. Each runs on
// the GLREC buffer's account and the module lists; SaveMarked and CancelSession run in one
// transaction each, all or nothing: a failed write rolls back and shows its reason (false).
namespace crvm2::bankrec {

// The list's marks into GLT:ClearedStatus; session statuses 3,6 -> 2 and 4,5 -> 0.
bool SaveMarked();
// Session statuses 3 -> 0, 4 -> 2; lines imported in the session (5, 6) deleted.
bool CancelSession();
// CancelSession's walk, inside the caller's transaction: 0, or the failed write's error code
// (its reason already shown).
int CancelGLRecDet();
// "Save Work?": Yes saves, No cancels. False when the chosen one failed.
bool AskSaveWork();

} // namespace crvm2::bankrec
