#include "platform/runtime/files/temp_name.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <string>

namespace crv {

namespace fs = std::filesystem;

fs::path tempFolder()
{
    const char* t = std::getenv("TMPDIR");
    return (t && *t) ? fs::path(t) : fs::path("/tmp");
}

IoResult makeTempFile(const fs::path& folder, std::string_view prefix, std::string_view extension, fs::path& made)
{
    std::string name = (folder / (std::string(prefix) + "XXXXXX" + std::string(extension))).string();
    const int fd = ::mkstemps(name.data(), int(extension.size()));
    if (fd < 0)
        return ioError(std::error_code(errno, std::generic_category()), name);
    ::close(fd);
    made = name;
    return ioOk();
}

IoResult privateWorkFolder(fs::path& folder)
{
    const fs::path dir = tempFolder() / ("crvm2-" + std::to_string(::geteuid()));
    // The folder is looked at through a descriptor opened without following links, so what is
    // checked is what is used.
    if (::mkdir(dir.c_str(), 0700) != 0 && errno != EEXIST)
        return ioError(std::error_code(errno, std::generic_category()), dir.string());
    const int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) {
        const int e = errno;
        if (e == ELOOP || e == ENOTDIR)
            return ioError(kAccessDenied, dir.string() + " is not a folder of its own (a link or a file)");
        return ioError(std::error_code(e, std::generic_category()), dir.string());
    }
    struct stat st {};
    IoResult r = ioOk();
    if (::fstat(fd, &st) != 0)
        r = ioError(std::error_code(errno, std::generic_category()), dir.string());
    else if (st.st_uid != ::geteuid())
        r = ioError(kAccessDenied, dir.string() + " belongs to another user");
    else if ((st.st_mode & 077) != 0 && ::fchmod(fd, 0700) != 0)
        r = ioError(std::error_code(errno, std::generic_category()), dir.string());
    ::close(fd);
    if (r)
        folder = dir;
    return r;
}

IoResult makeWorkFolder(std::string_view prefix, fs::path& made)
{
    fs::path base;
    if (IoResult r = privateWorkFolder(base); !r)
        return r;
    std::string name = (base / (std::string(prefix) + "XXXXXX")).string();
    if (!::mkdtemp(name.data()))
        return ioError(std::error_code(errno, std::generic_category()), name);
    made = name;
    return ioOk();
}

int openForAppend(const fs::path& path)
{
    return ::open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600);
}

} // namespace crv
