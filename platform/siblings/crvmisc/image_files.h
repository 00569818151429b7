#pragma once
// The utility module's attachment documents. Attachment n is kept as one member of the zip
// archive "Doc" + the first six of n's eight digits + ".cvd" in the data folder (one archive per
// hundred attachments), the member named as its working copy: n in eight digits, a point and the
// extension ("00001234.PDF"). Working copies lie in the user's own folder APPDATAFOLDER/Wexmoor.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/framework/data/file_manager.h"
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
// PDFFILENAME = the working copy, or blank. A marked copy is left as it is and named (kept true).
crv::IoResult extractImage(bool* kept = nullptr);
crv::IoResult removeImage();  // none there is no error

// Names every caller computes the same way.
std::string copyName(int64_t recordId, std::string_view extension); // "00001234.PDF"
std::string archiveName(int64_t recordId);                          // "Doc000012.cvd"
std::filesystem::path archivePath(int64_t recordId);                // in DATAPATH
std::string archiveComment(int64_t recordId);                       // "Attached Images 1200 to 1299"
// The folder of the open company's working copies: APPDATAFOLDER/Wexmoor (the private work
// folder when the application-data folder is not set), then one folder per company data
// folder, since attachment ids are numbered per company. Made (0700) when missing.
crv::IoResult copyFolder(std::filesystem::path& folder);

// A copy opened for viewing may hold the user's changes until it is back in its archive: it is
// marked (a file beside it, so that the mark outlives the program), and no extraction writes
// over a marked copy. The marks of the company's copy folder, oldest first.
// The mark holds what identifies the document the copy was taken from (attachment ids come
// back after a delete), so that a copy only ever goes back to that document.
crv::IoResult markViewed(const std::filesystem::path& copy, const std::string& identity = {});
std::string markedIdentity(const std::filesystem::path& copy); // "" for a mark without one
void unmarkViewed(const std::filesystem::path& copy);
bool isMarkedViewed(const std::filesystem::path& copy);
std::vector<std::filesystem::path> markedCopies();

// Adds the IMAGES record in the buffer with its document so that a crash leaves both or
// neither: the id is reserved (a blank record that no list shows), document(id, file) names the
// file to store (making it first when it needs to), the document goes into its archive, and only
// then is the record saved, in one write. On success the record is in the buffer with its id.
crv::IoResult attachImage(crv::FileManager& images,
                          const std::function<crv::IoResult(int64_t id, std::filesystem::path& file)>& document);
// Whether the attachment's archive takes changes (a file marked read-only does not).
crv::IoResult archiveWritable(int64_t id);
// Stores `file` as the document of attachment `id`, replacing what the archive held for it.
crv::IoResult storeDocument(int64_t id, const std::filesystem::path& file);

// After a crash: removes the temporaries of archive writes that never finished, takes out of
// the archives the members whose record is not in IMAGES (an attach that ended before its
// record was saved), and stores again from its source file the document of a record whose
// member is missing, where that file still exists. IMAGES open. "" or why not all was done.
// Another station writing an archive is waited for a bounded time; past it nothing more is
// done and *busy is set.
std::string checkAttachmentArchives(bool* busy = nullptr);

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
