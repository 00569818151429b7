#pragma once
// An exclusive lock on a folder, held for a read-change-write of a file in it, so that two
// processes (or stations on a shared folder) changing the same file do not lose each other's
// change. The folder is the lock because files there are replaced by rename, which a lock on
// the file itself would not survive.
#include <chrono>
#include <filesystem>
#include <string>

namespace crv {

class FolderLock {
public:
    // Waits for the lock on the folder that holds `file`.
    explicit FolderLock(const std::filesystem::path& file);
    // Waits at most `wait`; after it, not locked and busy().
    FolderLock(const std::filesystem::path& file, std::chrono::milliseconds wait);
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;
    ~FolderLock();

    bool locked() const { return fd_ >= 0; }
    const std::string& error() const { return error_; } // why not, when not locked
    bool busy() const { return busy_; }                  // held elsewhere past the wait

    // What a bounded wait for a file other stations share waits, as the database waits.
    static constexpr std::chrono::milliseconds kSharedWait{5000};

private:
    bool openFolder(const std::filesystem::path& file);

    int fd_ = -1;
    bool busy_ = false;
    std::string error_;
};

} // namespace crv
