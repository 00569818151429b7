#pragma once
// The shared notes: the form of one NOTES record, in the least form that other modules call.
// On insert the note is filed under the owner the caller names: JOBFIELD the owner kind
// ("ARCust"), REPORTFILTER its key as text; the caller's list primes the rest (NOTE:CustomerID).
#include "platform/framework/data/file_manager.h"

namespace crvmisc {

void UPDATENOTES();
crv::FileManager& notesFiles();

} // namespace crvmisc
