// The company database's files are never read, copied, appended to or replaced by the file
// layer: only SQLite opens them (closing another descriptor would drop the database's locks).
#include "platform/runtime/files/database_file.h"

#include <fstream>
#include <functional>
#include <iterator>

#include "platform/runtime/files/file_ops.h"
#include "platform/runtime/files/line_file.h"
#include "temp_dir.h"

namespace {

namespace fs = std::filesystem;

using DatabaseFileTest = TempDir;

// Read past the file layer, as SQLite would see it.
std::string raw(const fs::path& p)
{
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

TEST_F(DatabaseFileTest, EveryFileOperationRefusesTheDatabaseFilesAndLeavesThemAsTheyWere)
{
    const fs::path company = dir / "company";
    fs::create_directories(company);
    for (const char* name : {"company.db", "company.db-wal", "company.db-shm", "company.db-journal"})
        std::ofstream(company / name, std::ios::binary) << "bytes of " << name; // as SQLite leaves them
    fs::create_symlink(company / "company.db-wal", dir / "statement.ofx"); // a link of another name
    spit(dir / "notes.txt", "notes");

    const std::vector<std::pair<const char*, std::function<crv::IoResult(const fs::path&)>>> operations = {
        {"read", [](const fs::path& p) { std::string s; return crv::readBytes(p, s); }},
        {"read lines", [](const fs::path& p) { std::vector<std::string> l; return crv::readLines(p, l); }},
        {"line reader", [](const fs::path& p) { crv::LineReader r; return r.open(p); }},
        {"copy from", [&](const fs::path& p) { return crv::copyFile(p, dir / "copy.bin"); }},
        {"append", [](const fs::path& p) { return crv::appendLine(p, "more"); }},
        {"replace", [](const fs::path& p) { return crv::writeBytes(p, "other"); }},
        {"copy over", [&](const fs::path& p) { return crv::copyFile(dir / "notes.txt", p); }},
    };
    for (const auto& [what, op] : operations)
        for (const char* name : {"company.db", "company.db-wal", "company.db-shm", "company.db-journal"}) {
            const crv::IoResult r = op(company / name);
            EXPECT_EQ(r.code, crv::kAccessDenied) << what << " " << name;
            EXPECT_EQ(r.detail, std::string(name) + " is the company's database: it cannot be attached, copied or read "
                                                    "as a document.")
                << what << " " << name;
            EXPECT_EQ(raw(company / name), std::string("bytes of ") + name) << what << " " << name;
        }
    std::string s;
    EXPECT_EQ(crv::readBytes(dir / "statement.ofx", s).code, crv::kAccessDenied) << "a link to the log";
    EXPECT_FALSE(fs::exists(dir / "copy.bin"));
    EXPECT_TRUE(crv::readBytes(dir / "notes.txt", s).ok()) << "any other file reads as ever";
}

// A hard link is the database under another name: the same device and inode, whether it lies
// beside the database or in any other folder, once the database's folder is known.
TEST_F(DatabaseFileTest, AHardLinkOfAnyNameIsTheDatabase)
{
    const fs::path company = dir / "harbor", letters = dir / "letters";
    fs::create_directories(company);
    fs::create_directories(letters);
    spit(company / "company.db", "SQLite format 3");
    fs::create_hard_link(company / "company.db", company / "backup.pdf");
    fs::create_hard_link(company / "company.db", letters / "ledger copy.pdf");
    fs::copy_file(company / "company.db", letters / "a real copy.pdf");
    EXPECT_TRUE(crv::isDatabaseFile(company / "backup.pdf")) << "beside the database";
    EXPECT_FALSE(crv::isDatabaseFile(letters / "ledger copy.pdf")) << "elsewhere, before the company is known";
    crv::noteDatabaseFolder(company);
    EXPECT_TRUE(crv::isDatabaseFile(letters / "ledger copy.pdf"));
    EXPECT_EQ(crv::copyFile(letters / "ledger copy.pdf", dir / "out.pdf").code, crv::kAccessDenied);
    EXPECT_FALSE(crv::isDatabaseFile(letters / "a real copy.pdf")) << "a copy is a file of its own";
    EXPECT_TRUE(crv::copyFile(letters / "a real copy.pdf", dir / "out.pdf").ok());
}

TEST_F(DatabaseFileTest, ANewCompanyDatabaseMayBeWrittenWhereNoneIs)
{
    // A conversion or a template builds its new database in a folder of its own.
    spit(dir / "template.tpl", "SQLite format 3");
    EXPECT_TRUE(crv::copyFile(dir / "template.tpl", dir / "company.db").ok());
    EXPECT_EQ(crv::writeBytes(dir / "company.db", "again").code, crv::kAccessDenied) << "not once it exists";
    EXPECT_EQ(crv::writeBytes(dir / "company.db-wal", "log").code, crv::kAccessDenied) << "never its log";
    EXPECT_FALSE(fs::exists(dir / "company.db-wal"));
}

TEST(DatabaseFileNames, AreKnownByNameAlone)
{
    EXPECT_TRUE(crv::isDatabaseFile("/data/company.db"));
    EXPECT_TRUE(crv::isDatabaseFile("company.db-shm"));
    EXPECT_FALSE(crv::isDatabaseFile("/data/company.db.bak"));
    EXPECT_FALSE(crv::isDatabaseFile("/data/Company.DB")) << "names are exact, as SQLite makes them";
    EXPECT_FALSE(crv::isDatabaseFile("/data/company.locks"));
}

} // namespace
