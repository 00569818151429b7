// The data layer on SQLite: one table per data file, a column per field element, an index per
// key, rows read straight from prepared statements into the record buffers.
#include <sqlite3.h>
#include <sys/file.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <map>
#include <mutex>
#include <random>
#include <set>
#include <unordered_map>

#include "platform/runtime/data/errors.h"
#include "platform/runtime/data/layout.h"
#include "platform/runtime/data/sqlite_scan.h"
#include "platform/runtime/data/sqlite_upgrade.h"
#include "platform/runtime/data/upgrade.h"
#include "platform/runtime/data/storage.h"

namespace crv::data {

namespace {

using namespace sqlite;

constexpr int kBusyMs = 5000;

constexpr int kCompanyId = 0x43525632; // PRAGMA application_id of a company database

// This process's station in a company folder: a lock file it holds for as long as it runs, so
// another station can tell the reservations of a station that ended from those of a live one.
// A station that ends normally removes its file; one that crashed leaves it unlocked, and the
// next opening removes it.
struct Station {
    std::string id;
    std::filesystem::path file;
    int fd = -1;
};

class Stations {
public:
    ~Stations()
    {
        // A child forked from this process shares the descriptors but is not the station.
        if (::getpid() != owner_)
            return;
        for (auto& [folder, s] : byFolder_) {
            // Unlinked while still locked: whoever opens it after this finds it gone.
            ::unlink(s.file.c_str());
            ::close(s.fd);
        }
    }

    const std::string& of(const std::string& folder)
    {
        std::lock_guard lock(m_);
        auto it = byFolder_.find(folder);
        if (it != byFolder_.end())
            return it->second.id;
        namespace fs = std::filesystem;
        const fs::path dir = fs::path(folder) / "company.locks";
        std::error_code ec;
        fs::create_directories(dir, ec);
        std::random_device rd;
        char id[24];
        std::snprintf(id, sizeof id, "%08x%08x", rd(), rd());
        // Locked under a name no one looks at, then renamed: a station file is never seen unlocked.
        const fs::path made = dir / ("new-" + std::string(id) + ".lock"), named = dir / ("station-" + std::string(id) + ".lock");
        const int fd = ::open(made.c_str(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
        if (fd < 0 || ::flock(fd, LOCK_EX | LOCK_NB) != 0 || ::rename(made.c_str(), named.c_str()) != 0) {
            if (fd >= 0) {
                ::unlink(made.c_str());
                ::close(fd);
            }
            static const std::string none;
            return none;
        }
        return byFolder_.emplace(folder, Station{id, named, fd}).first->second.id; // the descriptor stays open: the lock is held
    }

private:
    std::mutex m_;
    std::map<std::string, Station> byFolder_;
    pid_t owner_ = ::getpid();
};

const std::string& station(const std::string& folder)
{
    static Stations stations;
    return stations.of(folder);
}

// Whether the station that wrote id has ended (its lock file is gone or no longer held).
bool stationEnded(const std::string& folder, const std::string& id)
{
    for (char c : id)
        if (!std::isxdigit(static_cast<unsigned char>(c)))
            return false; // not one of ours: leave its rows alone
    const auto path = std::filesystem::path(folder) / "company.locks" / ("station-" + id + ".lock");
    const int fd = ::open(path.c_str(), O_RDWR | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0)
        return errno == ENOENT;
    const bool ended = ::flock(fd, LOCK_EX | LOCK_NB) == 0;
    if (ended)
        ::unlink(path.c_str());
    ::close(fd);
    return ended;
}

class FlockLock : public TableLock {
public:
    explicit FlockLock(int fd) : fd_(fd) {}
    ~FlockLock() override { ::close(fd_); }
    int makeExclusive() override { return ::flock(fd_, LOCK_EX | LOCK_NB) == 0 ? setError(Ok) : setError(IsLockedErr); }

private:
    int fd_;
};

class SqliteStorage : public Storage, public ScanHost {
public:
    SqliteStorage(sqlite3* db, std::string folder) : db_(db), folder_(std::move(folder)) {}
    ~SqliteStorage() override
    {
        for (auto& [d, st] : stmts_)
            st.finalize();
        sqlite3_finalize(reserveNote_);
        sqlite3_finalize(dropNote_);
        sqlite3_close_v2(db_);
    }

    sqlite3* db() const { return db_; }
    void goingLive(Scan* c) override { live_.push_back(c); }
    void notLive(Scan* c) override { live_.erase(std::remove(live_.begin(), live_.end(), c), live_.end()); }

    // Before a write: end other sequences' read snapshots (outside a transaction) or the
    // sequences on the written table (inside one), so they resume by key value afterwards.
    void suspendFor(const char* table)
    {
        for (size_t i = live_.size(); i-- > 0;)
            if (!table || !inTx_ || std::strcmp(live_[i]->table(), table) == 0)
                live_[i]->suspend();
    }

    sqlite3_stmt* prepare(const std::string& sql) override
    {
        sqlite3_stmt* st = nullptr;
        if (sqlite3_prepare_v3(db_, sql.c_str(), int(sql.size()), SQLITE_PREPARE_PERSISTENT, &st, nullptr) != SQLITE_OK) {
            driverError(db_, sqlite3_extended_errcode(db_));
            return nullptr;
        }
        return st;
    }

    int exec(const std::string& sql)
    {
        const int rc = sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, nullptr);
        return rc == SQLITE_OK ? setError(Ok) : fail();
    }

    // A full disk or an I/O error can make SQLite roll the whole transaction back by itself:
    // the reason is kept, later writes are refused and commit reports it, so the writes that
    // follow are never committed one by one as if the transaction still held them.
    int fail() override
    {
        const int rc = sqlite3_extended_errcode(db_);
        const int e = driverError(db_, rc);
        if (inTx_ && !lost_ && sqlite3_get_autocommit(db_)) {
            lost_ = true;
            lostCode_ = rc;
            lostText_ = sqlite3_errmsg(db_);
            lostCause_ = errorCause();
        }
        return e;
    }
    int refuseLost()
    {
        return setDriverError(lostCode_, ("the transaction was rolled back: " + lostText_).c_str(), lostCause_);
    }

    // Whether the file's table, its columns and its indexes are all there (reads only).
    int tableReady(const FileDesc& d, bool& ready) override
    {
        ready = false;
        if (ready_.count(&d)) {
            ready = true;
            return setError(Ok);
        }
        const Layout& l = layoutOf(d);
        std::set<std::string> have, indexes;
        sqlite3_stmt* st = prepare("SELECT name FROM pragma_table_info(?1)");
        if (!st)
            return errorCode();
        sqlite3_bind_text(st, 1, d.table, -1, SQLITE_STATIC);
        int rc;
        while ((rc = sqlite3_step(st)) == SQLITE_ROW)
            have.insert(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)));
        sqlite3_finalize(st);
        if (rc != SQLITE_DONE)
            return fail();
        if (!(st = prepare("SELECT name FROM sqlite_master WHERE type='index' AND tbl_name=?1")))
            return errorCode();
        sqlite3_bind_text(st, 1, d.table, -1, SQLITE_STATIC);
        while ((rc = sqlite3_step(st)) == SQLITE_ROW)
            indexes.insert(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)));
        sqlite3_finalize(st);
        if (rc != SQLITE_DONE)
            return fail();
        ready = !have.empty();
        for (auto& c : l.columns)
            ready = ready && have.count(c.name);
        for (uint16_t k = 0; k < d.keyCount; ++k)
            ready = ready && indexes.count(std::string(d.table) + "_" + d.keys[k].name);
        if (ready && ownsLayout(d)) {
            std::string stored;
            if (int e = storedLayout(d, stored))
                return e;
            ready = stored == layoutText(d, l);
        }
        if (ready)
            ready_.insert(&d);
        return setError(Ok);
    }

    // An alias shares its base file's table: the base's layout is the table's.
    static bool ownsLayout(const FileDesc& d) { return equalNoCase(d.name, d.table); }

    // The layout kept beside the file's table ("" for a company made before layouts were kept).
    int storedLayout(const FileDesc& d, std::string& layout)
    {
        layout.clear();
        sqlite3_stmt* st = prepare("SELECT 1 FROM sqlite_master WHERE type='table' AND name='_layouts'");
        if (!st)
            return errorCode();
        int rc = sqlite3_step(st);
        sqlite3_finalize(st);
        if (rc == SQLITE_DONE)
            return setError(Ok);
        if (rc != SQLITE_ROW)
            return fail();
        if (!(st = prepare("SELECT layout FROM _layouts WHERE tbl=?1")))
            return errorCode();
        sqlite3_bind_text(st, 1, d.table, -1, SQLITE_STATIC);
        rc = sqlite3_step(st);
        if (rc == SQLITE_ROW)
            layout = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
        sqlite3_finalize(st);
        return rc == SQLITE_ROW || rc == SQLITE_DONE ? setError(Ok) : fail();
    }

    // The form each stored column had: from the kept layout, or, for a company made before
    // layouts were kept, from the field's known earlier form where its column's type says so.
    std::string formerForm(const FileDesc& d, const std::string& stored, const std::string& column,
                           const char* field, const std::string& declared, const std::string& current)
    {
        if (!stored.empty()) {
            const std::string f = formIn(stored, column);
            return f.empty() ? current : f;
        }
        if (equalNoCase(declared, declaredType(current)))
            return current;
        const std::string earlier = earlierForm(d.table, field);
        if (!earlier.empty() && equalNoCase(declaredType(earlier), declared))
            return earlier;
        return equalNoCase(declared, "TEXT") ? "string" : equalNoCase(declared, "REAL") ? "real" : "long";
    }

    // Rebuilds the table in the current layout, each column converted from the form it had.
    int convertTable(const FileDesc& d, const Layout& l, const std::vector<std::string>& defs,
                     const std::map<std::string, std::string>& former)
    {
        if (addRetypeFunction(db_) != SQLITE_OK)
            return fail();
        const std::string t = ident(d.table), fresh = ident(std::string("_upgrade_") + d.table);
        std::string sql = "CREATE TABLE " + fresh + "(_id INTEGER PRIMARY KEY,_ver INTEGER NOT NULL DEFAULT 0";
        for (auto& def : defs)
            sql += "," + def;
        if (int e = exec("DROP TABLE IF EXISTS " + fresh))
            return e;
        if (int e = exec(sql + ")"))
            return e;
        std::string into = "_id,_ver", from = "_id,_ver";
        for (const Column& c : l.columns) {
            auto it = former.find(c.name);
            if (it == former.end())
                continue; // a field added since keeps its default
            const std::string now = storedForm(d.fields[c.field], l.nocaseColumn[c.field]);
            into += "," + ident(c.name);
            if (needsConversion(it->second, now))
                from += ",crv_retype(" + ident(c.name) + ",'" + it->second + "','" + now + "')";
            else
                from += "," + ident(c.name);
        }
        if (int e = exec("INSERT INTO " + fresh + "(" + into + ") SELECT " + from + " FROM " + t); e) {
            const std::string why = sqlite3_errmsg(db_);
            return setDriverError(sqlite3_extended_errcode(db_),
                                  ("cannot convert " + std::string(d.table) + " to its new layout: " + why).c_str());
        }
        if (int e = exec("DROP TABLE " + t))
            return e;
        return exec("ALTER TABLE " + fresh + " RENAME TO " + t);
    }

    int companyReady(bool& ready) override
    {
        ready = false;
        sqlite3_stmt* st = prepare("SELECT 1 FROM sqlite_master WHERE type='table' AND name='_reserved'");
        if (!st)
            return errorCode();
        const int rc = sqlite3_step(st);
        sqlite3_finalize(st);
        if (rc != SQLITE_ROW && rc != SQLITE_DONE)
            return fail();
        ready = rc == SQLITE_ROW;
        return setError(Ok);
    }

    int prepareCompany() override
    {
        if (int e = exec("CREATE TABLE IF NOT EXISTS _reserved(tbl TEXT NOT NULL,rid INTEGER NOT NULL,"
                         "station TEXT NOT NULL,PRIMARY KEY(tbl,rid))"))
            return e;
        if (int e = makeIdentity())
            return e;
        return exec("PRAGMA application_id=" + std::to_string(kCompanyId));
    }

    // Inside a write transaction: the identity row, made when missing.
    int makeIdentity()
    {
        if (int e = exec("CREATE TABLE IF NOT EXISTS _company(name TEXT PRIMARY KEY,value TEXT NOT NULL)"))
            return e;
        if (int e = companyValue("identity", newIdentity(), false))
            return e;
        return companyValue("identityFolder", thisFolder(), false);
    }

    static std::string newIdentity()
    {
        std::random_device rd;
        char id[40];
        std::snprintf(id, sizeof id, "%08x%08x%08x%08x", rd(), rd(), rd(), rd());
        return id;
    }

    // The folder the company is open in, as the identity remembers where it was made.
    std::string thisFolder() const
    {
        std::error_code ec;
        const std::filesystem::path p = std::filesystem::weakly_canonical(folder_, ec);
        return ec ? folder_ : p.string();
    }

    // Inside a write transaction: a row of _company, kept when there (replace false) or replaced.
    int companyValue(const char* name, const std::string& value, bool replace)
    {
        sqlite3_stmt* st = prepare(std::string(replace ? "INSERT OR REPLACE" : "INSERT OR IGNORE") +
                                   " INTO _company(name,value) VALUES(?1,?2)");
        if (!st)
            return errorCode();
        sqlite3_bind_text(st, 1, name, -1, SQLITE_STATIC);
        sqlite3_bind_text(st, 2, value.c_str(), int(value.size()), SQLITE_TRANSIENT);
        const int rc = sqlite3_step(st);
        sqlite3_finalize(st);
        return rc == SQLITE_DONE ? setError(Ok) : fail();
    }

    int readValue(const char* name, std::string& value)
    {
        value.clear();
        sqlite3_stmt* st = prepare("SELECT value FROM _company WHERE name=?1");
        if (!st)
            return errorCode();
        sqlite3_bind_text(st, 1, name, -1, SQLITE_STATIC);
        const int rc = sqlite3_step(st);
        if (rc == SQLITE_ROW)
            value = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
        sqlite3_finalize(st);
        return rc == SQLITE_ROW || rc == SQLITE_DONE ? setError(Ok) : fail();
    }

    int readIdentity(std::string& id) { return readValue("identity", id); }

    // In a short write of its own unless one is open: what change does, committed.
    int shortWrite(const std::function<int()>& change)
    {
        const bool own = !inTx_;
        if (own)
            if (int e = begin(5))
                return e;
        int e = change();
        if (own) {
            if (e) {
                const KeptError kept;
                (void)endTransaction(false);
                return kept.restore();
            }
            e = endTransaction(true);
        }
        return e;
    }

    int companyIdentity(std::string& id) override
    {
        bool have = false;
        if (sqlite3_stmt* st = prepare("SELECT 1 FROM sqlite_master WHERE type='table' AND name='_company'")) {
            have = sqlite3_step(st) == SQLITE_ROW;
            sqlite3_finalize(st);
        } else
            return errorCode();
        if (have)
            if (int e = readIdentity(id); e || !id.empty())
                return e;
        // A company made before it had an identity gets one, in a short write of its own.
        int e = shortWrite([&] {
            if (int e2 = makeIdentity())
                return e2;
            return readIdentity(id);
        });
        if (e)
            id.clear();
        return e;
    }

    int ownCompanyIdentity(std::string& id) override
    {
        if (int e = companyIdentity(id))
            return e;
        std::string madeIn;
        if (int e = readValue("identityFolder", madeIn))
            return e;
        const std::string here = thisFolder();
        if (madeIn == here)
            return setError(Ok);
        // A company from before identities knew their folder was made here. Any other folder
        // holds a copy of the books: it gets an identity of its own before it saves a secret,
        // so that the copy never replaces the original company's.
        const bool copied = !madeIn.empty();
        const int e = shortWrite([&] {
            if (copied)
                if (int e2 = companyValue("identity", newIdentity(), true))
                    return e2;
            if (int e2 = companyValue("identityFolder", here, true))
                return e2;
            return readIdentity(id);
        });
        if (e)
            id.clear();
        return e;
    }

    // A company database carries our application id; one made before the id was written is
    // known by holding a table of a registered file.
    int checkCompany(const std::vector<std::string>& tables)
    {
        sqlite3_stmt* st = prepare("PRAGMA application_id");
        if (!st)
            return errorCode();
        int rc = sqlite3_step(st);
        const int id = rc == SQLITE_ROW ? sqlite3_column_int(st, 0) : 0;
        sqlite3_finalize(st);
        if (rc != SQLITE_ROW)
            return fail();
        if (id == kCompanyId)
            return setError(Ok);
        bool known = false;
        if (id == 0) {
            if (!(st = prepare("SELECT name FROM sqlite_master WHERE type='table'")))
                return errorCode();
            while ((rc = sqlite3_step(st)) == SQLITE_ROW && !known) {
                const char* name = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
                known = std::find(tables.begin(), tables.end(), name) != tables.end();
            }
            sqlite3_finalize(st);
            if (rc != SQLITE_ROW && rc != SQLITE_DONE)
                return fail();
        }
        return known ? setError(Ok) : setDriverError(SQLITE_NOTADB, "company.db is not a company database");
    }

    // The lock files of stations that ended with no reservation left go; those with some stay
    // until their rows are removed. A file left half made by a station that died while making
    // it goes once it is old enough that no one can still be making it.
    void forgetEndedStations(const std::string& me, const std::vector<std::string>& withRows)
    {
        namespace fs = std::filesystem;
        std::error_code ec;
        for (const auto& e : fs::directory_iterator(fs::path(folder_) / "company.locks", ec)) {
            const std::string name = e.path().filename().string();
            if (name.size() > 9 && name.compare(0, 4, "new-") == 0 && name.compare(name.size() - 5, 5, ".lock") == 0) {
                std::error_code tec;
                const auto when = fs::last_write_time(e.path(), tec);
                if (!tec && fs::file_time_type::clock::now() - when > std::chrono::minutes(10))
                    fs::remove(e.path(), tec);
                continue;
            }
            if (name.size() <= 13 || name.compare(0, 8, "station-") != 0 || name.compare(name.size() - 5, 5, ".lock") != 0)
                continue;
            const std::string id = name.substr(8, name.size() - 13);
            if (id != me && std::find(withRows.begin(), withRows.end(), id) == withRows.end())
                stationEnded(folder_, id);
        }
    }

    // Removes the rows reserved by stations that ended without saving or giving them back.
    // Done only when the write lock is free at once: otherwise a later opening does it.
    int clearAbandoned() override
    {
        bool ready = false;
        if (int e = companyReady(ready); e || !ready)
            return e;
        std::vector<std::string> ended;
        const std::string& me = station(folder_);
        if (sqlite3_stmt* st = prepare("SELECT DISTINCT station FROM _reserved")) {
            while (sqlite3_step(st) == SQLITE_ROW) {
                std::string id = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
                if (id != me && stationEnded(folder_, id))
                    ended.push_back(std::move(id));
            }
            sqlite3_finalize(st);
        } else
            return errorCode();
        forgetEndedStations(me, ended);
        if (ended.empty() || inTx_)
            return setError(Ok);
        sqlite3_busy_timeout(db_, 0);
        const int rc = sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
        sqlite3_busy_timeout(db_, kBusyMs);
        if (rc != SQLITE_OK)
            return setError(Ok);
        inTx_ = true;
        int e = Ok;
        for (const std::string& id : ended) {
            std::vector<std::pair<std::string, int64_t>> rows;
            if (sqlite3_stmt* st = prepare("SELECT tbl,rid FROM _reserved WHERE station=?1")) {
                sqlite3_bind_text(st, 1, id.c_str(), -1, SQLITE_TRANSIENT);
                while (sqlite3_step(st) == SQLITE_ROW)
                    rows.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)), sqlite3_column_int64(st, 1));
                sqlite3_finalize(st);
            }
            for (auto& [table, rid] : rows)
                if (sqlite3_stmt* st = prepare("DELETE FROM " + ident(table) + " WHERE _id=?1 AND _ver=0")) {
                    sqlite3_bind_int64(st, 1, rid);
                    if (sqlite3_step(st) != SQLITE_DONE)
                        e = fail();
                    sqlite3_finalize(st);
                } // a table no longer in the schema has nothing to remove
            if (sqlite3_stmt* st = prepare("DELETE FROM _reserved WHERE station=?1")) {
                sqlite3_bind_text(st, 1, id.c_str(), -1, SQLITE_TRANSIENT);
                if (sqlite3_step(st) != SQLITE_DONE)
                    e = fail();
                sqlite3_finalize(st);
            }
            if (e)
                break;
        }
        if (e) {
            const KeptError kept;
            (void)endTransaction(false);
            return kept.restore();
        }
        if (int c = endTransaction(true))
            return c;
        for (const std::string& id : ended)
            stationEnded(folder_, id); // its rows are gone: its file goes too
        return setError(Ok);
    }

    int prepareTable(const FileDesc& d) override
    {
        // Opening a file of a complete company writes nothing, so it never waits for a writer.
        bool ready = false;
        if (int e = tableReady(d, ready))
            return e;
        if (ready)
            return setError(Ok);
        const Layout& l = layoutOf(d);
        std::string sql = "CREATE TABLE IF NOT EXISTS " + ident(d.table) + "(_id INTEGER PRIMARY KEY,_ver INTEGER NOT NULL DEFAULT 0";
        std::vector<std::string> defs;
        for (auto& c : l.columns)
            defs.push_back(ident(c.name) + columnType(d.fields[c.field], l.nocaseColumn[c.field]));
        for (auto& def : defs)
            sql += "," + def;
        sql += ")";
        if (int e = exec(sql))
            return e;
        // A table made by an older layout gains the fields it lacks, and the fields whose type
        // changed since are converted to what the layout says now.
        std::string stored;
        if (ownsLayout(d))
            if (int e = storedLayout(d, stored))
                return e;
        std::map<std::string, std::string> former; // column -> the form it was stored in
        bool convert = false;
        if (sqlite3_stmt* st = prepare("SELECT name,type FROM pragma_table_info(?1)")) {
            sqlite3_bind_text(st, 1, d.table, -1, SQLITE_STATIC);
            std::map<std::string, std::string> declared;
            int rc;
            while ((rc = sqlite3_step(st)) == SQLITE_ROW)
                declared[reinterpret_cast<const char*>(sqlite3_column_text(st, 0))] =
                    reinterpret_cast<const char*>(sqlite3_column_text(st, 1));
            sqlite3_finalize(st);
            if (rc != SQLITE_DONE)
                return fail();
            for (const Column& c : l.columns)
                if (auto it = declared.find(c.name); it != declared.end()) {
                    const std::string now = storedForm(d.fields[c.field], l.nocaseColumn[c.field]);
                    former[c.name] = ownsLayout(d) ? formerForm(d, stored, c.name, d.fields[c.field].name, it->second, now) : now;
                    convert = convert || needsConversion(former[c.name], now);
                }
        } else
            return errorCode();
        if (convert) {
            // Whole or not at all, also when a file is first opened outside the opening's transaction.
            if (int e = exec("SAVEPOINT crv_upgrade"))
                return e;
            if (int e = convertTable(d, l, defs, former)) {
                const KeptError kept;
                (void)exec("ROLLBACK TO crv_upgrade");
                (void)exec("RELEASE crv_upgrade");
                return kept.restore();
            }
            if (int e = exec("RELEASE crv_upgrade"))
                return e;
        } else
            for (size_t i = 0; i < l.columns.size(); ++i)
                if (!former.count(l.columns[i].name))
                    if (int e = exec("ALTER TABLE " + ident(d.table) + " ADD COLUMN " + defs[i]))
                        return e;
        for (uint16_t k = 0; k < d.keyCount; ++k) {
            const KeyDesc& key = d.keys[k];
            std::string idx = std::string("CREATE ") + (key.unique ? "UNIQUE " : "") + "INDEX IF NOT EXISTS " +
                              ident(std::string(d.table) + "_" + key.name) + " ON " + ident(d.table) + "(";
            for (uint16_t p = 0; p < key.partCount; ++p)
                idx += (p ? "," : "") + keyTerm(l, key, key.parts[p]) + (key.parts[p].descending ? " DESC" : "");
            if (int e = exec(idx + ")"))
                return e;
        }
        if (!ownsLayout(d)) {
            ready_.insert(&d);
            return setError(Ok);
        }
        if (int e = exec("CREATE TABLE IF NOT EXISTS _layouts(tbl TEXT PRIMARY KEY,layout TEXT NOT NULL)"))
            return e;
        if (sqlite3_stmt* st = prepare("INSERT OR REPLACE INTO _layouts(tbl,layout) VALUES(?1,?2)")) {
            const std::string text = layoutText(d, l);
            sqlite3_bind_text(st, 1, d.table, -1, SQLITE_STATIC);
            sqlite3_bind_text(st, 2, text.c_str(), int(text.size()), SQLITE_TRANSIENT);
            const int rc = sqlite3_step(st);
            sqlite3_finalize(st);
            if (rc != SQLITE_DONE)
                return fail();
        } else
            return errorCode();
        ready_.insert(&d);
        return setError(Ok);
    }

    static std::string columnType(const FieldDesc& f, bool nocase)
    {
        switch (f.kind) {
        case Kind::Str:
        case Kind::CStr:
        case Kind::String: return nocase ? " TEXT NOT NULL DEFAULT '' COLLATE NOCASE" : " TEXT NOT NULL DEFAULT ''";
        case Kind::Decimal: return decimalAsInteger(f) ? " INTEGER NOT NULL DEFAULT 0" : " TEXT NOT NULL DEFAULT '0'";
        case Kind::Real:
        case Kind::SReal: return " REAL NOT NULL DEFAULT 0";
        default: return " INTEGER NOT NULL DEFAULT 0";
        }
    }

    int lockTable(const FileDesc& d, bool exclusive, std::unique_ptr<TableLock>& lock) override
    {
        const std::filesystem::path dir = std::filesystem::path(folder_) / "company.locks";
        std::error_code ec;
        std::filesystem::create_directories(dir, ec);
        const int fd = ::open((dir / (std::string(d.table) + ".lock")).c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
        if (fd < 0) {
            const int e = errno;
            const ErrorCause cause = e == EACCES ? ErrorCause::ReadOnly : causeOfErrno(e);
            return setError(e == EACCES || e == EROFS ? AccessDeniedErr : FileNotFoundErr, cause);
        }
        if (::flock(fd, (exclusive ? LOCK_EX : LOCK_SH) | LOCK_NB) != 0) {
            ::close(fd);
            return setError(IsLockedErr);
        }
        lock = std::make_unique<FlockLock>(fd);
        return setError(Ok);
    }

    struct Statements {
        sqlite3_stmt* insert = nullptr;
        sqlite3_stmt* reserve = nullptr;
        sqlite3_stmt* update = nullptr;
        sqlite3_stmt* remove = nullptr;
        sqlite3_stmt* byId = nullptr;
        sqlite3_stmt* version = nullptr;
        sqlite3_stmt* count = nullptr;
        std::vector<sqlite3_stmt*> fetch, highest;
        std::map<std::vector<uint32_t>, sqlite3_stmt*> updateOf; // by the columns written
        void finalize()
        {
            for (auto* s : {insert, reserve, update, remove, byId, version, count})
                sqlite3_finalize(s);
            for (auto& [cols, s] : updateOf)
                sqlite3_finalize(s);
            for (auto* s : fetch)
                sqlite3_finalize(s);
            for (auto* s : highest)
                sqlite3_finalize(s);
        }
    };

    Statements& statements(const FileDesc& d)
    {
        auto [it, fresh] = stmts_.try_emplace(&d);
        if (fresh) {
            it->second.fetch.resize(d.keyCount);
            it->second.highest.resize(d.keyCount);
        }
        return it->second;
    }

    // The prepared statement in slot, made from sql on first use.
    sqlite3_stmt* cached(sqlite3_stmt*& slot, const std::string& sql)
    {
        if (!slot)
            slot = prepare(sql);
        return slot;
    }

    std::string selectAll(const FileDesc& d, const Layout& l)
    {
        return "SELECT _id,_ver" + columnList(l, "") + " FROM " + ident(d.table);
    }

    // Steps a one-shot statement and resets it, whatever the outcome.
    struct Once {
        sqlite3_stmt* st;
        ~Once() { sqlite3_reset(st); sqlite3_clear_bindings(st); }
    };

    // Writes the record as a new row of the given version (0: a reserved, unsaved number).
    int insertRow(const FileDesc& d, const void* rec, RowPos& pos, int version)
    {
        if (lost_)
            return refuseLost();
        const Layout& l = layoutOf(d);
        Statements& s = statements(d);
        sqlite3_stmt*& slot = version ? s.insert : s.reserve;
        if (!slot) {
            std::string sql = "INSERT INTO " + ident(d.table) + "(_ver" + columnList(l, "") + ") VALUES(" +
                              std::to_string(version);
            for (size_t i = 0; i < l.columns.size(); ++i)
                sql += ",?";
            cached(slot, sql + ")");
        }
        if (!slot)
            return errorCode();
        suspendFor(d.table);
        Once o{slot};
        bindRecord(slot, 1, d, l, rec);
        if (sqlite3_step(slot) != SQLITE_DONE)
            return fail();
        pos = {sqlite3_last_insert_rowid(db_), version};
        return setError(Ok);
    }

    int insert(const FileDesc& d, const void* rec, RowPos& pos) override { return insertRow(d, rec, pos, 1); }

    // The row and its note of which station holds it go in together or not at all.
    int reserve(const FileDesc& d, const void* rec, RowPos& pos) override
    {
        if (lost_)
            return refuseLost();
        const std::string& me = station(folder_);
        if (me.empty())
            return setError(AccessDeniedErr);
        suspendFor(d.table); // before the savepoint: its write must not start from an old snapshot
        if (int e = exec("SAVEPOINT crv_reserve"))
            return e;
        int e = insertRow(d, rec, pos, 0);
        if (e == Ok) {
            if (sqlite3_stmt* st = cached(reserveNote_, "INSERT OR REPLACE INTO _reserved(tbl,rid,station) VALUES(?1,?2,?3)")) {
                Once o{st};
                sqlite3_bind_text(st, 1, d.table, -1, SQLITE_STATIC);
                sqlite3_bind_int64(st, 2, pos.id);
                sqlite3_bind_text(st, 3, me.c_str(), -1, SQLITE_STATIC);
                e = sqlite3_step(st) == SQLITE_DONE ? setError(Ok) : fail();
            } else
                e = errorCode();
        }
        if (e == Ok && (e = exec("RELEASE crv_reserve")) == Ok)
            return e;
        const KeptError kept;
        sqlite3_exec(db_, "ROLLBACK TO crv_reserve; RELEASE crv_reserve", nullptr, nullptr, nullptr);
        pos = {};
        return kept.restore();
    }

    // A reserved row saved or given back no longer needs its note; a note left behind (this
    // delete failing) names a row that is no longer reserved, which the clean-up leaves alone.
    void dropNote(const FileDesc& d, int64_t id)
    {
        if (sqlite3_stmt* st = cached(dropNote_, "DELETE FROM _reserved WHERE tbl=?1 AND rid=?2")) {
            Once o{st};
            sqlite3_bind_text(st, 1, d.table, -1, SQLITE_STATIC);
            sqlite3_bind_int64(st, 2, id);
            sqlite3_step(st);
        }
        setError(Ok);
    }

    // The UPDATE of the given columns (all of them when null), prepared once per set of columns;
    // columns becomes null where the whole row is written instead.
    sqlite3_stmt* updateStatement(const FileDesc& d, const Layout& l, const std::vector<uint32_t>*& columns)
    {
        Statements& s = statements(d);
        // A file written in many shapes keeps the first few; the rest take the whole row.
        constexpr size_t kShapes = 16;
        if (columns && !s.updateOf.count(*columns) && s.updateOf.size() >= kShapes)
            columns = nullptr;
        sqlite3_stmt*& slot = columns ? s.updateOf[*columns] : s.update;
        if (!slot) {
            const size_t n = columns ? columns->size() : l.columns.size();
            std::string sql = "UPDATE " + ident(d.table) + " SET _ver=_ver+1";
            for (size_t i = 0; i < n; ++i)
                sql += "," + ident(l.columns[columns ? (*columns)[i] : i].name) + "=?" + std::to_string(i + 1);
            sql += " WHERE _id=?" + std::to_string(n + 1) + " AND _ver=?" + std::to_string(n + 2);
            if (!cached(slot, sql) && columns) {
                s.updateOf.erase(*columns);
                return nullptr;
            }
        }
        return slot;
    }

    int update(const FileDesc& d, const void* rec, RowPos& pos, const std::vector<uint32_t>* columns) override
    {
        if (pos.id == 0)
            return setError(NoRecordErr);
        if (lost_)
            return refuseLost();
        const Layout& l = layoutOf(d);
        if (columns && columns->size() == l.columns.size())
            columns = nullptr;
        sqlite3_stmt* st = updateStatement(d, l, columns);
        if (!st)
            return errorCode();
        suspendFor(d.table);
        Once o{st};
        int n = 0;
        if (columns) {
            char buf[48];
            for (uint32_t c : *columns) {
                const Column& col = l.columns[c];
                bindField(st, ++n, d.fields[col.field], fieldAddress(d, rec, col.field, col.element), buf);
            }
        } else {
            n = int(l.columns.size());
            bindRecord(st, 1, d, l, rec);
        }
        sqlite3_bind_int64(st, n + 1, pos.id);
        sqlite3_bind_int64(st, n + 2, pos.version);
        if (sqlite3_step(st) != SQLITE_DONE)
            return fail();
        if (sqlite3_changes(db_) == 0)
            return setError(RecordChangedWatchErr);
        if (pos.version++ == 0)
            dropNote(d, pos.id);
        return setError(Ok);
    }

    int remove(const FileDesc& d, const RowPos& pos) override
    {
        if (pos.id == 0)
            return setError(NoRecordErr);
        if (lost_)
            return refuseLost();
        Statements& s = statements(d);
        if (!cached(s.remove, "DELETE FROM " + ident(d.table) + " WHERE _id=?1 AND _ver=?2"))
            return errorCode();
        suspendFor(d.table);
        Once o{s.remove};
        sqlite3_bind_int64(s.remove, 1, pos.id);
        sqlite3_bind_int64(s.remove, 2, pos.version);
        if (sqlite3_step(s.remove) != SQLITE_DONE)
            return fail();
        if (sqlite3_changes(db_) == 0)
            return setError(RecordChangedWatchErr);
        if (pos.version == 0)
            dropNote(d, pos.id);
        return setError(Ok);
    }

    int readOne(sqlite3_stmt* st, const FileDesc& d, void* rec, RowPos& pos, int missing)
    {
        Once o{st};
        const int rc = sqlite3_step(st);
        if (rc == SQLITE_DONE)
            return setError(missing);
        if (rc != SQLITE_ROW)
            return fail();
        pos = {sqlite3_column_int64(st, 0), sqlite3_column_int64(st, 1)};
        readRecord(st, 2, d, layoutOf(d), rec);
        return setError(Ok);
    }

    int fetch(const FileDesc& d, int key, void* rec, RowPos& pos) override
    {
        if (key < 0 || key >= d.keyCount)
            return setError(BadRecordErr);
        const Layout& l = layoutOf(d);
        const KeyDesc& k = d.keys[key];
        Statements& s = statements(d);
        if (!s.fetch[key]) {
            std::string sql = selectAll(d, l) + " WHERE ";
            for (uint16_t p = 0; p < k.partCount; ++p)
                sql += (p ? " AND " : "") + keyTerm(l, k, k.parts[p]) + "=?" + std::to_string(p + 1);
            cached(s.fetch[key], sql + " ORDER BY _id LIMIT 1");
        }
        sqlite3_stmt* st = s.fetch[key];
        if (!st)
            return errorCode();
        char buf[48];
        for (uint16_t p = 0; p < k.partCount; ++p)
            bindField(st, p + 1, d.fields[k.parts[p].field], fieldAddress(d, rec, k.parts[p].field, k.parts[p].element), buf);
        return readOne(st, d, rec, pos, RecordNotFoundErr);
    }

    int fetchPosition(const FileDesc& d, int64_t id, void* rec, RowPos& pos) override
    {
        Statements& s = statements(d);
        if (!cached(s.byId, selectAll(d, layoutOf(d)) + " WHERE _id=?1"))
            return errorCode();
        sqlite3_bind_int64(s.byId, 1, id);
        return readOne(s.byId, d, rec, pos, RecordNotFoundErr);
    }

    int storedValue(const FileDesc& d, int64_t id, uint16_t field, uint16_t element, Value& out) override
    {
        const Layout& l = layoutOf(d);
        sqlite3_stmt* st = prepare("SELECT " + ident(l.columns[l.column(field, element)].name) + " FROM " +
                                   ident(d.table) + " WHERE _id=?1");
        if (!st)
            return errorCode();
        sqlite3_bind_int64(st, 1, id);
        int rc = sqlite3_step(st), e = Ok;
        if (rc == SQLITE_ROW) {
            const FieldDesc& f = d.fields[field];
            if (isTextKind(f.kind))
                out = Value(columnText(st, 0));
            else if (f.kind == Kind::Decimal && decimalAsInteger(f))
                out = Value(Number::fromScaled(sqlite3_column_int64(st, 0), f.places));
            else if (f.kind == Kind::Decimal)
                out = Value(Number::fromScaled(wideDecimal(st, 0), f.places));
            else if (f.kind == Kind::Real || f.kind == Kind::SReal)
                out = Value(sqlite3_column_double(st, 0));
            else
                out = Value(static_cast<long long>(sqlite3_column_int64(st, 0)));
        } else
            e = rc == SQLITE_DONE ? RecordNotFoundErr : -1;
        if (e == -1)
            e = fail();
        sqlite3_finalize(st);
        return setError(e);
    }

    int records(const FileDesc& d, int64_t& count) override
    {
        Statements& s = statements(d);
        if (!cached(s.count, "SELECT count(*) FROM " + ident(d.table)))
            return errorCode();
        Once o{s.count};
        if (sqlite3_step(s.count) != SQLITE_ROW)
            return fail();
        count = sqlite3_column_int64(s.count, 0);
        return setError(Ok);
    }

    int highest(const FileDesc& d, int key, const void* rec, Number& out) override
    {
        if (key < 0 || key >= d.keyCount || d.keys[key].partCount == 0)
            return setError(BadRecordErr);
        const Layout& l = layoutOf(d);
        const KeyDesc& k = d.keys[key];
        const KeyPart& last = k.parts[k.partCount - 1];
        Statements& s = statements(d);
        if (!s.highest[key]) {
            std::string sql = "SELECT max(" + ident(l.columns[l.column(last.field, last.element)].name) + ") FROM " + ident(d.table);
            for (uint16_t p = 0; p + 1 < k.partCount; ++p)
                sql += (p ? " AND " : " WHERE ") + keyTerm(l, k, k.parts[p]) + "=?" + std::to_string(p + 1);
            cached(s.highest[key], sql);
        }
        sqlite3_stmt* st = s.highest[key];
        if (!st)
            return errorCode();
        Once o{st};
        char buf[48];
        for (uint16_t p = 0; p + 1 < k.partCount; ++p)
            bindField(st, p + 1, d.fields[k.parts[p].field], fieldAddress(d, rec, k.parts[p].field, k.parts[p].element), buf);
        if (sqlite3_step(st) != SQLITE_ROW)
            return fail();
        const FieldDesc& f = d.fields[last.field];
        const int64_t v = sqlite3_column_int64(st, 0);
        out = f.kind == Kind::Decimal ? Number::fromScaled(v, f.places) : Number(static_cast<long long>(v));
        return setError(Ok);
    }

    std::unique_ptr<Cursor> cursor(const FileDesc& d, int key) override;
    std::unique_ptr<Cursor> cursor(const FileDesc& d, int key, const std::vector<uint16_t>& fields,
                                   const std::vector<uint16_t>& rest) override;
    std::unique_ptr<ViewCursor> view(const ViewSpec& plan, int& err) override;

    int begin(int seconds) override
    {
        if (inTx_)
            return setDriverError(SQLITE_ERROR, "a transaction is already active on this thread");
        suspendFor(nullptr);
        sqlite3_busy_timeout(db_, std::max(0, seconds) * 1000);
        const int e = exec("BEGIN IMMEDIATE");
        sqlite3_busy_timeout(db_, kBusyMs);
        if (e == Ok) {
            inTx_ = true;
            lost_ = false;
        }
        return e;
    }

    int endTransaction(bool keep)
    {
        if (!inTx_)
            return setError(Ok);
        suspendFor(nullptr);
        if (lost_) {
            // SQLite already undid the work; a commit says why, a rollback has nothing left to do.
            inTx_ = lost_ = false;
            if (!sqlite3_get_autocommit(db_))
                sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
            return keep ? refuseLost() : setError(Ok);
        }
        const int rc = sqlite3_exec(db_, keep ? "COMMIT" : "ROLLBACK", nullptr, nullptr, nullptr);
        if (rc == SQLITE_OK) {
            inTx_ = false;
            return setError(Ok);
        }
        const int xrc = sqlite3_extended_errcode(db_);
        const std::string text = sqlite3_errmsg(db_);
        const ErrorCause cause = causeOf(db_, xrc);
        // A commit that failed ends the transaction too: nothing of it is kept.
        if (!sqlite3_get_autocommit(db_))
            sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
        if (sqlite3_get_autocommit(db_))
            inTx_ = false;
        const int e = driverError(nullptr, xrc);
        return e == FileSystemErr ? setDriverError(xrc, text.c_str(), cause) : setError(e, cause);
    }
    int bulkLoad(bool on) override
    {
        // The indexes of a large company stay in memory while it is written; the usual cache
        // and syncs come back afterwards.
        if (!on)
            return exec("PRAGMA cache_size=" + std::to_string(cacheBefore_) + "; PRAGMA synchronous=NORMAL; PRAGMA shrink_memory");
        if (sqlite3_stmt* st = prepare("PRAGMA cache_size")) {
            if (sqlite3_step(st) == SQLITE_ROW)
                cacheBefore_ = sqlite3_column_int64(st, 0);
            sqlite3_finalize(st);
        }
        return exec("PRAGMA cache_size=-262144; PRAGMA synchronous=OFF");
    }
    int commit() override { return endTransaction(true); }
    int rollback() override { return endTransaction(false); }
    bool inTransaction() const override { return inTx_; }
    void releaseReads() override
    {
        if (!inTx_)
            suspendFor(nullptr);
    }

private:
    sqlite3* db_;
    std::string folder_;
    std::unordered_map<const FileDesc*, Statements> stmts_;
    std::set<const FileDesc*> ready_;
    std::vector<Scan*> live_;
    bool inTx_ = false;
    bool lost_ = false; // SQLite rolled the transaction back after a failed write
    int lostCode_ = 0;
    std::string lostText_;
    ErrorCause lostCause_ = ErrorCause::None;
    sqlite3_stmt* reserveNote_ = nullptr;
    sqlite3_stmt* dropNote_ = nullptr;
    int64_t cacheBefore_ = -2000;
};

class FileCursor : public Cursor {
public:
    // fields: those to fill, or null for the whole record; rest: those fill() adds.
    FileCursor(SqliteStorage& s, const FileDesc& d, int key, const std::vector<uint16_t>* fields,
               const std::vector<uint16_t>& rest = {})
        : s_(s), d_(d), l_(layoutOf(d)), whole_(!fields), scan_(make(s, d, key, fields, rest))
    {
    }
    ~FileCursor() override
    {
        if (byId_)
            sqlite3_finalize(byId_);
    }

    void toStart() override
    {
        last_ = {};
        scan_.toStart();
    }
    void toValue(const void* rec) override
    {
        last_ = {};
        auto& vals = scan_.values();
        if (key_ < 0) {
            scan_.toStart();
            return;
        }
        const KeyDesc& k = d_.keys[key_];
        for (uint16_t p = 0; p < k.partCount; ++p) {
            const KeyPart& kp = k.parts[p];
            captureValue(d_.fields[kp.field], fieldRef(d_, const_cast<void*>(rec), kp.field, kp.element).get(), vals[p]);
        }
        scan_.toValues();
    }
    int next(void* rec, RowPos& pos) override { return read(true, rec, pos); }
    int previous(void* rec, RowPos& pos) override { return read(false, rec, pos); }

    int fill(void* rec, RowPos& pos, bool& changed) override
    {
        changed = false;
        if (last_.id == 0)
            return setError(NoRecordErr);
        if (rest_.empty())
            return setError(Ok);
        const int first = int(first_.size());
        // Still on the row, the second stage reads the same snapshot as the first.
        if (sqlite3_stmt* st = scan_.row(); st && sqlite3_column_int64(st, 0) == last_.id) {
            readColumns(st, 2 + first, d_, l_, rest_, rec);
            pos = last_;
            return setError(Ok);
        }
        // The scan let go of its snapshot (a write or a wait in between): the row as now stored.
        if (!byId_) {
            std::string sql = "SELECT _id,_ver";
            for (uint32_t c : cols_)
                sql += "," + ident(l_.columns[c].name);
            if (!(byId_ = s_.prepare(sql + " FROM " + ident(d_.table) + " WHERE _id=?1")))
                return errorCode();
        }
        sqlite3_bind_int64(byId_, 1, last_.id);
        const int rc = sqlite3_step(byId_);
        int e = Ok;
        if (rc == SQLITE_ROW) {
            const RowPos now{sqlite3_column_int64(byId_, 0), sqlite3_column_int64(byId_, 1)};
            changed = now.version != last_.version;
            if (changed)
                readColumns(byId_, 2, d_, l_, cols_, rec);
            else
                readColumns(byId_, 2 + first, d_, l_, rest_, rec);
            pos = last_ = now;
        } else {
            e = rc == SQLITE_DONE ? RecordNotFoundErr : s_.fail();
        }
        sqlite3_reset(byId_);
        return setError(e);
    }

private:
    Scan make(SqliteStorage& s, const FileDesc& d, int key, const std::vector<uint16_t>* fields,
              const std::vector<uint16_t>& rest)
    {
        key_ = key;
        std::vector<Term> terms;
        if (key >= 0) {
            const KeyDesc& k = d.keys[key];
            for (uint16_t p = 0; p < k.partCount; ++p)
                terms.push_back({keyTerm(l_, k, k.parts[p]), k.parts[p].descending});
        }
        terms.push_back({"_id", false});
        std::string select = "SELECT _id,_ver";
        auto add = [&](uint16_t f, std::vector<uint32_t>& into) {
            for (uint32_t c = l_.columnOf[f]; c < l_.columns.size() && l_.columns[c].field == f; ++c) {
                into.push_back(c);
                select += "," + ident(l_.columns[c].name);
            }
        };
        if (fields) {
            for (uint16_t f : *fields)
                add(f, first_);
            // The second stage's columns follow the first's in the same statement.
            for (uint16_t f : rest)
                if (std::find(fields->begin(), fields->end(), f) == fields->end())
                    add(f, rest_);
            cols_ = first_;
            cols_.insert(cols_.end(), rest_.begin(), rest_.end());
        } else {
            select += columnList(l_, "");
        }
        const int col0 = 2 + int(whole_ ? l_.columns.size() : cols_.size());
        // A term that is a plain column already read is captured from it, not read twice.
        for (auto& t : terms) {
            if (t.sql == "_id")
                t.col = 0;
            const size_t n = whole_ ? l_.columns.size() : cols_.size();
            for (size_t i = 0; t.col < 0 && i < n; ++i)
                if (t.sql == ident(l_.columns[whole_ ? i : cols_[i]].name))
                    t.col = 2 + int(i);
            if (t.col < 0)
                select += "," + t.sql;
        }
        select += " FROM " + ident(d.table);
        // A narrowed sequence reads many rows for a few fields: its pages grow, as a view's do.
        return Scan(s, select, "", terms, col0, 0, d.table, !whole_);
    }
    int read(bool forward, void* rec, RowPos& pos)
    {
        last_ = {};
        if (int e = scan_.step(forward))
            return e;
        sqlite3_stmt* st = scan_.row();
        pos = {sqlite3_column_int64(st, 0), sqlite3_column_int64(st, 1)};
        if (whole_)
            readRecord(st, 2, d_, l_, rec);
        else
            readColumns(st, 2, d_, l_, first_, rec);
        last_ = pos;
        return Ok;
    }

    SqliteStorage& s_;
    const FileDesc& d_;
    const Layout& l_;
    int key_ = -1;
    bool whole_;
    // The layout's columns read, when not whole: by each stage, and all in the statement's order.
    std::vector<uint32_t> first_, rest_, cols_;
    RowPos last_;                 // the row last returned
    sqlite3_stmt* byId_ = nullptr;
    Scan scan_;
};

std::unique_ptr<Cursor> SqliteStorage::cursor(const FileDesc& d, int key)
{
    return std::make_unique<FileCursor>(*this, d, key, nullptr);
}

std::unique_ptr<Cursor> SqliteStorage::cursor(const FileDesc& d, int key, const std::vector<uint16_t>& fields,
                                              const std::vector<uint16_t>& rest)
{
    return std::make_unique<FileCursor>(*this, d, key, &fields, rest);
}

class SqliteView : public ViewCursor {
public:
    SqliteView(SqliteStorage& s, const ViewSpec& plan, std::string select, std::string where, std::vector<Term> terms,
               int termCol0, std::vector<int> col0)
        : plan_(plan), col0_(std::move(col0)),
          scan_(s, std::move(select), std::move(where), std::move(terms), termCol0, int(plan.ranges.size()),
                plan.files[0]->table, true)
    {
        scan_.setFixedBinder([this](sqlite3_stmt* st) {
            for (size_t i = 0; i < rangeVals_.size(); ++i)
                bindCaptured(st, int(i) + 1, rangeVals_[i]);
        });
        rangeVals_.resize(plan_.ranges.size());
    }
    // The range values are taken now, so every page of this pass uses the same bounds.
    void toStart() override
    {
        for (size_t i = 0; i < plan_.ranges.size(); ++i) {
            const ViewRange& r = plan_.ranges[i];
            captureValue(plan_.files[r.f.file]->fields[r.f.field], r.value.get(), rangeVals_[i]);
        }
        scan_.toStart();
    }
    int next(void* const* recs, RowPos* pos) override { return read(true, recs, pos); }
    int previous(void* const* recs, RowPos* pos) override { return read(false, recs, pos); }

private:
    int read(bool forward, void* const* recs, RowPos* pos)
    {
        if (int e = scan_.step(forward))
            return e;
        sqlite3_stmt* st = scan_.row();
        for (size_t f = 0; f < plan_.files.size(); ++f) {
            const FileDesc& d = *plan_.files[f];
            if (sqlite3_column_type(st, col0_[f]) == SQLITE_NULL) {
                if (d.clearRecord)
                    d.clearRecord(recs[f]);
                pos[f] = {};
                continue;
            }
            pos[f] = {sqlite3_column_int64(st, col0_[f]), sqlite3_column_int64(st, col0_[f] + 1)};
            readRecord(st, col0_[f] + 2, d, layoutOf(d), recs[f]);
        }
        return Ok;
    }

    ViewSpec plan_;
    std::vector<int> col0_;
    std::vector<Captured> rangeVals_;
    Scan scan_;
};

std::unique_ptr<ViewCursor> SqliteStorage::view(const ViewSpec& plan, int& err)
{
    auto col = [&](const ViewField& f) {
        const Layout& l = layoutOf(*plan.files[f.file]);
        return "t" + std::to_string(f.file) + "." + ident(l.columns[l.column(f.field, f.element)].name);
    };
    std::vector<bool> outer(plan.files.size(), false);
    for (auto& j : plan.joins)
        outer[j.file] = j.kind == JoinKind::Left;
    for (auto* d : plan.files)
        if ((err = prepareTable(*d)))
            return nullptr;
    std::string select = "SELECT ";
    std::vector<int> col0;
    int n = 0;
    for (size_t f = 0; f < plan.files.size(); ++f) {
        const std::string t = "t" + std::to_string(f) + ".";
        col0.push_back(n);
        select += (f ? "," : "") + t + "_id," + t + "_ver" + columnList(layoutOf(*plan.files[f]), t);
        n += 2 + int(layoutOf(*plan.files[f]).columns.size());
    }
    std::vector<Term> terms;
    for (auto& o : plan.order) {
        const FieldDesc& fd = plan.files[o.f.file]->fields[o.f.field];
        std::string t = col(o.f);
        if (outer[o.f.file])
            t = "coalesce(" + t + "," + (isTextKind(fd.kind) ? "''" : "0") + ")";
        if (o.upper)
            t = "upper(" + t + ")";
        terms.push_back({t, o.descending});
    }
    for (size_t f = 0; f < plan.files.size(); ++f)
        terms.push_back({outer[f] ? "coalesce(t" + std::to_string(f) + "._id,0)" : "t" + std::to_string(f) + "._id", false});
    for (auto& t : terms)
        select += "," + t.sql;
    select += " FROM " + ident(plan.files[0]->table) + " t0";
    for (auto& j : plan.joins) {
        select += std::string(j.kind == JoinKind::Left ? " LEFT JOIN " : " JOIN ") + ident(plan.files[j.file]->table) +
                  " t" + std::to_string(j.file) + " ON ";
        for (size_t i = 0; i < j.on.size(); ++i)
            select += (i ? " AND " : "") + col(j.on[i].first) + "=" + col(j.on[i].second);
        if (j.on.empty())
            select += "1";
    }
    std::string where;
    for (size_t i = 0; i < plan.ranges.size(); ++i) {
        const auto& r = plan.ranges[i];
        where += (i ? " AND " : " WHERE ") + col(r.f) + (r.op == ViewRange::Eq ? "=" : r.op == ViewRange::Ge ? ">=" : "<=") +
                 "?" + std::to_string(i + 1);
    }
    err = setError(Ok);
    return std::make_unique<SqliteView>(*this, plan, select, where, terms, n, col0);
}

} // namespace

std::shared_ptr<Storage> openSqliteStorage(const std::string& folder, Opening how, int& err)
{
    namespace fs = std::filesystem;
    std::error_code ec;
    if (!fs::is_directory(folder, ec)) {
        err = setError(FileNotFoundErr);
        return nullptr;
    }
    const fs::path path = fs::path(folder) / "company.db";
    const bool exists = fs::exists(fs::symlink_status(path, ec));
    if (how == Opening::Create && exists) {
        err = setDriverError(SQLITE_CANTOPEN, "the folder already holds a company (company.db)");
        return nullptr;
    }
    if (how != Opening::Create) {
        if (!exists) {
            err = setError(FileNotFoundErr);
            return nullptr;
        }
        // SQLite takes an empty file for an empty database: it would become a company of zeros.
        if ((how == Opening::Existing || how == Opening::ReadOnly) && fs::is_regular_file(path, ec) && fs::file_size(path, ec) == 0 && !ec) {
            err = setDriverError(SQLITE_NOTADB, "company.db is empty: it is not a company database");
            return nullptr;
        }
    }
    sqlite3* db = nullptr;
    const int flags = SQLITE_OPEN_NOMUTEX | (how == Opening::ReadOnly ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE) |
                      (how == Opening::Create ? SQLITE_OPEN_CREATE : 0);
    int rc = sqlite3_open_v2(path.c_str(), &db, flags, nullptr);
    if (rc != SQLITE_OK) {
        err = driverError(db, db ? sqlite3_extended_errcode(db) : rc);
        sqlite3_close_v2(db);
        return nullptr;
    }
    sqlite3_extended_result_codes(db, 1);
    sqlite3_busy_timeout(db, kBusyMs);
    auto s = std::make_shared<SqliteStorage>(db, folder);
    if (how == Opening::ReadOnly) {
        err = setError(Ok);
        return s;
    }
    // WAL lets readers go on while one station writes; NORMAL sync keeps the file sound on a
    // crash, losing at most the last commits on a power failure.
    if ((err = s->exec("PRAGMA journal_mode=WAL")) || (err = s->exec("PRAGMA synchronous=NORMAL")))
        return nullptr;
    if (how == Opening::Existing) {
        std::vector<std::string> tables;
        size_t n = 0;
        const FileDesc* const* files = allFiles(n);
        for (size_t i = 0; i < n; ++i)
            tables.emplace_back(files[i]->table);
        if ((err = s->checkCompany(tables)))
            return nullptr;
    }
    err = setError(Ok);
    return s;
}

} // namespace crv::data
