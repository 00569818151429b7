#pragma once
// Outcome of a file operation, with the runtime's error codes and texts, so that callers can
// show "the runtime's error text followed by the step" without knowing errno.
#include <string>
#include <system_error>

namespace crv {

struct IoResult {
    int code = 0;        // 0, 2 File Not Found, 3 Path Not Found, 5 Access Denied, 90 File System Error
    std::string message; // the runtime's text for code
    std::string detail;  // the system's own words, when it gave any

    bool ok() const { return code == 0; }
    explicit operator bool() const { return ok(); }
};

inline constexpr int kFileNotFound = 2;
inline constexpr int kPathNotFound = 3;
inline constexpr int kAccessDenied = 5;
inline constexpr int kFileSystemError = 90;

IoResult ioOk();
IoResult ioError(int code, std::string detail = {});
// From a system error: ENOENT gives 2 (3 when the folder is missing), EACCES/EPERM 5, others 90.
IoResult ioError(const std::error_code& ec, const std::string& path = {});

} // namespace crv
