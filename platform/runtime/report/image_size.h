#pragma once
// The natural size of an image file, read from its header (PNG, GIF, JPEG, BMP), so that a
// report can place and scale a logo without a display. Pixels count at 96 per inch, as the
// PDF writer draws them.
#include <filesystem>
#include <optional>

#include "platform/runtime/report/paper.h"

namespace crv::report {

constexpr int ImagePixelsPerInch = 96;

// Thousandths of an inch; none when the file cannot be read or is no image we know.
std::optional<PageSize> imageSize(const std::filesystem::path& file);

} // namespace crv::report
