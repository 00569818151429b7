#include "platform/runtime/files/file_ops.h"

#include "platform/runtime/files/database_file.h"
#include "platform/runtime/files/safe_write.h"

#include <fcntl.h>

#include <cerrno>
#include <ctime>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace crv {

namespace fs = std::filesystem;

IoResult copyFile(const fs::path& from, const fs::path& to, bool replace)
{
    std::error_code ec;
    if (!fs::is_regular_file(from, ec)) {
        // A pipe or a device would be read without end: it is refused by what it is.
        if (fs::exists(from, ec))
            return ioError(kAccessDenied, from.string() + " is not a regular file");
        return ioError(std::error_code(ENOENT, std::generic_category()), from.string());
    }
    if (IoResult r = refuseDatabaseFile(from); !r)
        return r;
    if (!replace && fs::exists(fs::symlink_status(to, ec)))
        return ioError(kAccessDenied, "the target exists");
    const int in = ::open(from.c_str(), O_RDONLY | O_CLOEXEC);
    if (in < 0)
        return ioError(std::error_code(errno, std::generic_category()), from.string());
    SafeWrite out;
    IoResult r = out.begin(to);
    char buf[65536];
    while (r) {
        const ssize_t n = ::read(in, buf, sizeof buf);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0) {
            r = ioError(std::error_code(errno, std::generic_category()), from.string());
            break;
        }
        if (n == 0)
            break;
        r = out.write(std::string_view(buf, size_t(n)));
    }
    ::close(in);
    if (!r)
        return r; // `out` goes with its temporary
    return out.commit(replace);
}

IoResult renameFile(const fs::path& from, const fs::path& to)
{
    std::error_code ec;
    fs::rename(from, to, ec);
    return ioError(ec, from.string());
}

IoResult removeFile(const fs::path& path)
{
    std::error_code ec;
    fs::remove(path, ec);
    return ioError(ec, path.string());
}

bool fileExists(const fs::path& path)
{
    std::error_code ec;
    return fs::is_regular_file(path, ec);
}

namespace {
bool localStamp(const fs::path& path, std::tm& tm, long& nanos)
{
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0)
        return false;
    const time_t t = st.st_mtim.tv_sec;
    nanos = st.st_mtim.tv_nsec;
    return ::localtime_r(&t, &tm) != nullptr;
}
} // namespace

IoResult copyFileStamp(const fs::path& from, const fs::path& to)
{
    // Read with statx and written through the descriptor: tools that shift the clock for a test
    // run shift the times stat() reports, and a time read there and written back would drift.
    struct statx sx{};
    if (::statx(AT_FDCWD, from.c_str(), 0, STATX_MTIME, &sx) != 0)
        return ioError(std::error_code(errno, std::generic_category()), from.string());
    const int fd = ::open(to.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return ioError(std::error_code(errno, std::generic_category()), to.string());
    const timespec times[2] = {{0, UTIME_OMIT}, {sx.stx_mtime.tv_sec, long(sx.stx_mtime.tv_nsec)}};
    const int rc = ::futimens(fd, times);
    const int err = errno;
    ::close(fd);
    if (rc != 0)
        return ioError(std::error_code(err, std::generic_category()), to.string());
    return ioOk();
}

Date fileDate(const fs::path& path)
{
    std::tm tm{};
    long nanos = 0;
    if (!localStamp(path, tm, nanos))
        return Date();
    return date(tm.tm_mon + 1, tm.tm_mday, tm.tm_year + 1900);
}

Time fileTime(const fs::path& path)
{
    std::tm tm{};
    long nanos = 0;
    if (!localStamp(path, tm, nanos))
        return Time();
    return timeOf(tm.tm_hour, tm.tm_min, tm.tm_sec, int(nanos / 10000000));
}

} // namespace crv
