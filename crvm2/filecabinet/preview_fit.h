#pragma once
// Fitting a picture into the preview area, and the size a picture file declares.
#include <filesystem>

namespace crvm2 {

struct PictureBox {
    int x = 0, y = 0, width = 0, height = 0;
};
// A picture taller than the area takes its height, then one still wider takes its width, both
// keeping the proportions; the result is centred on (centreX, centreY).
PictureBox fitPicture(int width, int height, int areaWidth, int areaHeight, int centreX, int centreY);
// The pixel size a PNG, GIF, BMP or JPEG file declares in its header; false for anything else.
bool pictureSize(const std::filesystem::path& file, int& width, int& height);

} // namespace crvm2
