#pragma once
// An exclusive lock on a folder, held for a read-change-write of a file in it, so that two
// processes (or stations on a shared folder) changing the same file do not lose each other's
// change. The folder is the lock because files there are replaced by rename, which a lock on
// the file itself would not survive.
#include <filesystem>
#include <string>

namespace crv {

class FolderLock {
public:
    // Waits for the lock on the folder that holds `file`.
    explicit FolderLock(const std::filesystem::path& file);
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;
    ~FolderLock();

    bool locked() const { return fd_ >= 0; }
    const std::string& error() const { return error_; } // why not, when not locked

private:
    int fd_ = -1;
    std::string error_;
};

} // namespace crv
