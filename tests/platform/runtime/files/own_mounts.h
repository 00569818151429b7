#pragma once
// Mounts that only the calling process sees: a small disk (a tmpfs of a chosen size) or a folder
// made read-only, for tests of what a full disk or a read-only company folder makes the program
// say. Call it first thing in a child test process, before any thread starts; false where the
// system lets no process have mounts of its own (no privilege and no user namespaces), and the
// test is skipped.
#include <fcntl.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <filesystem>
#include <string>

namespace crvtest {

inline bool writeProcFile(const char* path, const std::string& text)
{
    const int fd = ::open(path, O_WRONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    const bool ok = ::write(fd, text.data(), text.size()) == ssize_t(text.size());
    ::close(fd);
    return ok;
}

inline bool ownMounts()
{
    const uid_t uid = ::geteuid();
    const gid_t gid = ::getegid();
    if (::unshare(CLONE_NEWNS) != 0) {
        if (::unshare(CLONE_NEWUSER | CLONE_NEWNS) != 0)
            return false;
        // Root inside the new namespace, the same user outside it.
        writeProcFile("/proc/self/setgroups", "deny");
        if (!writeProcFile("/proc/self/uid_map", "0 " + std::to_string(uid) + " 1") ||
            !writeProcFile("/proc/self/gid_map", "0 " + std::to_string(gid) + " 1"))
            return false;
    }
    return ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0;
}

// A disk of `bytes` at `at` (made when missing).
inline bool mountSmallDisk(const std::filesystem::path& at, size_t bytes)
{
    std::error_code ec;
    std::filesystem::create_directories(at, ec);
    const std::string options = "size=" + std::to_string(bytes) + ",mode=0700";
    return ::mount("tmpfs", at.c_str(), "tmpfs", 0, options.c_str()) == 0;
}

inline bool makeReadOnly(const std::filesystem::path& folder)
{
    return ::mount(folder.c_str(), folder.c_str(), nullptr, MS_BIND | MS_REC, nullptr) == 0 &&
           ::mount(nullptr, folder.c_str(), nullptr, MS_BIND | MS_REMOUNT | MS_RDONLY, nullptr) == 0;
}

// Takes all the room left on the disk holding folder but `leave` bytes, in one file there.
inline bool fillDisk(const std::filesystem::path& folder, size_t leave)
{
    struct statvfs fs {};
    if (::statvfs(folder.c_str(), &fs) != 0)
        return false;
    const unsigned long long room = static_cast<unsigned long long>(fs.f_bavail) * fs.f_frsize;
    if (room <= leave)
        return true;
    const int fd = ::open((folder / "filler").c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0)
        return false;
    static const char block[4096] = {};
    unsigned long long left = room - leave;
    while (left > 0) {
        const size_t n = left < sizeof block ? size_t(left) : sizeof block;
        if (::write(fd, block, n) != ssize_t(n))
            break;
        left -= n;
    }
    ::close(fd);
    return true;
}

} // namespace crvtest
