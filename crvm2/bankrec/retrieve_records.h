#pragma once
// The statement file import of the worksheet: the file named by GLM:BankFilename (GLMASTER
// buffer) is read into new GLRECDET lines (status 5) of the account of the GLREC buffer, the
// statement values (rec_values.h) are filled and the buffer's statement period and figures set.
// The GLREC record itself is written by the worksheet, except when the user makes the file's
// account the new default.
//
// One transaction: the session's earlier statement-line work is taken back (CancelGLRecDet)
// and the new lines stored, all kept or all undone. The file is read from a copy in the user's
// private work folder, removed again afterwards.
#include <string>

namespace crvm2::bankrec {

enum class ImportOutcome {
    Imported,  // lines stored (possibly none new), period and figures set
    Declined,  // the user answered No/Abort to the account or period question: nothing changed
    Refused,   // the file could not be read or is not a statement: nothing changed
    Failed,    // a write failed: rolled back, nothing changed
    NotBegun,  // the lines are in use at another station ("Logout Failed")
};

struct ImportResult {
    ImportOutcome outcome = ImportOutcome::Refused;
    int stored = 0;      // new lines
    int duplicates = 0;  // lines already held for the account
    std::string reason;  // shown to the user when not Imported
};

ImportResult RetrieveRecords();

} // namespace crvm2::bankrec
