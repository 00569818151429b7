#pragma once
// A page file drawn into a picture file for the previewer to show.
#include <filesystem>
#include <string>

namespace crv::previewer {

// Draws the page at dotsPerInch into a PNG file. Returns an empty text on success, else why not.
std::string renderPageImage(const std::filesystem::path& pageFile, const std::filesystem::path& png,
                            int dotsPerInch = 96);

} // namespace crv::previewer
