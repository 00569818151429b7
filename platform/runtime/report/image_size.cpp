#include "platform/runtime/report/image_size.h"

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <vector>

#include "platform/runtime/files/database_file.h"

namespace crv::report {
namespace {

unsigned be16(const unsigned char* p) { return unsigned(p[0]) << 8 | p[1]; }
unsigned le16(const unsigned char* p) { return unsigned(p[1]) << 8 | p[0]; }
unsigned long be32(const unsigned char* p) { return (unsigned long)be16(p) << 16 | be16(p + 2); }
long le32(const unsigned char* p) { return long(int32_t(uint32_t(le16(p + 2)) << 16 | le16(p))); }

std::optional<std::pair<long, long>> jpegPixels(const std::vector<unsigned char>& d)
{
    size_t i = 2;
    while (i + 9 < d.size()) {
        if (d[i] != 0xFF) {
            ++i;
            continue;
        }
        const unsigned char marker = d[i + 1];
        if (marker == 0xFF) {
            ++i;
            continue;
        }
        const unsigned len = be16(&d[i + 2]);
        // Start-of-frame markers carry the size; C4, C8 and CC are other tables.
        if (marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC)
            return std::pair<long, long>(be16(&d[i + 7]), be16(&d[i + 5]));
        i += 2 + len;
    }
    return std::nullopt;
}

} // namespace

std::optional<PageSize> imageSize(const std::filesystem::path& file)
{
    if (isDatabaseFile(file))
        return std::nullopt;
    std::ifstream in(file, std::ios::binary);
    if (!in)
        return std::nullopt;
    // Headers are small, but a JPEG may keep its frame behind large metadata.
    std::vector<unsigned char> d(256 * 1024);
    in.read(reinterpret_cast<char*>(d.data()), std::streamsize(d.size()));
    d.resize(size_t(in.gcount()));
    std::optional<std::pair<long, long>> px;
    if (d.size() >= 24 && d[0] == 0x89 && d[1] == 'P' && d[2] == 'N' && d[3] == 'G')
        px = {long(be32(&d[16])), long(be32(&d[20]))};
    else if (d.size() >= 10 && d[0] == 'G' && d[1] == 'I' && d[2] == 'F')
        px = {long(le16(&d[6])), long(le16(&d[8]))};
    else if (d.size() >= 26 && d[0] == 'B' && d[1] == 'M')
        px = {le32(&d[18]), std::labs(le32(&d[22]))};
    else if (d.size() >= 4 && d[0] == 0xFF && d[1] == 0xD8)
        px = jpegPixels(d);
    if (!px || px->first <= 0 || px->second <= 0)
        return std::nullopt;
    return PageSize{int(px->first * 1000 / ImagePixelsPerInch), int(px->second * 1000 / ImagePixelsPerInch)};
}

} // namespace crv::report
