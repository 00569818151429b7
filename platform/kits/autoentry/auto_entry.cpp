#include "platform/kits/autoentry/auto_entry.h"

#include <sqlite3.h>

namespace crv {

namespace {

std::string_view clipped(std::string_view s)
{
    while (!s.empty() && (s.back() == ' ' || s.back() == '\0'))
        s.remove_suffix(1);
    return s;
}

// A prepared statement that finalises itself.
class Statement {
public:
    Statement(sqlite3* db, const char* sql) { sqlite3_prepare_v2(db, sql, -1, &st_, nullptr); }
    ~Statement() { sqlite3_finalize(st_); }
    explicit operator bool() const { return st_ != nullptr; }
    Statement& bind(int i, std::string_view s)
    {
        sqlite3_bind_text(st_, i, s.data(), int(s.size()), SQLITE_TRANSIENT);
        return *this;
    }
    Statement& bind(int i, long long v)
    {
        sqlite3_bind_int64(st_, i, v);
        return *this;
    }
    int step() { return sqlite3_step(st_); }
    std::string text(int col) const
    {
        const auto* p = reinterpret_cast<const char*>(sqlite3_column_text(st_, col));
        return p ? std::string(p, size_t(sqlite3_column_bytes(st_, col))) : std::string();
    }

private:
    sqlite3_stmt* st_ = nullptr;
};

std::string likePattern(std::string_view prefix)
{
    std::string out;
    for (char c : prefix) {
        if (c == '%' || c == '_' || c == '\\')
            out += '\\';
        out += c;
    }
    return out + '%';
}

} // namespace

AutoEntry::~AutoEntry() { close(); }

bool AutoEntry::fail()
{
    error_ = db_ ? sqlite3_errmsg(db_) : "remembered entries not open";
    return false;
}

bool AutoEntry::exec(const char* sql) { return sqlite3_exec(db_, sql, nullptr, nullptr, nullptr) == SQLITE_OK || fail(); }

bool AutoEntry::open(const std::filesystem::path& path)
{
    close();
    error_.clear();
    if (sqlite3_open_v2(path.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK) {
        fail();
        close();
        error_ = path.filename().string() + ": " + error_;
        return false;
    }
    sqlite3_busy_timeout(db_, 5000); // other stations share the file
    if (!exec("CREATE TABLE IF NOT EXISTS entry ("
              " procedure TEXT NOT NULL COLLATE NOCASE,"
              " control TEXT NOT NULL COLLATE NOCASE,"
              " text TEXT NOT NULL,"
              " used INTEGER NOT NULL,"
              " PRIMARY KEY (procedure, control, text))")) {
        const std::string why = error_;
        close();
        error_ = path.filename().string() + ": " + why;
        return false;
    }
    return true;
}

void AutoEntry::close()
{
    if (db_)
        sqlite3_close(db_);
    db_ = nullptr;
}

bool AutoEntry::remember(std::string_view procedure, std::string_view control, std::string_view text)
{
    if (!enabled_)
        return true;
    if (!db_)
        return fail();
    text = clipped(text);
    if (text.empty())
        return true;
    if (!exec("BEGIN IMMEDIATE"))
        return false;
    // A sequence rather than the clock: entries made within one second still keep their order.
    Statement put(db_, "INSERT INTO entry (procedure, control, text, used)"
                       " VALUES (?1, ?2, ?3, (SELECT IFNULL(MAX(used), 0) + 1 FROM entry))"
                       " ON CONFLICT (procedure, control, text) DO UPDATE SET used = excluded.used");
    Statement prune(db_, "DELETE FROM entry WHERE procedure = ?1 AND control = ?2 AND used NOT IN"
                         " (SELECT used FROM entry WHERE procedure = ?1 AND control = ?2"
                         "  ORDER BY used DESC LIMIT ?3)");
    const bool ok = put && prune && put.bind(1, clipped(procedure)).bind(2, clipped(control)).bind(3, text).step() == SQLITE_DONE &&
                    prune.bind(1, clipped(procedure)).bind(2, clipped(control)).bind(3, (long long)kKeptPerControl).step() == SQLITE_DONE;
    if (!ok) {
        fail();
        const std::string why = error_;
        exec("ROLLBACK");
        error_ = why;
        return false;
    }
    return exec("COMMIT");
}

std::vector<std::string> AutoEntry::suggestions(std::string_view procedure, std::string_view control,
                                                std::string_view prefix, size_t limit)
{
    std::vector<std::string> out;
    if (!enabled_ || !db_)
        return out;
    Statement q(db_, "SELECT text FROM entry WHERE procedure = ?1 AND control = ?2"
                     " AND text LIKE ?3 ESCAPE '\\' ORDER BY used DESC LIMIT ?4");
    if (!q) {
        fail();
        return out;
    }
    q.bind(1, clipped(procedure)).bind(2, clipped(control)).bind(3, likePattern(prefix)).bind(4, (long long)limit);
    int rc;
    while ((rc = q.step()) == SQLITE_ROW)
        out.push_back(q.text(0));
    if (rc != SQLITE_DONE)
        fail();
    return out;
}

bool AutoEntry::forget(std::string_view procedure, std::string_view control, std::string_view text)
{
    if (!db_)
        return fail();
    Statement d(db_, "DELETE FROM entry WHERE procedure = ?1 AND control = ?2 AND text = ?3");
    return (d && d.bind(1, clipped(procedure)).bind(2, clipped(control)).bind(3, clipped(text)).step() == SQLITE_DONE) || fail();
}

bool AutoEntry::forgetAll(std::string_view procedure, std::string_view control)
{
    if (!db_)
        return fail();
    Statement d(db_, "DELETE FROM entry WHERE procedure = ?1 AND control = ?2");
    return (d && d.bind(1, clipped(procedure)).bind(2, clipped(control)).step() == SQLITE_DONE) || fail();
}

} // namespace crv
