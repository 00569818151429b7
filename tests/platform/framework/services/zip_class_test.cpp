// Zip archives through ZipClass / UnzipClass; member names never reach outside the folder.
#include <gtest/gtest.h>
#include <zip.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/framework/services/zip_class.h"

using namespace crv;
namespace fs = std::filesystem;

namespace {

class ZipClassTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        dir = fs::temp_directory_path() / ("zip_class_" + std::to_string(::getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir / "out");
    }
    void TearDown() override { fs::remove_all(dir); }
    fs::path put(const std::string& name, const std::string& text)
    {
        std::ofstream(dir / name, std::ios::binary) << text;
        return dir / name;
    }
    static std::string slurp(const fs::path& p)
    {
        std::ifstream in(p, std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    fs::path dir;
};

TEST_F(ZipClassTest, AddListExtractAndDeleteMembers)
{
    const fs::path archive = dir / "Doc000012.cvd";
    ZIPCLASSTYPE zip;
    ASSERT_TRUE(zip.create(archive, "attachments", 9)) << zip.error();
    ASSERT_TRUE(zip.addFile(put("invoice.pdf", "%PDF-1.4 body")));
    ASSERT_TRUE(zip.addFile(put("notes.txt", "first line\n"), "sub/notes.txt"));
    EXPECT_FALSE(zip.addFile(dir / "absent.txt"));
    EXPECT_NE(zip.error().find("absent.txt"), std::string::npos);
    ASSERT_TRUE(zip.close()) << zip.error();

    UNZIPCLASSTYPE unzip;
    ASSERT_TRUE(unzip.open(archive)) << unzip.error();
    EXPECT_EQ(unzip.names(), (std::vector<std::string>{"invoice.pdf", "sub/notes.txt"}));
    ASSERT_TRUE(unzip.extract("*.*", dir / "out")) << unzip.error();
    EXPECT_EQ(slurp(dir / "out" / "invoice.pdf"), "%PDF-1.4 body");
    EXPECT_EQ(slurp(dir / "out" / "sub" / "notes.txt"), "first line\n");
    unzip.close();

    ASSERT_TRUE(zip.open(archive));
    ASSERT_TRUE(zip.deleteMember("invoice.pdf"));
    ASSERT_TRUE(zip.close());
    ASSERT_TRUE(unzip.open(archive));
    EXPECT_EQ(unzip.names(), (std::vector<std::string>{"sub/notes.txt"}));
    EXPECT_FALSE(unzip.extract("invoice.pdf", dir / "out2"));
}

TEST_F(ZipClassTest, HostileMemberNamesAreRefused)
{
    const fs::path archive = dir / "hostile.zip";
    ZipClass zip;
    ASSERT_TRUE(zip.create(archive));
    EXPECT_FALSE(zip.addBytes("../x", "escape"));
    EXPECT_FALSE(zip.addFile(put("a.txt", "a"), "/etc/x"));
    zip.discard();

    // An archive made elsewhere with a member that climbs out.
    int err = 0;
    ::zip* z = zip_open(archive.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &err);
    ASSERT_NE(z, nullptr);
    static const char good[] = "good", bad[] = "bad";
    zip_file_add(z, "ok.txt", zip_source_buffer(z, good, 4, 0), 0);
    zip_file_add(z, "../x", zip_source_buffer(z, bad, 3, 0), 0);
    ASSERT_EQ(zip_close(z), 0);

    UnzipClass unzip;
    ASSERT_TRUE(unzip.open(archive));
    EXPECT_FALSE(unzip.extract("../x", dir / "out"));
    EXPECT_FALSE(unzip.extract("*.*", dir / "out"));
    EXPECT_FALSE(unzip.error().empty());
    EXPECT_FALSE(fs::exists(dir / "x"));
    EXPECT_FALSE(fs::exists(dir / "out" / "ok.txt")); // nothing written when any name is refused
    EXPECT_TRUE(unzip.extract("ok.txt", dir / "out"));
}

} // namespace
