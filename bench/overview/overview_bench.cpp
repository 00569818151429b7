// overview_bench [--size small|medium|large] [--data DIR] [--no-sql]
// Times the company overview's refresh on a demo company beside the same figures computed by
// hand-written SQL, checks that both agree, and prints the ratio. The company is generated into
// DIR (default /tmp/crv-overview-bench-SIZE) when DIR holds none yet.
#include <sqlite3.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>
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

class Sql {
public:
    explicit Sql(const std::string& path) { sqlite3_open_v2(path.c_str(), &db_, SQLITE_OPEN_READONLY, nullptr); }
    ~Sql() { sqlite3_close(db_); }
    // Every column of the first row as integers.
    std::vector<int64_t> row(const std::string& sql) const
    {
        std::vector<int64_t> out;
        sqlite3_stmt* st = nullptr;
        if (sqlite3_prepare_v2(db_, sql.c_str(), -1, &st, nullptr) != SQLITE_OK) {
            std::fprintf(stderr, "SQL error: %s\n", sqlite3_errmsg(db_));
            return out;
        }
        if (sqlite3_step(st) == SQLITE_ROW)
            for (int i = 0; i < sqlite3_column_count(st); ++i)
                out.push_back(sqlite3_column_int64(st, i));
        sqlite3_finalize(st);
        return out;
    }

private:
    sqlite3* db_ = nullptr;
};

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
// from what the figures imply (0 after a refresh).
Figures fromSql(const Sql& db, int32_t t, int period, int sysPeriod, int y, int32_t y0, int32_t y1)
{
    Figures r;
    const auto sys = db.row("SELECT AgingPeriod1, AgingPeriod2, AgingPeriod3, AgingPeriod4 FROM SYSTEMS LIMIT 1");
    const int64_t d1 = sys[0], d2 = sys[1], d3 = sys[2], d4 = sys[3];
    auto at = [&](int64_t n) { return to_string(t - n); };
    const std::string b[6] = {"d >= " + at(0),
                              "d >= " + at(d1) + " AND d < " + at(0),
                              "d >= " + at(d2) + " AND d < " + at(d1),
                              "d >= " + at(d3) + " AND d < " + at(d2),
                              "d >= " + at(d4) + " AND d < " + at(d3),
                              "d < " + at(d4)};
    const std::string P = to_string(period);
    const std::string ytd = "InvoiceDate BETWEEN " + to_string(y0) + " AND " + to_string(y1);
    const std::string moves =
        "WITH ia AS (SELECT InvoiceID id, SUM(AmountReceived) rcv, SUM(RetentionReceived) ret FROM ARINVREC GROUP BY "
        "InvoiceID), ra AS (SELECT ReceiptNumber id, SUM(AmountReceived) rcv, SUM(RetentionReceived) ret FROM "
        "ARINVREC GROUP BY ReceiptNumber), "
        "inv AS (SELECT i.CustomerID cust, i.DueDate d, i.Retention rt, i.RetentionBillingsApplied rba, "
        "COALESCE(a.ret, 0) aret, (i.Amount - i.Retention) - (COALESCE(a.rcv, 0) - COALESCE(a.ret, 0)) v FROM ARINV "
        "i LEFT JOIN ia a ON a.id = i.InvoiceID WHERE upper(i.PayStatusFlag) = 'O' OR (upper(i.PayStatusFlag) <> 'P' "
        "AND (i.FPPosted = " + P + " OR i." + ytd + "))), "
        "rc AS (SELECT c.ReceiptDate d, c.RetentionPaid rp, COALESCE(a.ret, 0) aret, -((c.Amount - c.RetentionPaid) - "
        "(COALESCE(a.rcv, 0) + CASE WHEN c.RefundAmount <> 0 AND c.RefundTransGroup <> 0 THEN c.RefundAmount ELSE 0 "
        "END - COALESCE(a.ret, 0))) v FROM ARRCPT c LEFT JOIN ra a ON a.id = c.ReceiptNumber WHERE c.VoidID = 0 AND "
        "c.MiscReceipt = 0" + (sysPeriod > 72 ? " AND c.FPPosted >= " + to_string(sysPeriod - 72) : "") + "), "
        "moves AS (SELECT d, v FROM inv UNION ALL SELECT d, v FROM rc) ";
    std::string q = moves + "SELECT SUM(v)";
    for (auto& c : b)
        q += ", COALESCE(SUM(CASE WHEN " + c + " THEN v END), 0)";
    q += " FROM moves";
    const auto ar = db.row(q);
    const auto ret = db.row(moves + "SELECT (SELECT COALESCE(SUM(rt - aret - rba), 0) FROM inv WHERE rt <> 0) - "
                                    "(SELECT COALESCE(SUM(rp - aret), 0) FROM rc WHERE rp <> 0)");
    const auto sales = db.row("SELECT COALESCE(SUM(CASE WHEN FPPosted = " + P +
                              " THEN Amount - RetentionReconciled - RetentionBillingsApplied END), 0), "
                              "COALESCE(SUM(CASE WHEN " + ytd +
                              " THEN Amount - RetentionReconciled - RetentionBillingsApplied END), 0) FROM ARINV");
    const auto receipts = db.row("SELECT COALESCE(SUM(Amount), 0) FROM ARRCPT WHERE VoidID = 0 AND FPPosted = " + P +
                                 (sysPeriod > 72 ? " AND FPPosted >= " + to_string(sysPeriod - 72) : ""));
    r.v = {ar[0], ret[0], sales[0], sales[1], receipts[0], ar[1], ar[2], ar[3], ar[4], ar[5], ar[6]};

    const std::string net = "ApprovedAmount - Payments - DiscountTaken - RetentionBillingsApplied";
    const std::string due = "ApprovedAmount - Payments - RetentionBillingsApplied";
    auto when = [](const std::string& c, const std::string& v) {
        return ", COALESCE(SUM(CASE WHEN " + c + " THEN " + v + " END), 0)";
    };
    const std::string d = "DueDate";
    const auto ap = db.row(
        "SELECT COALESCE(SUM(ApprovedAmount - Retention - Payments - DiscountTaken), 0), "
        "COALESCE(SUM(CASE WHEN RetentionBillingsApplied <> Retention THEN Retention - RetentionBillingsApplied END), "
        "0)" + when("DiscountExpires >= " + at(0), "Discount") + when(d + " >= " + at(0), net) +
        when(d + " > " + at(0) + " AND " + d + " < " + at(-7), due) +
        when(d + " >= " + at(-7) + " AND " + d + " < " + at(-14), due) + when(d + " >= " + at(-14), due) +
        when(d + " < " + at(0) + " AND " + d + " >= " + at(30), net) +
        when(d + " < " + at(30) + " AND " + d + " >= " + at(60), net) +
        when(d + " < " + at(60) + " AND " + d + " >= " + at(90), net) +
        when(d + " < " + at(90) + " AND " + d + " >= " + at(120), net) + when(d + " < " + at(120), net) +
        " FROM APINV WHERE upper(PayStatusFlag) IN ('O', 'U')");
    r.v.insert(r.v.end(), ap.begin(), ap.end());

    const auto cash = db.row(
        "SELECT COALESCE(SUM(CASE WHEN m.AccountType = 'C' THEN b.RunningBalance END), 0), "
        "-COALESCE(SUM(CASE WHEN m.AccountType = 'V' THEN b.RunningBalance END), 0) FROM GLMASTER m JOIN GLBAL b ON "
        "b.AccountNumber = m.AccountNumber AND b.FiscalPeriod = (SELECT MAX(FiscalPeriod) FROM GLFISCAL)");
    r.v.insert(r.v.end(), cash.begin(), cash.end());
    const auto profit = db.row(
        "SELECT -COALESCE(SUM(b.RunningBalance), 0) FROM GLGROUP g JOIN GLGRPMEM m ON m.GroupID = g.GroupID AND "
        "m.AccountNumber <> '' JOIN GLBAL b ON b.AccountNumber = m.AccountNumber AND b.FiscalPeriod = " + P +
        " WHERE g.StatementID = 1 AND g.Type IN ('M', 'S') AND g.SortID >= (SELECT MIN(SortID) FROM GLGROUP WHERE "
        "StatementID = 1 AND StatementStart = 1)");
    r.v.push_back(profit.empty() ? 0 : profit[0]);
    const auto jobs = db.row(
        "SELECT COALESCE(SUM(CurrentContract), 0), COALESCE(SUM(Billed), 0), COALESCE(SUM(Received), 0), "
        "COALESCE((SELECT SUM(c.CostToDate) FROM JCCOST c JOIN JCHEADER h ON upper(h.JobID) = upper(c.JobID) WHERE "
        "h.Closed = 0 AND h.Active = 1), 0) FROM JCHEADER WHERE Closed = 0 AND Active = 1");
    r.v.insert(r.v.end(), jobs.begin(), jobs.end());
    r.v.push_back(db.row("SELECT COALESCE(SUM(YTDFedGrossUser + YTDOtherPayUser), 0) FROM PRPRIOR WHERE "
                         "EarningsYear = " + to_string(y))[0]);
    r.v.push_back(db.row("SELECT COALESCE(SUM(Amount), 0) FROM EQPRIORC WHERE Year = (SELECT CAST(strftime('%Y', "
                         "date('1800-12-28', '+' || EndDate || ' days')) AS INTEGER) FROM GLFISCAL WHERE "
                         "FiscalPeriod = " + P + ")")[0]);
    r.v.push_back(db.row("SELECT COALESCE(SUM(POAmount), 0) - COALESCE((SELECT SUM(d.AmountReconciled) FROM PODETAIL "
                         "d JOIN POMASTER o ON o.POID = d.POID WHERE o.Reconciled = 1), 0) FROM POMASTER WHERE "
                         "Reconciled < 2")[0]);

    // Flags: customers and vendors whose stored flags differ from their sums.
    std::string cf = moves + ", cust AS (SELECT cust";
    for (auto& c : b)
        cf += ", COALESCE(SUM(CASE WHEN " + c + " THEN v END), 0) <> 0";
    cf += " FROM inv GROUP BY cust) SELECT COUNT(*) FROM ARCUST c LEFT JOIN (SELECT cust";
    for (int i = 0; i < 6; ++i)
        cf += ", COALESCE(SUM(CASE WHEN " + b[i] + " THEN v END), 0) <> 0 a" + to_string(i);
    cf += " FROM inv GROUP BY cust) s ON s.cust = c.CustomerID WHERE 0";
    for (int i = 0; i < 6; ++i)
        cf += " OR c.Aging" + to_string(i) + " <> COALESCE(s.a" + to_string(i) + ", 0)";
    r.v.push_back(db.row(cf)[0]);
    std::string vf = "SELECT COUNT(*) FROM APVENDOR v LEFT JOIN (SELECT VendorID id";
    const std::string vb[5] = {d + " < " + at(0) + " AND " + d + " >= " + at(30),
                               d + " < " + at(30) + " AND " + d + " >= " + at(60),
                               d + " < " + at(60) + " AND " + d + " >= " + at(90),
                               d + " < " + at(90) + " AND " + d + " >= " + at(120), d + " < " + at(120)};
    for (int i = 0; i < 5; ++i)
        vf += ", COALESCE(SUM(CASE WHEN " + vb[i] + " THEN " + net + " END), 0) <> 0 a" + to_string(i);
    vf += " FROM APINV WHERE upper(PayStatusFlag) IN ('O', 'U') GROUP BY VendorID) s ON s.id = v.VendorID WHERE 0";
    const char* vn[5] = {"Aging0", "Aging30", "Aging60", "Aging90", "Aging120"};
    for (int i = 0; i < 5; ++i)
        vf += std::string(" OR v.") + vn[i] + " <> COALESCE(s.a" + to_string(i) + ", 0)";
    r.v.push_back(db.row(vf)[0]);
    return r;
}

double seconds(const std::function<void()>& f)
{
    const auto a = std::chrono::steady_clock::now();
    f();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - a).count();
}

} // namespace

int main(int argc, char** argv)
{
    std::string sizeName = "large", folder;
    bool withSql = true;
    for (int i = 1; i < argc; ++i)
        if (std::string(argv[i]) == "--no-sql")
            withSql = false; // for profiling the refresh alone
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string a = argv[i];
        if (a == "--size")
            sizeName = argv[i + 1];
        else if (a == "--data")
            folder = argv[i + 1];
    }
    demo::Size size;
    if (!demo::parseSize(sizeName, size)) {
        std::fprintf(stderr, "overview_bench: unknown size %s\n", sizeName.c_str());
        return 2;
    }
    if (folder.empty())
        folder = "/tmp/crv-overview-bench-" + sizeName;
    const crv::Date today = crv::date(12, 15, 2026);
    crvdata::registerAllFiles();
    if (!std::filesystem::exists(std::filesystem::path(folder) / "company.db")) {
        std::printf("generating the %s demo company in %s ...\n", sizeName.c_str(), folder.c_str());
        demo::Options o;
        o.folder = folder;
        o.size = size;
        o.seed = 7;
        o.today = today;
        demo::Result res;
        std::string error;
        if (demo::generate(o, res, error) != 0) {
            std::fprintf(stderr, "overview_bench: %s\n", error.c_str());
            return 1;
        }
        std::printf("generated in %.1f s\n", res.seconds);
    }
    crv::setTestClock(today, 1);
    if (crv::data::openCompany(folder) != 0) {
        std::fprintf(stderr, "overview_bench: cannot open %s\n", folder.c_str());
        return 1;
    }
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
        const char* names[] = {"transaction", "cash", "profit", "receivables", "payables",
                               "ratio", "jobs", "payroll", "equipment", "orders"};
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
    double refresh = 1e9, sql = 1e9;
    Figures mine, theirs;
    for (int run = 0; run < 3; ++run) {
        refresh = std::min(refresh, seconds([] { crvm2::refreshOverview('O', 0); }));
        mine = fromRefresh();
    }
    const double asOf = seconds([&] { crvm2::refreshOverview('O', uint32_t(sysPeriod - 3)); });
    std::printf("as of period %d: %.3f s\n", sysPeriod - 3, asOf);
    crvm2::refreshOverview('O', 0);
    if (!withSql) {
        std::printf("overview refresh (%s): first %.3f s, then %.3f s\n", sizeName.c_str(), first, refresh);
        return 0;
    }
    Sql db(folder + "/company.db");
    for (int run = 0; run < 3; ++run)
        sql = std::min(sql, seconds([&] {
                           theirs = fromSql(db, today, sysPeriod, sysPeriod, crv::year(today),
                                            crv::date(1, 1, crv::year(today)), crv::date(12, 31, crv::year(today)));
                       }));
    mine.v.push_back(0);
    mine.v.push_back(0);
    int differ = 0;
    for (size_t i = 0; i < mine.v.size() && i < theirs.v.size(); ++i)
        if (mine.v[i] != theirs.v[i]) {
            ++differ;
            std::printf("  %-20s refresh %lld, SQL %lld\n", kNames[i], (long long)mine.v[i], (long long)theirs.v[i]);
        }
    std::printf("overview refresh (%s): first %.3f s, then %.3f s; hand-written SQL %.3f s; ratio %.2f; %s\n",
                sizeName.c_str(), first, refresh, sql, refresh / sql,
                differ ? "FIGURES DIFFER" : "figures agree");
    return differ ? 1 : 0;
}
