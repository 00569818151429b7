// A five-clause filter over a million ledger lines: the compiled expression against the same
// predicate written in C++, both reading the record buffer that the data layer fills per row.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <vector>

#include "platform/runtime/expr/binder.h"
#include "platform/runtime/expr/expression.h"

namespace {

using namespace crv;

struct Line {
    Str<10> jobId;
    Decimal<15, 2> amount;
    uint16_t period;
    uint8_t posted;
    Str<1> type;
};

constexpr size_t kRows = 1'000'000;
constexpr const char* kFilter =
    "(GLT:Type = 'C' OR GLT:Type = 'D') AND GLT:Amount > 100 AND GLT:FiscalPeriod >= 3 "
    "AND GLT:Posted AND GLT:JobID <> 'J999'";

const std::vector<Line>& lines()
{
    static const std::vector<Line> rows = [] {
        std::vector<Line> v(kRows);
        uint32_t x = 12345;
        for (Line& l : v) {
            x = x * 1103515245u + 12345u;
            l.jobId = (x >> 8) % 50 == 0 ? "J999" : "J100";
            l.amount = Number::fromScaled(int128((x >> 4) % 100000), 2);
            l.period = uint16_t((x >> 12) % 13);
            l.posted = (x >> 20) % 10 != 0;
            l.type = "CDVJ" + (x >> 24) % 3;
        }
        return v;
    }();
    return rows;
}

Line g_buffer; // the bound record buffer

bool nativeFilter(const Line& r)
{
    static const Decimal<15, 2> hundred = 100;
    return (r.type == "C" || r.type == "D") && r.amount > hundred && r.period >= 3 && r.posted &&
           r.jobId != "J999";
}

template <class Pred>
size_t scan(Pred pred)
{
    size_t n = 0;
    for (const Line& l : lines()) {
        std::memcpy(static_cast<void*>(&g_buffer), &l, sizeof l);
        n += pred();
    }
    return n;
}

expr::Expression& compiled()
{
    static expr::Expression e = [] {
        expr::bind("GLT:JobID", g_buffer.jobId);
        expr::bind("GLT:Amount", g_buffer.amount);
        expr::bind("GLT:FiscalPeriod", g_buffer.period);
        expr::bind("GLT:Posted", g_buffer.posted);
        expr::bind("GLT:Type", g_buffer.type);
        return expr::compile(kFilter);
    }();
    return e;
}

void BM_Native(benchmark::State& s)
{
    for (auto _ : s)
        benchmark::DoNotOptimize(scan([] { return nativeFilter(g_buffer); }));
    s.SetItemsProcessed(int64_t(s.iterations() * kRows));
}
BENCHMARK(BM_Native)->Unit(benchmark::kMillisecond);

void BM_Expression(benchmark::State& s)
{
    const expr::Expression& e = compiled();
    for (auto _ : s)
        benchmark::DoNotOptimize(scan([&e] { return e.isTrue(); }));
    s.SetItemsProcessed(int64_t(s.iterations() * kRows));
}
BENCHMARK(BM_Expression)->Unit(benchmark::kMillisecond);

template <class Pred>
double bestSeconds(Pred pred, size_t& count)
{
    double best = 1e9;
    for (int i = 0; i < 5; ++i) {
        const auto t0 = std::chrono::steady_clock::now();
        count = scan(pred);
        best = std::min(best, std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count());
    }
    return best;
}

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();

    const expr::Expression& e = compiled();
    if (!e.ok()) {
        std::fprintf(stderr, "filter does not compile: %s\n", e.error().c_str());
        return 1;
    }
    size_t nNative = 0, nExpr = 0;
    const double native = bestSeconds([] { return nativeFilter(g_buffer); }, nNative);
    const double interpreted = bestSeconds([&e] { return e.isTrue(); }, nExpr);
    std::printf("rows %zu, passing %zu (C++) %zu (expression)\n", kRows, nNative, nExpr);
    std::printf("C++ %.1f ms, expression %.1f ms, ratio %.2f\n", native * 1e3, interpreted * 1e3, interpreted / native);
    return nNative == nExpr ? 0 : 1;
}
