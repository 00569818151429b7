// overview_bench [--size small|medium|large] [--data DIR] [--no-sql] [--plans]
// Times the company overview's refresh on a demo company beside the same figures computed by
// hand-written SQL, checks that both agree, and prints the ratio. The company is generated into
// DIR (default /tmp/crv-overview-bench-SIZE) when DIR holds none yet. --plans prints each
// query with its plan and time first. Both sides are timed warm, in turns, best of seven runs.
#include "bench/support/bench_support.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "crvdata/SYSTEMS.h"
#include "crvdata/catalog.h"
#include "crvm2/overview/dashboard/figures.h"
#include "crvm2/overview/dashboard/refresh.h"
#include "platform/crvdata/globals/globals.h"
#include "platform/runtime/data/company.h"
#include "tools/demo/lib/generate.h"

namespace {

using std::to_string;

using bench::Sql;

struct Figures {
    std::vector<int64_t> v; // cents, in the order of names()
};

const char* const kNames[] = {"CURRENTARBALANCE", "RETENTIONRECEIVABLE", "MTDSALES",  "YTDSALES",     "MTDRECEIPTS",
                              "ARAGINGCURRENT",   "ARAGING1",            "ARAGING2",  "ARAGING3",     "ARAGING4",
                              "ARAGING5",         "CURRENTAPBALANCE",    "CURRENTRETENTION", "APDISCOUNT", "APAGINGCURRENT",
                              "AP1WEEK",          "AP2WEEKS",            "AP3WEEKS",  "APAGING1",     "APAGING2",
                              "APAGING3",         "APAGING4",            "APAGING5",  "CASHBALANCE",  "CREDITCARDBALANCE",
                              "YTDPROFIT",        "TOTALJOBCONTRACTS",   "TOTALBILLED", "TOTALRECEIVED", "TOTALJOBCOSTS",
                              "YTDPAYROLL",       "EQUIPMENTCOSTS",      "OPENPOS",   "customer flags", "vendor flags"};

Figures fromRefresh()
{
    const auto& f = crvm2::OvFigures;
    Figures r;
    for (const crvm2::Money* m :
         {&f.CURRENTARBALANCE, &f.RETENTIONRECEIVABLE, &f.MTDSALES, &f.YTDSALES, &f.MTDRECEIPTS, &f.ARAGINGCURRENT,
          &f.ARAGING1, &f.ARAGING2, &f.ARAGING3, &f.ARAGING4, &f.ARAGING5, &f.CURRENTAPBALANCE, &f.CURRENTRETENTION,
          &f.APDISCOUNT, &f.APAGINGCURRENT, &f.AP1WEEK, &f.AP2WEEKS, &f.AP3WEEKS, &f.APAGING1, &f.APAGING2,
          &f.APAGING3, &f.APAGING4, &f.APAGING5, &f.CASHBALANCE, &f.CREDITCARDBALANCE, &f.YTDPROFIT,
          &f.TOTALJOBCONTRACTS, &f.TOTALBILLED, &f.TOTALRECEIVED, &f.TOTALJOBCOSTS, &f.YTDPAYROLL, &f.EQUIPMENTCOSTS,
          &f.OPENPOS})
        r.v.push_back(int64_t(m->raw()));
    return r;
}

// The same figures in SQL, and the number of customers and vendors whose stored flags differ
// from what the figures imply (0 after a refresh). Each table is scanned at most once and every
// other read is a look-up through a key's index; no sum is computed twice: the per-customer and
// per-vendor sums are kept once and give both the totals and the flags.
Figures fromSql(const Sql& db, int32_t t, int period, int sysPeriod, int32_t y0, int32_t y1)
{
    Figures r;
    const auto sys = db.row("SELECT AgingPeriod1, AgingPeriod2, AgingPeriod3, AgingPeriod4 FROM SYSTEMS LIMIT 1");
    const int64_t d1 = sys[0], d2 = sys[1], d3 = sys[2], d4 = sys[3];
    auto at = [&](int64_t n) { return to_string(t - n); };
    // The receivables buckets of a date d, each test on its own as the company's days need not rise.
    const std::string b[6] = {"d >= " + at(0),
                              "d >= " + at(d1) + " AND d < " + at(0),
                              "d >= " + at(d2) + " AND d < " + at(d1),
                              "d >= " + at(d3) + " AND d < " + at(d2),
                              "d >= " + at(d4) + " AND d < " + at(d3),
                              "d < " + at(d4)};
    auto sum = [](const std::string& v) { return "COALESCE(SUM(" + v + "), 0)"; };
    auto sumIf = [&](const std::string& c, const std::string& v) { return sum("CASE WHEN " + c + " THEN " + v + " END"); };
    const std::string P = to_string(period);
    const std::string ytd = "i.InvoiceDate BETWEEN " + to_string(y0) + " AND " + to_string(y1);
    const std::string notPaid = "upper(i.PayStatusFlag) <> 'P'";

    // Invoices: one pass over ARINV (the year's billings need every row); an open one sums its
    // applications through the invoice key, and its retention received only when it holds
    // retention. Per customer: the sums and the flags' sources, kept once for both uses.
    auto applied = [](const std::string& v) {
        return "COALESCE((SELECT SUM(" + v + ") FROM ARINVREC r WHERE r.InvoiceID = i.InvoiceID), 0)";
    };
    // Receipts: their own amounts in one pass over ARRCPT, their applications in one pass over
    // ARINVREC that finds each receipt through the receipt key. What a receipt leaves
    // unapplied is its amount less its applications, so the two add up without a sum per receipt.
    // (An application counts with every receipt of its number, where the refresh gives it to the
    // first: the same while receipt numbers are unique, as the demo company's are.) Summed per
    // customer once: the totals and the flags (an unapplied receipt is aged by its date) both
    // come from these sums.
    const std::string recent = sysPeriod > 72 ? " AND c.FPPosted >= " + to_string(sysPeriod - 72) : "";
    std::string inv =
        "WITH inv AS (SELECT i.CustomerID c, i.DueDate d, i.FPPosted = " + P + " mtd, " + ytd + " ytd, "
        "i.Amount - i.RetentionReconciled - i.RetentionBillingsApplied billed, "
        "CASE WHEN " + notPaid + " THEN (i.Amount - i.Retention) - " + applied("r.AmountReceived - r.RetentionReceived") +
        " END v, CASE WHEN " + notPaid + " AND i.Retention <> 0 THEN i.Retention - " + applied("r.RetentionReceived") +
        " - i.RetentionBillingsApplied END rt "
        "FROM ARINV i WHERE i.PayStatusFlag = 'O' OR i.FPPosted = " + P + " OR " + ytd + "), "
        "cust AS MATERIALIZED (SELECT c, " + sumIf("mtd", "billed") + " ms, " + sumIf("ytd", "billed") +
        " ys, MAX(mtd) fm, MAX(ytd) fy, " + sum("v") + " bal, " + sum("rt") + " ret";
    for (int i = 0; i < 6; ++i)
        inv += ", " + sumIf(b[i], "v") + " a" + to_string(i);
    inv += " FROM inv GROUP BY c), "
           "rec AS (SELECT c.CustomerID c, c.ReceiptDate d, CASE WHEN c.FPPosted = " + P + " THEN c.Amount ELSE 0 END mtd, "
           "CASE WHEN c.MiscReceipt = 0 THEN c.Amount - c.RetentionPaid - CASE WHEN c.RefundAmount <> 0 AND "
           "c.RefundTransGroup <> 0 THEN c.RefundAmount ELSE 0 END ELSE 0 END u, "
           "CASE WHEN c.MiscReceipt = 0 THEN c.RetentionPaid ELSE 0 END rt FROM ARRCPT c WHERE c.VoidID = 0" + recent +
           " UNION ALL SELECT c.CustomerID, c.ReceiptDate, 0, -(a.AmountReceived - a.RetentionReceived), "
           "CASE WHEN c.RetentionPaid <> 0 THEN -a.RetentionReceived ELSE 0 END "
           "FROM ARINVREC a CROSS JOIN ARRCPT c ON c.ReceiptNumber = a.ReceiptNumber WHERE c.VoidID = 0 AND "
           "c.MiscReceipt = 0" + recent + "), "
           "rcust AS MATERIALIZED (SELECT c, " + sum("mtd") + " m, " + sum("u") + " u, " + sum("rt") + " rt";
    for (int i = 0; i < 6; ++i)
        inv += ", " + sumIf(b[i], "u") + " r" + to_string(i);
    inv += " FROM rec GROUP BY c) SELECT " + sum("ms") + ", " + sum("ys") + ", " + sum("bal") + ", " + sum("ret");
    for (int i = 0; i < 6; ++i)
        inv += ", " + sum("a" + to_string(i));
    inv += ", (SELECT COUNT(*) FROM ARCUST x LEFT JOIN cust s ON s.c = x.CustomerID LEFT JOIN rcust q ON q.c = "
           "x.CustomerID WHERE x.Mtd <> COALESCE(s.fm, 0) * 100 OR x.Ytd <> COALESCE(s.fy, 0) * 100";
    for (int i = 0; i < 6; ++i)
        inv += " OR x.Aging" + to_string(i) + " <> (COALESCE(s.a" + to_string(i) + ", 0) - COALESCE(q.r" + to_string(i) +
               ", 0) <> 0)";
    inv += ")";
    for (const std::string& v : {std::string("m"), std::string("u"), std::string("rt"), std::string("r0"), std::string("r1"),
                                 std::string("r2"), std::string("r3"), std::string("r4"), std::string("r5")})
        inv += ", (SELECT " + sum(v) + " FROM rcust)";
    inv += " FROM cust";
    const auto ai = db.row(inv);
    // The receipts' sums: month to date, unapplied, retention paid and the six buckets.
    const std::vector<int64_t> ar(ai.begin() + 11, ai.end());
    // CURRENTARBALANCE, RETENTIONRECEIVABLE, MTDSALES, YTDSALES, MTDRECEIPTS, the six buckets.
    r.v = {ai[2] - ar[1], ai[3] - ar[2], ai[0], ai[1], ar[0]};
    for (int i = 0; i < 6; ++i)
        r.v.push_back(ai[size_t(4 + i)] - ar[size_t(3 + i)]);
    const int64_t customerFlags = ai[10];

    // Payables: the open and unapproved invoices through their status key, summed per vendor once.
    const std::string net = "ApprovedAmount - Payments - DiscountTaken - RetentionBillingsApplied";
    const std::string due = "ApprovedAmount - Payments - RetentionBillingsApplied";
    const std::string d = "DueDate";
    const std::string ap[12][2] = {
        {"1", "ApprovedAmount - Retention - Payments - DiscountTaken"},
        {"RetentionBillingsApplied <> Retention", "Retention - RetentionBillingsApplied"},
        {"DiscountExpires >= " + at(0), "Discount"},
        {d + " >= " + at(0), net},
        {d + " > " + at(0) + " AND " + d + " < " + at(-7), due},
        {d + " >= " + at(-7) + " AND " + d + " < " + at(-14), due},
        {d + " >= " + at(-14), due},
        {d + " < " + at(0) + " AND " + d + " >= " + at(30), net},
        {d + " < " + at(30) + " AND " + d + " >= " + at(60), net},
        {d + " < " + at(60) + " AND " + d + " >= " + at(90), net},
        {d + " < " + at(90) + " AND " + d + " >= " + at(120), net},
        {d + " < " + at(120), net}};
    std::string pq = "WITH v AS MATERIALIZED (SELECT VendorID id";
    for (int i = 0; i < 12; ++i)
        pq += ", " + sumIf(ap[i][0], ap[i][1]) + " s" + to_string(i);
    pq += " FROM APINV WHERE PayStatusFlag IN ('O', 'U') GROUP BY VendorID) SELECT ";
    for (int i = 0; i < 12; ++i)
        pq += sum("s" + to_string(i)) + ", ";
    // The flags: past due 1-30 ... over 120 days, and not yet due.
    pq += "(SELECT COUNT(*) FROM APVENDOR x LEFT JOIN v ON v.id = x.VendorID WHERE x.AgingCurrent <> COALESCE(v.s3 <> 0, 0)";
    const char* vn[5] = {"Aging0", "Aging30", "Aging60", "Aging90", "Aging120"};
    for (int i = 0; i < 5; ++i)
        pq += std::string(" OR x.") + vn[i] + " <> COALESCE(v.s" + to_string(7 + i) + " <> 0, 0)";
    pq += ") FROM v";
    const auto pv = db.row(pq);
    r.v.insert(r.v.end(), pv.begin(), pv.begin() + 12);
    const int64_t vendorFlags = pv[12];

    const auto cash = db.row(
        "SELECT " + sumIf("m.AccountType = 'C'", "b.RunningBalance") + ", -" + sumIf("m.AccountType = 'V'", "b.RunningBalance") +
        " FROM GLMASTER m JOIN GLBAL b ON b.AccountNumber = m.AccountNumber AND b.FiscalPeriod = (SELECT MAX(FiscalPeriod) "
        "FROM GLFISCAL) WHERE m.AccountType IN ('C', 'V')");
    r.v.insert(r.v.end(), cash.begin(), cash.end());
    const auto profit = db.row(
        "SELECT -" + sum("b.RunningBalance") + " FROM GLGROUP g JOIN GLGRPMEM m ON m.GroupID = g.GroupID AND "
        "m.AccountNumber <> '' JOIN GLBAL b ON b.AccountNumber = m.AccountNumber AND b.FiscalPeriod = " + P +
        " WHERE g.StatementID = 1 AND g.Type IN ('M', 'S') AND g.SortID >= (SELECT MIN(SortID) FROM GLGROUP WHERE "
        "StatementID = 1 AND StatementStart = 1)");
    r.v.push_back(profit.empty() ? 0 : profit[0]);
    // Jobs: one pass over the active jobs, each finding its cost lines through the job key.
    const auto jobs = db.row("SELECT " + sum("CurrentContract") + ", " + sum("Billed") + ", " + sum("Received") + ", " +
                             sum("(SELECT SUM(c.CostToDate) FROM JCCOST c WHERE c.JobID = h.JobID)") +
                             " FROM JCHEADER h WHERE Closed = 0 AND Active = 1");
    r.v.insert(r.v.end(), jobs.begin(), jobs.end());
    r.v.push_back(db.row("SELECT " + sum("YTDFedGrossUser + YTDOtherPayUser") + " FROM PRPRIOR WHERE EarningsYear = " +
                         to_string(crv::year(t)))[0]);
    r.v.push_back(db.row("SELECT " + sum("Amount") + " FROM EQPRIORC WHERE Year = (SELECT CAST(strftime('%Y', "
                         "date('1800-12-28', '+' || EndDate || ' days')) AS INTEGER) FROM GLFISCAL WHERE "
                         "FiscalPeriod = " + P + ")")[0]);
    // Open orders through the reconciled key; a partly reconciled one finds its lines by order.
    r.v.push_back(db.row("SELECT " + sum("o.POAmount - CASE WHEN o.Reconciled = 1 THEN COALESCE((SELECT "
                                         "SUM(d.AmountReconciled) FROM PODETAIL d WHERE d.POID = o.POID), 0) ELSE 0 END") +
                         " FROM POMASTER o WHERE o.Reconciled < 2")[0]);
    r.v.push_back(customerFlags);
    r.v.push_back(vendorFlags);
    return r;
}

// A refresh that must rewrite every customer's flags, while another station takes the write
// lock again and again: the refresh's time and the station's longest wait for the lock.
std::pair<double, double> refreshBesideAWriter(const std::string& database)
{
    sqlite3* other = nullptr;
    sqlite3_open_v2(database.c_str(), &other, SQLITE_OPEN_READWRITE, nullptr);
    sqlite3_busy_timeout(other, 30000);
    sqlite3_exec(other, "UPDATE ARCUST SET Aging0 = 1 - Aging0, _ver = _ver + 1", nullptr, nullptr, nullptr);
    std::atomic<bool> done{false};
    double worst = 0;
    std::thread station([&] {
        while (!done) {
            const auto a = std::chrono::steady_clock::now();
            sqlite3_exec(other, "BEGIN IMMEDIATE; COMMIT", nullptr, nullptr, nullptr);
            worst = std::max(worst, std::chrono::duration<double>(std::chrono::steady_clock::now() - a).count());
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    });
    const auto a = std::chrono::steady_clock::now();
    crvm2::refreshOverview('O', 0);
    const double took = std::chrono::duration<double>(std::chrono::steady_clock::now() - a).count();
    done = true;
    station.join();
    sqlite3_close(other);
    return {took, worst};
}

using bench::seconds;

} // namespace

int main(int argc, char** argv)
{
    bench::Args args;
    bool withSql = true;
    for (int i = 1; i < argc; ++i)
        if (std::string(argv[i]) == "--no-sql")
            withSql = false; // for profiling the refresh alone
    if (!bench::parseArgs(argc, argv, "overview", args))
        return 2;
    const std::string& sizeName = args.sizeName;
    const std::string& folder = args.folder;
    const bool plans = args.plans;
    const crv::Date today = crv::date(12, 15, 2026);
    if (!bench::makeDemoCompany(args, "overview", today))
        return 1;
    crv::setTestClock(today, 1);
    if (!bench::openCompany(args, "overview"))
        return 1;
    crvdata::SYSTEMS.open();
    crvdata::SYSTEMS.set();
    crvdata::SYSTEMS.next();
    const int sysPeriod = int(crvdata::SYS.CURRENTFISCALPERIOD.raw());
    crvdata::SYSTEMS.close();
    crvdata::CURRENTFISCALPERIOD = uint32_t(sysPeriod);
    crvdata::INIPATH = folder;

    const double first = seconds([] { crvm2::refreshOverview('O', 0); }); // may write flags
    // Where the time goes: each tenth of the progress is one section.
    auto sections = [](uint32_t asOf) {
        const char* names[] = {"start", "cash", "profit", "receivables", "payables",
                               "ratio", "jobs", "payroll", "equipment", "orders+flags"};
        auto last = std::chrono::steady_clock::now();
        crvm2::refreshOverview('O', asOf, [&](int pct) {
            const auto now = std::chrono::steady_clock::now();
            if (pct > 0)
                std::printf("  %-12s %.3f s\n", names[pct / 10 - 1], std::chrono::duration<double>(now - last).count());
            last = now;
        });
    };
    std::printf("sections, current figures:\n");
    sections(0);
    std::printf("sections, as of period %d:\n", sysPeriod - 3);
    sections(uint32_t(sysPeriod - 3));
    const double asOf = seconds([&] { crvm2::refreshOverview('O', uint32_t(sysPeriod - 3)); });
    std::printf("as of period %d: %.3f s\n", sysPeriod - 3, asOf);
    const auto [rewrite, wait] = refreshBesideAWriter(folder + "/company.db");
    std::printf("every customer's flags rewritten: %.3f s; another station's write waited at most %.1f ms\n", rewrite,
                wait * 1000);
    crvm2::refreshOverview('O', 0);

    // Warm runs of both, taken in turns so that a busy machine slows both alike; the best of each.
    double refresh = 1e9, sql = 1e9;
    Figures mine, theirs;
    Sql db(folder + "/company.db");
    const int32_t y0 = crv::date(1, 1, crv::year(today)), y1 = crv::date(12, 31, crv::year(today));
    if (withSql && plans) {
        db.plans = true;
        fromSql(db, today, sysPeriod, sysPeriod, y0, y1);
        db.plans = false;
    }
    for (int run = 0; run < 7; ++run) {
        refresh = std::min(refresh, seconds([] { crvm2::refreshOverview('O', 0); }));
        mine = fromRefresh();
        if (withSql)
            sql = std::min(sql, seconds([&] { theirs = fromSql(db, today, sysPeriod, sysPeriod, y0, y1); }));
    }
    if (!withSql) {
        std::printf("overview refresh (%s): first %.3f s, then %.3f s\n", sizeName.c_str(), first, refresh);
        return 0;
    }
    mine.v.push_back(0);
    mine.v.push_back(0);
    int differ = 0;
    for (size_t i = 0; i < mine.v.size() && i < theirs.v.size(); ++i)
        if (mine.v[i] != theirs.v[i]) {
            ++differ;
            std::printf("  %-20s refresh %lld, SQL %lld\n", kNames[i], (long long)mine.v[i], (long long)theirs.v[i]);
        }
    std::printf("overview refresh (%s): first %.3f s, then %.3f s; best SQL %.3f s; ratio refresh/SQL %.2f; %s\n",
                sizeName.c_str(), first, refresh, sql, refresh / sql,
                differ ? "FIGURES DIFFER" : "figures agree");
    return differ ? 1 : 0;
}
