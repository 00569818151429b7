// lensgrid_bench [--data DIR] [--periods N] [--turns N] [--ledger-copies N] [--every-line] [Google Benchmark flags]
// A Transaction Report view of ten columns over the ledger lines of the large demo company,
// filtered on fiscal period and amount, sorted on two levels with subtotals and a total:
//   Sql       the fastest hand-written SQL giving the same rows, order and subtotals;
//   Build     the report view's build: the Transaction Report builder, then the sort, running
//             totals, totals row and break lines; checked against the SQL row by row, with
//             every subtotal and the total (a difference fails the run);
//   Resort    designer result 2: the built rows sorted and totalled again, no ledger read;
//   Turns     the SQL and the build one after the other, --turns times (9 unless told), the
//             build checked against the SQL: the headline, the best build over the best SQL.
// Only the turns' ratio is a comparison: both sides meet the same load on a shared machine,
// which separate benchmarks run at different moments do not. Also printed: the memory per row
// beyond the row's text. The company is generated into DIR (default
// /tmp/crv-lensgrid-bench-large) when DIR holds none yet; with --ledger-copies N its ledger is
// then copied until it holds N times its lines (default folder /tmp/crv-lensgrid-bench-large-xN).
// --every-line adds EveryLine: the view's columns over every ledger line, unfiltered, built
// once whole (its seconds, the process's memory growth per row and the rows' bytes beyond their
// text) and once cancelled halfway (the seconds from the confirmed Cancel to the build's end).
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include <unistd.h>

#include "crvdata/CRHEADER.h"
#include "crvdata/files.h"
#include "crvm2/lensgrid/builders/build_view.h"
#include "crvm2/lensgrid/engine/view_rows.h"
#include "crvm2/lensgrid/engine/working_data.h"
#include "platform/crvdata/globals/globals.h"
#include "platform/runtime/data/company.h"
#include "platform/runtime/values/date.h"
#include "platform/runtime/window/headless.h"
#include "platform/runtime/window/threads.h"
#include "tools/demo/lib/generate.h"

namespace {

using namespace crvm2::lensgrid;

std::string g_folder = "/tmp/crv-lensgrid-bench-large";
int g_fromPeriod = 0, g_toPeriod = 0;
int g_periods = 12; // --periods: fewer for a profile
int g_turns = 9;    // --turns
int g_copies = 1;   // --ledger-copies
bool g_everyLine = false;
constexpr int64_t kMinCents = 10000; // amount over 100.00
std::map<std::string, std::vector<double>> g_seconds; // per iteration, one entry a repetition
double g_bytesPerRow = -1;
bool g_failed = false;

void note(const std::string& name, double s, int64_t iterations)
{
    if (iterations > 0)
        g_seconds[name].push_back(s / double(iterations));
}

double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v.size() % 2 ? v[v.size() / 2] : (v[v.size() / 2 - 1] + v[v.size() / 2]) / 2;
}

// The period range through KeyFiscalPeriod, the signed amount written once and its test
// without it; the account column is case-insensitive, so its plain order is the view's.
// (Tried: KeyAccountFP in account order still sorts and reads every line's index entry.)
const char* kSql =
    "SELECT AccountNumber, TransDate, FiscalPeriod, JournalID, JournalNo, Description, JobID, CostCode, CheckNo, "
    "IIF(CreditDebit='D', Amount, -Amount) AS A, RecordID "
    "FROM GLTRANS WHERE FiscalPeriod BETWEEN ?1 AND ?2 AND IIF(CreditDebit='D', Amount > ?3, Amount < -?3) "
    "ORDER BY AccountNumber, FiscalPeriod, RecordID";

// The view's columns as the designer leaves them, and its two levels.
void viewDefinition()
{
    struct C {
        const char* caption;
        int slot;
        const char* picture;
        uint8_t total;
    };
    const C cols[] = {{"Account", 1, "@s12", 0},        {"Transaction Date", 21, "@d1b", 0}, {"Fiscal Period", 22, "@n-4", 0},
                      {"Journal ID", 2, "@s3", 0},      {"Journal Number", 23, "@n-7", 0},  {"Description", 3, "@s30", 0},
                      {"Job Number", 4, "@s10", 0},     {"Cost Code", 5, "@s14", 0},        {"Check Number", 6, "@s10", 0},
                      {"Amount", 24, "@n-21.2", 1}};
    UsedQueue.free();
    uint8_t order = 0;
    for (const C& c : cols) {
        UsedRow& u = UsedQueue;
        u = UsedRow{};
        u.UQCOLUMNNAME = c.caption;
        u.UQFIELDNAME = c.caption;
        u.UQORDER = ++order;
        u.UQPICTURE = c.picture;
        u.UQUSERPICTURE = c.picture;
        u.UQWIDTH = 60;
        u.UQCASE = "Mixed";
        u.UQTOTAL = c.total;
        u.DATAQPOINTER = uint8_t(c.slot);
        UsedQueue.add();
    }
    SortQueue.free();
    for (auto [name, n] : {std::pair{"Account", 1}, {"Fiscal Period", 2}}) {
        SortRow& s = SortQueue;
        s = SortRow{};
        s.SQSIGN = "+";
        s.SQFIELDNAME = name;
        s.SQSUBTOTAL = "S";
        s.SQHEADING = n == 1 ? "H" : "";
        s.SQSORT = uint8_t(n);
        SortQueue.add();
    }
    LOCALFILTER = "{Fiscal Period} >= " + std::to_string(g_fromPeriod) + " AND {Fiscal Period} <= " +
                  std::to_string(g_toPeriod) + " AND {Amount} > 100";
    LocalReportTitle = "Ledger lines";
    crvdata::REPORTFILTER = "Transaction Report";
    crvdata::CRHEADER.clear();
    crvdata::CRH.ReportType = "Transaction Report";
    crvdata::CRH.FILTERTYPE = 0;
}

struct SqlRows {
    size_t rows = 0;
    int64_t total = 0;
    size_t subtotals = 0;
};

// The rows in display order with the account and period subtotals and the total, as the view
// shows them; the ten cells of each row read as a caller would.
SqlRows runSql(sqlite3* db)
{
    SqlRows out;
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(db, kSql, -1, &st, nullptr);
    sqlite3_bind_int(st, 1, g_fromPeriod);
    sqlite3_bind_int(st, 2, g_toPeriod);
    sqlite3_bind_int64(st, 3, kMinCents);
    char lastAccount[64] = "";
    int64_t period = -1, accountSum = 0, periodSum = 0;
    bool first = true;
    size_t textBytes = 0;
    while (sqlite3_step(st) == SQLITE_ROW) {
        const char* a = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
        const int64_t p = sqlite3_column_int64(st, 2);
        const int64_t cents = sqlite3_column_int64(st, 9);
        for (int col : {3, 5, 6, 7, 8})
            textBytes += size_t(sqlite3_column_bytes(st, col));
        benchmark::DoNotOptimize(sqlite3_column_int64(st, 1) + sqlite3_column_int64(st, 4) + sqlite3_column_int64(st, 10));
        const bool newAccount = !first && strcasecmp(a ? a : "", lastAccount) != 0;
        if (!first && (newAccount || p != period)) {
            ++out.subtotals, periodSum = 0;
            if (newAccount)
                ++out.subtotals, accountSum = 0;
        }
        if (first || newAccount)
            std::snprintf(lastAccount, sizeof lastAccount, "%s", a ? a : "");
        first = false;
        period = p;
        accountSum += cents, periodSum += cents, out.total += cents;
        ++out.rows;
    }
    if (!first)
        out.subtotals += 2;
    sqlite3_finalize(st);
    benchmark::DoNotOptimize(textBytes);
    benchmark::DoNotOptimize(accountSum + periodSum);
    return out;
}

sqlite3* g_db = nullptr;

void Sql(benchmark::State& state)
{
    SqlRows r;
    double s = 0;
    for (auto _ : state) {
        const auto a = std::chrono::steady_clock::now();
        r = runSql(g_db);
        s += std::chrono::duration<double>(std::chrono::steady_clock::now() - a).count();
        benchmark::DoNotOptimize(r);
    }
    note("Sql", s, state.iterations());
    state.counters["rows"] = double(r.rows);
    state.counters["subtotals"] = double(r.subtotals);
}

// The rows the SQL gives, in its order: record id and amount in cents; and the break lines.
struct Expected {
    std::vector<std::pair<int64_t, int64_t>> rows;
    std::vector<int64_t> subtotals; // in the order the view shows them
    int64_t total = 0;
};

Expected expectedRows()
{
    Expected e;
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(g_db, kSql, -1, &st, nullptr);
    sqlite3_bind_int(st, 1, g_fromPeriod);
    sqlite3_bind_int(st, 2, g_toPeriod);
    sqlite3_bind_int64(st, 3, kMinCents);
    std::string lastAccount;
    int64_t period = -1, accountSum = 0, periodSum = 0;
    bool first = true;
    while (sqlite3_step(st) == SQLITE_ROW) {
        const char* a = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
        const std::string account = a ? a : "";
        const int64_t p = sqlite3_column_int64(st, 2), cents = sqlite3_column_int64(st, 9);
        const bool newAccount = !first && strcasecmp(account.c_str(), lastAccount.c_str()) != 0;
        if (!first && (newAccount || p != period)) {
            e.subtotals.push_back(periodSum), periodSum = 0;
            if (newAccount)
                e.subtotals.push_back(accountSum), accountSum = 0;
        }
        first = false;
        lastAccount = account, period = p;
        accountSum += cents, periodSum += cents, e.total += cents;
        e.rows.emplace_back(sqlite3_column_int64(st, 10), cents);
    }
    if (!first)
        e.subtotals.push_back(periodSum), e.subtotals.push_back(accountSum);
    sqlite3_finalize(st);
    return e;
}

int64_t cents(double v) { return std::llround(v * 100); }

// The built view against the SQL: same rows in the same order, the same subtotals and total.
std::string compareWithSql(const std::vector<ViewLine>& lines)
{
    static const Expected e = expectedRows();
    const size_t n = DataQueue.records() - (hasTotalsRow() ? 1 : 0);
    if (n != e.rows.size())
        return "the view has " + std::to_string(n) + " rows, the SQL " + std::to_string(e.rows.size());
    for (size_t i = 0; i < n; ++i) {
        const std::string id(DataQueue.recordId(i + 1));
        if (id != std::to_string(e.rows[i].first) || cents(DataQueue.number(i + 1, 24)) != e.rows[i].second)
            return "row " + std::to_string(i + 1) + " is record " + id + ", the SQL's " + std::to_string(e.rows[i].first);
    }
    size_t k = 0;
    for (const ViewLine& l : lines) {
        if (l.kind == ViewLine::Subtotal) {
            if (k >= e.subtotals.size() || cents(l.sums[24 - 21]) != e.subtotals[k])
                return "subtotal " + std::to_string(k + 1) + " differs from the SQL's";
            ++k;
        } else if (l.kind == ViewLine::Total && cents(DataQueue.number(l.row, 24)) != e.total)
            return "the total differs from the SQL's";
    }
    if (k != e.subtotals.size())
        return "the view shows " + std::to_string(k) + " subtotals, the SQL " + std::to_string(e.subtotals.size());
    return {};
}

// What the report view does on opening the view: the Transaction Report builder reads the
// ledger into rows, then the rows are sorted and totalled and the break lines made.
std::string buildView(std::vector<ViewLine>& lines, const crv::Script& script = {}, bool everyLine = false,
                      BuildOutcome* outcome = nullptr, double* buildSeconds = nullptr)
{
    std::string failure;
    crv::HeadlessDisplay display(script);
    try {
        crv::runMain([&] {
            viewDefinition();
            if (everyLine)
                LOCALFILTER = "";
            DataQueue.free();
            DataQueue.reserveSlots(reservedNumericSlots());
            const auto a = std::chrono::steady_clock::now();
            const BuildOutcome o = BuildView();
            if (buildSeconds)
                *buildSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - a).count();
            if (outcome)
                *outcome = o;
            if (o != BuildOutcome::Built && !(outcome && o == BuildOutcome::Cancelled)) {
                if (!outcome)
                    failure = "the build did not complete";
                return;
            }
            FinishViewRows();
            lines = viewLines(false);
        });
    } catch (const std::exception& e) {
        failure = e.what();
    }
    return failure;
}

// The bytes of the rows' texts, per row.
double textBytesPerRow()
{
    const size_t n = DataQueue.records();
    size_t text = 0;
    for (size_t r = 1; r <= n; ++r) {
        for (int slot = 1; slot <= 20; ++slot)
            text += DataQueue.text(r, slot).size();
        text += DataQueue.recordId(r).size();
    }
    return n ? double(text) / double(n) : 0;
}

// The packed rows' memory beyond the bytes of their texts.
double bytesPerRowBeyondText()
{
    const size_t n = DataQueue.records();
    return n ? double(DataQueue.bytesHeld()) / double(n) - textBytesPerRow() : 0;
}

void fail(benchmark::State& state, const std::string& where, const std::string& failure)
{
    std::fprintf(stderr, "lensgrid_bench: %s: %s\n", where.c_str(), failure.c_str());
    state.SkipWithError(failure.c_str());
    g_failed = true;
}

void Build(benchmark::State& state)
{
    std::string failure;
    double s = 0;
    size_t rows = 0;
    for (auto _ : state) {
        std::vector<ViewLine> lines;
        const auto a = std::chrono::steady_clock::now();
        failure = buildView(lines);
        s += std::chrono::duration<double>(std::chrono::steady_clock::now() - a).count();
        state.PauseTiming();
        if (failure.empty())
            failure = compareWithSql(lines);
        rows = DataQueue.records() - (hasTotalsRow() ? 1 : 0);
        state.ResumeTiming();
        if (!failure.empty())
            break;
    }
    if (!failure.empty())
        return fail(state, "Build", failure);
    note("Build", s, state.iterations());
    g_bytesPerRow = bytesPerRowBeyondText();
    state.counters["rows"] = double(rows);
    state.counters["bytes_per_row_beyond_text"] = g_bytesPerRow;
}

// The SQL and the build in turns, so both meet the same load on a shared machine: the best of
// each side and the best build over the best SQL; the first build is checked against the SQL.
double g_bestSql = 0, g_bestBuild = 0;

void Turns(benchmark::State& state)
{
    double sql = 1e9, build = 1e9;
    bool checked = false;
    for (auto _ : state) {
        auto a = std::chrono::steady_clock::now();
        benchmark::DoNotOptimize(runSql(g_db));
        sql = std::min(sql, std::chrono::duration<double>(std::chrono::steady_clock::now() - a).count());
        std::vector<ViewLine> lines;
        a = std::chrono::steady_clock::now();
        std::string failure = buildView(lines);
        build = std::min(build, std::chrono::duration<double>(std::chrono::steady_clock::now() - a).count());
        if (failure.empty() && !checked) {
            state.PauseTiming();
            failure = compareWithSql(lines);
            g_bytesPerRow = bytesPerRowBeyondText();
            checked = true;
            state.ResumeTiming();
        }
        if (!failure.empty())
            return fail(state, "Turns", failure);
    }
    g_bestSql = sql, g_bestBuild = build;
    state.counters["best_sql_ms"] = sql * 1e3;
    state.counters["best_build_ms"] = build * 1e3;
    state.counters["build_per_sql"] = build / sql;
}

// The resident memory of the process, in bytes.
double residentBytes()
{
    std::FILE* f = std::fopen("/proc/self/statm", "r");
    long pages = 0, resident = 0;
    if (f) {
        if (std::fscanf(f, "%ld %ld", &pages, &resident) != 2)
            resident = 0;
        std::fclose(f);
    }
    return double(resident) * double(sysconf(_SC_PAGESIZE));
}

// Every ledger line in the view, as opening a view of the whole ledger does; then the same
// build cancelled halfway: the script confirms Cancel after half the timer ticks, and the time
// from that answer to the end of the build is estimated as the cancelled build's time less the
// time the whole build's walk took for as many rows (a machine under changing load blurs it).
void EveryLine(benchmark::State& state)
{
    double whole = 0, walk = 0, cancelled = 0, shown = 0, perRow = 0, latency = 0;
    size_t rows = 0, cancelledRows = 0;
    for (auto _ : state) {
        std::vector<ViewLine> lines;
        DataQueue.free();
        const double before = residentBytes();
        const auto a = std::chrono::steady_clock::now();
        BuildOutcome o = BuildOutcome::Failed;
        if (std::string failure = buildView(lines, {}, true, &o, &walk); !failure.empty() || o != BuildOutcome::Built)
            return fail(state, "EveryLine", failure.empty() ? "the build did not complete" : failure);
        whole = std::chrono::duration<double>(std::chrono::steady_clock::now() - a).count();
        rows = DataQueue.records() - (hasTotalsRow() ? 1 : 0);
        perRow = (residentBytes() - before) / double(std::max<size_t>(rows, 1)) - textBytesPerRow();
        g_bytesPerRow = bytesPerRowBeyondText();
        lines.clear();
        DataQueue.free();

        // 200 lines a tick: Cancel once half the lines are read.
        crv::Script script;
        script.window("Building View").timers(int(rows / 400)).press("Cancel").answer("&Yes", "CANCEL");
        const auto c = std::chrono::steady_clock::now();
        if (std::string failure = buildView(lines, script, true, &o, &cancelled);
            !failure.empty() || o != BuildOutcome::Cancelled)
            return fail(state, "EveryLine", failure.empty() ? "the build was not cancelled" : failure);
        // As the report view does, the rows built so far are sorted and totalled to be shown.
        shown = std::chrono::duration<double>(std::chrono::steady_clock::now() - c).count() - cancelled;
        cancelledRows = DataQueue.records() - (hasTotalsRow() ? 1 : 0);
        // The builder's own time only on both sides (no sorting or totals), at the whole walk's pace.
        latency = std::max(0.0, cancelled - walk * double(cancelledRows) / double(std::max<size_t>(rows, 1)));
        DataQueue.free();
    }
    state.counters["rows"] = double(rows);
    state.counters["whole_s"] = whole;
    state.counters["memory_per_row_beyond_text"] = perRow;
    state.counters["bytes_per_row_beyond_text"] = g_bytesPerRow;
    state.counters["cancelled_rows"] = double(cancelledRows);
    state.counters["cancelled_s"] = cancelled;
    state.counters["walk_s"] = walk;
    std::printf("every line: %zu rows in %.1f s; the process grew by %.0f bytes a row beyond its text, the rows "
                "hold %.0f; cancelled after %zu rows, the build ended about %.2f s after the Cancel and its rows "
                "were sorted and totalled %.2f s later\n",
                rows, whole, perRow, g_bytesPerRow, cancelledRows, latency, shown);
}

// A copy of the ledger appended until it holds `copies` times its lines, record ids following on.
bool copyLedger(const std::string& folder, int copies)
{
    sqlite3* db = nullptr;
    if (sqlite3_open_v2((folder + "/company.db").c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
        std::fprintf(stderr, "lensgrid_bench: %s\n", sqlite3_errmsg(db));
        sqlite3_close(db);
        return false;
    }
    std::string cols, sel;
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(db, "SELECT name FROM pragma_table_info('GLTRANS') WHERE name <> '_id'", -1, &st, nullptr);
    while (sqlite3_step(st) == SQLITE_ROW) {
        const std::string c = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
        cols += (cols.empty() ? "\"" : ",\"") + c + "\"";
        sel += std::string(sel.empty() ? "" : ",") + (c == "RecordID" ? "RecordID+?1" : "\"" + c + "\"");
    }
    sqlite3_finalize(st);
    bool ok = sqlite3_exec(db, "PRAGMA cache_size=-262144; PRAGMA synchronous=OFF; BEGIN", nullptr, nullptr, nullptr) == SQLITE_OK;
    sqlite3_int64 lines = 0;
    sqlite3_prepare_v2(db, "SELECT MAX(RecordID) FROM GLTRANS", -1, &st, nullptr);
    if (sqlite3_step(st) == SQLITE_ROW)
        lines = sqlite3_column_int64(st, 0);
    sqlite3_finalize(st);
    const std::string sql = "INSERT INTO GLTRANS(" + cols + ") SELECT " + sel + " FROM GLTRANS WHERE RecordID <= ?2";
    for (int k = 1; ok && k < copies; ++k) {
        ok = sqlite3_prepare_v2(db, sql.c_str(), -1, &st, nullptr) == SQLITE_OK;
        sqlite3_bind_int64(st, 1, lines * k);
        sqlite3_bind_int64(st, 2, lines);
        ok = ok && sqlite3_step(st) == SQLITE_DONE;
        sqlite3_finalize(st);
    }
    ok = ok && sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr) == SQLITE_OK;
    if (!ok)
        std::fprintf(stderr, "lensgrid_bench: copying the ledger: %s\n", sqlite3_errmsg(db));
    sqlite3_close(db);
    return ok;
}

// The designer changed a sort level's direction: the built rows sorted and totalled again.
void Resort(benchmark::State& state)
{
    std::vector<ViewLine> lines;
    if (std::string failure = buildView(lines); !failure.empty())
        return fail(state, "Resort", failure);
    double s = 0;
    for (auto _ : state) {
        SortQueue.get(2);
        SortQueue.SQSIGN = SortQueue.SQSIGN == "+" ? "-" : "+";
        SortQueue.put();
        const auto a = std::chrono::steady_clock::now();
        FinishViewRows();
        benchmark::DoNotOptimize(viewLines(false));
        s += std::chrono::duration<double>(std::chrono::steady_clock::now() - a).count();
    }
    note("Resort", s, state.iterations());
    state.counters["rows"] = double(DataQueue.records());
}

} // namespace

int main(int argc, char** argv)
{
    std::vector<char*> args{argv[0]};
    for (int i = 1; i < argc; ++i) {
        if (std::string(argv[i]) == "--data" && i + 1 < argc)
            g_folder = argv[++i];
        else if (std::string(argv[i]) == "--turns" && i + 1 < argc)
            g_turns = std::clamp(std::atoi(argv[++i]), 1, 1000);
        else if (std::string(argv[i]) == "--ledger-copies" && i + 1 < argc) {
            g_copies = std::clamp(std::atoi(argv[++i]), 1, 10);
            if (g_folder == "/tmp/crv-lensgrid-bench-large")
                g_folder += "-x" + std::to_string(g_copies);
        } else if (std::string(argv[i]) == "--every-line")
            g_everyLine = true;
        else if (std::string(argv[i]) == "--periods" && i + 1 < argc)
            g_periods = std::clamp(std::atoi(argv[++i]), 1, 120);
        else
            args.push_back(argv[i]);
    }
    const crv::Date today = crv::date(12, 15, 2026);
    crvdata::registerAllFiles();
    if (!std::filesystem::exists(std::filesystem::path(g_folder) / "company.db")) {
        std::printf("generating the large demo company in %s ...\n", g_folder.c_str());
        demo::Options o;
        o.folder = g_folder;
        demo::parseSize("large", o.size);
        o.seed = 7;
        o.today = today;
        demo::Result res;
        std::string error;
        if (demo::generate(o, res, error) != 0) {
            std::fprintf(stderr, "lensgrid_bench: %s\n", error.c_str());
            return 1;
        }
        if (g_copies > 1 && !copyLedger(g_folder, g_copies))
            return 1;
    }
    crv::setTestClock(today, 1);
    if (crv::data::openCompany(g_folder) != 0) {
        std::fprintf(stderr, "lensgrid_bench: cannot open %s\n", g_folder.c_str());
        return 1;
    }
    crvdata::DATAPATH = g_folder;
    sqlite3_open_v2((g_folder + "/company.db").c_str(), &g_db, SQLITE_OPEN_READONLY, nullptr);
    // A year of periods (by default) in the middle of the books.
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(g_db, "SELECT MIN(FiscalPeriod), MAX(FiscalPeriod), COUNT(*) FROM GLTRANS", -1, &st, nullptr);
    int64_t lines = 0;
    if (sqlite3_step(st) == SQLITE_ROW) {
        const int lo = sqlite3_column_int(st, 0), hi = sqlite3_column_int(st, 1);
        lines = sqlite3_column_int64(st, 2);
        g_fromPeriod = lo + (hi - lo) / 4;
        g_toPeriod = std::min(hi, g_fromPeriod + g_periods - 1);
    }
    sqlite3_finalize(st);
    std::printf("ledger lines: %lld, periods %d to %d, amount over 100.00\n", (long long)lines, g_fromPeriod, g_toPeriod);

    int n = int(args.size());
    benchmark::Initialize(&n, args.data());
    benchmark::RegisterBenchmark("Sql", Sql)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("Build", Build)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("Resort", Resort)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("Turns", Turns)->Unit(benchmark::kMillisecond)->Iterations(g_turns);
    if (g_everyLine)
        benchmark::RegisterBenchmark("EveryLine", EveryLine)->Unit(benchmark::kMillisecond)->Iterations(1);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    sqlite3_close(g_db);

    if (g_bestSql > 0)
        std::printf("in turns, best of %d: SQL %.0f ms, build %.0f ms, build / SQL %.2f (goal 1.5)\n", g_turns,
                    g_bestSql * 1e3, g_bestBuild * 1e3, g_bestBuild / g_bestSql);
    const double build = median(g_seconds["Build"]), resort = median(g_seconds["Resort"]);
    if (build > 0 && resort > 0)
        std::printf("re-sort / build: %.3f (goal 0.1)\n", resort / build);
    if (g_bytesPerRow >= 0)
        std::printf("bytes per row beyond its text: %.0f (goal 150)\n", g_bytesPerRow);
    return g_failed ? 1 : 0;
}
