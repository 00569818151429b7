#pragma once
// What the benchmarks share: the command line, the demo company they time (generated once per
// size and kept in /tmp), the hand-written SQL side read-only, and a stopwatch.
#include <sqlite3.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "crvdata/catalog.h"
#include "platform/crvdata/company_open.h"
#include "platform/runtime/data/company.h"
#include "platform/runtime/values/date.h"
#include "tools/demo/lib/generate.h"

namespace bench {

class Sql {
public:
    explicit Sql(const std::string& path) { sqlite3_open_v2(path.c_str(), &db_, SQLITE_OPEN_READONLY, nullptr); }
    ~Sql() { sqlite3_close(db_); }
    Sql(const Sql&) = delete;
    Sql& operator=(const Sql&) = delete;
    bool plans = false; // print each query's plan and time before its rows

    // Every row, every column as integers (text columns as their number, if any).
    std::vector<std::vector<int64_t>> rows(const std::string& sql) const
    {
        std::vector<std::vector<int64_t>> out;
        sqlite3_stmt* st = nullptr;
        if (plans && sqlite3_prepare_v2(db_, ("EXPLAIN QUERY PLAN " + sql).c_str(), -1, &st, nullptr) == SQLITE_OK) {
            std::printf("%s\n", sql.c_str());
            while (sqlite3_step(st) == SQLITE_ROW)
                std::printf("  %d %d %s\n", sqlite3_column_int(st, 0), sqlite3_column_int(st, 1),
                            reinterpret_cast<const char*>(sqlite3_column_text(st, 3)));
            sqlite3_finalize(st);
            st = nullptr;
        }
        if (sqlite3_prepare_v2(db_, sql.c_str(), -1, &st, nullptr) != SQLITE_OK) {
            std::fprintf(stderr, "SQL error: %s\n", sqlite3_errmsg(db_));
            return out;
        }
        const auto t0 = std::chrono::steady_clock::now();
        while (sqlite3_step(st) == SQLITE_ROW) {
            std::vector<int64_t> r;
            for (int i = 0; i < sqlite3_column_count(st); ++i)
                r.push_back(sqlite3_column_int64(st, i));
            out.push_back(std::move(r));
        }
        sqlite3_finalize(st);
        if (plans)
            std::printf("  %.3f s\n", std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count());
        return out;
    }
    // Every column of the first row.
    std::vector<int64_t> row(const std::string& sql) const
    {
        auto r = rows(sql);
        return r.empty() ? std::vector<int64_t>{} : std::move(r.front());
    }

private:
    sqlite3* db_ = nullptr;
};

inline double seconds(const std::function<void()>& f)
{
    const auto a = std::chrono::steady_clock::now();
    f();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - a).count();
}

struct Args {
    std::string sizeName = "large";
    demo::Size size{};
    std::string folder; // the company; /tmp/crv-<name>-bench-<size> unless --data names one
    bool plans = false;  // --plans
};

// --size small|medium|large, --data DIR, --plans; false (with the message) on an unknown size.
inline bool parseArgs(int argc, char** argv, const char* name, Args& a)
{
    for (int i = 1; i < argc; ++i)
        if (std::string(argv[i]) == "--plans")
            a.plans = true;
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string arg = argv[i];
        if (arg == "--size")
            a.sizeName = argv[i + 1];
        else if (arg == "--data")
            a.folder = argv[i + 1];
    }
    if (!demo::parseSize(a.sizeName, a.size)) {
        std::fprintf(stderr, "%s_bench: unknown size %s\n", name, a.sizeName.c_str());
        return false;
    }
    if (a.folder.empty())
        a.folder = std::string("/tmp/crv-") + name + "-bench-" + a.sizeName;
    return true;
}

// Generates the demo company of the arguments' size unless its folder holds one (same seed and
// day every time, so runs compare). False, with the reason, when that fails.
inline bool makeDemoCompany(const Args& a, const char* name, crv::Date today)
{
    crvdata::registerAllFiles();
    if (std::filesystem::exists(std::filesystem::path(a.folder) / "company.db"))
        return true;
    std::printf("generating the %s demo company in %s ...\n", a.sizeName.c_str(), a.folder.c_str());
    demo::Options o;
    o.folder = a.folder;
    o.size = a.size;
    o.seed = 7;
    o.today = today;
    demo::Result res;
    std::string error;
    if (demo::generate(o, res, error) != 0) {
        std::fprintf(stderr, "%s_bench: %s\n", name, error.c_str());
        return false;
    }
    std::printf("generated in %.1f s\n", res.seconds);
    return true;
}

// Opens the company as the program does, so that its settings load.
inline bool openCompany(const Args& a, const char* name)
{
    const std::string why = crvdata::openCompanyFolder(a.folder, a.folder);
    if (why.empty())
        return true;
    std::fprintf(stderr, "%s_bench: %s\n", name, why.c_str());
    return false;
}

} // namespace bench
