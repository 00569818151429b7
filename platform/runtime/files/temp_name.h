#pragma once
// Temporary files: a unique new file in a temporary folder, made so that no other process
// can take the same name.
#include <filesystem>
#include <string_view>

#include "platform/runtime/files/io_result.h"

namespace crv {

// $TMPDIR, else /tmp.
std::filesystem::path tempFolder();
// Creates an empty file named prefix + six unique characters + extension in `folder`.
IoResult makeTempFile(const std::filesystem::path& folder, std::string_view prefix,
                      std::string_view extension, std::filesystem::path& made);

} // namespace crv
