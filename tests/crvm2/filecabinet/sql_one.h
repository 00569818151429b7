#pragma once
// One value of a query on the company's database, read the way an outside tool reads it.
#include <sqlite3.h>

#include <string>

namespace cabtest {

inline std::string sqlText(const std::string& database, const std::string& sql)
{
    sqlite3* db = nullptr;
    std::string out = "<none>";
    if (sqlite3_open_v2(database.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* st = nullptr;
        if (sqlite3_prepare_v2(db, sql.c_str(), -1, &st, nullptr) == SQLITE_OK && sqlite3_step(st) == SQLITE_ROW)
            if (const unsigned char* t = sqlite3_column_text(st, 0))
                out = reinterpret_cast<const char*>(t);
        sqlite3_finalize(st);
    }
    sqlite3_close(db);
    return out;
}
inline int64_t sqlOne(const std::string& database, const std::string& sql)
{
    const std::string t = sqlText(database, sql);
    return t == "<none>" ? -1 : std::stoll(t);
}

} // namespace cabtest
