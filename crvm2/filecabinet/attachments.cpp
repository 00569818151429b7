#include "crvm2/filecabinet/attachments.h"

#include <algorithm>
#include <cstdlib>

#include "crvdata/IMAGES.h"
#include "crvm2/frame/module_files.h"
#include "platform/crvdata/globals/globals.h"
#include "platform/runtime/files/file_ops.h"
#include "platform/runtime/files/safe_write.h"
#include "platform/runtime/values/text.h"
#include "platform/runtime/window/dialogs.h"
#include "platform/siblings/crvmisc/image_files.h"

namespace crvm2 {

using namespace crvdata;
namespace fs = std::filesystem;

namespace {
std::string upperAscii(std::string s)
{
    for (char& c : s)
        if (c >= 'a' && c <= 'z')
            c = char(c - 'a' + 'A');
    return s;
}

std::string runtimeError(const char* step) { return std::string(crv::clipView(crv::data::error())) + step; }
} // namespace

std::string attachmentFileName(std::string_view path)
{
    const size_t at = path.find_last_of("/\\");
    return std::string(at == std::string_view::npos ? path : path.substr(at + 1));
}

std::string attachmentType(std::string_view path)
{
    const std::string name = attachmentFileName(path);
    const size_t dot = name.rfind('.');
    const std::string two = upperAscii(dot == std::string::npos ? "" : name.substr(dot + 1, 2));
    if (two == "PD")
        return "PDF";
    if (two == "JP") // a JPEG is no bitmap; it still shows as a picture
        return "JPEG";
    if (two == "TI" || two == "BM" || two == "GI")
        return "Bitmap";
    if (two == "DO")
        return "DOC";
    if (two == "PP")
        return "PPT";
    if (two == "TX")
        return "TXT";
    if (two == "XL")
        return "XL";
    if (two == "HT")
        return "WebPage";
    return "Other";
}

std::string cabinetExtension(std::string_view path)
{
    while (!path.empty() && path.back() == ' ')
        path.remove_suffix(1);
    std::string last(path.substr(path.size() > 5 ? path.size() - 5 : 0));
    if (const size_t dot = last.find('.'); dot != std::string::npos)
        last = last.substr(dot + 1);
    return upperAscii(last);
}

std::string cabinetFileKind(std::string_view path)
{
    const std::string ext = cabinetExtension(path);
    if (ext == "PDF")
        return "PDF";
    if (ext == "JPG" || ext == "JPEG")
        return "JPEG";
    if (ext == "TIF" || ext == "TIFF" || ext == "BMP" || ext == "GIF")
        return "Bitmap";
    if (ext == "DOC" || ext == "DOCX")
        return "DOC";
    if (ext == "PPT" || ext == "PPTX")
        return "PPT";
    if (ext == "TXT")
        return "TXT";
    if (ext.rfind("XL", 0) == 0)
        return "XL";
    return "Other";
}

bool isPictureKind(std::string_view kind)
{
    for (const char* document : {"PDF", "DOC", "XL", "PPT", "TXT", "WebPage", "Other"})
        if (kind == document)
            return false;
    return true;
}

namespace {
bool placeWorkingCopy(int64_t id, const std::string& source, fs::path& copy, std::string& why)
{
    fs::path folder;
    if (crv::IoResult r = crvmisc::copyFolder(folder); !r) {
        why = crv::reasonOf(r);
        return false;
    }
    // The extension's characters come from outside: only the name's own part is used.
    std::string ext = cabinetExtension(source);
    if (const size_t sep = ext.find_last_of("/\\:"); sep != std::string::npos)
        ext = ext.substr(sep + 1);
    copy = folder / crvmisc::copyName(id, ext.empty() ? "DAT" : ext);
    // A copy still marked viewed holds changes not yet put back: a new attachment never takes its place.
    if (crvmisc::isMarkedViewed(copy)) {
        why = "The copy " + copy.string() + " holds changes that are not yet in the archive.";
        return false;
    }
    (void)crv::removeFile(copy);
    if (crv::IoResult r = crv::copyFile(source, copy); !r) {
        why = crv::reasonOf(r);
        return false;
    }
    return true;
}
} // namespace

int32_t addAttachment(const NewAttachment& a, std::string& why)
{
    crv::FileManager& images = *moduleFile("IMAGES");
    if (images.open() != 0) {
        why = runtimeError(" Opening Images");
        return 0;
    }
    struct Closer {
        crv::FileManager& f;
        ~Closer() { f.close(); }
    } closer{images};
    IMAGES.clear();
    IMG.Type = a.owner.kind;
    IMG.NumericID = a.owner.numeric;
    IMG.StringID = a.owner.text;
    IMG.Filename = a.path;
    IMG.ImageType = a.fileKind;
    // A caption left blank names the file, as the cabinet's own setting does.
    IMG.Caption = (a.caption.empty() ? attachmentFileName(a.path) : a.caption).substr(0, 50);
    const crv::Date d = crv::fileDate(a.path);
    const crv::Time t = crv::fileTime(a.path);
    IMG.FileDate = d ? d : crv::today();
    IMG.FileTime = t ? t : crv::clock();
    PDFFILENAME = "";
    std::string placing;
    const crv::IoResult r = crvmisc::attachImage(images, [&](int64_t id, fs::path& file) {
        if (!a.workingCopy) {
            file = a.path;
            return crv::ioOk();
        }
        if (!placeWorkingCopy(id, a.path, file, placing))
            return crv::ioError(crv::kFileSystemError, placing);
        PDFFILENAME = file.string();
        return crv::ioOk();
    });
    if (!r) {
        why = placing.empty() ? "The file " + a.path + " could not be stored: " + crv::reasonOf(r) : placing;
        if (!PDFFILENAME.blank())
            (void)crv::removeFile(std::string(PDFFILENAME.clip()));
        PDFFILENAME = "";
        return 0;
    }
    return IMG.RecordID;
}

namespace {
// What tells the document in the IMAGES buffer from another that got its id after a delete:
// its owner and its source file (a new source replaces the stored document anyway).
std::string documentIdentity()
{
    return std::string(crv::clipView(IMG.Type.view())) + "|" + std::to_string(IMG.NumericID) + "|" +
           std::string(crv::clipView(IMG.StringID.view())) + "|" + std::string(crv::clipView(IMG.Filename.view()));
}

// The attachment a copy in the copy folder was named for ("00000042.PDF"), or -1.
int64_t copyId(const fs::path& copy)
{
    const std::string name = copy.filename().string();
    if (name.size() < 10 || name[8] != '.')
        return -1;
    for (size_t i = 0; i < 8; ++i)
        if (name[i] < '0' || name[i] > '9')
            return -1;
    return std::strtoll(name.substr(0, 8).c_str(), nullptr, 10);
}

// The station's copies in the company's copy folder (marks left out), with their ids.
std::vector<std::pair<int64_t, fs::path>> stationCopies()
{
    std::vector<std::pair<int64_t, fs::path>> out;
    fs::path folder;
    if (!crvmisc::copyFolder(folder))
        return out;
    std::error_code ec;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        const fs::path p = it->path();
        if (p.extension() == ".viewed")
            continue;
        if (const int64_t id = copyId(p); id >= 0)
            out.emplace_back(id, p);
    }
    return out;
}

void dropCopy(const fs::path& copy)
{
    (void)crv::removeFile(copy);
    if (!crv::fileExists(copy))
        crvmisc::unmarkViewed(copy);
}

// This station's copies of one attachment, kept or not: its document is gone.
void dropCopiesOf(int64_t id)
{
    for (const auto& [of, copy] : stationCopies())
        if (of == id)
            dropCopy(copy);
    std::vector<ViewedCopy>& q = viewedFilesQueue();
    q.erase(std::remove_if(q.begin(), q.end(), [&](const ViewedCopy& v) { return int64_t(v.MDQIMAGEID) == id; }),
            q.end());
}

// Whether the record in the buffer is the document the copy was taken from. A mark that
// names no document (made before marks did) is taken at its id's word.
bool copyOfRecord(const fs::path& copy)
{
    const std::string identity = crvmisc::markedIdentity(copy);
    return identity.empty() || identity == documentIdentity();
}
} // namespace

bool removeAttachment(std::string& why)
{
    crv::FileManager& images = *moduleFile("IMAGES");
    if (images.open() != 0) {
        why = runtimeError(" Opening Images");
        return false;
    }
    struct Closer {
        crv::FileManager& f;
        ~Closer() { f.close(); }
    } closer{images};
    const int32_t id = IMG.RecordID;
    // An archive that takes no change refuses before anything goes. Then the record goes
    // first and its document after: a crash between the two leaves only a document without
    // its record, which the cabinet's next opening takes out.
    if (crvmisc::hasStoredImage(id))
        if (crv::IoResult r = crvmisc::archiveWritable(id); !r) {
            why = crv::reasonOf(r) + " Removing the document";
            return false;
        }
    if (IMAGES.fetch(IMAGES.KeyRecordID) != 0 || IMAGES.remove() != 0) {
        why = runtimeError(" Deleting Images");
        return false;
    }
    if (crv::IoResult r = crvmisc::removeImage(); !r)
        crv::message("The document of attachment " + std::to_string(id) + " could not be taken out of " +
                         crvmisc::archiveName(id) + ": " + crv::reasonOf(r) +
                         "|It is taken out the next time the file cabinet opens.",
                     "File Cabinet", crv::Icon::Exclamation);
    // A deleted document leaves nothing readable at this station either.
    dropCopiesOf(id);
    return true;
}

std::vector<ViewedCopy>& viewedFilesQueue()
{
    static std::vector<ViewedCopy> q;
    return q;
}

void addViewedCopy(uint32_t imageId, const fs::path& copy)
{
    std::vector<ViewedCopy>& q = viewedFilesQueue();
    // The copy is marked before it is opened, so that not even a crash lets an extraction write
    // over it; the mark names the document in the buffer, the one it belongs to.
    if (!crvmisc::isMarkedViewed(copy))
        (void)crvmisc::markViewed(copy, documentIdentity());
    const bool listed = std::any_of(q.begin(), q.end(), [&](const ViewedCopy& v) {
        return v.MDQIMAGEID == imageId && fs::path(v.MDQFILENAME) == copy;
    });
    if (!listed)
        q.push_back({imageId, copy.string(), crv::fileDate(copy), crv::fileTime(copy)});
}

void resumeViewedCopies()
{
    const IMAGES_Record saved = IMG;
    for (const fs::path& copy : crvmisc::markedCopies()) {
        if (!crv::fileExists(copy)) {
            crvmisc::unmarkViewed(copy);
            continue;
        }
        const int64_t id = copyId(copy);
        if (id < 0)
            continue;
        IMAGES.clear();
        IMG.RecordID = int32_t(id);
        // A copy of a document that is gone (its id perhaps another's now) goes with it.
        if (IMAGES.fetch(IMAGES.KeyRecordID) != 0 || !copyOfRecord(copy)) {
            dropCopy(copy);
            continue;
        }
        addViewedCopy(uint32_t(id), copy);
    }
    // Unmarked copies are extractions nobody kept: those whose record is gone are dropped.
    for (const auto& [id, copy] : stationCopies()) {
        if (crvmisc::isMarkedViewed(copy))
            continue;
        IMAGES.clear();
        IMG.RecordID = int32_t(id);
        if (IMAGES.fetch(IMAGES.KeyRecordID) != 0)
            dropCopy(copy);
    }
    IMG = saved;
}

const ViewedCopy* keptCopy(uint32_t imageId)
{
    for (const ViewedCopy& v : viewedFilesQueue())
        if (v.MDQIMAGEID == imageId && crv::fileExists(v.MDQFILENAME))
            return &v;
    return nullptr;
}

bool archiveViewedAttachments()
{
    std::vector<ViewedCopy>& q = viewedFilesQueue();
    if (q.empty())
        return true;
    crv::FileManager& images = *moduleFile("IMAGES");
    if (images.open() != 0)
        return false;
    bool allBack = true;
    for (size_t i = q.size(); i-- > 0;) {
        IMAGES.clear();
        IMG.RecordID = int32_t(q[i].MDQIMAGEID);
        const fs::path copy = q[i].MDQFILENAME;
        if (IMAGES.fetch(IMAGES.KeyRecordID) != 0 || !copyOfRecord(copy)) {
            // Its attachment is gone (the id may be another's now): no archive is touched.
            dropCopy(copy);
            q.erase(q.begin() + long(i));
            continue;
        }
        if (!crv::fileExists(copy)) {
            crvmisc::unmarkViewed(copy);
            continue;
        }
        // The user's edits exist only in the copy until the archive holding them is written.
        if (crv::IoResult r = crvmisc::putBackCopy(IMG.RecordID, copy); !r) {
            allBack = false;
            // Said once per copy; later passes try again without asking the user to read it again.
            if (!q[i].told)
                crv::message("The copy " + copy.string() + " could not be put back into " +
                                 crvmisc::archiveName(IMG.RecordID) + ":|" + crv::reasonOf(r) +
                                 "||The copy is kept, with any changes made to it.",
                             "Attachment Not Archived", crv::Icon::Exclamation);
            q[i].told = true;
            continue;
        }
        q[i].told = false;
        if (crv::removeFile(copy))
            crvmisc::unmarkViewed(copy);
    }
    images.close();
    return allBack;
}

} // namespace crvm2
