#include "platform/runtime/files/file_ops.h"

#include <ctime>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "temp_dir.h"

namespace {

namespace fs = std::filesystem;

using FileOpsTest = TempDir;

TEST_F(FileOpsTest, CopyReplacesOrRefusesAndReportsMissingSources)
{
    spit(dir / "Export.txt", "new");
    spit(dir / "Lensgrid.xls", "old");
    EXPECT_EQ(crv::copyFile(dir / "Export.txt", dir / "Lensgrid.xls", false).code, crv::kAccessDenied);
    EXPECT_EQ(slurp(dir / "Lensgrid.xls"), "old");
    ASSERT_TRUE(crv::copyFile(dir / "Export.txt", dir / "Lensgrid.xls").ok());
    EXPECT_EQ(slurp(dir / "Lensgrid.xls"), "new");
    ASSERT_TRUE(crv::copyFile(dir / "Export.txt", dir / "fresh.txt", false).ok());
    EXPECT_EQ(slurp(dir / "fresh.txt"), "new");

    const crv::IoResult r = crv::copyFile(dir / "gone.txt", dir / "x.txt");
    EXPECT_EQ(r.code, crv::kFileNotFound);
    EXPECT_EQ(r.message, "File Not Found");
    EXPECT_FALSE(crv::fileExists(dir / "x.txt"));
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir), {}), 3); // no temporary left
}

TEST_F(FileOpsTest, FileDateAndTimeAreTheLocalModificationStamp)
{
    const auto path = dir / "plan.jpg";
    spit(path, "x");
    std::tm tm{};
    tm.tm_year = 2024 - 1900;
    tm.tm_mon = 1;
    tm.tm_mday = 29;
    tm.tm_hour = 13;
    tm.tm_min = 45;
    tm.tm_sec = 30;
    tm.tm_isdst = -1;
    const timespec times[2] = {{std::mktime(&tm), 250000000}, {std::mktime(&tm), 250000000}};
    // Through the open file: a date-shifting test harness rewrites times given by name.
    const int fd = ::open(path.c_str(), O_RDONLY);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(::futimens(fd, times), 0);
    ::close(fd);

    // A clock-shifting harness (faketime) shows every file time shifted, as stat() reports it.
    struct stat seen{};
    ASSERT_EQ(::stat(path.c_str(), &seen), 0);
    std::tm local{};
    ASSERT_NE(::localtime_r(&seen.st_mtim.tv_sec, &local), nullptr);
    if (seen.st_mtim.tv_sec == times[1].tv_sec) {
        EXPECT_EQ(crv::fileDate(path), crv::date(2, 29, 2024));
        EXPECT_EQ(crv::fileTime(path), crv::timeOf(13, 45, 30, 25));
    }
    EXPECT_EQ(crv::fileDate(path), crv::date(local.tm_mon + 1, local.tm_mday, local.tm_year + 1900));
    EXPECT_EQ(crv::fileTime(path), crv::timeOf(local.tm_hour, local.tm_min, local.tm_sec, 25));
    EXPECT_EQ(crv::fileDate(dir / "none"), crv::Date());
    EXPECT_EQ(crv::fileTime(dir / "none"), crv::Time());

    const auto copy = dir / "copy.jpg";
    spit(copy, "y");
    ASSERT_TRUE(crv::copyFileStamp(path, copy).ok());
    struct stat a{}, b{};
    ASSERT_EQ(::stat(path.c_str(), &a), 0);
    ASSERT_EQ(::stat(copy.c_str(), &b), 0);
    EXPECT_EQ(a.st_mtim.tv_sec, b.st_mtim.tv_sec);
    EXPECT_EQ(a.st_mtim.tv_nsec, b.st_mtim.tv_nsec);
    EXPECT_EQ(crv::copyFileStamp(dir / "none", copy).code, crv::kFileNotFound);
    EXPECT_EQ(crv::copyFileStamp(path, dir / "none").code, crv::kFileNotFound);
}

TEST_F(FileOpsTest, TemporaryFilesGetDistinctNamesInTheirFolder)
{
    std::filesystem::path a, b;
    ASSERT_TRUE(crv::makeTempFile(dir, "ann", ".pdf", a).ok());
    ASSERT_TRUE(crv::makeTempFile(dir, "ann", ".pdf", b).ok());
    EXPECT_NE(a, b);
    EXPECT_EQ(a.parent_path(), dir);
    EXPECT_EQ(a.extension(), ".pdf");
    EXPECT_TRUE(crv::fileExists(a));
    EXPECT_EQ(crv::makeTempFile(dir / "none", "x", "", a).code, crv::kPathNotFound);
}

// Every user gets a private work folder of their own under the temporary folder; what another
// user has put at its name is never used.
TEST_F(FileOpsTest, TheWorkFolderIsPrivateToItsUserAndNeverALink)
{
    const std::string oldTmp = getenv("TMPDIR") ? getenv("TMPDIR") : "";
    setenv("TMPDIR", dir.c_str(), 1);
    const fs::path mine = dir / ("crvm2-" + std::to_string(::geteuid()));
    const auto mode = [](const fs::path& p) {
        struct stat st {};
        ::lstat(p.c_str(), &st);
        return st.st_mode & 07777;
    };
    fs::path got;
    ASSERT_TRUE(crv::privateWorkFolder(got).ok());
    EXPECT_EQ(got, mine);
    EXPECT_EQ(mode(mine), 0700u);
    fs::path sub1, sub2;
    ASSERT_TRUE(crv::makeWorkFolder("mail-", sub1).ok());
    ASSERT_TRUE(crv::makeWorkFolder("mail-", sub2).ok());
    EXPECT_NE(sub1, sub2);
    EXPECT_EQ(sub1.parent_path(), mine);
    EXPECT_EQ(mode(sub1), 0700u);

    ::chmod(mine.c_str(), 0777); // ours, but opened up: closed again
    ASSERT_TRUE(crv::privateWorkFolder(got).ok());
    EXPECT_EQ(mode(mine), 0700u);

    fs::remove_all(mine);
    fs::create_directories(dir / "elsewhere");
    fs::create_directory_symlink(dir / "elsewhere", mine);
    crv::IoResult r = crv::privateWorkFolder(got);
    EXPECT_EQ(r.code, crv::kAccessDenied);
    EXPECT_NE(r.detail.find("a link"), std::string::npos) << r.detail;
    fs::remove(mine);
    spit(mine, "a file");
    EXPECT_EQ(crv::privateWorkFolder(got).code, crv::kAccessDenied);
    fs::remove(mine);
    if (::geteuid() == 0) { // only root can give a folder to another user
        fs::create_directory(mine);
        ASSERT_EQ(::chown(mine.c_str(), 1, 1), 0);
        r = crv::privateWorkFolder(got);
        EXPECT_EQ(r.code, crv::kAccessDenied);
        EXPECT_NE(r.detail.find("belongs to another user"), std::string::npos) << r.detail;
    }

    // Appending never writes through a link put in the file's place.
    spit(dir / "victim", "kept");
    fs::create_symlink(dir / "victim", dir / "log");
    EXPECT_LT(crv::openForAppend(dir / "log"), 0);
    EXPECT_EQ(slurp(dir / "victim"), "kept");
    if (oldTmp.empty())
        unsetenv("TMPDIR");
    else
        setenv("TMPDIR", oldTmp.c_str(), 1);
}

} // namespace
