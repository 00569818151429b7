// maintenance_bench [--size small|medium|large] [--data DIR]
// Lengthens every account number of a demo company by one digit with the account-number change,
// and copies of the same company with hand-written SQL in one transaction (one UPDATE per table
// and field; and one UPDATE per table over all its fields), checks that all leave the same
// numbers, and prints the rates of rewritten records and their ratios. The company is generated into DIR (default
// /tmp/crv-maintenance-bench-SIZE) when DIR holds none yet; each side runs on its own copy.
#include "bench/support/bench_support.h"

#include <sqlite3.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "crvdata/SYSTEMS.h"
#include "crvm2/maintenance/account_change.h"
#include "crvm2/maintenance/account_steps.h"
#include "crvm2/maintenance/module_values.h"
#include "platform/crvdata/company_open.h"

namespace fs = std::filesystem;
using namespace crvm2::maint;

namespace {

void copyCompany(const fs::path& from, const fs::path& to)
{
    fs::remove_all(to);
    fs::create_directories(to);
    for (const char* name : {"company.db", "company.db-wal"})
        if (fs::exists(from / name))
            fs::copy_file(from / name, to / name);
}

// What every converted field holds, to compare the two sides.
std::string numbers(const fs::path& folder)
{
    bench::Sql db((folder / "company.db").string());
    std::string out;
    for (const AccountFileStep& s : accountPlan()) {
        if (s.extra == StepExtra::LimitList)
            continue; // only some of its rows hold accounts
        for (int i : s.fields)
            for (const auto& r : db.rows("SELECT count(*), sum(length(" + std::string(s.desc->fields[i].name) + ")), total(CAST(" +
                                         s.desc->fields[i].name + " AS INTEGER)) FROM " + s.desc->name))
                for (int64_t v : r)
                    out += std::to_string(v) + " ";
    }
    return out;
}

// perField: one UPDATE per table and field, each a scan of its table; otherwise one UPDATE per
// table that lengthens all its fields of the old length in one scan.
bool sqlSide(const fs::path& folder, int oldLength, bool perField, int64_t& updated, double& secs)
{
    sqlite3* db = nullptr;
    if (sqlite3_open((folder / "company.db").c_str(), &db) != SQLITE_OK)
        return false;
    bool ok = true;
    secs = bench::seconds([&] {
        ok = sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) == SQLITE_OK;
        const std::string len = std::to_string(oldLength);
        for (const AccountFileStep& s : accountPlan()) {
            if (s.extra == StepExtra::LimitList)
                continue;
            std::string set, where;
            for (int i : s.fields) {
                if (!ok)
                    break;
                const std::string f = s.desc->fields[i].name;
                if (perField) {
                    const std::string sql = "UPDATE " + std::string(s.desc->name) + " SET " + f + " = " + f +
                                            " || '7', _ver = _ver + 1 WHERE length(" + f + ") = " + len;
                    ok = sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr) == SQLITE_OK;
                    updated += sqlite3_changes(db);
                    continue;
                }
                set += f + " = CASE WHEN length(" + f + ") = " + len + " THEN " + f + " || '7' ELSE " + f + " END, ";
                where += (where.empty() ? "" : " OR ") + ("length(" + f + ") = " + len);
            }
            if (!perField && ok && !set.empty()) {
                const std::string sql = "UPDATE " + std::string(s.desc->name) + " SET " + set + "_ver = _ver + 1 WHERE " + where;
                ok = sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr) == SQLITE_OK;
                updated += sqlite3_changes(db);
            }
        }
        ok = ok && sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr) == SQLITE_OK;
    });
    if (!ok)
        std::fprintf(stderr, "maintenance_bench: %s\n", sqlite3_errmsg(db));
    sqlite3_close(db);
    return ok;
}

} // namespace

int main(int argc, char** argv)
{
    bench::Args a;
    if (!bench::parseArgs(argc, argv, "maintenance", a) || !bench::makeDemoCompany(a, "maintenance", crv::date(12, 31, 2026)))
        return 1;
    const fs::path root = a.folder, conv = root.string() + "-conversion", sql = root.string() + "-sql",
                   sqlTable = root.string() + "-sql-table";
    copyCompany(root, conv);
    copyCompany(root, sql);
    copyCompany(root, sqlTable);

    bench::Args onCopy = a;
    onCopy.folder = conv.string();
    if (!bench::openCompany(onCopy, "maintenance"))
        return 1;
    using namespace crvdata;
    SYSTEMS.open();
    SYSTEMS.set();
    SYSTEMS.next();
    SYSTEMS.close();
    SavedAccountDigits = uint8_t(SYS.Segment1Digits + SYS.Segment2Digits + SYS.Segment3Digits);
    SYS.Segment1Digits = uint8_t(SYS.Segment1Digits + 1);
    const int oldLength = SavedAccountDigits;
    const int64_t accounts = bench::Sql((root / "company.db").string()).row("SELECT count(*) FROM GLMASTER").at(0);

    RunResult r;
    const double convSecs = bench::seconds([&] { r = changeAccountNumbers({size_t(oldLength), "7", AtEnd, &ExceptionQueue}); });
    if (r.outcome != RunOutcome::Done) {
        std::fprintf(stderr, "maintenance_bench: the conversion failed at %s: %s\n", r.file.c_str(), r.reason.c_str());
        return 1;
    }
    int64_t updated = 0, updatedTable = 0;
    double sqlSecs = 0, tableSecs = 0;
    if (!sqlSide(sql, oldLength, true, updated, sqlSecs) || !sqlSide(sqlTable, oldLength, false, updatedTable, tableSecs))
        return 1;
    const std::string converted = numbers(conv);
    const bool same = converted == numbers(sql) && converted == numbers(sqlTable);

    std::printf("%lld accounts of %d digits lengthened by one, %s demo company\n", static_cast<long long>(accounts), oldLength,
                a.sizeName.c_str());
    std::printf("conversion:       %lld records rewritten in %.3f s: %.0f records/s\n", static_cast<long long>(r.written),
                convSecs, double(r.written) / convSecs);
    std::printf("hand-written SQL: %lld field updates in %.3f s; the same %lld records: %.0f records/s\n",
                static_cast<long long>(updated), sqlSecs, static_cast<long long>(r.written), double(r.written) / sqlSecs);
    std::printf("ratio (conversion rate / SQL rate): %.2f (wanted at least 0.5)\n", sqlSecs / convSecs);
    std::printf("hand-written SQL, one UPDATE per table: %lld records in %.3f s: %.0f records/s; ratio %.2f\n",
                static_cast<long long>(updatedTable), tableSecs, double(r.written) / tableSecs, tableSecs / convSecs);
    std::printf("both sides leave the same numbers: %s\n", same ? "yes" : "NO");
    fs::remove_all(conv);
    fs::remove_all(sql);
    fs::remove_all(sqlTable);
    return same ? 0 : 1;
}
