#pragma once
// The utility module's document store for attachments (IMAGES records), in its least form: a
// copy of each attached document in the data folder's "Images" folder, named by the record's
// number, so that the attachment stays when its source file moves or goes.
#include <filesystem>

#include "platform/runtime/files/io_result.h"

namespace crvmisc {

// Where the document of the attachment in the IMG: buffer is kept.
std::filesystem::path storedImagePath();
// Copies IMG:Filename into the store for the record in the IMG: buffer.
crv::IoResult STOREIMAGEFILE();
// A copy of the stored document of the record in the IMG: buffer in this user's private work
// folder; PDFFILENAME holds its path, or blank when there is no stored document.
crv::IoResult EXTRACTIMAGEFILE();
// Removes the stored document of the record in the IMG: buffer (none there is no error).
crv::IoResult REMOVEIMAGEFILE();

} // namespace crvmisc
