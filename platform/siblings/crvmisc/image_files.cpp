#include "platform/siblings/crvmisc/image_files.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstring>
#include <set>
#include <sys/stat.h>

#include "crvdata/IMAGES.h"
#include "platform/crvdata/globals/globals.h"
#include "platform/kits/zip/zip_archive.h"
#include "platform/runtime/files/byte_file.h"
#include "platform/runtime/files/file_ops.h"
#include "platform/runtime/files/folder_lock.h"
#include "platform/runtime/files/temp_name.h"
#include "platform/runtime/window/dialogs.h"

namespace crvmisc {

using namespace crvdata;
namespace fs = std::filesystem;

namespace {

std::string eightDigits(int64_t id)
{
    char buf[24];
    std::snprintf(buf, sizeof buf, "%08lld", static_cast<long long>(id < 0 ? 0 : id));
    return buf;
}

// The members of one attachment: its copy's name under any extension.
bool isMemberOf(std::string_view member, int64_t id)
{
    const std::string prefix = eightDigits(id) + ".";
    return member.size() > prefix.size() && member.substr(0, prefix.size()) == prefix &&
           member.find_first_of("/\\") == std::string_view::npos;
}

std::string memberOf(const crv::ZipArchive& zip, int64_t id)
{
    for (const crv::ZipMember& m : zip.members())
        if (isMemberOf(m.name, id))
            return m.name;
    return {};
}

crv::IoResult zipFailure(const crv::ZipArchive& zip)
{
    return crv::ioError(crv::kFileSystemError, zip.error());
}

// The extension a copy takes from its source: what follows the first point of the path's last
// five characters (all five when there is none), as the cabinet names dropped files; the case is
// the source's, so that "plan.pdf" is extracted as "00001234.pdf".
std::string extensionOf(std::string_view path)
{
    while (!path.empty() && path.back() == ' ')
        path.remove_suffix(1);
    std::string last(path.substr(path.size() > 5 ? path.size() - 5 : 0));
    if (const size_t dot = last.find('.'); dot != std::string::npos)
        last = last.substr(dot + 1);
    if (const size_t sep = last.find_last_of("/\\:"); sep != std::string::npos)
        last = last.substr(sep + 1);
    return last.empty() ? "DAT" : last;
}

constexpr const char* kViewedMark = ".viewed";
constexpr const char* kCabinetBusy = "The File Cabinet is in use at another station, which is writing its documents.";

// One folder of working copies per company data folder: its name, then a hash of its full path,
// so that two companies both called "Books" keep apart.
std::string companyFolderName()
{
    std::error_code ec;
    const fs::path data = std::string(DATAPATH.clip());
    const fs::path real = fs::weakly_canonical(data, ec);
    const std::string full = (ec ? data : real).string();
    uint64_t h = 1469598103934665603ull; // FNV-1a
    for (unsigned char c : full)
        h = (h ^ c) * 1099511628211ull;
    std::string name;
    for (char c : (ec ? data : real).filename().string())
        if (std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '_')
            name += c;
    char hex[20];
    std::snprintf(hex, sizeof hex, "%016llx", static_cast<unsigned long long>(h));
    return (name.empty() ? std::string("company") : name.substr(0, 40)) + "-" + hex;
}

// The member a file is stored as: a working copy under its own name, anything else under the
// copy name with the file's extension.
std::string memberNameFor(int64_t id, const fs::path& file)
{
    const std::string own = file.filename().string();
    return isMemberOf(own, id) ? own : copyName(id, extensionOf(file.string()));
}

// An archive whose file is marked read-only takes no changes, whoever the user is.
crv::IoResult writable(const fs::path& archive)
{
    struct stat st {};
    if (::stat(archive.c_str(), &st) == 0 && (st.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0)
        return crv::ioError(crv::kAccessDenied, archive.string() + " is read-only");
    return crv::ioOk();
}

// Replaces the attachment's member by `member` from `file` (or from `bytes` when file is empty).
crv::IoResult replaceMember(int64_t id, const fs::path& file, const std::string& member, const std::string* bytes,
                            bool* busy = nullptr)
{
    const fs::path archive = archivePath(id);
    if (crv::IoResult r = writable(archive); !r)
        return r;
    crv::ZipArchive zip;
    if (busy)
        zip.setLockWait(crv::FolderLock::kSharedWait);
    if (!zip.open(archive, crv::ZipArchive::Update)) {
        if (busy)
            *busy = zip.busy();
        return zipFailure(zip);
    }
    for (const crv::ZipMember& m : zip.members())
        if (isMemberOf(m.name, id) && m.name != member && !zip.remove(m.name)) {
            zip.discard();
            return zipFailure(zip);
        }
    const bool added = bytes ? zip.addBytes(member, *bytes) : zip.addFile(file, member);
    if (!added || !zip.setComment(archiveComment(id))) {
        zip.discard();
        return zipFailure(zip);
    }
    if (!zip.close())
        return zipFailure(zip);
    return crv::ioOk();
}

void failed(const std::string& why)
{
    GLOBALRESPONSE = 2;
    crv::message(why, "Attachment", crv::Icon::Exclamation);
}

std::string described(const crv::IoResult& r)
{
    return r.message + (r.detail.empty() ? "" : " (" + r.detail + ")");
}

} // namespace

std::string copyName(int64_t recordId, std::string_view extension)
{
    return eightDigits(recordId) + "." + std::string(extension);
}

std::string archiveName(int64_t recordId) { return "Doc" + eightDigits(recordId).substr(0, 6) + ".cvd"; }

fs::path archivePath(int64_t recordId) { return fs::path(std::string(DATAPATH.clip())) / archiveName(recordId); }

std::string archiveComment(int64_t recordId)
{
    const int64_t first = std::stoll(eightDigits(recordId).substr(0, 6)) * 100;
    return "Attached Images " + std::to_string(first) + " to " + std::to_string(first + 99);
}

crv::IoResult copyFolder(fs::path& folder)
{
    fs::path base;
    if (!APPDATAFOLDER.blank()) {
        base = std::string(APPDATAFOLDER.clip());
    } else if (crv::IoResult r = crv::privateWorkFolder(base); !r) {
        return r;
    }
    folder = base / "Wexmoor" / companyFolderName();
    std::error_code ec;
    fs::create_directories(folder, ec);
    if (ec)
        return crv::ioError(ec, folder.string());
    fs::permissions(folder, fs::perms::owner_all, ec);
    fs::permissions(folder.parent_path(), fs::perms::owner_all, ec);
    return crv::ioOk();
}

namespace {
fs::path markOf(const fs::path& copy) { return fs::path(copy.string() + kViewedMark); }
} // namespace

crv::IoResult markViewed(const fs::path& copy, const std::string& identity)
{
    return crv::writeBytes(markOf(copy), identity);
}

std::string markedIdentity(const fs::path& copy)
{
    constexpr uintmax_t kLimit = 4096; // a mark of ours is one short line
    std::error_code ec;
    const fs::path mark = markOf(copy);
    if (!fs::is_regular_file(mark, ec) || fs::file_size(mark, ec) > kLimit || ec)
        return {};
    std::string bytes;
    if (!crv::readBytes(mark, bytes))
        return {};
    return bytes;
}

void unmarkViewed(const fs::path& copy) { (void)crv::removeFile(markOf(copy)); }

bool isMarkedViewed(const fs::path& copy) { return crv::fileExists(markOf(copy)); }

std::vector<fs::path> markedCopies()
{
    std::vector<std::pair<fs::file_time_type, fs::path>> found;
    fs::path folder;
    if (!copyFolder(folder))
        return {};
    std::error_code ec;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        if (name.size() <= std::strlen(kViewedMark) || !name.ends_with(kViewedMark))
            continue;
        std::error_code t;
        found.emplace_back(fs::last_write_time(it->path(), t), folder / name.substr(0, name.size() - std::strlen(kViewedMark)));
    }
    std::sort(found.begin(), found.end());
    std::vector<fs::path> out;
    for (auto& f : found)
        out.push_back(std::move(f.second));
    return out;
}

crv::IoResult putBackCopy(int64_t recordId, const fs::path& copy)
{
    if (!crv::fileExists(copy))
        return crv::ioError(crv::kFileNotFound, copy.string());
    const std::string member = copy.filename().string();
    if (!isMemberOf(member, recordId))
        return crv::ioError(crv::kAccessDenied, member + " is not a copy of attachment " + std::to_string(recordId));
    return replaceMember(recordId, copy, member, nullptr);
}

namespace {
crv::IoResult removeMembers(int64_t id);
} // namespace

crv::IoResult archiveWritable(int64_t id) { return writable(archivePath(id)); }

crv::IoResult storeDocument(int64_t id, const fs::path& file)
{
    if (file.empty() || !crv::fileExists(file))
        return crv::ioError(crv::kFileNotFound, file.string());
    return replaceMember(id, file, memberNameFor(id, file), nullptr);
}

crv::IoResult storeImage()
{
    const int64_t id = IMG.RecordID;
    // The cabinet hands over its working copy; everyone else stores the source file.
    const fs::path copy = std::string(PDFFILENAME.clip());
    if (!PDFFILENAME.blank() && isMemberOf(copy.filename().string(), id) && crv::fileExists(copy))
        return storeDocument(id, copy);
    return storeDocument(id, std::string(IMG.Filename.clip()));
}

crv::IoResult attachImage(crv::FileManager& images, const std::function<crv::IoResult(int64_t, fs::path&)>& document)
{
    const IMAGES_Record filled = IMG;
    IMAGES.clear();
    // The reserved number stands blank, of no kind: no list shows it before its document is in.
    if (images.primeAutoInc() != 0)
        return crv::ioError(crv::kFileSystemError, std::string(crv::clipView(crv::data::error())) + " Autoincrementing Images");
    const int32_t id = IMG.RecordID;
    fs::path file;
    crv::IoResult r = document(id, file);
    if (r)
        r = storeDocument(id, file);
    if (!r) {
        (void)images.cancelAutoInc();
        return r;
    }
    IMG = filled;
    IMG.RecordID = id;
    if (images.tryInsert() != 0) {
        const std::string why = std::string(crv::clipView(crv::data::error())) + " Inserting Images";
        (void)removeMembers(id);
        (void)images.cancelAutoInc();
        return crv::ioError(crv::kFileSystemError, why);
    }
    return crv::ioOk();
}

bool storeImageFile(std::string* error)
{
    const crv::IoResult r = storeImage();
    if (!r.ok() && error)
        *error = described(r);
    return r.ok();
}

crv::IoResult extractImage(bool* kept)
{
    PDFFILENAME = "";
    if (kept)
        *kept = false;
    const int64_t id = IMG.RecordID;
    const fs::path archive = archivePath(id);
    if (!crv::fileExists(archive))
        return crv::ioError(crv::kFileNotFound, "The archive " + archive.string() + " that holds the document was not found.");
    crv::ZipArchive zip;
    if (!zip.open(archive, crv::ZipArchive::Read))
        return zipFailure(zip);
    const std::string member = memberOf(zip, id);
    if (member.empty())
        return crv::ioError(crv::kFileNotFound, "The document " + copyName(id, "*") + " was not found in the archive " +
                                                    archive.string() + ".");
    fs::path folder;
    if (crv::IoResult r = copyFolder(folder); !r)
        return r;
    // A copy still marked viewed has not gone back into the archive: it is the newer one.
    if (crv::fileExists(folder / member) && isMarkedViewed(folder / member)) {
        if (kept)
            *kept = true;
        PDFFILENAME = (folder / member).string();
        return crv::ioOk();
    }
    if (!zip.extract(member, folder))
        return zipFailure(zip);
    PDFFILENAME = (folder / member).string();
    return crv::ioOk();
}

namespace {
crv::IoResult removeMembers(int64_t id)
{
    const fs::path archive = archivePath(id);
    if (!crv::fileExists(archive))
        return crv::ioOk();
    if (crv::IoResult r = writable(archive); !r)
        return r;
    crv::ZipArchive zip;
    if (!zip.open(archive, crv::ZipArchive::Update))
        return zipFailure(zip);
    bool any = false;
    for (const crv::ZipMember& m : zip.members())
        if (isMemberOf(m.name, id)) {
            any = true;
            if (!zip.remove(m.name)) {
                zip.discard();
                return zipFailure(zip);
            }
        }
    if (!any) {
        zip.discard();
        return crv::ioOk();
    }
    return zip.close() ? crv::ioOk() : zipFailure(zip);
}
} // namespace

crv::IoResult removeImage() { return removeMembers(IMG.RecordID); }

bool hasStoredImage(int64_t recordId)
{
    crv::ZipArchive zip;
    return crv::fileExists(archivePath(recordId)) && zip.open(archivePath(recordId), crv::ZipArchive::Read) &&
           !memberOf(zip, recordId).empty();
}

bool readStoredImage(int64_t recordId, std::string& bytes)
{
    bytes.clear();
    crv::ZipArchive zip;
    if (!crv::fileExists(archivePath(recordId)) || !zip.open(archivePath(recordId), crv::ZipArchive::Read))
        return false;
    const std::string member = memberOf(zip, recordId);
    return !member.empty() && zip.read(member, bytes);
}

std::string storedMemberName(int64_t recordId)
{
    crv::ZipArchive zip;
    if (crv::fileExists(archivePath(recordId)) && zip.open(archivePath(recordId), crv::ZipArchive::Read))
        return memberOf(zip, recordId);
    return {};
}

std::string writeStoredImage(int64_t recordId, const std::string& bytes, std::string member)
{
    if (member.empty())
        member = storedMemberName(recordId);
    if (!isMemberOf(member, recordId))
        member = copyName(recordId, "IMG");
    const crv::IoResult r = replaceMember(recordId, {}, member, &bytes);
    return r ? std::string() : "The picture could not be written to " + archivePath(recordId).string() + ": " + described(r);
}

void removeStoredImage(int64_t recordId) { (void)removeMembers(recordId); }

namespace {

// "Doc" and six digits, ".cvd": an attachment archive of the data folder; its six digits.
bool archiveDigits(const std::string& name, std::string& six)
{
    if (name.size() != 13 || name.compare(0, 3, "Doc") != 0 || name.compare(9, 4, ".cvd") != 0)
        return false;
    six = name.substr(3, 6);
    return std::all_of(six.begin(), six.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// The attachment a member holds ("00001234.PDF" in Doc000012.cvd), or -1 for any other member.
int64_t memberId(const std::string& member, const std::string& six)
{
    if (member.size() < 10 || member[8] != '.' || member.compare(0, 6, six) != 0 ||
        member.find_first_of("/\\") != std::string::npos)
        return -1;
    for (size_t i = 0; i < 8; ++i)
        if (member[i] < '0' || member[i] > '9')
            return -1;
    return std::stoll(member.substr(0, 8));
}

bool recordThere(int64_t id)
{
    IMAGES.clear();
    IMG.RecordID = int32_t(id);
    return IMAGES.fetch(IMAGES.KeyRecordID) == 0;
}

} // namespace

std::string checkAttachmentArchives(bool* busy)
{
    bool waited = false;
    if (!busy)
        busy = &waited;
    *busy = false;
    const fs::path data = std::string(DATAPATH.clip());
    std::string problems;
    auto problem = [&](const std::string& p) { problems += (problems.empty() ? "" : "|") + p; };
    const IMAGES_Record saved = IMG;

    // Archive writes go to a temporary beside the archive under the folder's lock; holding the
    // lock, any temporary found is one whose writer is gone.
    std::vector<std::string> archives;
    {
        crv::FolderLock lock(data / "Doc000000.cvd", crv::FolderLock::kSharedWait);
        if (lock.busy()) {
            *busy = true;
            return kCabinetBusy;
        }
        std::error_code ec;
        for (fs::directory_iterator it(data, ec), end; !ec && it != end; it.increment(ec)) {
            const std::string name = it->path().filename().string();
            std::string six;
            if (archiveDigits(name, six)) {
                archives.push_back(name);
            } else if (name.size() > 14 && archiveDigits(name.substr(0, 13), six) && name[13] == '.' && lock.locked()) {
                if (crv::IoResult r = crv::removeFile(it->path()); !r)
                    problem("The unfinished archive " + name + " could not be removed: " + crv::reasonOf(r));
            }
        }
    }

    // Members are listed before their records are looked for: an attach reserves its number
    // before it writes its member, so a member listed has its record, or never will.
    std::set<int64_t> members;
    for (const std::string& name : archives) {
        std::string six;
        archiveDigits(name, six);
        crv::ZipArchive zip;
        if (!zip.open(data / name, crv::ZipArchive::Read)) {
            problem(zip.error());
            continue;
        }
        std::vector<int64_t> orphans;
        for (const crv::ZipMember& m : zip.members())
            if (const int64_t id = memberId(m.name, six); id >= 0) {
                members.insert(id);
                if (!recordThere(id))
                    orphans.push_back(id);
            }
        zip.close();
        if (orphans.empty())
            continue;
        // Looked at again under the archive's lock, so an attach that numbers one of them now
        // writes its member after this has gone.
        crv::ZipArchive update;
        update.setLockWait(crv::FolderLock::kSharedWait);
        if (!update.open(data / name, crv::ZipArchive::Update)) {
            if (update.busy()) {
                *busy = true;
                IMG = saved;
                return kCabinetBusy;
            }
            problem(update.error());
            continue;
        }
        bool removed = false;
        for (const crv::ZipMember& m : update.members())
            if (const int64_t id = memberId(m.name, six);
                id >= 0 && std::find(orphans.begin(), orphans.end(), id) != orphans.end() && !recordThere(id))
                removed = update.remove(m.name) || removed;
        if (removed ? !update.close() : (update.discard(), false))
            problem(update.error());
    }

    // A record that lost its document gets it again from where it came from, when that is still there.
    std::vector<std::pair<int32_t, std::string>> lost;
    IMAGES.set(IMAGES.KeyRecordID);
    while (IMAGES.next() == 0)
        if (!IMG.Type.blank() && !members.count(IMG.RecordID) && !IMG.Filename.blank())
            lost.emplace_back(IMG.RecordID, std::string(IMG.Filename.clip()));
    for (const auto& [id, source] : lost)
        if (crv::fileExists(source) && !hasStoredImage(id))
            if (crv::IoResult r = replaceMember(id, source, memberNameFor(id, source), nullptr, busy); !r) {
                if (*busy) {
                    IMG = saved;
                    return kCabinetBusy;
                }
                problem("The document of attachment " + std::to_string(id) + " could not be stored again from " +
                        source + ": " + described(r));
            }
    IMG = saved;
    return problems;
}

void STOREIMAGEFILE()
{
    if (std::string why; !storeImageFile(&why))
        return failed(why + " Storing " + IMG.Filename.str());
    GLOBALRESPONSE = 1;
}

void EXTRACTIMAGEFILE()
{
    const crv::IoResult r = extractImage();
    if (!r.ok() && r.code != crv::kFileNotFound)
        return failed(described(r) + " Extracting the document");
    GLOBALRESPONSE = 1;
}

void REMOVEIMAGEFILE()
{
    if (crv::IoResult r = removeImage(); !r.ok())
        return failed(described(r) + " Removing the document");
    GLOBALRESPONSE = 1;
}

} // namespace crvmisc
