// A full disk and a read-only company folder as the user meets them: the options window's OK
// and the program's opening of a company say what is wrong, not only that a file system error
// happened. Each case runs in a child with mounts of its own (a small disk, a folder made
// read-only) that only it sees.
#include <sys/wait.h>

#include <filesystem>

#include "crvm2/setup/options/cs_windows.h"
#include "cs_fixture.h"
#include "platform/crvdata/company_open.h"
#include "tests/platform/runtime/data/child_process.h"
#include "tests/platform/runtime/files/own_mounts.h"

namespace fs = std::filesystem;

namespace {

void tell(const std::string& out)
{
    const int fd = crv::test::childFd();
    if (::write(fd, out.data(), out.size()) != ssize_t(out.size()))
        ::_exit(2);
    ::_exit(0);
}

// The fixture's company, made on the disk the child mounted.
struct CompanyOnDisk : setuptest::CashCompany {
    void TestBody() override {}
    void make() { SetUp(); }
    using CashCompany::settings;
};

TEST(FullDiskChild, DISABLED_OptionsOkOnAFullDisk)
{
    const fs::path disk = fs::path(crv::test::childFolder()) / "disk";
    if (!crvtest::ownMounts() || !crvtest::mountSmallDisk(disk, 16 << 20))
        tell("skip");
    ::setenv("TEST_TMPDIR", disk.c_str(), 1);
    CompanyOnDisk company;
    company.make();
    company.settings(2, [](crvdata::SYSTEMS_Record& s) { s.CashDrawerAccount = "1000-00"; });
    crvtest::fillDisk(disk, 0);
    crv::Script s;
    s.window("SetupOptionsCS")
        .type("SYS:CashDrawerAccount", "1010-00")
        .press("&OK")
        .answer("OK", "Nothing was saved")
        .press("&Cancel");
    const setuptest::Run r = setuptest::run(crvm2::SetupOptionsCS, s);
    tell(r.transcript());
}

// The program opens the company made by DISABLED_MakeCompany with `CRV_CHILD_LEAVE` bytes
// left on its disk, or, without it, in its own folder made read-only.
TEST(FullDiskChild, DISABLED_OpenTheCompany)
{
    const fs::path made = fs::path(crv::test::childFolder()) / "company";
    const char* leave = std::getenv("CRV_CHILD_LEAVE");
    if (!crvtest::ownMounts())
        tell("skip");
    fs::path folder = made;
    if (leave) {
        const fs::path disk = fs::path(crv::test::childFolder()) / "disk";
        if (!crvtest::mountSmallDisk(disk, 16 << 20))
            tell("skip");
        std::error_code ec;
        fs::copy(made, disk / "company", fs::copy_options::recursive, ec);
        if (ec)
            tell("copy: " + ec.message());
        crvtest::fillDisk(disk, size_t(std::atoi(leave)));
        folder = disk / "company";
    } else if (!crvtest::makeReadOnly(made)) {
        tell("skip");
    }
    const std::string why = crvdata::openCompanyFolder(folder.string(), crv::test::childFolder());
    tell(why.empty() ? "opened" : why);
}

TEST(FullDiskChild, DISABLED_MakeCompany)
{
    crvdata::registerAllFiles();
    const std::string why = crvdata::openCompanyFolder((fs::path(crv::test::childFolder()) / "company").string(),
                                                       crv::test::childFolder());
    const std::string out = why.empty() ? "made" : why;
    // Ended as a program ends, so the company is closed as a user leaves it.
    EXPECT_EQ(::write(crv::test::childFd(), out.data(), out.size()), ssize_t(out.size()));
}

TEST(FullDisk, OptionsOkOnAFullDiskSaysTheDiskIsFullAndSavesNothing)
{
    crv::test::TempFolder folder;
    const std::string out = crv::test::childTestOutput("FullDiskChild.DISABLED_OptionsOkOnAFullDisk", folder.path());
    if (out == "skip")
        GTEST_SKIP() << "no mounts of our own here";
    EXPECT_NE(out.find("File System Error (the disk is full)"), std::string::npos) << out;
    EXPECT_NE(out.find("Nothing was saved."), std::string::npos) << out;
}

TEST(FullDisk, OpeningACompanyWithLittleRoomOrInAReadOnlyFolderSaysSo)
{
    crv::test::TempFolder folder;
    ASSERT_EQ(crv::test::childTestOutput("FullDiskChild.DISABLED_MakeCompany", folder.path()), "made");
    ::setenv("CRV_CHILD_LEAVE", "16384", 1);
    std::string out = crv::test::childTestOutput("FullDiskChild.DISABLED_OpenTheCompany", folder.path());
    ::unsetenv("CRV_CHILD_LEAVE");
    if (out == "skip")
        GTEST_SKIP() << "no mounts of our own here";
    EXPECT_EQ(out.rfind("cannot open the company in ", 0), 0u) << out;
    EXPECT_NE(out.find(": the disk is full: "), std::string::npos) << out;

    out = crv::test::childTestOutput("FullDiskChild.DISABLED_OpenTheCompany", folder.path());
    EXPECT_NE(out.find(": the company folder is read-only: "), std::string::npos) << out;
}

} // namespace
