// Files written whole or not at all: what a reader, a planted link, a full disk and a killed
// writer leave behind.
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <set>

#include "platform/runtime/files/safe_write.h"
#include "tests/platform/runtime/files/full_disk.h"
#include "tests/platform/runtime/files/temp_dir.h"

namespace {

namespace fs = std::filesystem;

struct SafeWriteTest : TempDir {
    std::set<std::string> names()
    {
        std::set<std::string> out;
        for (const auto& e : fs::directory_iterator(dir))
            out.insert(e.path().filename().string());
        return out;
    }
    static mode_t modeOf(const fs::path& p)
    {
        struct stat st {};
        ::lstat(p.c_str(), &st);
        return st.st_mode & 07777;
    }
    static mode_t umaskNow()
    {
        const mode_t m = ::umask(0);
        ::umask(m);
        return m;
    }
};

TEST_F(SafeWriteTest, NewFilesGetTheirModeAndAReplacedFileKeepsItsOwn)
{
    ASSERT_TRUE(crv::writeFileSafely(dir / "doc.txt", "doc").ok());
    ASSERT_TRUE(crv::writeFileSafely(dir / "settings.ini", "[a]", crv::NewFileMode::Private).ok());
    ASSERT_TRUE(crv::writeFileSafely(dir / "page-1.crvp", "page", crv::NewFileMode::WorkFile).ok());
    EXPECT_EQ(modeOf(dir / "doc.txt"), 0666 & ~umaskNow());
    EXPECT_EQ(modeOf(dir / "settings.ini"), 0600u);
    EXPECT_EQ(modeOf(dir / "page-1.crvp"), 0600u);
    ::chmod((dir / "doc.txt").c_str(), 0640);
    ::chmod((dir / "settings.ini").c_str(), 0644);
    ASSERT_TRUE(crv::writeFileSafely(dir / "doc.txt", "doc 2").ok());
    ASSERT_TRUE(crv::writeFileSafely(dir / "settings.ini", "[b]", crv::NewFileMode::Private).ok());
    EXPECT_EQ(modeOf(dir / "doc.txt"), 0640u);
    EXPECT_EQ(modeOf(dir / "settings.ini"), 0644u);
    EXPECT_EQ(slurp(dir / "doc.txt"), "doc 2");
    EXPECT_EQ(slurp(dir / "page-1.crvp"), "page");
    EXPECT_EQ(names(), (std::set<std::string>{"doc.txt", "page-1.crvp", "settings.ini"})) << "no temporaries left";
}

TEST_F(SafeWriteTest, ALinkAtTheTargetIsReplacedAndWhatItPointsAtIsUntouched)
{
    spit(dir / "books.dat", "the books");
    fs::create_symlink(dir / "books.dat", dir / "export.txt");
    ASSERT_TRUE(crv::writeFileSafely(dir / "export.txt", "rows").ok());
    EXPECT_EQ(slurp(dir / "books.dat"), "the books");
    EXPECT_FALSE(fs::is_symlink(dir / "export.txt"));
    EXPECT_EQ(slurp(dir / "export.txt"), "rows");
}

TEST_F(SafeWriteTest, ALibraryMayWriteTheTemporaryByItsName)
{
    crv::SafeWrite out;
    ASSERT_TRUE(out.begin(dir / "book.xlsx").ok());
    {
        std::FILE* f = std::fopen(out.temporary().c_str(), "wb");
        ASSERT_NE(f, nullptr);
        std::fputs("zip bytes", f);
        ASSERT_EQ(std::fclose(f), 0);
    }
    EXPECT_FALSE(fs::exists(dir / "book.xlsx")) << "nothing under the name before the commit";
    ASSERT_TRUE(out.commit().ok());
    EXPECT_EQ(slurp(dir / "book.xlsx"), "zip bytes");
    EXPECT_EQ(names(), (std::set<std::string>{"book.xlsx"}));
}

TEST_F(SafeWriteTest, AFullDiskSaysWhyAndLeavesTheEarlierFileAlone)
{
    spit(dir / "list.txt", "old");
    const std::string why = crvtest::onAFullDisk(64, [&] {
        const crv::IoResult r = crv::writeFileSafely(dir / "list.txt", std::string(4096, 'x'));
        return r ? std::string("written") : crv::reasonOf(r);
    });
    EXPECT_EQ(why, "File too large");
    EXPECT_EQ(slurp(dir / "list.txt"), "old");
    EXPECT_EQ(names(), (std::set<std::string>{"list.txt"}));
    const std::string none = crvtest::onAFullDisk(64, [&] {
        const crv::IoResult r = crv::writeFileSafely(dir / "new.txt", std::string(4096, 'x'));
        return r ? std::string("written") : crv::reasonOf(r);
    });
    EXPECT_EQ(none, "File too large");
    EXPECT_EQ(names(), (std::set<std::string>{"list.txt"})) << "no file at the target, no temporary";
}

TEST_F(SafeWriteTest, AWriterKilledHalfwayLeavesNothingBehind)
{
    spit(dir / "statement.xlsx", "old");
    std::fflush(nullptr);
    const pid_t pid = ::fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        crv::SafeWrite out;
        if (out.begin(dir / "statement.xlsx").ok())
            (void)out.write("half of it");
        ::raise(SIGKILL);
        ::_exit(1);
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status));
    EXPECT_EQ(slurp(dir / "statement.xlsx"), "old");
    EXPECT_EQ(names(), (std::set<std::string>{"statement.xlsx"}));
}

TEST_F(SafeWriteTest, WithoutReplaceAnExistingTargetIsKept)
{
    spit(dir / "a.txt", "first");
    crv::SafeWrite out;
    ASSERT_TRUE(out.begin(dir / "a.txt").ok());
    ASSERT_TRUE(out.write("second").ok());
    const crv::IoResult r = out.commit(false);
    EXPECT_EQ(r.code, crv::kAccessDenied);
    EXPECT_EQ(r.detail, "the target exists");
    EXPECT_EQ(slurp(dir / "a.txt"), "first");
    EXPECT_EQ(names(), (std::set<std::string>{"a.txt"}));
}

TEST_F(SafeWriteTest, APipeIsWrittenInPlaceAndAFolderIsRefused)
{
    const fs::path fifo = dir / "pipe";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const int reader = ::open(fifo.c_str(), O_RDONLY | O_NONBLOCK);
    ASSERT_GE(reader, 0);
    ASSERT_TRUE(crv::writeFileSafely(fifo, "through").ok());
    char buf[16] = {};
    EXPECT_EQ(::read(reader, buf, sizeof buf), 7);
    EXPECT_STREQ(buf, "through");
    ::close(reader);
    struct stat st {};
    ASSERT_EQ(::lstat(fifo.c_str(), &st), 0);
    EXPECT_TRUE(S_ISFIFO(st.st_mode)) << "the pipe is still a pipe";

    fs::create_directories(dir / "folder");
    const crv::IoResult r = crv::writeFileSafely(dir / "folder", "x");
    EXPECT_FALSE(r.ok());
    EXPECT_EQ(crv::reasonOf(r), "Is a directory");
    EXPECT_TRUE(fs::is_directory(dir / "folder"));
}

TEST_F(SafeWriteTest, WorkFilesArePlainNamesInThePrivateFolder)
{
    const std::string oldTmp = getenv("TMPDIR") ? getenv("TMPDIR") : "";
    setenv("TMPDIR", dir.c_str(), 1);
    fs::path p;
    const crv::IoResult ok = crv::workFilePath("ADMLensgrid.xlsx", p);
    fs::path refusedPath;
    const crv::IoResult up = crv::workFilePath("../company.db", refusedPath);
    const crv::IoResult sub = crv::workFilePath("a/b.txt", refusedPath);
    if (oldTmp.empty())
        unsetenv("TMPDIR");
    else
        setenv("TMPDIR", oldTmp.c_str(), 1);
    ASSERT_TRUE(ok.ok()) << ok.detail;
    EXPECT_EQ(p, dir / ("crvm2-" + std::to_string(::geteuid())) / "ADMLensgrid.xlsx");
    EXPECT_EQ(modeOf(p.parent_path()), 0700u);
    EXPECT_EQ(up.code, crv::kAccessDenied);
    EXPECT_EQ(sub.code, crv::kAccessDenied);
    EXPECT_TRUE(refusedPath.empty());
}

} // namespace
