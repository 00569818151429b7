#pragma once
// The utility module's attachment pictures, in the least form other modules call: each IMAGES
// record's picture is kept as a copy in the company's "Images" folder under the record's id,
// so it prints on every workstation whatever became of the file the user chose.
#include <cstdint>
#include <filesystem>
#include <string>

#include "platform/runtime/files/io_result.h"

namespace crvmisc {

// STOREIMAGEFILE: copies the file IMG:FILENAME names into the store of the IMG:RecordID in the
// buffer. EXTRACTIMAGEFILE: copies the stored picture into the user's private work folder and
// leaves its path in PDFFILENAME (empty when there is none). REMOVEIMAGEFILE: removes the
// stored picture. Each leaves GLOBALRESPONSE 1 when done and 2 (with a message) when not.
void STOREIMAGEFILE();
void EXTRACTIMAGEFILE();
void REMOVEIMAGEFILE();

// The same for callers that show their own message, on the IMAGES record in the buffer.
bool storeImageFile(std::string* error);
crv::IoResult storeImage();
crv::IoResult extractImage(); // PDFFILENAME = the copy in the user's work folder, or blank
crv::IoResult removeImage();  // none there is no error

// The store itself, for callers that keep and put back a picture's bytes.
std::filesystem::path storedImagePath(int32_t recordId);
std::string writeStoredImage(int32_t recordId, const std::string& bytes); // "" or why not
void removeStoredImage(int32_t recordId);

} // namespace crvmisc
