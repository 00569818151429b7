#include "platform/runtime/files/file_ops.h"

#include <ctime>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdlib>

#include "temp_dir.h"
#include "tests/platform/runtime/files/age_file.h"
#include "tests/platform/runtime/data/child_process.h"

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
    fs::path session;
    ASSERT_TRUE(crv::sessionFolder(session).ok());
    EXPECT_EQ(session.parent_path(), mine);
    EXPECT_EQ(sub1.parent_path(), session);
    EXPECT_EQ(sub2.parent_path(), session);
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

// A run of its own that makes a work folder and ends as a program ends, leaving a file in it
// when `CRV_CHILD_LEAVE` is 1.
TEST(FileOpsChild, DISABLED_MakeAWorkFolderAndEnd)
{
    fs::path made;
    ASSERT_TRUE(crv::makeWorkFolder("graphs-", made).ok());
    if (std::string(std::getenv("CRV_CHILD_LEAVE")) == "1")
        ASSERT_TRUE(crv::writeBytes(made / "graph.png", "x").ok());
    else
        fs::remove_all(made);
    const char c = 'e';
    EXPECT_EQ(::write(crv::test::childFd(), &c, 1), 1);
}

// The work folders of a run that was killed go when the next run starts; those of a run still
// going, the other files of the work folder and this run's own stay.
TEST_F(FileOpsTest, WorkFoldersOfEndedRunsAreClearedAtStart)
{
    const std::string oldTmp = getenv("TMPDIR") ? getenv("TMPDIR") : "";
    setenv("TMPDIR", dir.c_str(), 1);
    fs::path base;
    ASSERT_TRUE(crv::privateWorkFolder(base).ok());
    // Two other runs, each with a work folder of its own; one is killed, one goes on.
    struct Run {
        pid_t pid = -1;
        fs::path folder;
    };
    const auto start = [&] {
        int fds[2];
        EXPECT_EQ(::pipe(fds), 0);
        const pid_t pid = ::fork();
        if (pid == 0) {
            fs::path made;
            const std::string out = crv::makeWorkFolder("bankimport-", made).ok() ? made.string() : "";
            if (::write(fds[1], out.data(), out.size()) != ssize_t(out.size()))
                ::_exit(2);
            ::close(fds[1]);
            for (;;)
                ::pause();
        }
        ::close(fds[1]);
        char buf[4096];
        const ssize_t n = ::read(fds[0], buf, sizeof buf);
        ::close(fds[0]);
        return Run{pid, n > 0 ? fs::path(std::string(buf, size_t(n))) : fs::path()};
    };
    const Run killed = start(), live = start();
    ASSERT_FALSE(killed.folder.empty());
    ASSERT_FALSE(live.folder.empty());
    spit(killed.folder / "statement.ofx", "x");
    ::kill(killed.pid, SIGKILL);
    ::waitpid(killed.pid, nullptr, 0);
    // Left by runs from before there were sessions, and things that are not work folders.
    fs::create_directories(base / "posting-Ab12cd");
    spit(base / "posting-Ab12cd" / "report.zip", "x");
    fs::create_directories(base / "Wexmoor");
    spit(base / "nettalk.log", "x");
    fs::create_directories(base / "new-session-Zz9999");
    fs::create_directories(base / "new-session-Yy8888");
    ASSERT_TRUE(crv::test::ageFile(base / "new-session-Yy8888", std::chrono::hours(1)));
    fs::path mine;
    ASSERT_TRUE(crv::makeWorkFolder("posting-", mine).ok());

    EXPECT_EQ(crv::clearEndedSessions(), 3);
    EXPECT_FALSE(fs::exists(killed.folder.parent_path()));
    EXPECT_TRUE(fs::exists(live.folder));
    EXPECT_TRUE(fs::exists(mine));
    EXPECT_FALSE(fs::exists(base / "posting-Ab12cd"));
    EXPECT_FALSE(fs::exists(base / "new-session-Yy8888"));
    EXPECT_TRUE(fs::exists(base / "new-session-Zz9999")) << "perhaps being made right now";
    EXPECT_TRUE(fs::exists(base / "Wexmoor"));
    EXPECT_TRUE(fs::exists(base / "nettalk.log"));
    ::kill(live.pid, SIGKILL);
    ::waitpid(live.pid, nullptr, 0);
    EXPECT_EQ(crv::clearEndedSessions(), 1);
    EXPECT_FALSE(fs::exists(live.folder));
    EXPECT_TRUE(fs::exists(mine));

    // A run that ends as programs end takes its session folder with it when nothing is left in
    // it, and leaves it for the next start when something is.
    for (bool leaveAFile : {false, true}) {
        setenv("CRV_CHILD_LEAVE", leaveAFile ? "1" : "0", 1);
        int fds[2];
        ASSERT_EQ(::pipe(fds), 0);
        const pid_t pid = crv::test::startChildTest("FileOpsChild.DISABLED_MakeAWorkFolderAndEnd", dir.string(), fds[1]);
        ::close(fds[1]);
        char c = 0;
        EXPECT_EQ(::read(fds[0], &c, 1), 1);
        ::close(fds[0]);
        int status = 0;
        ::waitpid(pid, &status, 0);
        ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
        int sessions = 0;
        for (const auto& e : fs::directory_iterator(base))
            sessions += e.path().filename().string().rfind("session-", 0) == 0;
        EXPECT_EQ(sessions, leaveAFile ? 2 : 1) << "this run's own and the one with a file left";
    }
    unsetenv("CRV_CHILD_LEAVE");
    EXPECT_EQ(crv::clearEndedSessions(), 1);
    if (oldTmp.empty())
        unsetenv("TMPDIR");
    else
        setenv("TMPDIR", oldTmp.c_str(), 1);
}

} // namespace
