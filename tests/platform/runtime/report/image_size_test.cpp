#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>

#include "platform/runtime/report/image_size.h"
#include "platform/runtime/report/report.h"

using namespace crv::report;
namespace fs = std::filesystem;

namespace {

fs::path writeBytes(const std::string& name, const std::string& bytes)
{
    const fs::path p = fs::path(::testing::TempDir()) / name;
    std::ofstream(p, std::ios::binary) << bytes;
    return p;
}

std::string be32(unsigned v) { return {char(v >> 24), char(v >> 16), char(v >> 8), char(v)}; }
std::string le16(unsigned v) { return {char(v), char(v >> 8)}; }
std::string le32(unsigned v) { return le16(v & 0xffff) + le16(v >> 16); }

} // namespace

TEST(ImageSize, HeadersOfTheCommonFormatsGiveTheSizeAt96PerInch)
{
    const std::string png = std::string("\x89PNG\r\n\x1a\n", 8) + be32(13) + "IHDR" + be32(192) + be32(96) + std::string(5, '\0');
    const std::string gif = "GIF89a" + le16(48) + le16(24) + std::string(6, '\0');
    const std::string bmp = "BM" + std::string(16, '\0') + le32(96) + le32(unsigned(-48)) + std::string(8, '\0');
    // A JPEG: start, an APP0 segment, then the baseline frame with height 72, width 144.
    const std::string jpeg = std::string("\xFF\xD8\xFF\xE0\x00\x04\x00\x00\xFF\xC0\x00\x0B\x08\x00\x48\x00\x90\x01\x01\x11\x00", 21);
    struct Case {
        const char* name;
        std::string bytes;
        std::optional<PageSize> size;
    } cases[] = {
        {"a.png", png, PageSize{2000, 1000}},
        {"a.gif", gif, PageSize{500, 250}},
        {"a.bmp", bmp, PageSize{1000, 500}},
        {"a.jpg", jpeg, PageSize{1500, 750}},
        {"a.txt", "not an image at all, just text", std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(imageSize(writeBytes(c.name, c.bytes)), c.size) << c.name;
    EXPECT_EQ(imageSize("/nonexistent.png"), std::nullopt);

    // A logo given only its height keeps its proportions.
    setReportTempFolder(fs::path(::testing::TempDir()) / "image-pages");
    Report r;
    Band& b = r.addDetail("?LOGO");
    Control& logo = b.add({"?IMAGE1", ControlType::Image, 10, 10, 0, 660});
    logo.text = (fs::path(::testing::TempDir()) / "a.png").string();
    r.print(b);
    r.close();
    const Page page = readPageFile(r.pages().at(0));
    ASSERT_EQ(page.ops.size(), 1u);
    EXPECT_EQ(page.ops[0].w, 1320);
    EXPECT_EQ(page.ops[0].h, 660);
    PageQueue q = r.pages();
    deletePageFiles(q);
}
