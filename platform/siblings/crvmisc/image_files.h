#pragma once
// The utility module's attachment documents. Attachment n is kept as one member of the zip
// archive "Doc" + the first six of n's eight digits + ".cvd" in the data folder (one archive per
// hundred attachments), the member named as its working copy: n in eight digits, a point and the
// extension ("00001234.PDF"). Working copies lie in the user's own folder APPDATAFOLDER/Wexmoor.
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

#include "platform/runtime/files/io_result.h"

namespace crvmisc {

// STOREIMAGEFILE: puts the document of the IMAGES record in the buffer into its archive: the
// working copy PDFFILENAME names when that is this attachment's copy, else the file IMG:Filename
// names. EXTRACTIMAGEFILE: extracts it to its working copy and leaves the copy's path in
// PDFFILENAME (blank when there is none). REMOVEIMAGEFILE: removes it from its archive. Each
// leaves GLOBALRESPONSE 1 when done and 2 (with a message) when not.
void STOREIMAGEFILE();
void EXTRACTIMAGEFILE();
void REMOVEIMAGEFILE();

// The same for callers that show their own message, on the IMAGES record in the buffer.
bool storeImageFile(std::string* error);
crv::IoResult storeImage();
crv::IoResult extractImage(); // PDFFILENAME = the working copy, or blank
crv::IoResult removeImage();  // none there is no error

// Names every caller computes the same way.
std::string copyName(int64_t recordId, std::string_view extension); // "00001234.PDF"
std::string archiveName(int64_t recordId);                          // "Doc000012.cvd"
std::filesystem::path archivePath(int64_t recordId);                // in DATAPATH
std::string archiveComment(int64_t recordId);                       // "Attached Images 1200 to 1299"
// The folder of working copies, APPDATAFOLDER/Wexmoor (the private work folder when the
// application-data folder is not set), made when missing.
crv::IoResult copyFolder(std::filesystem::path& folder);

// Puts a working copy (named as copyName gives) back as the attachment's member, replacing
// what the archive held for it. Waits for any other station writing the same archive.
crv::IoResult putBackCopy(int64_t recordId, const std::filesystem::path& copy);

// The stored document's bytes, for callers that keep and put back a picture.
bool hasStoredImage(int64_t recordId);
bool readStoredImage(int64_t recordId, std::string& bytes);
// The member that holds the attachment ("" when none).
std::string storedMemberName(int64_t recordId);
// Writes the bytes as the attachment's member, under `member` when given, else under the name
// it has or copyName(id, "IMG"); "" or why not.
std::string writeStoredImage(int64_t recordId, const std::string& bytes, std::string member = {});
void removeStoredImage(int64_t recordId);

} // namespace crvmisc
