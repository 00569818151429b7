#pragma once
// Whole files as bytes: read in one go, written so that a reader never sees half a file.
#include <filesystem>
#include <string>
#include <string_view>

#include "platform/runtime/files/io_result.h"
#include "platform/runtime/files/safe_write.h"

namespace crv {

IoResult readBytes(const std::filesystem::path& path, std::string& out);
// Writes a temporary file beside `path` and renames it over `path` (see SafeWrite).
IoResult writeBytes(const std::filesystem::path& path, std::string_view bytes,
                    NewFileMode mode = NewFileMode::Shared);

} // namespace crv
