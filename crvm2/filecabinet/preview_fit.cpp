#include "crvm2/filecabinet/preview_fit.h"

#include <cstdint>
#include <fstream>
#include <string>

namespace crvm2 {

PictureBox fitPicture(int width, int height, int areaWidth, int areaHeight, int centreX, int centreY)
{
    if (width <= 0 || height <= 0)
        width = areaWidth, height = areaHeight;
    if (height > areaHeight) {
        width = int(int64_t(width) * areaHeight / height);
        height = areaHeight;
    }
    if (width > areaWidth) {
        height = int(int64_t(height) * areaWidth / width);
        width = areaWidth;
    }
    return {centreX - width / 2, centreY - height / 2, width, height};
}

bool pictureSize(const std::filesystem::path& file, int& width, int& height)
{
    std::ifstream in(file, std::ios::binary);
    std::string h(32, '\0');
    if (!in.read(h.data(), 26) && in.gcount() < 10)
        return false;
    auto u8 = [&](size_t i) { return uint32_t(static_cast<unsigned char>(h[i])); };
    if (h.compare(0, 8, "\x89PNG\r\n\x1a\n") == 0) {
        width = int(u8(16) << 24 | u8(17) << 16 | u8(18) << 8 | u8(19));
        height = int(u8(20) << 24 | u8(21) << 16 | u8(22) << 8 | u8(23));
        return width > 0 && height > 0;
    }
    if (h.compare(0, 3, "GIF") == 0) {
        width = int(u8(6) | u8(7) << 8), height = int(u8(8) | u8(9) << 8);
        return width > 0 && height > 0;
    }
    if (h.compare(0, 2, "BM") == 0) {
        width = int(u8(18) | u8(19) << 8 | u8(20) << 16 | u8(21) << 24);
        const int32_t raw = int32_t(u8(22) | u8(23) << 8 | u8(24) << 16 | u8(25) << 24);
        height = raw < 0 ? -raw : raw;
        return width > 0 && height > 0;
    }
    if (u8(0) == 0xFF && u8(1) == 0xD8) {
        // Walk the segments to the first frame header; a bounded walk for files from outside.
        in.clear();
        in.seekg(2);
        for (int segments = 0; segments < 1000 && in; ++segments) {
            unsigned char m[4];
            if (!in.read(reinterpret_cast<char*>(m), 4) || m[0] != 0xFF)
                return false;
            const int length = m[2] << 8 | m[3];
            if (m[1] >= 0xC0 && m[1] <= 0xCF && m[1] != 0xC4 && m[1] != 0xC8 && m[1] != 0xCC) {
                unsigned char f[5];
                if (!in.read(reinterpret_cast<char*>(f), 5))
                    return false;
                height = f[1] << 8 | f[2], width = f[3] << 8 | f[4];
                return width > 0 && height > 0;
            }
            if (length < 2)
                return false;
            in.seekg(length - 2, std::ios::cur);
        }
    }
    return false;
}

} // namespace crvm2
