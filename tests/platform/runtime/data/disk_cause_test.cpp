// What a full disk or a read-only company folder makes the data layer say: the cause, not only
// the driver's "disk I/O error" or "unable to open database file". Each case runs in a child
// with mounts of its own (a small disk, a folder made read-only), which only it sees.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/wait.h>

#include <filesystem>

#include "platform/runtime/data/transaction.h"
#include "tests/platform/runtime/data/child_process.h"
#include "tests/platform/runtime/data/items.h"
#include "tests/platform/runtime/files/own_mounts.h"

using namespace crv;
using namespace crv::data;
using namespace crv::test;
namespace fs = std::filesystem;

namespace {

void tell(const std::string& out)
{
    if (write(childFd(), out.data(), out.size()) != ssize_t(out.size()))
        _exit(2);
    _exit(0);
}

std::string outcome() { return error() + "|" + errorWithCode(); }

// A company on a disk of 1 MB: rows are added until the disk has no room left for them.
TEST(DiskCauseChild, DISABLED_WriteOnAFullDisk)
{
    const fs::path disk = fs::path(childFolder()) / "disk";
    if (!crvtest::ownMounts() || !crvtest::mountSmallDisk(disk, 1 << 20))
        tell("skip");
    itemDesc();
    if (createCompany((disk / "company").string()))
        tell("create: " + outcome());
    ItemFile f;
    if (f.open())
        tell("open: " + outcome());
    int failed = Ok;
    if (logout(5, f))
        tell("logout: " + outcome());
    for (int i = 0; i < 5000 && failed == Ok; ++i) {
        f.clear();
        f.rec.ID = i + 1;
        f.rec.Notes = std::string(2000, 'x');
        failed = f.add();
    }
    std::string out = failed ? outcome() : "added all";
    if (!failed && commit())
        out = outcome();
    tell(out);
}

// The company made by DISABLED_MakeCompany, opened with `CRV_CHILD_LEAVE` bytes left on its disk.
TEST(DiskCauseChild, DISABLED_OpenWithLittleRoom)
{
    const fs::path disk = fs::path(childFolder()) / "disk";
    const fs::path made = fs::path(childFolder()) / "company";
    if (!crvtest::ownMounts() || !crvtest::mountSmallDisk(disk, 4 << 20))
        tell("skip");
    std::error_code ec;
    fs::copy(made, disk / "company", fs::copy_options::recursive, ec);
    if (ec)
        tell("copy: " + ec.message());
    crvtest::fillDisk(disk, size_t(std::atoi(std::getenv("CRV_CHILD_LEAVE"))));
    itemDesc();
    tell(openCompany((disk / "company").string()) ? outcome() : "opened");
}

TEST(DiskCauseChild, DISABLED_OpenAReadOnlyFolder)
{
    const fs::path made = fs::path(childFolder()) / "company";
    if (!crvtest::ownMounts() || !crvtest::makeReadOnly(made))
        tell("skip");
    itemDesc();
    if (openCompany(made.string()))
        tell(outcome());
    ItemFile f;
    if (f.open())
        tell(outcome());
    tell(addItem(f, 9, "A", "new", "1") ? outcome() : "added");
}

TEST(DiskCauseChild, DISABLED_MakeCompany)
{
    itemDesc();
    const fs::path made = fs::path(childFolder()) / "company";
    if (createCompany(made.string()))
        tell("create: " + outcome());
    ItemFile f;
    const std::string out = f.open() || addItem(f, 1, "A", "first", "1") ? outcome() : "made";
    f.close();
    // Ended as a program ends, so the company is closed as a user leaves it.
    EXPECT_EQ(write(childFd(), out.data(), out.size()), ssize_t(out.size()));
}

class DiskCause : public ::testing::Test {
protected:
    // A company made and closed by a process of its own, so no connection holds its files.
    void makeCompany()
    {
        ASSERT_EQ(childTestOutput("DiskCauseChild.DISABLED_MakeCompany", folder.path()), "made");
        ASSERT_FALSE(fs::exists(fs::path(folder.path()) / "company" / "company.db-wal")) << "closed by its maker";
    }
    TempFolder folder;
};

TEST_F(DiskCause, AWriteOnAFullDiskSaysTheDiskIsFull)
{
    const std::string out = childTestOutput("DiskCauseChild.DISABLED_WriteOnAFullDisk", folder.path());
    if (out == "skip")
        GTEST_SKIP() << "no mounts of our own here";
    EXPECT_EQ(out.rfind("File System Error (the disk is full)|the disk is full: ", 0), 0u) << out;
}

TEST_F(DiskCause, OpeningACompanyWithLittleRoomLeftSaysTheDiskIsFull)
{
    makeCompany();
    setenv("CRV_CHILD_LEAVE", "16384", 1);
    const std::string out = childTestOutput("DiskCauseChild.DISABLED_OpenWithLittleRoom", folder.path());
    unsetenv("CRV_CHILD_LEAVE");
    if (out == "skip")
        GTEST_SKIP() << "no mounts of our own here";
    EXPECT_NE(out.find("|the disk is full: "), std::string::npos) << out;
}

TEST_F(DiskCause, AReadOnlyCompanyFolderSaysItIsReadOnly)
{
    makeCompany();
    const std::string out = childTestOutput("DiskCauseChild.DISABLED_OpenAReadOnlyFolder", folder.path());
    if (out == "skip")
        GTEST_SKIP() << "no mounts of our own here";
    EXPECT_NE(out.find("(the company folder is read-only)|the company folder is read-only: "), std::string::npos) << out;
}

// The runtime's error texts keep their words; the cause follows them and goes before the
// driver's text, and a cause stays with the error across a rollback.
TEST(DiskCauses, TheCauseGoesWithTheErrorAndIsKeptAcrossCleanUp)
{
    setDriverError(4874, "disk I/O error", ErrorCause::DiskFull);
    EXPECT_EQ(error(), "File System Error (the disk is full)");
    EXPECT_EQ(errorWithCode(), "the disk is full: disk I/O error (4874)");
    EXPECT_EQ(fileError(), "the disk is full: disk I/O error");
    const KeptError kept;
    setError(Ok);
    EXPECT_EQ(error(), "");
    EXPECT_EQ(errorCause(), ErrorCause::None);
    kept.restore();
    EXPECT_EQ(errorWithCode(), "the disk is full: disk I/O error (4874)");
    setError(AccessDeniedErr, ErrorCause::ReadOnly);
    EXPECT_EQ(errorWithCode(), "the company folder is read-only: Access Denied (5)");
    setError(RecordNotFoundErr);
    EXPECT_EQ(error(), "Record Not Found");
    EXPECT_EQ(errorWithCode(), "Record Not Found (35)");
    EXPECT_EQ(causeOfErrno(ENOSPC), ErrorCause::DiskFull);
    EXPECT_EQ(causeOfErrno(EDQUOT), ErrorCause::DiskFull);
    EXPECT_EQ(causeOfErrno(EFBIG), ErrorCause::SizeLimit);
    EXPECT_EQ(causeOfErrno(EROFS), ErrorCause::ReadOnly);
    EXPECT_EQ(causeOfErrno(EIO), ErrorCause::None);
}

} // namespace
