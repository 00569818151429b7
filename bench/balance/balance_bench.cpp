// balance_bench [--size small|medium|large] [--data DIR] [--plans] [--one-thread]
// Times the balance back-up of the current period and of a past period on a demo company
// beside the same sums computed by hand-written SQL, checks that both agree, and prints the
// ratios. The company is generated into DIR (default
// /tmp/crv-balance-bench-SIZE) when DIR holds none yet. --plans prints each query with its
// plan and time first. Both sides are timed warm, in turns, best of seven runs (three for the past period).
#include "bench/support/bench_support.h"

#include <algorithm>
#include <climits>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "crvdata/SYSTEMS.h"
#include "crvdata/catalog.h"
#include "crvm2/overview/balance/backup/backup_figures.h"
#include "crvm2/overview/balance/backup/stages.h"
#include "crvm2/overview/balance/balance_values.h"
#include "platform/crvdata/globals/globals.h"
#include "platform/runtime/data/company.h"
#include "tools/demo/lib/generate.h"

namespace {

using std::to_string;

using bench::Sql;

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

// The receipts posted up to the period, but miscellaneous and voided ones, less their lines
// posted up to it whose invoice was not posted after it: the receipts in one pass, their
// lines in one pass, each reaching its receipt through the receipt key.
std::vector<int64_t> receiptSums(const Sql& db, const std::string& P)
{
    auto sum = [](const std::string& v) { return "COALESCE(SUM(" + v + "), 0)"; };
    auto valid = [&](const std::string& r) {
        return r + "FPPosted BETWEEN 1 AND " + P + " AND " + r + "MiscReceipt = 0 AND " + r + "VoidID = 0";
    };
    const auto rc = db.row("SELECT " +
                           sum("Amount - RetentionPaid - CASE WHEN RefundAmount <> 0 AND RefundTransGroup <> 0 THEN "
                               "RefundAmount ELSE 0 END") +
                           ", " + sum("RetentionPaid") + " FROM ARRCPT NOT INDEXED WHERE " + valid(""));
    const auto ln = db.row("SELECT " + sum("a.AmountReceived - a.RetentionReceived") + ", " +
                           sum("CASE WHEN r.RetentionPaid <> 0 THEN a.RetentionReceived ELSE 0 END") +
                           " FROM ARINVREC a NOT INDEXED JOIN ARRCPT r ON r.ReceiptNumber = a.ReceiptNumber WHERE "
                           "a.FPPosted <= " + P + " AND a.InvoiceID NOT IN (SELECT InvoiceID FROM ARINV WHERE "
                           "FPPosted > " + P + ") AND " + valid("r."));
    return {ln[0] - rc[0], ln[1] - rc[1]};
}

// The same figures for the current period (stored totals, no later postings) in SQL: the
// control accounts' balances through the period's key, the open invoices through the status
// key with their receipt lines through the invoice key, the receipts and the receipt lines in
// one pass each, the open payables invoices through the status key, the open jobs with their
// cost lines. A table read in full is read in record order: through a key that covers most of
// it, each row would cost a search of its own.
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
    // invoice key (a ninth of the lines: cheaper than a pass over all of them), then the receipts.
    const auto ai = db.row(
        "WITH oi AS MATERIALIZED (SELECT InvoiceID, Amount, Retention, RetentionBillingsApplied FROM ARINV INDEXED BY "
        "ARINV_KeyPayStatusFlag WHERE "
        "(PayStatusFlag < 'P' OR PayStatusFlag > 'P') AND FPPosted BETWEEN 1 AND " + P + ") SELECT " + sum("t") +
        ", " + sum("r") + " FROM (SELECT Amount - Retention t, Retention - RetentionBillingsApplied r FROM oi UNION "
        "ALL SELECT -(a.AmountReceived - a.RetentionReceived), -a.RetentionReceived FROM oi JOIN ARINVREC a ON "
        "a.InvoiceID = oi.InvoiceID WHERE a.FPPosted <= " + P + ")");
    const auto ar = receiptSums(db, P);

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
// their payment lines and billing lines; the jobs open at the end of the period with their
// ledger lines. Sums are taken over the lines directly where they add up; only the discount
// lines are grouped per invoice.
std::vector<int64_t> fromSqlPast(const Sql& db, const Accounts& a, int period)
{
    const std::string P = to_string(period);
    auto sum = [](const std::string& v) { return "COALESCE(SUM(" + v + "), 0)"; };
    auto when = [&](const std::string& c, const std::string& v) { return sum("CASE WHEN " + c + " THEN " + v + " END"); };
    const auto g = ledgerSums(db, a, period);
    std::vector<int64_t> v = {g[0], g[1], 0, 0, g[2], g[3], g[4], 0, 0, 0, g[5], 0,
                              g[6], g[7], g[8], g[9], g[10], g[11], 0, 0, 0, 0, 0, 0};
    // The invoices posted up to the period in one pass; their receipt lines and the retention
    // billed on them by invoices posted up to the period in one pass each. An invoice number
    // is unique, so "posted up to the period" is "in the invoice key and not among the few
    // posted outside it" (the posting-period key): a probe of the key, no set of them built.
    const std::string posted = " BETWEEN 1 AND " + P;
    const std::string outside = "(SELECT InvoiceID FROM ARINV WHERE FPPosted < 1 OR FPPosted > " + P + ")";
    const std::string late = "(SELECT InvoiceID FROM ARINV WHERE FPPosted > " + P + ")";
    auto postedUpTo = [&](const std::string& id) {
        return id + " IN (SELECT InvoiceID FROM ARINV) AND " + id + " NOT IN " + outside;
    };
    const auto iv = db.row("SELECT " + sum("Amount - Retention") + ", " + sum("Retention") +
                           " FROM ARINV NOT INDEXED WHERE FPPosted" + posted);
    const auto il = db.row("SELECT " + sum("AmountReceived - RetentionReceived") + ", " + sum("RetentionReceived") +
                           " FROM ARINVREC NOT INDEXED WHERE FPPosted <= " + P + " AND " + postedUpTo("InvoiceID"));
    const auto rb = db.row("SELECT " + sum("Amount") + " FROM ARRETREC NOT INDEXED WHERE " +
                           postedUpTo("InvoiceReconciled") + " AND InvoiceID IN (SELECT InvoiceID FROM ARINV) AND "
                           "InvoiceID NOT IN " + late);
    const std::vector<int64_t> ai = {iv[0] - il[0], iv[1] - il[1] - rb[0]};
    const auto ar = receiptSums(db, P);
    v[2] = ai[0] + ar[0];
    v[3] = ai[1] + ar[1];

    // Payables: the invoices of the 48-period window in one pass; their payment lines in one
    // pass, each reaching its invoice through the invoice key, kept once for the linear sums and
    // the discount lines summed per invoice (an invoice's discount stands unless its lines' sum
    // matches it); the billing lines that reconcile invoices of the window, from invoices of it.
    auto inWindow = [&](const std::string& i) {
        return i + "FPPosted <= " + P + (period > 48 ? " AND " + i + "FPPosted > " + to_string(period - 48) : "");
    };
    const std::string counted = "p.Posted = 1 AND p.FPPaid <= " + P +
                                " AND NOT (p.EntryFlag = 1 AND p.AmountPaid = 0 AND i.EntryAmount <> 0)";
    const auto ap = db.row(
        "WITH iv AS (SELECT " + when("Type = 'T'", "ApprovedAmount - Retention - DiscountTaken") + " t, " +
        when("Type <> 'T'", "ApprovedAmount - Retention - DiscountTaken") + " s, " + sum("Retention") +
        " r FROM APINV NOT INDEXED WHERE " + inWindow("") + "), pl AS MATERIALIZED (SELECT p.InvoiceID id, i.Type = "
        "'T' trade, i.DiscountTaken idisc, p.DiscountTaken disc, " + counted + " c, CASE WHEN i.Retention <> 0 AND "
        "i.Payments = i.ApprovedAmount AND i.RetentionBillingsApplied = i.Retention THEN p.AmountPaid - "
        "p.RetentionPaid ELSE p.AmountPaid END paid, p.RetentionPaid ret FROM APINVPMT p NOT INDEXED JOIN APINV i ON "
        "i.InvoiceID = p.InvoiceID WHERE " + inWindow("i.") + "), lin AS (SELECT " + when("trade AND c", "paid") +
        " t, " + when("NOT trade AND c", "paid") + " s, " + when("c", "ret") + " r FROM pl), dg AS (SELECT trade, "
        "CASE WHEN SUM(disc) <> idisc THEN 0 ELSE SUM(CASE WHEN c THEN disc ELSE 0 END) - idisc END corr FROM pl "
        "WHERE disc <> 0 GROUP BY id), dgs AS (SELECT " + when("trade", "corr") + " t, " + when("NOT trade", "corr") +
        " s FROM dg), billed AS (SELECT " + sum("d.ReconciledAmount") + " amt FROM APDETAIL d NOT INDEXED JOIN APINV "
        "a ON a.InvoiceID = d.InvoiceID JOIN APINV b ON b.InvoiceID = d.ReconciledInvoiceID WHERE "
        "d.ReconciledInvoiceID <> 0 AND " + inWindow("a.") + " AND " + inWindow("b.") + ") SELECT iv.t - lin.t - "
        "dgs.t, iv.s - lin.s - dgs.s, iv.r - lin.r - billed.amt FROM iv, lin, dgs, billed");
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
    // The lines of the open jobs through the job key, read in record order.
    jc += " FROM GLTRANS t WHERE t._id IN (SELECT _id FROM GLTRANS WHERE JobID IN j AND JobID <> '') AND "
          "t.FiscalPeriod <= " + P;
    const auto jobs = db.row(jc);
    v[11] = jobs[0];
    for (size_t i = 0; i < 6; ++i)
        v[18 + i] = jobs[1 + i];
    return v;
}

using bench::seconds;

} // namespace

int main(int argc, char** argv)
{
    // --one-thread: the receipts read on the computation's own thread, for comparison.
    for (int i = 1; i < argc; ++i)
        if (std::string(argv[i]) == "--one-thread") {
            crvm2::balback::ReceiptsThreadFrom = INT64_MAX;
            for (int j = i; j + 1 < argc; ++j)
                argv[j] = argv[j + 1];
            --argc;
            break;
        }
    bench::Args args;
    if (!bench::parseArgs(argc, argv, "balance", args))
        return 2;
    const std::string& sizeName = args.sizeName;
    const std::string& folder = args.folder;
    const bool plans = args.plans;
    if (!bench::makeDemoCompany(args, "balance", crv::date(12, 15, 2026)) || !bench::openCompany(args, "balance"))
        return 1;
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
