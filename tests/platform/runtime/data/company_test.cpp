#include <gtest/gtest.h>

#include "tests/platform/runtime/files/age_file.h"
#include <sqlite3.h>
#include <sys/resource.h>

#include <chrono>
#include <csignal>
#include <fstream>
#include <functional>
#include <set>

#include "platform/runtime/data/transaction.h"
#include "tests/platform/runtime/data/child_process.h"
#include "tests/platform/runtime/data/items.h"

using namespace crv;
using namespace crv::data;
using namespace crv::test;
namespace fs = std::filesystem;

namespace {

std::vector<std::string> schema(const std::string& db)
{
    sqlite3* h = nullptr;
    sqlite3_open(db.c_str(), &h);
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(h, "SELECT sql FROM sqlite_master WHERE tbl_name='ITEMS' AND sql IS NOT NULL ORDER BY name", -1, &st, nullptr);
    std::vector<std::string> out;
    while (sqlite3_step(st) == SQLITE_ROW)
        out.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)));
    sqlite3_finalize(st);
    sqlite3_close(h);
    return out;
}

TEST(Company, ANewFolderGetsEveryRegisteredTableWithItsKeys)
{
    itemDesc();
    itemAliasDesc();
    TempCompany company;
    const auto sql = schema(company.database());
    ASSERT_EQ(sql.size(), 4u); // the table and three indexes; the alias adds nothing
    EXPECT_NE(sql[0].find("\"Name\" TEXT NOT NULL DEFAULT '' COLLATE NOCASE"), std::string::npos) << sql[0];
    EXPECT_NE(sql[0].find("\"Tags_3\" TEXT"), std::string::npos);
    EXPECT_NE(sql[0].find("\"Amount\" INTEGER"), std::string::npos);
    EXPECT_NE(sql[0].find("\"Big\" TEXT"), std::string::npos);
    EXPECT_EQ(sql[1], "CREATE INDEX \"ITEMS_KeyCodeAmount\" ON \"ITEMS\"(\"Code\",\"Amount\" DESC)");
    EXPECT_EQ(sql[2], "CREATE UNIQUE INDEX \"ITEMS_KeyID\" ON \"ITEMS\"(\"ID\")");
    EXPECT_EQ(currentCompany(), company.path());
    EXPECT_EQ(findFile("itemsalias"), &itemAliasDesc());
    EXPECT_EQ(findPrefix("ITM"), &itemDesc());
}

TEST(Company, AMissingFolderIsFileNotFound)
{
    EXPECT_EQ(openCompany("/nonexistent/crv-company"), FileNotFoundErr);
    EXPECT_EQ(error(), "File Not Found");
}

} // namespace

namespace {

void writeFile(const std::string& path, const std::string& bytes)
{
    std::ofstream(path, std::ios::binary) << bytes;
}

void sql(const std::string& db, const char* text)
{
    sqlite3* h = nullptr;
    ASSERT_EQ(sqlite3_open(db.c_str(), &h), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(h, text, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(h);
    sqlite3_close(h);
}

TEST(Company, OpeningRefusesWhatIsNotACompanyAndLeavesItAsItWas)
{
    itemDesc();
    struct Case {
        const char* what;
        std::function<void(const TempFolder&)> make;
        int code;
        const char* reason;
    } cases[] = {
        {"no company.db", [](const TempFolder&) {}, FileNotFoundErr, ""},
        {"an empty company.db", [](const TempFolder& f) { writeFile(f.database(), ""); }, FileSystemErr, "company.db is empty"},
        {"a text file", [](const TempFolder& f) { writeFile(f.database(), std::string(4096, 'x')); }, FileSystemErr, "not a database"},
        {"another program's database", [](const TempFolder& f) { sql(f.database(), "CREATE TABLE notes(x)"); }, FileSystemErr,
         "company.db is not a company database"},
    };
    for (const Case& c : cases) {
        TempFolder f;
        c.make(f);
        const bool had = std::filesystem::exists(f.database());
        const auto size = had ? std::filesystem::file_size(f.database()) : 0;
        EXPECT_EQ(openCompany(f.path()), c.code) << c.what;
        EXPECT_NE(fileError().find(c.reason), std::string::npos) << c.what << ": " << fileError();
        EXPECT_EQ(std::filesystem::exists(f.database()), had) << c.what;
        if (had) {
            EXPECT_EQ(std::filesystem::file_size(f.database()), size) << c.what;
        }
    }
}

TEST(Company, ACompanyIsMadeOnlyWhereNoneIs)
{
    itemDesc();
    TempFolder f;
    const std::string fresh = f.path() + "/new";
    ASSERT_EQ(createCompany(fresh), 0);
    EXPECT_EQ(currentCompany(), fresh);
    EXPECT_EQ(openCompany(fresh), 0);
    EXPECT_EQ(createCompany(fresh), FileSystemErr);
    EXPECT_NE(fileError().find("already holds a company"), std::string::npos) << fileError();
    // A company made before databases were marked as companies is known by its tables.
    TempFolder old;
    sql(old.database(), "CREATE TABLE ITEMS(_id INTEGER PRIMARY KEY,_ver INTEGER NOT NULL DEFAULT 0)");
    EXPECT_EQ(openCompany(old.path()), 0) << fileError();
    EXPECT_EQ(openCompany(old.path()), 0) << "the second opening finds the schema complete";
}

TEST(Company, ACorruptDatabaseSaysTheDriversReason)
{
    itemDesc();
    TempCompany company;
    {
        ItemFile f;
        ASSERT_EQ(f.open(), 0);
        for (int i = 1; i <= 300; ++i)
            ASSERT_EQ(addItem(f, i, "C", std::string(20, 'n'), "1"), 0);
    }
    openCompany("/nonexistent"); // nothing of the company stays open
    sql(company.database(), "PRAGMA wal_checkpoint(TRUNCATE)");
    {
        // Every page but the first (the schema), whatever table each holds.
        const auto size = std::filesystem::file_size(company.database());
        std::fstream db(company.database(), std::ios::in | std::ios::out | std::ios::binary);
        db.seekp(4096);
        const std::string junk(size - 4096, '\x5a');
        db.write(junk.data(), std::streamsize(junk.size()));
    }
    ItemFile f;
    int e = openCompany(company.path());
    if (e == Ok) { // the damage may lie beyond what opening reads
        ASSERT_EQ(f.open(), 0);
        f.set(f.KeyName);
        while ((e = f.next()) == Ok) {
        }
    }
    EXPECT_EQ(e, FileSystemErr);
    EXPECT_NE(errorWithCode().find("malformed"), std::string::npos) << errorWithCode();
}

// --- two processes -----------------------------------------------------------------------

TEST(CompanyChild, DISABLED_ReserveAndWait)
{
    ASSERT_EQ(openCompany(childFolder()), 0);
    ItemFile g;
    ASSERT_EQ(g.open(), 0);
    g.clear();
    ASSERT_EQ(g.primeAutoInc(), 0);
    ASSERT_EQ(g.reserve(), 0);
    char c = 'r';
    if (write(childFd(), &c, 1) != 1)
        _exit(2);
    for (;;)
        pause();
}

// Opens the company, says so and ends as a program does: `CRV_CHILD_END` "exit" returns, else
// the child waits to be killed.
TEST(CompanyChild, DISABLED_OpenAndEnd)
{
    ASSERT_EQ(openCompany(childFolder()), 0);
    char c = 'o';
    if (write(childFd(), &c, 1) != 1)
        _exit(2);
    if (std::string(std::getenv("CRV_CHILD_END")) == "exit")
        return;
    for (;;)
        pause();
}

// Writes a transaction too big for the files' size limit and reports what the writes and the
// commit said. CRV_CHILD_SPILL: rows big enough to spill from the page cache before the commit.
TEST(CompanyChild, DISABLED_CommitOnAFullDisk)
{
    signal(SIGXFSZ, SIG_IGN); // a write past the limit fails with EFBIG instead of ending us
    ASSERT_EQ(openCompany(childFolder()), 0);
    ItemFile g;
    ASSERT_EQ(g.open(), 0);
    const bool spill = std::getenv("CRV_CHILD_SPILL") != nullptr;
    rlimit lim{256 * 1024, 256 * 1024};
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &lim), 0);
    ASSERT_EQ(logout(5, g), 0);
    int failed = Ok, after = Ok;
    for (int i = 0; i < (spill ? 3000 : 2000) && failed == Ok; ++i) {
        g.clear();
        g.rec.ID = 100 + i;
        g.rec.Notes = std::string(spill ? 10000 : 600, 'x');
        failed = g.add();
    }
    if (failed) { // what follows a failed write must not be kept on its own
        g.clear();
        g.rec.ID = 99999;
        after = g.add();
    }
    const int c = commit();
    const std::string out = std::to_string(failed) + "|" + std::to_string(c) + "|" + errorWithCode() + "|" +
                            std::to_string(inTransaction()) + "|" + std::to_string(after);
    if (write(childFd(), out.data(), out.size()) != ssize_t(out.size()))
        _exit(2);
    _exit(0);
}

class CompanyStations : public ::testing::Test {
protected:
    void SetUp() override
    {
        company = std::make_unique<TempCompany>();
        ASSERT_EQ(f.open(), 0);
        for (int i = 1; i <= 5; ++i)
            ASSERT_EQ(addItem(f, i, "A", "item", "1"), 0);
    }
    std::unique_ptr<TempCompany> company;
    ItemFile f;
};

TEST_F(CompanyStations, OpeningWaitsForNoStationsTransaction)
{
    const pid_t pid = startAndWait("DataChild.DISABLED_WriteInTransactionUntilKilled", company->path());
    ASSERT_GT(pid, 0);
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(openCompany(company->path()), 0) << errorWithCode();
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(2));
    ItemFile g;
    EXPECT_EQ(g.open(), 0);
    EXPECT_EQ(g.records(), 5); // the other station's rows are not committed
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
}

TEST_F(CompanyStations, AReservedNumberOfAStationThatEndedGoesWhenTheCompanyIsOpened)
{
    const pid_t pid = startAndWait("CompanyChild.DISABLED_ReserveAndWait", company->path());
    ASSERT_GT(pid, 0);
    EXPECT_EQ(f.records(), 6);
    ASSERT_EQ(openCompany(company->path()), 0);
    EXPECT_EQ(f.records(), 6) << "a live station keeps its reservation";
    // This station's own reservation, saved, is an ordinary record.
    f.clear();
    ASSERT_EQ(f.primeAutoInc(), 0);
    EXPECT_EQ(f.rec.ID, 7);
    ASSERT_EQ(f.reserve(), 0);
    f.rec.Name = "saved";
    ASSERT_EQ(f.put(), 0);
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
    ASSERT_EQ(openCompany(company->path()), 0);
    ItemFile g;
    ASSERT_EQ(g.open(), 0);
    std::vector<int> ids;
    g.set(g.KeyID);
    while (g.next() == Ok)
        ids.push_back(g.rec.ID);
    EXPECT_EQ(ids, (std::vector<int>{1, 2, 3, 4, 5, 7}));
    int stations = 0;
    for (const auto& e : std::filesystem::directory_iterator(company->path() + "/company.locks"))
        stations += e.path().filename().string().rfind("station-", 0) == 0;
    EXPECT_EQ(stations, 1) << "only this station's lock file is left";
    sqlite3* h = nullptr;
    sqlite3_open(company->database().c_str(), &h);
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(h, "SELECT count(*) FROM _reserved", -1, &st, nullptr);
    ASSERT_EQ(sqlite3_step(st), SQLITE_ROW);
    EXPECT_EQ(sqlite3_column_int(st, 0), 0);
    sqlite3_finalize(st);
    sqlite3_close(h);
}

// A station's lock file goes when the station ends, or, when it was killed, at the next opening;
// one left half made goes once it is old.
TEST_F(CompanyStations, LockFilesOfEndedStationsDoNotStay)
{
    const fs::path locks = fs::path(company->path()) / "company.locks";
    const auto lockFiles = [&] {
        std::set<std::string> out;
        for (const auto& e : fs::directory_iterator(locks))
            if (e.path().extension() == ".lock" && e.path().filename().string().find("-") != std::string::npos)
                out.insert(e.path().filename().string());
        return out;
    };
    const std::set<std::string> mine = lockFiles();
    ASSERT_EQ(mine.size(), 1u);
    setenv("CRV_CHILD_END", "exit", 1);
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    const pid_t ended = startChildTest("CompanyChild.DISABLED_OpenAndEnd", company->path(), fds[1]);
    close(fds[1]);
    char c = 0;
    EXPECT_EQ(read(fds[0], &c, 1), 1);
    close(fds[0]);
    int status = 0;
    waitpid(ended, &status, 0);
    EXPECT_TRUE(WIFEXITED(status));
    EXPECT_EQ(lockFiles(), mine) << "a station that ended removed its own";

    setenv("CRV_CHILD_END", "wait", 1);
    const pid_t killed = startAndWait("CompanyChild.DISABLED_OpenAndEnd", company->path());
    unsetenv("CRV_CHILD_END");
    ASSERT_GT(killed, 0);
    EXPECT_EQ(lockFiles().size(), 2u);
    kill(killed, SIGKILL);
    waitpid(killed, nullptr, 0);
    EXPECT_EQ(lockFiles().size(), 2u) << "a killed station cannot remove its own";
    std::ofstream(locks / "new-00000000deadbeef.lock") << "";
    ASSERT_TRUE(crv::test::ageFile(locks / "new-00000000deadbeef.lock", std::chrono::hours(1)));
    std::ofstream(locks / "new-00000000cafe0000.lock") << "";
    ASSERT_EQ(openCompany(company->path()), 0);
    std::set<std::string> after = mine;
    after.insert("new-00000000cafe0000.lock"); // perhaps being made right now
    EXPECT_EQ(lockFiles(), after);
}

TEST_F(CompanyStations, ACommitThatCannotBeWrittenIsReportedWithTheDriversReasonAndKeepsNothing)
{
    for (bool spill : {false, true}) {
        if (spill)
            setenv("CRV_CHILD_SPILL", "1", 1);
        const std::string out = childTestOutput("CompanyChild.DISABLED_CommitOnAFullDisk", company->path());
        unsetenv("CRV_CHILD_SPILL");
        std::vector<std::string> parts;
        for (size_t at = 0;;) {
            const size_t bar = out.find('|', at);
            parts.push_back(out.substr(at, bar == std::string::npos ? std::string::npos : bar - at));
            if (bar == std::string::npos)
                break;
            at = bar + 1;
        }
        ASSERT_EQ(parts.size(), 5u) << out;
        EXPECT_NE(parts[1], "0") << out;
        EXPECT_NE(parts[2].find("disk I/O error"), std::string::npos) << out;
        EXPECT_EQ(parts[2].rfind("a file has reached its size limit: ", 0), 0u) << "the cause comes first: " << out;
        EXPECT_EQ(parts[3], "0") << "a failed commit ends the transaction: " << out;
        EXPECT_EQ(parts[0] == "0", !spill) << "rows that spill from the cache fail as they are written: " << out;
        if (spill) {
            EXPECT_NE(parts[4], "0") << "a write after SQLite undid the transaction is refused: " << out;
        }
        EXPECT_EQ(f.records(), 5) << out;
    }
}

} // namespace
