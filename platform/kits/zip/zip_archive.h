#pragma once
// Zip archives: the attachment and posting-report archives of the data folder.
//
//   crv::ZipArchive zip;
//   if (!zip.open(dataPath / "Doc000012.cvd", crv::ZipArchive::Update) || !zip.addFile(copy) || !zip.close())
//       show(zip.error());
//
// Changes are written when close() is called, to a new file renamed over the old one, so a
// reader never sees half an archive. While an archive is open for update, other updates of
// archives in the same folder (from any process) wait, so two stations putting documents back
// into the same archive cannot lose each other's changes.
#include <cstdint>
#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/runtime/values/date.h"

struct zip;

namespace crv {

class FolderLock;

struct ZipMember {
    std::string name;
    uint64_t size = 0;
    uint64_t compressedSize = 0;
    Date date;
    Time time;
};

class ZipArchive {
public:
    enum Mode { Read, Update }; // Update creates the archive when it does not exist

    ZipArchive();
    ZipArchive(const ZipArchive&) = delete;
    ZipArchive& operator=(const ZipArchive&) = delete;
    ~ZipArchive(); // an archive still open is closed, its changes written

    bool open(const std::filesystem::path& path, Mode mode);
    // An update waits at most this long for a writer at another station (default: until it
    // is done); past it open fails and busy() says why.
    void setLockWait(std::chrono::milliseconds wait) { lockWait_ = wait; }
    bool busy() const { return busy_; }
    bool isOpen() const { return zip_ != nullptr; }

    // Adds the file as a member named `member` (default: the file's own name), replacing a
    // member of that name. The file is read when the archive is closed.
    bool addFile(const std::filesystem::path& file, std::string_view member = {});
    bool addBytes(std::string_view member, std::string_view bytes);
    bool remove(std::string_view member);
    bool contains(std::string_view member) const;
    std::vector<ZipMember> members() const;

    // The most a member may be, by what the archive holds: the archives sit in a shared folder
    // and a small crafted member can expand without end, so a member that says it is larger,
    // or inflates past it, is refused with the reason, and no file that size is added.
    static constexpr uint64_t kAttachmentLimit = uint64_t(512) << 20;   // a file cabinet document
    static constexpr uint64_t kPostingReportLimit = uint64_t(64) << 20; // a posting's report PDF
    static constexpr uint64_t kDefaultMemberLimit = kAttachmentLimit;
    void setMemberLimit(uint64_t bytes) { memberLimit_ = bytes; }
    uint64_t memberLimit() const { return memberLimit_; }
    bool read(std::string_view member, std::string& bytes) const;
    // Writes the member under `folder` (subfolders as the member's name has them), inflated a
    // piece at a time straight to the file. A member whose name would land outside `folder`
    // ("../x", "/etc/x") is refused; one refused or failing midway leaves no file.
    bool extract(std::string_view member, const std::filesystem::path& folder) const;
    // Every member; when any name is refused nothing is written.
    bool extractAll(const std::filesystem::path& folder) const;

    bool setComment(std::string_view comment);
    std::string comment() const;
    // Deflate level 1..9 for members added from now on; 0 stores them uncompressed.
    void setLevel(int level) { level_ = level; }

    // Writes the changes; false with error() when they could not be written (the archive on
    // disk is then as it was).
    bool close();
    // Closes without writing the changes.
    void discard();

    const std::string& error() const { return error_; }

private:
    bool fail(std::string message) const;
    bool failFromZip() const;
    std::string tooLarge(std::string_view member) const;
    // Inflates the member a piece at a time into sink, within the limit.
    bool inflate(std::string_view member, const std::function<bool(const char*, size_t)>& sink) const;
    bool validName(std::string_view member) const;
    bool applyLevel(int64_t index);

    ::zip* zip_ = nullptr;
    std::filesystem::path path_;
    std::unique_ptr<FolderLock> lock_;
    int level_ = 6;
    std::chrono::milliseconds lockWait_{-1};
    bool busy_ = false;
    uint64_t memberLimit_ = kDefaultMemberLimit;
    mutable std::string error_;
};

} // namespace crv
