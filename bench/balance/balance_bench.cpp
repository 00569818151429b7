// balance_bench [--size small|medium|large] [--data DIR] [--plans]
// Times the balance back-up of the current period and of a past period on a demo company
// beside the same sums computed by hand-written SQL, checks that both agree, and prints the
// ratios. The company is generated into DIR (default
// /tmp/crv-balance-bench-SIZE) when DIR holds none yet. --plans prints each query with its
// plan and time first. Both sides are timed warm, in turns, best of seven runs (three for the past period).
#include <sqlite3.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "crvdata/SYSTEMS.h"
#include "crvdata/catalog.h"
#include "crvm2/overview/balance/backup/backup_figures.h"
#include "crvm2/overview/balance/balance_values.h"
#include "platform/crvdata/globals/globals.h"
#include "platform/runtime/data/company.h"
#include "tools/demo/lib/generate.h"

namespace {

using std::to_string;

class Sql {
public:
    explicit Sql(const std::string& path) { sqlite3_open_v2(path.c_str(), &db_, SQLITE_OPEN_READONLY, nullptr); }
    ~Sql() { sqlite3_close(db_); }
    bool plans = false;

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
    std::vector<int64_t> row(const std::string& sql) const
    {
        auto r = rows(sql);
        return r.empty() ? std::vector<int64_t>(16, 0) : r.front();
    }

private:
    sqlite3* db_ = nullptr;
};

const char* const kNames[] = {"GLARTRADE", "GLARRET", "ARTRADE", "ARRET", "GLAPTRADE", "GLAPSUB", "GLAPRET",
                              "APTRADE", "APSUB", "APRET", "GLJOBINCOME", "JOBINCOME", "GLLABOR", "GLMATERIAL",
                              "GLSUB", "GLEQUIP", "GLGENERAL", "GLBURDEN", "JCLABOR", "JCMATERIAL", "JCSUB",
                              "JCEQUIP", "JCGENERAL", "JCBURDEN"};

std::vector<int64_t> fromComputation()
{
    const auto& f = crvm2::BalBack;
    std::vector<int64_t> v;
    for (const crvm2::Money* m :
         {&f.GLARTRADE, &f.GLARRET, &f.ARTRADE, &f.ARRET, &f.GLAPTRADE, &f.GLAPSUB, &f.GLAPRET, &f.APTRADE, &f.APSUB,
          &f.APRET, &f.GLJOBINCOME, &f.JOBINCOME, &f.GLLABOR, &f.GLMATERIAL, &f.GLSUB, &f.GLEQUIP, &f.GLGENERAL,
          &f.GLBURDEN, &f.JCLABOR, &f.JCMATERIAL, &f.JCSUB, &f.JCEQUIP, &f.JCGENERAL, &f.JCBURDEN})
        v.push_back(int64_t(m->raw()));
    return v;
}

struct Accounts {
    std::string arTrade, arRet, ap, apSub, apRet, income, cost[6];
};

std::string q(const std::string& s) { return "'" + s + "'"; }

// The ledger side: the period's balances of the receivable and payable accounts and the job
// accounts, through the period key, in the order the figures list them.
std::vector<int64_t> ledgerSums(const Sql& db, const Accounts& a, int period)
{
    const std::string P = to_string(period);
    auto sum = [](const std::string& v) { return "COALESCE(SUM(" + v + "), 0)"; };
    auto when = [&](const std::string& c, const std::string& v) { return sum("CASE WHEN " + c + " THEN " + v + " END"); };
    // Ledger: the period's balances of the receivable and payable accounts and the job accounts.
    std::string jobAccounts = q(a.income);
    for (const auto& c : a.cost)
        jobAccounts += ", " + q(c);
    std::string gl = "SELECT " + when("m.AccountType = 'R' AND b.AccountNumber <> " + q(a.arRet), "b.RunningBalance") +
                     ", " + when("b.AccountNumber = " + q(a.arRet), "b.RunningBalance") + ", -" +
                     when("m.AccountType = 'P' AND b.AccountNumber <> " + q(a.apRet), "b.RunningBalance") + ", -" +
                     when("m.AccountType = 'B' AND b.AccountNumber <> " + q(a.apRet), "b.RunningBalance") + ", -" +
                     when("b.AccountNumber = " + q(a.apRet), "b.RunningBalance") + ", -" +
                     when("b.AccountNumber = " + q(a.income), "b.RunningBalance");
    for (const auto& c : a.cost)
        gl += ", " + when("b.AccountNumber = " + q(c), "b.RunningBalance");
    gl += " FROM GLBAL b LEFT JOIN GLMASTER m ON m.AccountNumber = b.AccountNumber WHERE b.FiscalPeriod = " + P +
          " AND (m.AccountType IN ('R', 'P', 'B') OR b.AccountNumber IN (" + jobAccounts + "))";
    return db.row(gl);
}

// The same figures for the current period (stored totals, no later postings) in SQL. Each
// table is read once: the control accounts' balances through the period's key, the open
// invoices through the status key with their receipt lines through the invoice key, every
// receipt with its lines through the receipt key (the late invoices, a handful, kept once),
// the open payables invoices through the status key, the open jobs with their cost lines.
std::vector<int64_t> fromSql(const Sql& db, const Accounts& a, int period)
{
    const std::string P = to_string(period);
    auto sum = [](const std::string& v) { return "COALESCE(SUM(" + v + "), 0)"; };
    auto when = [&](const std::string& c, const std::string& v) { return sum("CASE WHEN " + c + " THEN " + v + " END"); };
    // The stored totals hold when nothing is posted after the period (the computation's test).
    const auto later = db.row("SELECT EXISTS(SELECT 1 FROM GLBAL WHERE FiscalPeriod > " + P +
                              " AND Balance <> 0), (SELECT MAX(FiscalPeriod) FROM GLTRANS) > " + P);
    if (later[0] || later[1])
        std::printf("  (the SQL below assumes nothing posted after the period)\n");

    const auto g = ledgerSums(db, a, period);

    // Receivables: the open invoices through the status key and their lines through the
    // invoice key; the receipts of the period with their lines through the receipt key, less
    // the lines of invoices posted later (a handful, through the period key).
    const auto ai = db.row(
        "WITH oi AS MATERIALIZED (SELECT InvoiceID, Amount, Retention, RetentionBillingsApplied FROM ARINV WHERE "
        "(PayStatusFlag < 'P' OR PayStatusFlag > 'P') AND FPPosted BETWEEN 1 AND " + P + ") SELECT " + sum("t") +
        ", " + sum("r") + " FROM (SELECT Amount - Retention t, Retention - RetentionBillingsApplied r FROM oi UNION "
        "ALL SELECT -(a.AmountReceived - a.RetentionReceived), -a.RetentionReceived FROM oi JOIN ARINVREC a ON "
        "a.InvoiceID = oi.InvoiceID WHERE a.FPPosted <= " + P + ")");
    const auto ar = db.row(
        "WITH late AS MATERIALIZED (SELECT InvoiceID FROM ARINV WHERE FPPosted > " + P + "), rc AS MATERIALIZED "
        "(SELECT ReceiptNumber, Amount, RetentionPaid, CASE WHEN RefundAmount <> 0 AND RefundTransGroup <> 0 THEN "
        "RefundAmount ELSE 0 END refund FROM ARRCPT WHERE FPPosted BETWEEN 1 AND " + P + " AND MiscReceipt = 0 AND "
        "VoidID = 0) SELECT " + sum("t") + ", " + sum("r") + " FROM (SELECT -(Amount - RetentionPaid - refund) t, "
        "-RetentionPaid r FROM rc UNION ALL SELECT a.AmountReceived - a.RetentionReceived, CASE WHEN "
        "rc.RetentionPaid <> 0 THEN a.RetentionReceived ELSE 0 END FROM rc JOIN ARINVREC a ON a.ReceiptNumber = "
        "rc.ReceiptNumber WHERE a.FPPosted <= " + P + " AND a.InvoiceID NOT IN late)");

    // Payables: the open and unapproved invoices through the status key.
    const std::string open = "ApprovedAmount - (Retention + Payments + DiscountTaken)";
    const auto ap = db.row("SELECT " + when("Type = 'T'", open) + ", " + when("Type <> 'T'", open) + ", " +
                           sum("Retention - RetentionBillingsApplied") +
                           " FROM APINV WHERE PayStatusFlag IN ('O', 'U')");

    // Jobs: the open jobs once, with their cost lines through the job key.
    std::string jc = "WITH j AS MATERIALIZED (SELECT JobID, Billed FROM JCHEADER WHERE Closed = 0) SELECT (SELECT " +
                     sum("Billed") + " FROM j)";
    for (const char* t : {"L", "M", "S", "E", "G", "B"})
        jc += std::string(", ") + when(std::string("c.CostType = '") + t + "'", "c.CostToDate");
    jc += " FROM j JOIN JCCOST c ON c.JobID = j.JobID";
    const auto jobs = db.row(jc);

    return {g[0],   g[1],      ai[0] + ar[0], ai[1] + ar[1], g[2],    g[3],    g[4],    ap[0],
            ap[1],  ap[2],     g[5],          jobs[0],       g[6],    g[7],    g[8],    g[9],
            g[10],  g[11],     jobs[1],       jobs[2],       jobs[3], jobs[4], jobs[5], jobs[6]};
}

// The same figures for a past period, rebuilt from the lines, in SQL: the invoices posted up
// to the period with their receipt lines and the retention billed by invoices of the period;
// the receipts as in the current period; the payables invoices of the 48-period window with
// their payment lines and billing lines summed per invoice once; the jobs open at the end of
// the period with their ledger lines, in one pass over the period's lines.
std::vector<int64_t> fromSqlPast(const Sql& db, const Accounts& a, int period)
{
    const std::string P = to_string(period);
    auto sum = [](const std::string& v) { return "COALESCE(SUM(" + v + "), 0)"; };
    auto when = [&](const std::string& c, const std::string& v) { return sum("CASE WHEN " + c + " THEN " + v + " END"); };
    const auto g = ledgerSums(db, a, period);
    std::vector<int64_t> v = {g[0], g[1], 0, 0, g[2], g[3], g[4], 0, 0, 0, g[5], 0,
                              g[6], g[7], g[8], g[9], g[10], g[11], 0, 0, 0, 0, 0, 0};
    const auto ai = db.row(
        "WITH inv AS MATERIALIZED (SELECT InvoiceID, Amount, Retention FROM ARINV WHERE FPPosted BETWEEN 1 AND " + P +
        ") SELECT " + sum("t") + ", " + sum("r") + " FROM (SELECT Amount - Retention t, Retention r FROM inv UNION ALL "
        "SELECT -(a.AmountReceived - a.RetentionReceived), -a.RetentionReceived FROM ARINVREC a JOIN inv ON "
        "inv.InvoiceID = a.InvoiceID WHERE a.FPPosted <= " + P + " UNION ALL SELECT 0, -rr.Amount FROM ARRETREC rr "
        "JOIN inv ON inv.InvoiceID = rr.InvoiceReconciled JOIN ARINV b ON b.InvoiceID = rr.InvoiceID WHERE "
        "b.FPPosted <= " + P + ")");
    const auto ar = db.row(
        "WITH late AS MATERIALIZED (SELECT InvoiceID FROM ARINV WHERE FPPosted > " + P + "), rc AS MATERIALIZED "
        "(SELECT ReceiptNumber, Amount, RetentionPaid, CASE WHEN RefundAmount <> 0 AND RefundTransGroup <> 0 THEN "
        "RefundAmount ELSE 0 END refund FROM ARRCPT WHERE FPPosted BETWEEN 1 AND " + P + " AND MiscReceipt = 0 AND "
        "VoidID = 0) SELECT " + sum("t") + ", " + sum("r") + " FROM (SELECT -(Amount - RetentionPaid - refund) t, "
        "-RetentionPaid r FROM rc UNION ALL SELECT a.AmountReceived - a.RetentionReceived, CASE WHEN "
        "rc.RetentionPaid <> 0 THEN a.RetentionReceived ELSE 0 END FROM rc JOIN ARINVREC a ON a.ReceiptNumber = "
        "rc.ReceiptNumber WHERE a.FPPosted <= " + P + " AND a.InvoiceID NOT IN late)");
    v[2] = ai[0] + ar[0];
    v[3] = ai[1] + ar[1];

    const std::string window = period > 48 ? " AND FPPosted > " + to_string(period - 48) : "";
    const std::string counted = "(p.Posted = 1 AND p.FPPaid <= " + P +
                                " AND NOT (p.EntryFlag = 1 AND p.AmountPaid = 0 AND inv.entered))";
    const auto ap = db.row(
        "WITH inv AS MATERIALIZED (SELECT InvoiceID, Type, ApprovedAmount, Retention, DiscountTaken, EntryAmount <> 0 "
        "entered, (Retention <> 0 AND Payments = ApprovedAmount AND RetentionBillingsApplied = Retention) special "
        "FROM APINV WHERE FPPosted <= " + P + window + "), pay AS MATERIALIZED (SELECT p.InvoiceID id, " +
        sum("p.DiscountTaken") + " disc, " + when(counted, "p.DiscountTaken") + " discFP, " +
        when(counted, "p.RetentionPaid") + " retFP, " +
        when(counted, "CASE WHEN inv.special THEN p.AmountPaid - p.RetentionPaid ELSE p.AmountPaid END") +
        " paid FROM APINVPMT p JOIN inv ON inv.InvoiceID = p.InvoiceID GROUP BY p.InvoiceID), billed AS MATERIALIZED "
        "(SELECT d.ReconciledInvoiceID id, SUM(d.ReconciledAmount) amt FROM APDETAIL d JOIN inv ON inv.InvoiceID = "
        "d.InvoiceID WHERE d.ReconciledInvoiceID <> 0 GROUP BY 1) SELECT " + when("Type = 'T'", "o") + ", " +
        when("Type <> 'T'", "o") + ", " + sum("r") + " FROM (SELECT inv.Type, ApprovedAmount - Retention - "
        "COALESCE(pay.paid, 0) - CASE WHEN COALESCE(pay.disc, 0) <> inv.DiscountTaken THEN inv.DiscountTaken ELSE "
        "COALESCE(pay.discFP, 0) END o, Retention - COALESCE(pay.retFP, 0) - COALESCE(billed.amt, 0) r FROM inv LEFT "
        "JOIN pay ON pay.id = inv.InvoiceID LEFT JOIN billed ON billed.id = inv.InvoiceID)");
    v[7] = ap[0];
    v[8] = ap[1];
    v[9] = ap[2];

    const std::string signedD = "CASE WHEN t.CreditDebit = 'D' THEN t.Amount ELSE -t.Amount END";
    std::string jc = "WITH j AS MATERIALIZED (SELECT JobID FROM JCHEADER WHERE Closed = 0 OR FPClosed > " + P +
                     "), t3 AS MATERIALIZED (SELECT InvoiceID FROM ARINV WHERE Type = 3) SELECT " +
                     when("t.CostCode = '0000000000' AND t.AccountNumber = " + q(a.income) +
                              " AND t.ARInvoiceID NOT IN t3",
                          "CASE WHEN t.CreditDebit = 'C' THEN t.Amount ELSE -t.Amount END");
    for (const char* type : {"L", "M", "S", "E", "G", "B"})
        jc += ", " + when(std::string("t.CostType = '") + type + "'", signedD);
    jc += " FROM GLTRANS t WHERE t.FiscalPeriod <= " + P + " AND t.JobID <> '' AND t.JobID IN j";
    const auto jobs = db.row(jc);
    v[11] = jobs[0];
    for (size_t i = 0; i < 6; ++i)
        v[18 + i] = jobs[1 + i];
    return v;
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
    bool plans = false;
    for (int i = 1; i < argc; ++i)
        if (std::string(argv[i]) == "--plans")
            plans = true;
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string a = argv[i];
        if (a == "--size")
            sizeName = argv[i + 1];
        else if (a == "--data")
            folder = argv[i + 1];
    }
    demo::Size size;
    if (!demo::parseSize(sizeName, size)) {
        std::fprintf(stderr, "balance_bench: unknown size %s\n", sizeName.c_str());
        return 2;
    }
    if (folder.empty())
        folder = "/tmp/crv-balance-bench-" + sizeName;
    crvdata::registerAllFiles();
    if (!std::filesystem::exists(std::filesystem::path(folder) / "company.db")) {
        std::printf("generating the %s demo company in %s ...\n", sizeName.c_str(), folder.c_str());
        demo::Options o;
        o.folder = folder;
        o.size = size;
        o.seed = 7;
        o.today = crv::date(12, 15, 2026);
        demo::Result res;
        std::string error;
        if (demo::generate(o, res, error) != 0) {
            std::fprintf(stderr, "balance_bench: %s\n", error.c_str());
            return 1;
        }
        std::printf("generated in %.1f s\n", res.seconds);
    }
    if (crv::data::openCompany(folder) != 0) {
        std::fprintf(stderr, "balance_bench: cannot open %s\n", folder.c_str());
        return 1;
    }
    using namespace crvdata;
    SYSTEMS.open();
    SYSTEMS.set();
    SYSTEMS.next();
    const int period = int(SYS.CURRENTFISCALPERIOD.raw());
    const Accounts accounts{SYS.AccountsReceivableTrade.str(), SYS.RetentionReceivable.str(), SYS.AccountsPayable.str(),
                            SYS.SubcontractsPayable.str(),     SYS.RetentionPayable.str(),    SYS.JobIncome.str(),
                            {SYS.LaborOpen.str(), SYS.MaterialOpen.str(), SYS.SubcontractOpen.str(),
                             SYS.EquipmentOpen.str(), SYS.GeneralOpen.str(), SYS.BurdenOpen.str()}};
    const bool plain = SYS.IncomeStatementDepartments == 0 && accounts.arRet != accounts.arTrade &&
                       accounts.apSub != accounts.ap && accounts.apRet != accounts.ap && accounts.apRet != accounts.apSub;
    SYSTEMS.close();
    if (!plain) {
        std::fprintf(stderr, "balance_bench: the SQL side expects separate control accounts, no departments\n");
        return 2;
    }
    CURRENTFISCALPERIOD = uint32_t(period);
    crvm2::FPTo = uint16_t(period);

    const double first = seconds([] { crvm2::CalcBalanceBack(); });
    // Where the time goes: the stages between the progress steps that took longest.
    auto stages = [] {
        auto last = std::chrono::steady_clock::now();
        int stage = 0;
        std::printf("stages over 10 ms:");
        crvm2::CalcBalanceBack(0, [&](double) {
            const auto now = std::chrono::steady_clock::now();
            const double took = std::chrono::duration<double>(now - last).count();
            if (stage > 0 && took > 0.01)
                std::printf(" [%d] %.3f s", stage, took);
            ++stage;
            last = now;
        });
        std::printf("\n");
    };
    stages();
    Sql db(folder + "/company.db");
    if (plans) {
        db.plans = true;
        fromSql(db, accounts, period);
        db.plans = false;
    }
    double mine = 1e9, sql = 1e9;
    std::vector<int64_t> ours, theirs;
    for (int run = 0; run < 7; ++run) {
        mine = std::min(mine, seconds([] { crvm2::CalcBalanceBack(); }));
        ours = fromComputation();
        sql = std::min(sql, seconds([&] { theirs = fromSql(db, accounts, period); }));
    }
    int differ = 0;
    for (size_t i = 0; i < ours.size() && i < theirs.size(); ++i)
        if (ours[i] != theirs[i]) {
            ++differ;
            std::printf("  %-12s computation %lld, SQL %lld\n", kNames[i], (long long)ours[i], (long long)theirs[i]);
        }
    std::printf("balance back-up (%s, period %d): first %.3f s, then %.3f s; best SQL %.3f s; ratio %.2f; %s\n",
                sizeName.c_str(), period, first, mine, sql, mine / sql, differ ? "FIGURES DIFFER" : "figures agree");

    // A past period rebuilds the subsidiary figures from the lines.
    const int pastPeriod = period - 3;
    crvm2::FPTo = uint16_t(pastPeriod);
    stages();
    if (plans) {
        db.plans = true;
        fromSqlPast(db, accounts, pastPeriod);
        db.plans = false;
    }
    double past = 1e9, pastSql = 1e9;
    for (int run = 0; run < 3; ++run) {
        past = std::min(past, seconds([] { crvm2::CalcBalanceBack(); }));
        ours = fromComputation();
        pastSql = std::min(pastSql, seconds([&] { theirs = fromSqlPast(db, accounts, pastPeriod); }));
    }
    int pastDiffer = 0;
    for (size_t i = 0; i < ours.size() && i < theirs.size(); ++i)
        if (ours[i] != theirs[i]) {
            ++pastDiffer;
            std::printf("  %-12s computation %lld, SQL %lld\n", kNames[i], (long long)ours[i], (long long)theirs[i]);
        }
    std::printf("balance back-up (%s, past period %d): %.3f s; best SQL %.3f s; ratio %.2f; %s\n", sizeName.c_str(),
                pastPeriod, past, pastSql, past / pastSql, pastDiffer ? "FIGURES DIFFER" : "figures agree");
    differ += pastDiffer;
    return differ ? 1 : 0;
}
