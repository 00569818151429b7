#include "platform/runtime/files/safe_write.h"

#include <fcntl.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

#include "platform/runtime/files/database_file.h"
#include "platform/runtime/files/safe_path.h"
#include "platform/runtime/files/temp_name.h"

namespace crv {

namespace fs = std::filesystem;

namespace {

IoResult fromErrno(int e, const fs::path& path) { return ioError(std::error_code(e, std::generic_category()), path.string()); }

std::string uniqueSuffix()
{
    static const char letters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    unsigned char random[8] = {};
    if (::getrandom(random, sizeof random, 0) != ssize_t(sizeof random)) {
        static unsigned counter = 0;
        const unsigned long seed = (unsigned long)::getpid() * 2654435761u + ++counter;
        for (size_t i = 0; i < sizeof random; ++i)
            random[i] = (unsigned char)(seed >> (i * 5));
    }
    std::string s;
    for (unsigned char c : random)
        s += letters[c % (sizeof letters - 1)];
    return s;
}

bool writeAll(int fd, std::string_view bytes, int& error)
{
    size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            error = n < 0 ? errno : EIO;
            return false;
        }
        done += size_t(n);
    }
    return true;
}

} // namespace

SafeWrite::~SafeWrite() { abandon(); }

IoResult SafeWrite::begin(const fs::path& target, NewFileMode mode)
{
    abandon();
    if (target.empty() || !target.has_filename())
        return ioError(kPathNotFound, "no file name given");
    // Only SQLite writes a company's database; a new one may be made (a template, a copy to convert).
    struct stat existing {};
    if (hasDatabaseFileName(target) &&
        (target.filename() != "company.db" || ::lstat(target.c_str(), &existing) == 0))
        return refuseDatabaseFile(target);
    target_ = target;
    const fs::path folder = target.has_parent_path() ? target.parent_path() : fs::path(".");
    mode_ = mode == NewFileMode::Shared ? 0666 : 0600; // the umask applies to 0666
    durable_ = mode != NewFileMode::WorkFile;
    // A device or a pipe is written to as it is: it cannot hold half a file, and renaming
    // over it would put a plain file in the place of the device.
    if (::lstat(target.c_str(), &existing) == 0 &&
        (S_ISCHR(existing.st_mode) || S_ISFIFO(existing.st_mode) || S_ISSOCK(existing.st_mode))) {
        // Without blocking: a pipe nobody reads is an error, not a wait without end.
        fd_ = ::open(target.c_str(), O_WRONLY | O_NOFOLLOW | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
        if (fd_ < 0)
            return fromErrno(errno, target);
        const int flags = ::fcntl(fd_, F_GETFL);
        if (flags < 0 || ::fcntl(fd_, F_SETFL, flags & ~O_NONBLOCK) != 0)
            return fail(errno);
        temp_ = target;
        direct_ = true;
        return ioOk();
    }
    if (::lstat(target.c_str(), &existing) == 0 && S_ISBLK(existing.st_mode))
        return ioError(kAccessDenied, target.string() + " is a disk device");
    if (::lstat(target.c_str(), &existing) == 0 && S_ISDIR(existing.st_mode))
        return fromErrno(EISDIR, target);
    // A file without a name until it is complete: a process killed while writing leaves nothing
    // behind. Its /proc name lets a library that wants a name write to it.
    const int anonymous = ::open(folder.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, mode_);
    if (anonymous >= 0) {
        const fs::path name = "/proc/self/fd/" + std::to_string(anonymous);
        if (::access(name.c_str(), F_OK) == 0) {
            fd_ = anonymous;
            temp_ = name;
            anonymous_ = true;
        } else {
            ::close(anonymous);
        }
    } else if (errno != EOPNOTSUPP && errno != EISDIR && errno != EINVAL) {
        return fromErrno(errno, target);
    }
    if (fd_ < 0) {
        if (IoResult r = createNamed(); !r)
            return r;
    }
    // A file being replaced keeps its permissions, unless what it now holds is confidential;
    // the umask never widens the file's own 0600.
    struct stat st {};
    if (mode == NewFileMode::Confidential) {
        if (::fchmod(fd_, 0600) != 0)
            return fail(errno);
    } else if (::lstat(target.c_str(), &st) == 0 && S_ISREG(st.st_mode) && ::fchmod(fd_, st.st_mode & 07777) != 0) {
        return fail(errno);
    }
    return ioOk();
}

IoResult SafeWrite::createNamed()
{
    const fs::path folder = target_.has_parent_path() ? target_.parent_path() : fs::path(".");
    for (int attempt = 0; attempt < 100; ++attempt) {
        const fs::path name = folder / ("." + target_.filename().string() + "." + uniqueSuffix());
        // O_EXCL also refuses a link planted under the name.
        const int fd = ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode_);
        if (fd >= 0) {
            fd_ = fd;
            temp_ = name;
            anonymous_ = false;
            return ioOk();
        }
        if (errno != EEXIST)
            return fromErrno(errno, target_);
    }
    return fromErrno(EEXIST, target_);
}

IoResult SafeWrite::write(std::string_view bytes)
{
    if (fd_ < 0)
        return fromErrno(EBADF, target_);
    int e = 0;
    if (!writeAll(fd_, bytes, e))
        return fail(e);
    return ioOk();
}

IoResult SafeWrite::commit(bool replace)
{
    if (fd_ < 0)
        return fromErrno(EBADF, target_);
    if (direct_) {
        const int fd = fd_;
        fd_ = -1;
        temp_.clear();
        direct_ = false;
        const bool synced = ::fsync(fd) == 0 || errno == EINVAL || errno == ENOTSUP || errno == EROFS;
        const int e = errno;
        if (::close(fd) != 0 || !synced)
            return fromErrno(synced ? errno : e, target_);
        return ioOk();
    }
    if (!anonymous_) {
        struct stat ours {}, named {};
        if (::fstat(fd_, &ours) != 0)
            return fail(errno);
        if (::lstat(temp_.c_str(), &named) != 0 || named.st_dev != ours.st_dev || named.st_ino != ours.st_ino) {
            abandon();
            return ioError(kAccessDenied, temp_.string() + " was replaced by another file while it was written");
        }
    }
    if (durable_ && ::fsync(fd_) != 0)
        return fail(errno);
    if (anonymous_) {
        // The finished file gets a name beside the target, and that name is renamed over it:
        // a link cannot replace a file.
        const fs::path folder = target_.has_parent_path() ? target_.parent_path() : fs::path(".");
        fs::path named;
        for (int attempt = 0; attempt < 100 && named.empty(); ++attempt) {
            const fs::path name = folder / ("." + target_.filename().string() + "." + uniqueSuffix());
            if (::linkat(AT_FDCWD, temp_.c_str(), AT_FDCWD, name.c_str(), AT_SYMLINK_FOLLOW) == 0)
                named = name;
            else if (errno != EEXIST)
                return fail(errno);
        }
        if (named.empty())
            return fail(EEXIST);
        temp_ = named;
        anonymous_ = false;
    }
    const int fd = fd_;
    fd_ = -1;
    if (::close(fd) != 0) {
        const int e = errno;
        ::unlink(temp_.c_str());
        temp_.clear();
        return fromErrno(e, target_);
    }
    // link() refuses an existing target, so two writers that must not replace cannot both win.
    const int placed = replace ? ::rename(temp_.c_str(), target_.c_str()) : ::link(temp_.c_str(), target_.c_str());
    const int e = errno;
    if (placed != 0 || !replace)
        ::unlink(temp_.c_str());
    temp_.clear();
    if (placed != 0)
        return e == EEXIST ? ioError(kAccessDenied, "the target exists") : fromErrno(e, target_);
    if (!durable_)
        return ioOk();
    // The rename itself reaches the disk with the folder.
    const fs::path folder = target_.has_parent_path() ? target_.parent_path() : fs::path(".");
    const int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir >= 0) {
        const int synced = ::fsync(dir);
        const int e = errno;
        ::close(dir);
        if (synced != 0 && e != EINVAL && e != ENOTSUP)
            return fromErrno(e, target_);
    }
    return ioOk();
}

void SafeWrite::abandon()
{
    if (fd_ >= 0)
        ::close(fd_);
    fd_ = -1;
    if (!temp_.empty() && !anonymous_ && !direct_)
        ::unlink(temp_.c_str());
    temp_.clear();
    anonymous_ = direct_ = false;
}

IoResult SafeWrite::fail(int e)
{
    abandon();
    return fromErrno(e, target_);
}

IoResult writeFileSafely(const fs::path& target, std::string_view bytes, NewFileMode mode)
{
    SafeWrite out;
    if (IoResult r = out.begin(target, mode); !r)
        return r;
    if (IoResult r = out.write(bytes); !r)
        return r;
    return out.commit();
}

IoResult workFilePath(std::string_view name, fs::path& path)
{
    if (const std::string refusal = nameRefusal(name); !refusal.empty())
        return ioError(kAccessDenied, refusal);
    if (name.find('/') != std::string_view::npos || name.find('\\') != std::string_view::npos)
        return ioError(kAccessDenied, "The file name \"" + std::string(name) + "\" names a folder");
    fs::path folder;
    if (IoResult r = privateWorkFolder(folder); !r)
        return r;
    path = folder / std::string(name);
    return ioOk();
}

std::string reasonOf(const IoResult& r) { return r.detail.empty() ? r.message : r.detail; }

} // namespace crv
