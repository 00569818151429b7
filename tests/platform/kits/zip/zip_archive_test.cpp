#include "platform/kits/zip/zip_archive.h"
#include "platform/runtime/files/folder_lock.h"

#include <sys/resource.h>
#include <unistd.h>

#include <cstdio>
#include <thread>
#include <zip.h>

#include "tests/platform/runtime/files/temp_dir.h"

namespace {

namespace fs = std::filesystem;

struct ZipArchiveTest : TempDir {
    std::vector<std::string> names(crv::ZipArchive& z)
    {
        std::vector<std::string> out;
        for (const crv::ZipMember& m : z.members())
            out.push_back(m.name);
        return out;
    }
};

TEST_F(ZipArchiveTest, MembersRoundTripAndAreReplacedByName)
{
    const fs::path archive = dir / "Doc000012.cvd";
    const fs::path copy = dir / "00001234.PDF";
    ASSERT_TRUE(crv::writeBytes(copy, "%PDF-1.4 first").ok());
    {
        crv::ZipArchive z;
        ASSERT_TRUE(z.open(archive, crv::ZipArchive::Update)) << z.error();
        ASSERT_TRUE(z.addFile(copy)) << z.error();
        ASSERT_TRUE(z.addBytes("note.txt", std::string(5000, 'n')));
        ASSERT_TRUE(z.setComment("Attached Images 1200 to 1299"));
        ASSERT_TRUE(z.close()) << z.error();
    }
    EXPECT_EQ(unzipped(archive, "00001234.PDF"), "%PDF-1.4 first");

    // The viewed copy, changed by the user, goes back in place of its member.
    ASSERT_TRUE(crv::writeBytes(copy, "%PDF-1.4 edited").ok());
    {
        crv::ZipArchive z;
        ASSERT_TRUE(z.open(archive, crv::ZipArchive::Update));
        z.setLevel(5);
        ASSERT_TRUE(z.addFile(copy));
        ASSERT_TRUE(z.close()) << z.error();
    }
    crv::ZipArchive z;
    ASSERT_TRUE(z.open(archive, crv::ZipArchive::Read));
    EXPECT_EQ(names(z), (std::vector<std::string>{"00001234.PDF", "note.txt"}));
    EXPECT_EQ(z.comment(), "Attached Images 1200 to 1299");
    const auto members = z.members();
    EXPECT_EQ(members[1].size, 5000u);
    EXPECT_LT(members[1].compressedSize, 5000u);
    EXPECT_NE(members[0].date, crv::Date());

    fs::remove(copy);
    ASSERT_TRUE(z.extract("00001234.PDF", dir)) << z.error();
    EXPECT_EQ(slurp(copy), "%PDF-1.4 edited");
    std::string bytes;
    EXPECT_FALSE(z.read("missing.pdf", bytes));
    EXPECT_NE(z.error().find("missing.pdf"), std::string::npos);
    z.close();

    ASSERT_TRUE(z.open(archive, crv::ZipArchive::Update));
    ASSERT_TRUE(z.remove("note.txt"));
    EXPECT_FALSE(z.remove("note.txt"));
    ASSERT_TRUE(z.close());
    ASSERT_TRUE(z.open(archive, crv::ZipArchive::Read));
    EXPECT_EQ(names(z), (std::vector<std::string>{"00001234.PDF"}));
}

TEST_F(ZipArchiveTest, HostileMemberNamesAreRefusedOnExtract)
{
    const fs::path archive = dir / "PLG000001.cvd";
    {
        // Written with libzip directly: our own writer refuses such names.
        int err = 0;
        zip_t* z = zip_open(archive.c_str(), ZIP_CREATE, &err);
        ASSERT_NE(z, nullptr);
        for (const char* name : {"fine.pdf", "../x", "/tmp/abs"}) {
            static const char data[] = "payload";
            zip_file_add(z, name, zip_source_buffer(z, data, 7, 0), 0);
        }
        ASSERT_EQ(zip_close(z), 0);
    }
    const fs::path out = dir / "out";
    fs::create_directory(out);

    crv::ZipArchive z;
    ASSERT_TRUE(z.open(archive, crv::ZipArchive::Read));
    EXPECT_FALSE(z.extract("../x", out));
    EXPECT_NE(z.error().find("leads out of its folder"), std::string::npos) << z.error();
    EXPECT_FALSE(z.extract("/tmp/abs", out));
    EXPECT_NE(z.error().find("absolute"), std::string::npos) << z.error();
    EXPECT_FALSE(z.extractAll(out)); // nothing at all is written
    EXPECT_FALSE(fs::exists(dir / "x"));
    EXPECT_FALSE(fs::exists(out / "fine.pdf"));
    ASSERT_TRUE(z.extract("fine.pdf", out));
    EXPECT_EQ(slurp(out / "fine.pdf"), "payload");
    z.close();

    ASSERT_TRUE(z.open(archive, crv::ZipArchive::Update));
    EXPECT_FALSE(z.addBytes("../y", "x"));
    EXPECT_FALSE(z.addBytes("C:\\y", "x"));
    z.discard();
}

TEST_F(ZipArchiveTest, AMemberThatInflatesPastTheLimitIsRefusedAndNothingIsWritten)
{
    // A few kilobytes on disk that would inflate to any size: read no further than the limit.
    const fs::path archive = dir / "PLG000001.cvd";
    {
        crv::ZipArchive z;
        ASSERT_TRUE(z.open(archive, crv::ZipArchive::Update));
        z.setLevel(9);
        ASSERT_TRUE(z.addBytes("report.pdf", std::string(4 << 20, '\0')));
        ASSERT_TRUE(z.close()) << z.error();
    }
    EXPECT_LT(fs::file_size(archive), 64u << 10);

    crv::ZipArchive z;
    ASSERT_TRUE(z.open(archive, crv::ZipArchive::Read));
    z.setMemberLimit(1 << 20);
    std::string bytes;
    EXPECT_FALSE(z.read("report.pdf", bytes));
    EXPECT_TRUE(bytes.empty());
    EXPECT_EQ(z.error(), "PLG000001.cvd: cannot read member report.pdf: report.pdf is larger than 1 MB, more than such a "
                         "document can be");
    const fs::path out = dir / "out";
    EXPECT_FALSE(z.extract("report.pdf", out));
    EXPECT_NE(z.error().find("more than such a document can be"), std::string::npos) << z.error();
    EXPECT_FALSE(fs::exists(out / "report.pdf"));
    EXPECT_TRUE(!fs::exists(out) || fs::is_empty(out)) << "no temporary left either";

    z.setMemberLimit(4 << 20); // exactly the member's size still reads
    EXPECT_TRUE(z.read("report.pdf", bytes)) << z.error();
    EXPECT_EQ(bytes.size(), size_t(4 << 20));
    z.close();

    // Nothing larger than the limit goes in, so that what is stored can be taken out again.
    const fs::path big = dir / "00001234.pdf";
    ASSERT_TRUE(crv::writeBytes(big, std::string((1 << 20) + 1, 'p')).ok());
    ASSERT_TRUE(z.open(archive, crv::ZipArchive::Update));
    z.setMemberLimit(1 << 20);
    EXPECT_FALSE(z.addFile(big));
    EXPECT_NE(z.error().find("00001234.pdf is larger than 1 MB"), std::string::npos) << z.error();
    EXPECT_FALSE(z.addBytes("note.txt", std::string((1 << 20) + 1, 'n')));
    ASSERT_TRUE(z.close());
    ASSERT_TRUE(z.open(archive, crv::ZipArchive::Read));
    EXPECT_EQ(names(z), (std::vector<std::string>{"report.pdf"}));
}

// A member is inflated a piece at a time into its file: a large one costs its size on disk,
// not in memory.
TEST_F(ZipArchiveTest, ExtractingALargeMemberKeepsLittleInMemory)
{
    const fs::path plan = dir / "plan.tif";
    {
        std::FILE* f = std::fopen(plan.c_str(), "wb");
        ASSERT_NE(f, nullptr);
        ASSERT_EQ(::ftruncate(::fileno(f), 200 << 20), 0); // sparse: cheap to make and to read
        std::fclose(f);
    }
    const fs::path archive = dir / "Doc000012.cvd";
    {
        crv::ZipArchive z;
        ASSERT_TRUE(z.open(archive, crv::ZipArchive::Update));
        z.setLevel(1);
        ASSERT_TRUE(z.addFile(plan, "00001234.tif")) << z.error();
        ASSERT_TRUE(z.close()) << z.error();
    }
    const auto peakKb = [] {
        rusage u {};
        ::getrusage(RUSAGE_SELF, &u);
        return u.ru_maxrss;
    };
    const long before = peakKb();
    crv::ZipArchive z;
    ASSERT_TRUE(z.open(archive, crv::ZipArchive::Read));
    ASSERT_TRUE(z.extract("00001234.tif", dir / "out")) << z.error();
    EXPECT_EQ(fs::file_size(dir / "out" / "00001234.tif"), uintmax_t(200) << 20);
    EXPECT_LT(peakKb() - before, 32 << 10) << "kilobytes more at the peak";
}

TEST_F(ZipArchiveTest, OpeningSomethingElseGivesAClearError)
{
    ASSERT_TRUE(crv::writeBytes(dir / "Doc000001.cvd", "not an archive").ok());
    crv::ZipArchive z;
    EXPECT_FALSE(z.open(dir / "Doc000001.cvd", crv::ZipArchive::Read));
    EXPECT_EQ(z.error(), "Doc000001.cvd: the archive is damaged (Not a zip archive)");
    EXPECT_FALSE(z.open(dir / "none.cvd", crv::ZipArchive::Read));
    EXPECT_EQ(z.error(), "none.cvd: not found");
    EXPECT_FALSE(z.addBytes("a", "b"));
}

// An update bounded in its wait gives up while another station holds the folder, saying so;
// unbounded, it waits until the holder is done.
TEST_F(ZipArchiveTest, ABoundedUpdateGivesUpWhileAnotherStationWrites)
{
    auto holder = std::make_unique<crv::FolderLock>(dir / "Doc000001.cvd");
    ASSERT_TRUE(holder->locked());
    crv::ZipArchive z;
    z.setLockWait(std::chrono::milliseconds(200));
    EXPECT_FALSE(z.open(dir / "Doc000001.cvd", crv::ZipArchive::Update));
    EXPECT_TRUE(z.busy());
    EXPECT_EQ(z.error(), "Doc000001.cvd: cannot lock the archive's folder: in use at another station");
    EXPECT_FALSE(fs::exists(dir / "Doc000001.cvd"));
    holder.reset();
    ASSERT_TRUE(z.open(dir / "Doc000001.cvd", crv::ZipArchive::Update)) << z.error();
    EXPECT_FALSE(z.busy());
    EXPECT_TRUE(z.addBytes("a", "b"));
    EXPECT_TRUE(z.close()) << z.error();
}

TEST_F(ZipArchiveTest, ConcurrentUpdatesOfOneArchiveLoseNothing)
{
    const fs::path archive = dir / "Doc000002.cvd";
    std::vector<std::thread> threads;
    for (int i = 0; i < 8; ++i)
        threads.emplace_back([&, i] {
            crv::ZipArchive z;
            if (z.open(archive, crv::ZipArchive::Update)) {
                z.addBytes("m" + std::to_string(i), std::string(20000, char('a' + i)));
                z.close();
            }
        });
    for (auto& t : threads)
        t.join();
    crv::ZipArchive z;
    ASSERT_TRUE(z.open(archive, crv::ZipArchive::Read));
    EXPECT_EQ(z.members().size(), 8u);
}

} // namespace
