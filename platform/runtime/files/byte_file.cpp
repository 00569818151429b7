#include "platform/runtime/files/byte_file.h"

#include "platform/runtime/files/database_file.h"
#include "platform/runtime/files/safe_write.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace crv {

namespace fs = std::filesystem;

namespace {
IoResult fromErrno(int e, const fs::path& path) { return ioError(std::error_code(e, std::generic_category()), path.string()); }
} // namespace

IoResult readBytes(const fs::path& path, std::string& out)
{
    out.clear();
    if (IoResult r = refuseDatabaseFile(path); !r)
        return r;
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return fromErrno(errno, path);
    struct stat st {};
    if (::fstat(fd, &st) == 0 && S_ISDIR(st.st_mode)) {
        ::close(fd);
        return ioError(kAccessDenied, "is a folder");
    }
    char buf[65536];
    for (;;) {
        const ssize_t n = ::read(fd, buf, sizeof buf);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0) {
            const int e = errno;
            ::close(fd);
            out.clear();
            return fromErrno(e, path);
        }
        if (n == 0)
            break;
        out.append(buf, size_t(n));
    }
    ::close(fd);
    return ioOk();
}

IoResult writeBytes(const fs::path& path, std::string_view bytes, NewFileMode mode)
{
    return writeFileSafely(path, bytes, mode);
}

} // namespace crv
