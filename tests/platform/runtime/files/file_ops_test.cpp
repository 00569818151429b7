#include "platform/runtime/files/file_ops.h"

#include <ctime>
#include <fcntl.h>
#include <sys/stat.h>

#include "temp_dir.h"

namespace {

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
    ASSERT_EQ(::utimensat(AT_FDCWD, path.c_str(), times, 0), 0);

    EXPECT_EQ(crv::fileDate(path), crv::date(2, 29, 2024));
    EXPECT_EQ(crv::fileTime(path), crv::timeOf(13, 45, 30, 25));
    EXPECT_EQ(crv::fileDate(dir / "none"), crv::Date());
    EXPECT_EQ(crv::fileTime(dir / "none"), crv::Time());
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

} // namespace
