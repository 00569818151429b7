// The data layer against the same work written straight on SQLite (same tables and indexes):
// a bulk insert in one transaction, a full scan in key order, keyed fetches.
// CRV_BENCH_ROWS sets the table size (default 1,000,000). Each step stands alone, so any may be
// repeated, filtered or interleaved: an insert fills a new company of its own, and the scans
// and fetches read one filled once (untimed) on first use.
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <map>
#include <random>

#include "platform/runtime/data/transaction.h"
#include "tests/platform/runtime/data/fixture.h"

using namespace crv;
using namespace crv::data;
using namespace crv::test;

namespace {

struct Trans {
    int32_t TransID{};
    Str<12> AccountNumber;
    Date TransDate;
    int32_t JournalNo{};
    Str<40> Description;
    Decimal<15, 2> Amount;
    Str<15> Reference;
    Str<10> JobID;
    int32_t VendorID{};
};

const FileDesc& transDesc()
{
    return describe<Trans>("BGLTRANS", "BGT", [](auto& x) {
        x.field("TransID", &Trans::TransID)
            .field("AccountNumber", &Trans::AccountNumber)
            .field("TransDate", &Trans::TransDate)
            .field("JournalNo", &Trans::JournalNo)
            .field("Description", &Trans::Description)
            .field("Amount", &Trans::Amount)
            .field("Reference", &Trans::Reference)
            .field("JobID", &Trans::JobID)
            .field("VendorID", &Trans::VendorID)
            .key("KeyTransID", {"TransID"}, Unique)
            .key("KeyAccountDate", {"AccountNumber", "TransDate"});
    });
}

int rows()
{
    const char* n = std::getenv("CRV_BENCH_ROWS");
    return n ? std::atoi(n) : 1000000;
}

void fillTrans(Trans& t, int i)
{
    char buf[48];
    t.TransID = i;
    std::snprintf(buf, sizeof buf, "%04d-%03d", (i * 7919) % 400, i % 7);
    t.AccountNumber = buf;
    t.TransDate = Date(80000 + (i * 31) % 3650);
    t.JournalNo = i / 50;
    std::snprintf(buf, sizeof buf, "Posting line %d for the month", i);
    t.Description = buf;
    t.Amount.setRaw(int128(i % 100000) * 37 - 1000000);
    std::snprintf(buf, sizeof buf, "REF%d", i % 9973);
    t.Reference = buf;
    t.JobID = "J-1001";
    t.VendorID = i % 311;
}

struct Ours : TestFile<Trans> {
    Ours() : TestFile<Trans>(transDesc()) {}
};

// The data layer's bulk insert of rows() lines into the current company; false on a failure.
bool insertOurs(Ours& f)
{
    logout(5, f);
    for (int i = 1; i <= rows(); ++i) {
        fillTrans(f.rec, i);
        if (f.add() != 0)
            return false;
    }
    return commit() == 0;
}

// The company the scans and fetches read, made current: filled with rows() lines once.
const TempCompany& filled()
{
    static TempCompany* c = [] {
        transDesc();
        auto* made = new TempCompany;
        Ours f;
        if (f.open() != 0 || !insertOurs(f)) {
            std::fprintf(stderr, "data_bench: cannot fill the company: %s\n", fileError().c_str());
            std::exit(1);
        }
        f.close();
        return made;
    }();
    if (currentCompany() != c->path() && openCompany(c->path()) != 0) {
        std::fprintf(stderr, "data_bench: cannot open %s\n", c->path().c_str());
        std::exit(1);
    }
    return *c;
}

std::map<std::string, double> secondsPerIter;
void record(benchmark::State& s, const char* name, double seconds)
{
    // The best repetition: with repetitions and interleaving, each side's least disturbed run.
    const double per = seconds / double(s.iterations());
    const auto [at, added] = secondsPerIter.emplace(name, per);
    if (!added)
        at->second = std::min(at->second, per);
}

sqlite3* openDirect(const std::string& path)
{
    sqlite3* db = nullptr;
    sqlite3_open(path.c_str(), &db);
    sqlite3_exec(db, "PRAGMA journal_mode=WAL; PRAGMA synchronous=NORMAL", nullptr, nullptr, nullptr);
    return db;
}

const char* kInsert = "INSERT INTO BGLTRANS(_ver,TransID,AccountNumber,TransDate,JournalNo,Description,Amount,Reference,JobID,VendorID)"
                      " VALUES(1,?,?,?,?,?,?,?,?,?)";
const char* kColumns = "SELECT _id,_ver,TransID,AccountNumber,TransDate,JournalNo,Description,Amount,Reference,JobID,VendorID FROM BGLTRANS";

void bindTrans(sqlite3_stmt* st, const Trans& t)
{
    auto text = [&](int i, std::string_view v) { sqlite3_bind_text(st, i, v.data(), int(v.size()), SQLITE_STATIC); };
    sqlite3_bind_int(st, 1, t.TransID);
    text(2, t.AccountNumber.clip());
    sqlite3_bind_int(st, 3, t.TransDate);
    sqlite3_bind_int(st, 4, t.JournalNo);
    text(5, t.Description.clip());
    sqlite3_bind_int64(st, 6, int64_t(t.Amount.raw()));
    text(7, t.Reference.clip());
    text(8, t.JobID.clip());
    sqlite3_bind_int(st, 9, t.VendorID);
}

// What a hand-written reader does with a row: the same record, filled from the columns.
void readTrans(sqlite3_stmt* st, Trans& t)
{
    auto text = [&](int c) { return std::string_view(reinterpret_cast<const char*>(sqlite3_column_text(st, c)), size_t(sqlite3_column_bytes(st, c))); };
    t.TransID = sqlite3_column_int(st, 2);
    t.AccountNumber = text(3);
    t.TransDate = sqlite3_column_int(st, 4);
    t.JournalNo = sqlite3_column_int(st, 5);
    t.Description = text(6);
    t.Amount.setRaw(sqlite3_column_int64(st, 7));
    t.Reference = text(8);
    t.JobID = text(9);
    t.VendorID = sqlite3_column_int(st, 10);
}

void BM_InsertOurs(benchmark::State& s)
{
    transDesc();
    double spent = 0;
    for (auto _ : s) {
        s.PauseTiming();
        {
            TempCompany fresh; // current until the next company opens
            Ours f;
            f.open();
            s.ResumeTiming();
            const auto t0 = std::chrono::steady_clock::now();
            const bool ok = insertOurs(f);
            spent += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
            s.PauseTiming();
            f.close();
            if (!ok)
                s.SkipWithError("insert failed");
        }
        filled(); // the folder just removed is current no longer
        s.ResumeTiming();
    }
    record(s, "insert ours", spent);
}

void BM_InsertDirect(benchmark::State& s)
{
    TempFolder folder("crv-direct-");
    const std::string path = folder.path() + "/direct.db";
    const std::string schema = filled().database();
    double spent = 0;
    for (auto _ : s) {
        std::remove(path.c_str());
        sqlite3* db = openDirect(path);
        // The same table and indexes as the data layer made.
        sqlite3* ours = openDirect(schema);
        sqlite3_stmt* ddl = nullptr;
        sqlite3_prepare_v2(ours, "SELECT sql FROM sqlite_master WHERE tbl_name='BGLTRANS' AND sql IS NOT NULL ORDER BY type DESC", -1, &ddl, nullptr);
        while (sqlite3_step(ddl) == SQLITE_ROW)
            sqlite3_exec(db, reinterpret_cast<const char*>(sqlite3_column_text(ddl, 0)), nullptr, nullptr, nullptr);
        sqlite3_finalize(ddl);
        sqlite3_close(ours);
        Trans t;
        const auto t0 = std::chrono::steady_clock::now();
        sqlite3_stmt* st = nullptr;
        sqlite3_prepare_v2(db, kInsert, -1, &st, nullptr);
        sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
        for (int i = 1; i <= rows(); ++i) {
            fillTrans(t, i);
            bindTrans(st, t);
            if (sqlite3_step(st) != SQLITE_DONE)
                s.SkipWithError("insert failed");
            sqlite3_reset(st);
        }
        sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
        spent += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        sqlite3_finalize(st);
        sqlite3_close(db);
    }
    record(s, "insert direct", spent);
}

void BM_ScanOurs(benchmark::State& s)
{
    filled();
    Ours f;
    f.open();
    int64_t n = 0;
    const auto t0 = std::chrono::steady_clock::now();
    for (auto _ : s) {
        f.set(KeyRef{1});
        while (f.next() == 0)
            ++n;
        if (errorCode() != NoRecordErr)
            s.SkipWithError(("scan failed: " + std::to_string(errorCode()) + " " + fileError()).c_str());
    }
    record(s, "scan ours", std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count());
    s.counters["rows"] = double(n) / double(s.iterations());
    f.close();
}

void BM_ScanDirect(benchmark::State& s)
{
    sqlite3* db = openDirect(filled().database());
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(db, (std::string(kColumns) + " ORDER BY AccountNumber,TransDate,_id").c_str(), -1, &st, nullptr);
    Trans t;
    int64_t n = 0;
    const auto t0 = std::chrono::steady_clock::now();
    for (auto _ : s) {
        while (sqlite3_step(st) == SQLITE_ROW) {
            readTrans(st, t);
            ++n;
        }
        sqlite3_reset(st);
    }
    record(s, "scan direct", std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count());
    s.counters["rows"] = double(n) / double(s.iterations());
    sqlite3_finalize(st);
    sqlite3_close(db);
}

constexpr int kFetches = 100000;

void BM_FetchOurs(benchmark::State& s)
{
    filled();
    Ours f;
    f.open();
    const auto t0 = std::chrono::steady_clock::now();
    for (auto _ : s) {
        std::mt19937 rng(7);
        for (int i = 0; i < kFetches; ++i) {
            f.rec.TransID = int32_t(rng() % unsigned(rows())) + 1;
            if (f.fetch(KeyRef{0}) != 0)
                s.SkipWithError("fetch failed");
        }
    }
    record(s, "fetch ours", std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count());
    f.close();
}

void BM_FetchDirect(benchmark::State& s)
{
    sqlite3* db = openDirect(filled().database());
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(db, (std::string(kColumns) + " WHERE TransID=?1 ORDER BY _id LIMIT 1").c_str(), -1, &st, nullptr);
    Trans t;
    const auto t0 = std::chrono::steady_clock::now();
    for (auto _ : s) {
        std::mt19937 rng(7);
        for (int i = 0; i < kFetches; ++i) {
            sqlite3_bind_int(st, 1, int32_t(rng() % unsigned(rows())) + 1);
            if (sqlite3_step(st) != SQLITE_ROW)
                s.SkipWithError("fetch failed");
            readTrans(st, t);
            sqlite3_reset(st);
        }
    }
    record(s, "fetch direct", std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count());
    sqlite3_finalize(st);
    sqlite3_close(db);
}

} // namespace

BENCHMARK(BM_InsertOurs)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_InsertDirect)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_ScanOurs)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_ScanDirect)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_FetchOurs)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_FetchDirect)->Unit(benchmark::kMillisecond)->UseRealTime();

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    for (const char* what : {"insert", "scan", "fetch"}) {
        const auto ours = secondsPerIter.find(std::string(what) + " ours");
        const auto direct = secondsPerIter.find(std::string(what) + " direct");
        if (ours != secondsPerIter.end() && direct != secondsPerIter.end())
            std::printf("%-6s data layer / direct SQLite: %.2f\n", what, ours->second / direct->second);
    }
}
