#pragma once
// Attachments as every window of the module handles them: the kinds of file, the record tied to
// its owner and its document in the owner's "Doc" archive, and the working copies a user opened,
// which go back into their archive before they are deleted.
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "platform/runtime/values/date.h"

namespace crvm2 {

// The file name of a path: after its last "/" or "\".
std::string attachmentFileName(std::string_view path);
// The kind by the first two letters of the last extension (the overview windows' attach rule):
// "PDF", "JPEG", "Bitmap", "DOC", "PPT", "TXT", "XL", "WebPage" or "Other".
std::string attachmentType(std::string_view path);
// The file cabinet's rule: by what follows the first point of the path's last five characters
// ("TIFF", "XLSX"); never "WebPage".
std::string cabinetFileKind(std::string_view path);
// That extension in capitals, as a dropped file's working copy is named ("README" gives "EADME").
std::string cabinetExtension(std::string_view path);
// Every kind but the document kinds is shown as a picture.
bool isPictureKind(std::string_view kind);

struct AttachmentKey {
    std::string kind;       // IMG:Type
    int32_t numeric = 0;    // IMG:NumericID
    std::string text;       // IMG:StringID
};

struct NewAttachment {
    AttachmentKey owner;
    std::string path;      // the source file
    std::string caption;
    std::string fileKind;  // IMG:ImageType
    // The cabinet first copies the source to the attachment's working copy (its extension in
    // capitals) and stores the document from there; the copy is left for the user.
    bool workingCopy = false;
};

// Adds the IMAGES record and its document, both or neither even across a crash (the number is
// reserved, the document stored, then the record saved). The new id (the record left in the
// buffer), or 0 with why. PDFFILENAME is left naming the working copy, when one was made.
int32_t addAttachment(const NewAttachment& a, std::string& why);
// Removes the record in the buffer, then its document (a document left by a crash between the
// two is taken out at the cabinet's next opening). False with why when nothing was removed.
bool removeAttachment(std::string& why);

// The copies the user opened to view (module-wide, as every cabinet window shares them).
struct ViewedCopy {
    uint32_t MDQIMAGEID = 0;
    std::string MDQFILENAME;
    crv::Date MDQDATE;
    crv::Time MDQTIME;
    bool told = false; // the user was told it could not go back
};
std::vector<ViewedCopy>& viewedFilesQueue();
// Records an opened copy (once) and marks it viewed until it is back in its archive.
void addViewedCopy(uint32_t imageId, const std::filesystem::path& copy);
// Takes up again the copies still marked viewed in the company's copy folder: those a run
// that ended (or failed to put them back) left, with whatever the user changed in them.
void resumeViewedCopies();
// The viewed copy of the attachment that is still there (kept), or null.
const ViewedCopy* keptCopy(uint32_t imageId);
// Puts every viewed copy that still exists back into its archive and deletes it once it is
// there. A copy that cannot go back is kept (the user is told where), its entry too, for the
// next pass. True when nothing was left behind.
bool archiveViewedAttachments();

} // namespace crvm2
