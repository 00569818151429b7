#pragma once
// The utility module's attachment form, in its least form, as the record views open it through
// their dispatch with GLOBALREQUEST 1, 2 or 3; the note form is in notes.h.
#include "platform/framework/data/file_manager.h"
#include "platform/siblings/crvmisc/notes.h" // the note form and notes file

namespace crvmisc {

// The caption of an attachment (its document is stored by STOREIMAGEFILE).
void UPDATEIMAGES();

crv::FileManager& imagesFiles();

} // namespace crvmisc
