#pragma once
// The utility module's note and attachment forms, in their least form, as the record views
// open them through their dispatch with GLOBALREQUEST 1, 2 or 3.
#include "platform/framework/data/file_manager.h"

namespace crvmisc {

// A note: a new one is filed under the owner kind in JOBFIELD and the owner key in REPORTFILTER.
void UPDATENOTES();
// The caption of an attachment (its document is stored by STOREIMAGEFILE).
void UPDATEIMAGES();

crv::FileManager& notesFiles();
crv::FileManager& imagesFiles();

} // namespace crvmisc
