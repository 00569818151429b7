#pragma once
// Makes a file look `by` older than it is. The time is read with statx and written through
// the descriptor, as the file's own clock has it: a clock-shifting harness (faketime) shifts
// what stat() reports and what "now" is, so a time computed from its "now" and written back
// by name would land in the future.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>

namespace crv::test {

inline bool ageFile(const std::filesystem::path& path, std::chrono::seconds by)
{
    struct statx sx{};
    if (::statx(AT_FDCWD, path.c_str(), 0, STATX_MTIME, &sx) != 0)
        return false;
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    const timespec times[2] = {{0, UTIME_OMIT}, {sx.stx_mtime.tv_sec - by.count(), long(sx.stx_mtime.tv_nsec)}};
    const bool ok = ::futimens(fd, times) == 0;
    ::close(fd);
    return ok;
}

} // namespace crv::test
