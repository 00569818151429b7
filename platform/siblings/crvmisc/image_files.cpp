#include "platform/siblings/crvmisc/image_files.h"

#include <cstdio>
#include <sys/stat.h>

#include "crvdata/IMAGES.h"
#include "platform/crvdata/globals/globals.h"
#include "platform/kits/zip/zip_archive.h"
#include "platform/runtime/files/file_ops.h"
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

// An archive whose file is marked read-only takes no changes, whoever the user is.
crv::IoResult writable(const fs::path& archive)
{
    struct stat st {};
    if (::stat(archive.c_str(), &st) == 0 && (st.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0)
        return crv::ioError(crv::kAccessDenied, archive.string() + " is read-only");
    return crv::ioOk();
}

// Replaces the attachment's member by `member` from `file` (or from `bytes` when file is empty).
crv::IoResult replaceMember(int64_t id, const fs::path& file, const std::string& member, const std::string* bytes)
{
    const fs::path archive = archivePath(id);
    if (crv::IoResult r = writable(archive); !r)
        return r;
    crv::ZipArchive zip;
    if (!zip.open(archive, crv::ZipArchive::Update))
        return zipFailure(zip);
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
    folder = base / "Wexmoor";
    std::error_code ec;
    fs::create_directories(folder, ec);
    if (ec)
        return crv::ioError(ec, folder.string());
    fs::permissions(folder, fs::perms::owner_all, ec);
    return crv::ioOk();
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

crv::IoResult storeImage()
{
    const int64_t id = IMG.RecordID;
    // The cabinet hands over its working copy; everyone else stores the source file.
    const fs::path copy = std::string(PDFFILENAME.clip());
    if (!PDFFILENAME.blank() && isMemberOf(copy.filename().string(), id) && crv::fileExists(copy))
        return replaceMember(id, copy, copy.filename().string(), nullptr);
    const std::string source(IMG.Filename.clip());
    if (source.empty() || !crv::fileExists(source))
        return crv::ioError(crv::kFileNotFound, source);
    return replaceMember(id, source, copyName(id, extensionOf(source)), nullptr);
}

bool storeImageFile(std::string* error)
{
    const crv::IoResult r = storeImage();
    if (!r.ok() && error)
        *error = described(r);
    return r.ok();
}

crv::IoResult extractImage()
{
    PDFFILENAME = "";
    const int64_t id = IMG.RecordID;
    const fs::path archive = archivePath(id);
    if (!crv::fileExists(archive))
        return crv::ioError(crv::kFileNotFound, archive.string());
    crv::ZipArchive zip;
    if (!zip.open(archive, crv::ZipArchive::Read))
        return zipFailure(zip);
    const std::string member = memberOf(zip, id);
    if (member.empty())
        return crv::ioError(crv::kFileNotFound, archive.filename().string() + ": " + copyName(id, "*"));
    fs::path folder;
    if (crv::IoResult r = copyFolder(folder); !r)
        return r;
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
