#pragma once
// Demo companies for the conversion tests, what their tables hold (read with SQLite itself,
// as a user's own query would), and child processes that run a conversion and die.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "crvdata/JCCOST.h"
#include "crvdata/SYSTEMS.h"
#include "crvdata/catalog.h"
#include "crvm2/maintenance/module_values.h"
#include "platform/crvdata/globals/globals.h"
#include "platform/runtime/data/errors.h"
#include "platform/runtime/window/script.h"
#include "tests/platform/crvdata/open_company.h"
#include "tests/platform/crvdata/generated_demo.h"

namespace mttest {

namespace fs = std::filesystem;

inline fs::path privateFolder(const std::string& prefix)
{
    std::string tmpl = (fs::temp_directory_path() / (prefix + "-XXXXXX")).string();
    if (!mkdtemp(tmpl.data()))
        throw std::runtime_error("no temporary folder");
    return tmpl;
}

inline void makeDemo(const fs::path& folder, demo::Size size)
{
    crvdata::registerAllFiles();
    demo::Options o;
    o.folder = folder.string();
    o.size = size;
    std::string error;
    if (crv::test::generateDemo(o, error) != 0)
        throw std::runtime_error("demo: " + error);
}

// A closed company's database copied to a new folder.
inline void copyCompany(const fs::path& from, const fs::path& to)
{
    fs::create_directories(to);
    for (const char* name : {"company.db", "company.db-wal"})
        if (fs::exists(from / name))
            fs::copy_file(from / name, to / name, fs::copy_options::overwrite_existing);
}

// Moves a closed company's write-ahead log into its database and empties it.
inline void checkpoint(const fs::path& folder)
{
    sqlite3* db = nullptr;
    if (sqlite3_open((folder / "company.db").c_str(), &db) != SQLITE_OK ||
        sqlite3_exec(db, "PRAGMA wal_checkpoint(TRUNCATE)", nullptr, nullptr, nullptr) != SQLITE_OK) {
        sqlite3_close(db);
        throw std::runtime_error("cannot checkpoint " + folder.string());
    }
    sqlite3_close(db);
}

class Db {
public:
    explicit Db(const fs::path& folder) : Db(folder / "company.db", 0) {}
    // A database file of another name (a template).
    static Db file(const fs::path& path) { return Db(path, 0); }
    Db(Db&& o) noexcept : db_(o.db_) { o.db_ = nullptr; }
    ~Db() { sqlite3_close(db_); }
    // Every row of a query, its columns joined by "|", rows by "\n".
    std::string rows(const std::string& sql) const
    {
        sqlite3_stmt* st = nullptr;
        if (sqlite3_prepare_v2(db_, sql.c_str(), -1, &st, nullptr) != SQLITE_OK)
            throw std::runtime_error(std::string(sqlite3_errmsg(db_)) + ": " + sql);
        std::string out;
        while (sqlite3_step(st) == SQLITE_ROW) {
            for (int i = 0; i < sqlite3_column_count(st); ++i) {
                const auto* t = sqlite3_column_text(st, i);
                out += (i ? "|" : "") + std::string(t ? reinterpret_cast<const char*>(t) : "");
            }
            out += "\n";
        }
        sqlite3_finalize(st);
        return out;
    }
    std::map<std::string, std::string> keyed(const std::string& sql) const
    {
        std::map<std::string, std::string> m;
        std::string all = rows(sql);
        for (size_t at = 0; at < all.size();) {
            const size_t end = all.find('\n', at), bar = all.find('|', at);
            m[all.substr(at, bar - at)] = all.substr(bar + 1, end - bar - 1);
            at = end + 1;
        }
        return m;
    }
    // Every table of the company, row by row: two companies compare equal when they hold the same.
    std::string everything() const
    {
        std::string out;
        for (const std::string& t : tables())
            out += "#" + t + "\n" + rows("SELECT * FROM \"" + t + "\" ORDER BY _id");
        return out;
    }
    std::vector<std::string> tables() const
    {
        std::vector<std::string> out;
        std::string all = rows("SELECT name FROM sqlite_master WHERE type='table' AND name NOT LIKE '\\_%' ESCAPE '\\' "
                               "AND name NOT LIKE 'sqlite%' ORDER BY name");
        for (size_t at = 0; at < all.size();) {
            const size_t end = all.find('\n', at);
            out.push_back(all.substr(at, end - at));
            at = end + 1;
        }
        return out;
    }

private:
    Db(const fs::path& path, int)
    {
        if (sqlite3_open_v2(path.c_str(), &db_, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK)
            throw std::runtime_error("cannot read " + path.string());
    }
    sqlite3* db_ = nullptr;
};

// The settings as the options windows leave them before they open a conversion: the old
// structure remembered, the new lengths in the settings buffer.
inline void prepareAccountChange(int segment1Digits)
{
    using namespace crvdata;
    SYSTEMS.open();
    SYSTEMS.set();
    SYSTEMS.next();
    SYSTEMS.close();
    crvm2::maint::SavedAccountDigits = uint8_t(SYS.Segment1Digits + SYS.Segment2Digits + SYS.Segment3Digits);
    SYS.Segment1Digits = uint8_t(segment1Digits);
    crvm2::maint::ConversionDone = 0;
}

// The account change's window as a user runs it: 7 added to the end of each account number,
// confirmed, and its success acknowledged.
inline crv::Script addSevenToEachAccount()
{
    crv::Script s;
    s.window("Change G/L Account Digits")
        .type("Characters", "7")
        .press("Proceed")
        .answer("&Yes", "7 will be added to the end of each account number.")
        .answer("OK", "Account Numbers have been successfully updated.");
    return s;
}

inline void prepareJobChange(int jobDigits, int codeDigits)
{
    using namespace crvdata;
    SYSTEMS.open();
    SYSTEMS.set();
    SYSTEMS.next();
    SYSTEMS.close();
    crvm2::maint::OldJobIDLen = SYS.JobNumberDigits;
    crvm2::maint::OldCostCodeLen = SYS.CostCodeDigits;
    SYS.JobNumberDigits = uint8_t(jobDigits);
    SYS.CostCodeDigits = uint8_t(codeDigits);
    crvm2::maint::ConversionDone = 0;
}

// The open company's jobs lose their budgets, as a company whose jobs are not budgeted yet: the
// cost-code dictionary may then be replaced.
inline void removeBudgets()
{
    using namespace crvdata;
    if (JCCOST.open() != 0)
        throw std::runtime_error("open JCCOST: " + crv::data::errorWithCode());
    JCCOST.set();
    while (JCCOST.next() == 0)
        if (JCCOST.remove() != 0)
            throw std::runtime_error("remove JCCOST: " + crv::data::errorWithCode());
    JCCOST.close();
}

// Runs the disabled test `name` of this program in a new process with env set; its wait status.
inline int runChild(const std::string& name, const std::map<std::string, std::string>& env)
{
    std::fflush(nullptr);
    const pid_t pid = fork();
    if (pid == 0) {
        for (const auto& [k, v] : env)
            setenv(k.c_str(), v.c_str(), 1);
        const std::string filter = "--gtest_filter=*" + name;
        execl("/proc/self/exe", "child", filter.c_str(), "--gtest_also_run_disabled_tests", static_cast<char*>(nullptr));
        _exit(127);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    return status;
}

inline const char* env(const char* name)
{
    const char* v = std::getenv(name);
    return v ? v : "";
}

// A demo company of one size, made once, copied afresh for each run.
template <demo::Size size>
class DemoCompany : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        root_ = new fs::path(privateFolder("maint-demo"));
        makeDemo(*root_ / "pristine", size);
    }
    static void TearDownTestSuite()
    {
        std::error_code ec;
        fs::remove_all(*root_, ec);
        delete root_;
    }
    static fs::path copy(const std::string& name)
    {
        const fs::path to = *root_ / name;
        copyCompany(*root_ / "pristine", to);
        return to;
    }
    static inline fs::path* root_ = nullptr;
};
using SmallCompany = DemoCompany<demo::Size::Small>;
using MediumCompany = DemoCompany<demo::Size::Medium>;

// Every row of every table, each column's value as text (a blob as its bytes), by table, row
// id and column, for comparing a company column by column.
struct Snapshot {
    struct Table {
        std::vector<std::string> columns;
        std::vector<bool> text; // declared as text
        std::map<int64_t, std::vector<std::string>> rows; // by _id
    };
    std::map<std::string, Table> tables;
    // table.column -> the rows whose value differs in `after`, as "before => after".
    std::map<std::string, std::vector<std::string>> differences(const Snapshot& after) const
    {
        std::map<std::string, std::vector<std::string>> out;
        for (const auto& [name, t] : tables) {
            const auto it = after.tables.find(name);
            if (it == after.tables.end()) {
                out[name].push_back("table gone");
                continue;
            }
            const Table& a = it->second;
            for (const auto& [id, row] : t.rows) {
                const auto r = a.rows.find(id);
                if (r == a.rows.end()) {
                    out[name + "._id"].push_back(std::to_string(id) + " gone");
                    continue;
                }
                for (size_t c = 0; c < row.size() && c < r->second.size(); ++c)
                    if (t.columns[c] != "_ver" && row[c] != r->second[c])
                        out[name + "." + t.columns[c]].push_back(row[c] + " => " + r->second[c]);
            }
            if (a.rows.size() != t.rows.size())
                out[name + "._id"].push_back(std::to_string(t.rows.size()) + " rows => " + std::to_string(a.rows.size()));
        }
        return out;
    }
};

inline Snapshot snapshot(const fs::path& folder)
{
    sqlite3* db = nullptr;
    if (sqlite3_open_v2((folder / "company.db").c_str(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK)
        throw std::runtime_error("cannot read " + folder.string());
    Snapshot s;
    for (const std::string& t : Db(folder).tables()) {
        sqlite3_stmt* st = nullptr;
        if (sqlite3_prepare_v2(db, ("SELECT * FROM \"" + t + "\"").c_str(), -1, &st, nullptr) != SQLITE_OK)
            continue;
        Snapshot::Table& table = s.tables[t];
        for (int i = 0; i < sqlite3_column_count(st); ++i) {
            table.columns.push_back(sqlite3_column_name(st, i));
            const char* type = sqlite3_column_decltype(st, i);
            table.text.push_back(type && std::string(type).rfind("TEXT", 0) == 0);
        }
        while (sqlite3_step(st) == SQLITE_ROW) {
            std::vector<std::string> row;
            int64_t id = 0;
            for (int i = 0; i < sqlite3_column_count(st); ++i) {
                const auto* b = static_cast<const char*>(sqlite3_column_blob(st, i));
                row.emplace_back(b ? b : "", size_t(sqlite3_column_bytes(st, i)));
                if (table.columns[size_t(i)] == "_id")
                    id = sqlite3_column_int64(st, i);
            }
            table.rows[id] = std::move(row);
        }
        sqlite3_finalize(st);
    }
    sqlite3_close(db);
    return s;
}

} // namespace mttest
