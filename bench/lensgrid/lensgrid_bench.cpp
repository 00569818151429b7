// lensgrid_bench [--data DIR] [Google Benchmark flags]
// A Transaction Report view of ten columns over the ledger lines of the large demo company,
// filtered on fiscal period and amount, sorted on two levels with subtotals and a total:
//   Sql       the fastest hand-written SQL giving the same rows, order and subtotals;
//   Build     the report view's build (builder, sort, running totals, totals row, break lines);
//   Resort    designer result 2: the built rows sorted and totalled again, no ledger read;
//   StandIn   the builder's part as it will run, until the Transaction Report builder lands;
//   Pack      the rows stored into DataQueue (part of every build).
// Prints the ratios and the memory per row beyond the row's text at the end. The company is
// generated into DIR (default /tmp/crv-lensgrid-bench-large) when DIR holds none yet.
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <chrono>
#include <cmath>
#include <cstring>
#include <cstdio>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "crvdata/CRHEADER.h"
#include "crvdata/GLTRANS.h"
#include "crvm2/lensgrid/binding/bind_variables.h"
#include "crvm2/lensgrid/builders/build_view.h"
#include "crvm2/lensgrid/engine/prepare_view_build.h"
#include "platform/runtime/data/view.h"
#include "crvdata/files.h"
#include "crvm2/lensgrid/engine/data_slots.h"
#include "crvm2/lensgrid/engine/view_report.h"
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
constexpr int64_t kMinCents = 10000; // amount over 100.00
std::map<std::string, double> g_seconds; // per iteration
bool g_failed = false;

struct Timer {
    std::string name;
    std::chrono::steady_clock::time_point start = std::chrono::steady_clock::now();
    double total = 0;
    int64_t n = 0;
};

void note(const std::string& name, double s, int64_t iterations)
{
    if (iterations > 0)
        g_seconds[name] = s / double(iterations);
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
    double total = 0;
    size_t subtotals = 0;
};

// The rows in display order with the account and period subtotals and the total.
SqlRows runSql(sqlite3* db, bool intoQueue)
{
    SqlRows out;
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(db, kSql, -1, &st, nullptr);
    sqlite3_bind_int(st, 1, g_fromPeriod);
    sqlite3_bind_int(st, 2, g_toPeriod);
    sqlite3_bind_int64(st, 3, kMinCents);
    std::string account, lastAccount;
    int64_t period = -1, accountSum = 0, periodSum = 0, total = 0;
    bool first = true;
    while (sqlite3_step(st) == SQLITE_ROW) {
        const char* a = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
        const int64_t p = sqlite3_column_int64(st, 2);
        const int64_t cents = sqlite3_column_int64(st, 9);
        account = a ? a : "";
        if (!first && (strcasecmp(account.c_str(), lastAccount.c_str()) != 0 || p != period)) {
            ++out.subtotals, periodSum = 0;
            if (strcasecmp(account.c_str(), lastAccount.c_str()) != 0)
                ++out.subtotals, accountSum = 0;
        }
        first = false;
        lastAccount = account, period = p;
        accountSum += cents, periodSum += cents, total += cents;
        ++out.rows;
        if (intoQueue) {
            DataRow& r = DataQueue.buffer();
            r = DataRow{};
            for (auto [slot, col] : {std::pair{1, 0}, {2, 3}, {3, 5}, {4, 6}, {5, 7}, {6, 8}}) {
                const unsigned char* t = sqlite3_column_text(st, col);
                setSlotText(r, slot, t ? reinterpret_cast<const char*>(t) : "");
            }
            r.DQ21 = double(sqlite3_column_int64(st, 1));
            r.DQ22 = double(p);
            r.DQ23 = double(sqlite3_column_int64(st, 4));
            r.DQ24 = double(cents) / 100;
            r.DQRECORDID = std::to_string(sqlite3_column_int64(st, 10));
            r.DQNATURALORDER = uint32_t(sqlite3_column_int64(st, 10));
            DataQueue.add();
        }
    }
    if (!first)
        out.subtotals += 2;
    out.total = double(total) / 100;
    sqlite3_finalize(st);
    (void)accountSum, (void)periodSum;
    return out;
}

sqlite3* g_db = nullptr;

void Sql(benchmark::State& state)
{
    SqlRows r;
    double s = 0;
    for (auto _ : state) {
        const auto a = std::chrono::steady_clock::now();
        r = runSql(g_db, false);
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
void Build(benchmark::State& state)
{
    std::string failure;
    double s = 0;
    size_t rows = 0;
    for (auto _ : state) {
        crv::Script script;
        crv::HeadlessDisplay display(script);
        const auto a = std::chrono::steady_clock::now();
        std::vector<ViewLine> lines;
        try {
            crv::runMain([&] {
                viewDefinition();
                DataQueue.free();
                DataQueue.reserveSlots(reservedNumericSlots());
                if (BuildView() != BuildOutcome::Built) {
                    failure = "the build did not complete";
                    return;
                }
                FinishViewRows();
                lines = viewLines(false);
            });
        } catch (const std::exception& e) {
            failure = e.what();
        }
        s += std::chrono::duration<double>(std::chrono::steady_clock::now() - a).count();
        if (failure.empty()) {
            state.PauseTiming();
            failure = compareWithSql(lines);
            rows = DataQueue.records() - (hasTotalsRow() ? 1 : 0);
            state.ResumeTiming();
        }
        if (!failure.empty())
            break;
    }
    if (!failure.empty()) {
        std::fprintf(stderr, "lensgrid_bench: Build: %s\n", failure.c_str());
        state.SkipWithError(failure.c_str());
        g_failed = true;
    } else
        note("Build", s, state.iterations());
    state.counters["rows"] = double(rows);
}

// What the Transaction Report builder will do, written here until it lands so the figures
// exist: the ledger lines of the period range in natural (record) order through the data
// layer, the translated filter evaluated per line, the ten cells stored; then what the report
// view does after every build.
void StandIn(benchmark::State& state)
{
    using namespace crvdata;
    double s = 0;
    size_t rows = 0;
    std::string failure;
    for (auto _ : state) {
        const auto a = std::chrono::steady_clock::now();
        viewDefinition();
        DataQueue.free();
        DataQueue.reserveSlots(reservedNumericSlots());
        ViewFilter = LOCALFILTER;
        TranslationSkipped = 0;
        DataSourceNo = 11;
        if (!PrepareViewBuild().empty()) {
            failure = "the filter does not translate";
            break;
        }
        const ViewExpression filter = CompileViewExpression(ViewFilterExpr.clip());
        if (!filter.ok()) {
            failure = filter.message;
            break;
        }
        // Only the fields the columns and the filter read: a ledger line has 47.
        GLTRANS.open();
        GLTRANS.clear();
        GLT.FiscalPeriod = g_fromPeriod;
        GLTRANS.set(GLTRANS.KeyFiscalPeriod, GLTRANS.KeyFiscalPeriod,
                    crv::data::Fields{&GLT.AccountNumber, &GLT.JournalID, &GLT.Description, &GLT.JobID, &GLT.CostCode,
                                      &GLT.CheckNo, &GLT.TransDate, &GLT.FiscalPeriod, &GLT.JournalNo, &GLT.Amount,
                                      &GLT.CreditDebit, &GLT.RecordID});
        uint32_t natural = 0;
        while (GLTRANS.next() == 0 && GLT.FiscalPeriod.number().toDouble() <= g_toPeriod) {
            CDsign = GLT.CreditDebit == "D" ? 1 : -1;
            if (!filter.compiled.isTrue())
                continue;
            DataRow& r = DataQueue.buffer();
            r = DataRow{};
            r.DQ1 = GLT.AccountNumber;
            r.DQ2 = GLT.JournalID;
            r.DQ3 = GLT.Description.view().substr(0, 30);
            r.DQ4 = GLT.JobID;
            r.DQ5 = GLT.CostCode;
            r.DQ6 = GLT.CheckNo;
            r.DQ21 = double(GLT.TransDate.days);
            r.DQ22 = GLT.FiscalPeriod.number().toDouble();
            r.DQ23 = GLT.JournalNo.number().toDouble();
            r.DQ24 = double(CDsign) * GLT.Amount.number().toDouble();
            r.DQRECORDID = std::to_string(GLT.RecordID);
            r.DQNATURALORDER = ++natural;
            DataQueue.add();
        }
        GLTRANS.close();
        UnbindViewVariables();
        FinishViewRows();
        benchmark::DoNotOptimize(viewLines(false));
        rows = DataQueue.records() - (hasTotalsRow() ? 1 : 0);
        s += std::chrono::duration<double>(std::chrono::steady_clock::now() - a).count();
    }
    if (!failure.empty())
        state.SkipWithError(failure.c_str());
    else
        note("StandIn", s, state.iterations());
    state.counters["rows"] = double(rows);
}

// The rows as the builder leaves them: in its walk order (record order here).
void fillNatural()
{
    viewDefinition();
    DataQueue.free();
    DataQueue.reserveSlots(reservedNumericSlots());
    runSql(g_db, true);
    std::vector<uint32_t> order(DataQueue.records());
    for (size_t i = 0; i < order.size(); ++i)
        order[i] = uint32_t(i + 1);
    // Natural order is the record number: undo the SQL's sort.
    std::sort(order.begin(), order.end(), [](uint32_t x, uint32_t y) { return DataQueue.natural(x) < DataQueue.natural(y); });
    DataQueue.reorder(order);
}

void Resort(benchmark::State& state)
{
    fillNatural();
    FinishViewRows();
    double s = 0;
    for (auto _ : state) {
        SortQueue.get(2);
        SortQueue.SQSIGN = SortQueue.SQSIGN == "+" ? "-" : "+"; // the designer changed a level
        SortQueue.put();
        const auto a = std::chrono::steady_clock::now();
        FinishViewRows();
        benchmark::DoNotOptimize(viewLines(false));
        s += std::chrono::duration<double>(std::chrono::steady_clock::now() - a).count();
    }
    note("Resort", s, state.iterations());
    state.counters["rows"] = double(DataQueue.records());
}

void Pack(benchmark::State& state)
{
    viewDefinition();
    std::vector<DataRow> rows;
    fillNatural();
    for (size_t i = 1; i <= DataQueue.records(); ++i) {
        DataQueue.get(i);
        rows.push_back(DataQueue.buffer());
    }
    double s = 0;
    for (auto _ : state) {
        const auto a = std::chrono::steady_clock::now();
        DataQueue.free();
        for (const DataRow& r : rows) {
            DataQueue.buffer() = r;
            DataQueue.add();
        }
        s += std::chrono::duration<double>(std::chrono::steady_clock::now() - a).count();
    }
    note("Pack", s, state.iterations());
    size_t text = 0;
    for (const DataRow& r : rows) {
        for (int slot = 1; slot <= 6; ++slot)
            text += slotText(r, slot).size();
        text += r.DQRECORDID.clip().size();
    }
    state.counters["rows"] = double(rows.size());
    state.counters["bytes_per_row_beyond_text"] =
        rows.empty() ? 0 : (double(DataQueue.bytesHeld()) - double(text)) / double(rows.size());
    g_seconds["bytesPerRow"] = state.counters["bytes_per_row_beyond_text"];
}

} // namespace

int main(int argc, char** argv)
{
    std::vector<char*> args{argv[0]};
    for (int i = 1; i < argc; ++i) {
        if (std::string(argv[i]) == "--data" && i + 1 < argc)
            g_folder = argv[++i];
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
    }
    crv::setTestClock(today, 1);
    if (crv::data::openCompany(g_folder) != 0) {
        std::fprintf(stderr, "lensgrid_bench: cannot open %s\n", g_folder.c_str());
        return 1;
    }
    crvdata::DATAPATH = g_folder;
    sqlite3_open_v2((g_folder + "/company.db").c_str(), &g_db, SQLITE_OPEN_READONLY, nullptr);
    // A year of periods in the middle of the books.
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(g_db, "SELECT MIN(FiscalPeriod), MAX(FiscalPeriod), COUNT(*) FROM GLTRANS", -1, &st, nullptr);
    int64_t lines = 0;
    if (sqlite3_step(st) == SQLITE_ROW) {
        const int lo = sqlite3_column_int(st, 0), hi = sqlite3_column_int(st, 1);
        lines = sqlite3_column_int64(st, 2);
        g_fromPeriod = lo + (hi - lo) / 4;
        g_toPeriod = std::min(hi, g_fromPeriod + 11);
    }
    sqlite3_finalize(st);
    std::printf("ledger lines: %lld, periods %d to %d, amount over 100.00\n", (long long)lines, g_fromPeriod, g_toPeriod);

    int n = int(args.size());
    benchmark::Initialize(&n, args.data());
    benchmark::RegisterBenchmark("Sql", Sql)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("Build", Build)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("StandIn", StandIn)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("Resort", Resort)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("Pack", Pack)->Unit(benchmark::kMillisecond);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    sqlite3_close(g_db);

    auto has = [](const char* k) { return g_seconds.count(k) != 0; };
    if (has("Sql") && has("Build"))
        std::printf("build / SQL:    %.2f  (goal 1.5)\n", g_seconds["Build"] / g_seconds["Sql"]);
    if (has("Build") && has("Resort"))
        std::printf("re-sort / build: %.3f (goal 0.1)\n", g_seconds["Resort"] / g_seconds["Build"]);
    if (has("Sql") && has("StandIn"))
        std::printf("stand-in build / SQL: %.2f\n", g_seconds["StandIn"] / g_seconds["Sql"]);
    if (has("StandIn") && has("Resort"))
        std::printf("re-sort / stand-in build: %.3f\n", g_seconds["Resort"] / g_seconds["StandIn"]);
    if (has("Sql") && has("Resort"))
        std::printf("re-sort / SQL:  %.3f\n", g_seconds["Resort"] / g_seconds["Sql"]);
    if (has("Sql") && has("Pack"))
        std::printf("pack / SQL:     %.3f\n", g_seconds["Pack"] / g_seconds["Sql"]);
    if (has("bytesPerRow"))
        std::printf("bytes per row beyond its text: %.0f (goal 200)\n", g_seconds["bytesPerRow"]);
    return g_failed ? 1 : 0;
}
