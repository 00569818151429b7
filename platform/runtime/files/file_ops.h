#pragma once
// File operations the procedures use, with the runtime's error codes.
#include <filesystem>

#include "platform/runtime/files/io_result.h"
#include "platform/runtime/values/date.h"

namespace crv {

// Copies through a temporary file beside `to`, so `to` is either the old or the whole new file.
// Without `replace`, an existing `to` is an error (5).
IoResult copyFile(const std::filesystem::path& from, const std::filesystem::path& to, bool replace = true);
IoResult renameFile(const std::filesystem::path& from, const std::filesystem::path& to);
// Removing a file that is not there is no error.
IoResult removeFile(const std::filesystem::path& path);
bool fileExists(const std::filesystem::path& path);
// Gives `to` the last-change time of `from`, to the nanosecond, so the two compare as the same.
IoResult copyFileStamp(const std::filesystem::path& from, const std::filesystem::path& to);

// GETFILEDATE / GETFILETIME: the local date and time of the file's last change; 0 when the
// file does not exist.
Date fileDate(const std::filesystem::path& path);
Time fileTime(const std::filesystem::path& path);

} // namespace crv
