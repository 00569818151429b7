#include "platform/runtime/files/file_ops.h"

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
    if (!fs::is_regular_file(from, ec))
        return ioError(std::error_code(ENOENT, std::generic_category()), from.string());
    if (!replace && fs::exists(to, ec))
        return ioError(kAccessDenied, "the target exists");
    const fs::path folder = to.has_parent_path() ? to.parent_path() : fs::path(".");
    std::string tmp = (folder / ("." + to.filename().string() + ".XXXXXX")).string();
    const int fd = ::mkstemp(tmp.data());
    if (fd < 0)
        return ioError(std::error_code(errno, std::generic_category()), to.string());
    ::close(fd);
    fs::copy_file(from, tmp, fs::copy_options::overwrite_existing, ec);
    if (!ec && replace)
        fs::rename(tmp, to, ec);
    else if (!ec) {
        // link() refuses an existing target, so two copies cannot both win.
        if (::link(tmp.c_str(), to.c_str()) != 0)
            ec = std::error_code(errno, std::generic_category());
        std::error_code ignore;
        fs::remove(tmp, ignore);
        if (ec.value() == EEXIST)
            return ioError(kAccessDenied, "the target exists");
    }
    if (ec) {
        std::error_code ignore;
        fs::remove(tmp, ignore);
        return ioError(ec, to.string());
    }
    return ioOk();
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
