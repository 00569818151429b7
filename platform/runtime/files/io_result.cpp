#include "platform/runtime/files/io_result.h"

#include <cerrno>
#include <filesystem>

namespace crv {

namespace {
const char* text(int code)
{
    switch (code) {
    case 0: return "";
    case kFileNotFound: return "File Not Found";
    case kPathNotFound: return "Path Not Found";
    case kAccessDenied: return "Access Denied";
    default: return "File System Error";
    }
}
} // namespace

IoResult ioOk() { return {}; }

IoResult ioError(int code, std::string detail) { return {code, text(code), std::move(detail)}; }

IoResult ioError(const std::error_code& ec, const std::string& path)
{
    if (!ec)
        return ioOk();
    const int e = ec.value();
    if (ec.category() == std::generic_category() || ec.category() == std::system_category()) {
        if (e == ENOENT || e == ENOTDIR) {
            std::error_code ignore;
            const auto parent = std::filesystem::path(path).parent_path();
            const bool folderMissing = !parent.empty() && !std::filesystem::is_directory(parent, ignore);
            return ioError(folderMissing ? kPathNotFound : kFileNotFound, ec.message());
        }
        if (e == EACCES || e == EPERM || e == EROFS)
            return ioError(kAccessDenied, ec.message());
    }
    return ioError(kFileSystemError, ec.message());
}

} // namespace crv
