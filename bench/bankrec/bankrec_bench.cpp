// bankrec_bench [--data DIR] [--plans]
// Imports a bank statement file of 10,000 lines into a company whose bank account holds
// 100,000 outstanding ledger lines (both made here, in DIR, default /tmp/crv-bankrec-bench),
// matches it, and times the matching beside hand-written SQL that pairs the same lines the same
// way (each ledger entry in list order takes the earliest open line of its check number, or of
// its amount when it has none) and writes their statuses, in one pass over each table. Checks
// that both pair the same lines and prints the figures. --plans prints the SQL's query plans.
#include <sqlite3.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "crvdata/GLMASTER.h"
#include "crvdata/GLREC.h"
#include "crvdata/GLRECDET.h"
#include "crvdata/GLTRANS.h"
#include "crvdata/catalog.h"
#include "crvm2/bankrec/match_queues.h"
#include "crvm2/bankrec/rec_lists.h"
#include "crvm2/bankrec/retrieve_records.h"
#include "crvm2/bankrec/worksheet_figures.h"
#include "platform/crvdata/company_open.h"
#include "platform/runtime/data/company.h"
#include "platform/runtime/data/transaction.h"

namespace {

namespace fs = std::filesystem;
using namespace crvdata;

constexpr int kLedgerLines = 100'000;
constexpr int kStatementLines = 10'000;
const char* const kAccount = "1010";

double seconds(const std::function<void()>& f)
{
    const auto a = std::chrono::steady_clock::now();
    f();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - a).count();
}

class Db {
public:
    explicit Db(const std::string& path) { sqlite3_open(path.c_str(), &db_); }
    ~Db() { sqlite3_close(db_); }
    bool plans = false;
    void exec(const std::string& sql)
    {
        char* err = nullptr;
        if (sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, &err) != SQLITE_OK)
            std::fprintf(stderr, "SQL error: %s\n  in %s\n", err ? err : "", sql.c_str());
        sqlite3_free(err);
    }
    std::vector<std::pair<int64_t, int64_t>> pairs(const std::string& sql)
    {
        std::vector<std::pair<int64_t, int64_t>> out;
        sqlite3_stmt* st = nullptr;
        if (plans && sqlite3_prepare_v2(db_, ("EXPLAIN QUERY PLAN " + sql).c_str(), -1, &st, nullptr) == SQLITE_OK) {
            std::printf("%s\n", sql.c_str());
            while (sqlite3_step(st) == SQLITE_ROW)
                std::printf("  %s\n", reinterpret_cast<const char*>(sqlite3_column_text(st, 3)));
            sqlite3_finalize(st);
        }
        if (sqlite3_prepare_v2(db_, sql.c_str(), -1, &st, nullptr) != SQLITE_OK) {
            std::fprintf(stderr, "SQL error: %s\n", sqlite3_errmsg(db_));
            return out;
        }
        while (sqlite3_step(st) == SQLITE_ROW)
            out.emplace_back(sqlite3_column_int64(st, 0), sqlite3_column_int64(st, 1));
        sqlite3_finalize(st);
        return out;
    }

    // Steps the statement, handing each row to `row`; the number of rows.
    size_t each(const std::string& sql, const std::function<void(sqlite3_stmt*)>& row)
    {
        sqlite3_stmt* st = nullptr;
        if (sqlite3_prepare_v2(db_, sql.c_str(), -1, &st, nullptr) != SQLITE_OK) {
            std::fprintf(stderr, "SQL error: %s\n", sqlite3_errmsg(db_));
            return 0;
        }
        size_t n = 0;
        while (sqlite3_step(st) == SQLITE_ROW) {
            row(st);
            ++n;
        }
        sqlite3_finalize(st);
        return n;
    }

private:
    sqlite3* db_ = nullptr;
};

// The worksheet's ledger list by hand: the account's uncleared and marked lines on their index,
// the names of the payroll, payables and receivables lines joined in, in check-number order.
const std::string kLedgerList = R"(
SELECT t.RecordID, t.CheckNo, t.TransDate, t.Amount, t.CreditDebit, t.FiscalPeriodLabel,
       COALESCE(e.FullName, v.VendorName, c.CustomerName, t.Description)
FROM GLTRANS t
LEFT JOIN PREMP e ON t.JournalID = 'P/R' AND t.EmployeeID > 0 AND e.EmployeeID = t.EmployeeID
LEFT JOIN APVENDOR v ON t.JournalID = 'A/P' AND t.VendorID > 0 AND v.VendorID = t.VendorID
LEFT JOIN ARCUST c ON t.JournalID = 'C/R' AND t.CustomerID > 0 AND c.CustomerID = t.CustomerID
WHERE t.AccountNumber = '1010' AND t.ClearedStatus IN ('N', 'M'))";

struct ListedRow {
    int64_t id, date, amount;
    std::string check, label, description, sortKey;
};
size_t sqlLedgerList(Db& db)
{
    std::vector<ListedRow> rows;
    rows.reserve(kLedgerLines);
    auto text = [](sqlite3_stmt* st, int c) {
        const unsigned char* t = sqlite3_column_text(st, c);
        return t ? std::string(reinterpret_cast<const char*>(t)) : std::string();
    };
    db.each(kLedgerList, [&](sqlite3_stmt* st) {
        ListedRow r{sqlite3_column_int64(st, 0), sqlite3_column_int64(st, 2), sqlite3_column_int64(st, 3),
                    text(st, 1),                 text(st, 5),                 text(st, 6), {}};
        if (text(st, 4) == "C")
            r.amount = -r.amount;
        r.sortKey = !r.check.empty() && r.check.size() < 15 && r.check.find_first_not_of("0123456789") == std::string::npos
                        ? std::string(15 - r.check.size(), '0') + r.check
                        : r.check;
        rows.push_back(std::move(r));
    });
    std::sort(rows.begin(), rows.end(), [](const ListedRow& a, const ListedRow& b) {
        return std::tie(a.sortKey, a.date, a.description) < std::tie(b.sortKey, b.date, b.description);
    });
    return rows.size();
}

std::string cents(int64_t c)
{
    char s[32];
    std::snprintf(s, sizeof s, "%s%lld.%02lld", c < 0 ? "-" : "", (long long)(std::llabs(c) / 100),
                  (long long)(std::llabs(c) % 100));
    return s;
}
int64_t checkAmount(int i) { return -(1000 + (int64_t(i) * 7919) % 200000); }
int64_t depositAmount(int i) { return (i % 500 + 1) * 1000; }
crv::Date dayOf(int i) { return crv::date(12, 1, 2026) + i % 62; } // December and January

// The account and its ledger lines: half checks (one number each), half deposits of 500 amounts.
bool makeCompany(const std::string& folder)
{
    if (crv::data::createCompany(folder) != 0)
        return false;
    if (!crvdata::openCompanyFolder(folder, folder).empty())
        return false;
    GLMASTER.open();
    GLTRANS.open();
    GLMASTER.clear();
    GLM.AccountNumber = kAccount;
    GLM.Description = "Operating Cash";
    GLM.AccountType = "C";
    GLM.Active = 1;
    GLM.AutoReconcile = 1;
    if (GLMASTER.add())
        return false;
    if (crv::data::logout(5, GLTRANS))
        return false;
    for (int i = 0; i < kLedgerLines; ++i) {
        const bool check = i < kLedgerLines / 2;
        GLTRANS.clear();
        GLT.RecordID = uint32_t(i + 1);
        GLT.AccountNumber = kAccount;
        GLT.FiscalPeriod = 1;
        GLT.FiscalPeriodLabel = "01/27";
        GLT.JournalID = check ? "A/P" : "C/R";
        GLT.TransDate = dayOf(i);
        GLT.ClearedStatus = "N";
        GLT.Posted = 1;
        char d[32];
        std::snprintf(d, sizeof d, check ? "Check %06d" : "Deposit %06d", i);
        GLT.Description = d;
        if (check) {
            GLT.CheckNo = std::to_string(10000 + i);
            GLT.CreditDebit = "C";
            GLT.Amount.setRaw(-checkAmount(i));
        } else {
            GLT.CreditDebit = "D";
            GLT.Amount.setRaw(depositAmount(i));
        }
        if (GLTRANS.add())
            return false;
    }
    if (crv::data::commit())
        return false;
    GLTRANS.close();
    GLMASTER.close();
    return true;
}

// The statement: every tenth check, 4,500 deposits the ledger holds, 500 lines it lacks.
std::string statementFile(const std::string& folder)
{
    std::string s = "OFXHEADER:100\nDATA:OFXSGML\nVERSION:102\n\n<OFX>\n<BANKMSGSRSV1>\n<STMTTRNRS>\n<STMTRS>\n"
                    "<BANKACCTFROM>\n<ACCTID>000123456\n<ACCTTYPE>CHECKING\n</BANKACCTFROM>\n<BANKTRANLIST>\n"
                    "<DTSTART>20270101\n<DTEND>20270131\n";
    auto trn = [&](int n, int day, int64_t amount, const std::string& check) {
        char posted[16];
        std::snprintf(posted, sizeof posted, "202701%02d", day);
        s += std::string("<STMTTRN>\n<TRNTYPE>") + (check.empty() ? "OTHER" : "CHECK") + "\n<DTPOSTED>" + posted +
             "120000\n<TRNAMT>" + cents(amount) + "\n<FITID>B" + std::to_string(n) + "\n";
        if (!check.empty())
            s += "<CHECKNUM>" + check + "\n";
        s += "<NAME>Line " + std::to_string(n) + "\n</STMTTRN>\n";
    };
    for (int k = 0; k < 5000; ++k)
        trn(k, 1 + k % 31, checkAmount(k * 10), std::to_string(10000 + k * 10));
    for (int k = 0; k < 4500; ++k)
        trn(5000 + k, 1 + k % 31, depositAmount(k), "");
    for (int k = 0; k < kStatementLines - 9500; ++k)
        trn(9500 + k, 1 + k % 31, 1234567 + k * 10 + 3, "");
    s += "</BANKTRANLIST>\n<LEDGERBAL>\n<BALAMT>100000.00\n<DTASOF>20270131\n</LEDGERBAL>\n</STMTRS>\n</STMTTRNRS>\n"
         "</BANKMSGSRSV1>\n</OFX>\n";
    const std::string path = folder + "/statement.ofx";
    std::ofstream(path, std::ios::binary) << s;
    return path;
}

void worksheet(const std::string& file)
{
    GLREC.clear();
    GLR.AccountNumber = kAccount;
    GLMASTER.clear();
    GLM.AccountNumber = kAccount;
    GLMASTER.fetch(GLMASTER.KeyAccount);
    GLM.BankFilename = file;
}

// The pairs (ledger record, line record) the matching made: the list's marked entries, and
// the lines it counted as matched.
std::set<int64_t> markedEntries()
{
    std::set<int64_t> out;
    auto& q = crvm2::bankrec::LedgerQueue();
    for (size_t i = 1; i <= q.records(); ++i)
        if (q.entry(i).QCLEARED == "M")
            out.insert(q.entry(i).QRECORDID);
    return out;
}

// One pass over each table through its account index: entries and lines numbered within their
// check number (or, without one, their amount) in list and walk order, and paired by that
// number in one grouping; a check pairs only when the amounts agree.
const std::string kPairs = R"(
WITH x AS (
  SELECT CASE WHEN ltrim(trim(CheckNo), '0') = '' THEN 'a' || amt ELSE 'c' || ltrim(trim(CheckNo), '0') END AS k,
         0 AS side, RecordID AS id, amt,
         ROW_NUMBER() OVER (PARTITION BY CASE WHEN ltrim(trim(CheckNo), '0') = '' THEN 'a' || amt
                                         ELSE 'c' || ltrim(trim(CheckNo), '0') END
                            ORDER BY TransDate, Description) AS rn
  FROM (SELECT *, CASE WHEN CreditDebit = 'C' THEN -Amount ELSE Amount END AS amt FROM GLTRANS
        WHERE AccountNumber = '1010' AND ClearedStatus = 'N' AND Posted <> 0)
  UNION ALL
  SELECT CASE WHEN CheckNo = 'n/a' THEN 'a' || Amount ELSE 'c' || CheckNo END, 1, RecordID, Amount,
         ROW_NUMBER() OVER (PARTITION BY CASE WHEN CheckNo = 'n/a' THEN 'a' || Amount ELSE 'c' || CheckNo END
                            ORDER BY Date, rowid DESC)
  FROM GLRECDET WHERE GLAccount = '1010' AND Date BETWEEN $start AND $end AND Marked IN (0, 4, 5))
SELECT max(CASE WHEN side = 0 THEN id END), max(CASE WHEN side = 1 THEN id END)
FROM x GROUP BY k, rn HAVING count(*) = 2 AND min(amt) = max(amt))";

std::string withPeriod(std::string sql, crv::Date start, crv::Date end)
{
    for (auto [name, v] : {std::pair{"$start", start}, std::pair{"$end", end}})
        sql.replace(sql.find(name), std::string(name).size(), std::to_string(int32_t(v)));
    return sql;
}

} // namespace

int main(int argc, char** argv)
{
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    std::string folder = "/tmp/crv-bankrec-bench";
    bool plans = false, ok = false;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--data" && i + 1 < argc)
            folder = argv[++i];
        else if (a == "--plans")
            plans = true;
    }
    crvdata::registerAllFiles();
    fs::remove_all(folder);
    fs::create_directories(folder);
    std::printf("making %d ledger lines of one account in %s ...\n", kLedgerLines, folder.c_str());
    if (const double made = seconds([&] { ok = makeCompany(folder); }); ok)
        std::printf("made in %.1f s\n", made);
    if (!ok) {
        std::fprintf(stderr, "bankrec_bench: the company could not be made: %s\n", crv::data::errorWithCode().c_str());
        return 1;
    }
    const std::string file = statementFile(folder);
    for (crv::data::File* f : {(crv::data::File*)&GLMASTER, (crv::data::File*)&GLTRANS, (crv::data::File*)&GLREC,
                               (crv::data::File*)&GLRECDET})
        f->open();

    using namespace crvm2::bankrec;
    worksheet(file);
    ImportResult imported;
    const double importTime = seconds([&] { imported = RetrieveRecords(); });
    if (imported.outcome != ImportOutcome::Imported || imported.stored != kStatementLines) {
        std::fprintf(stderr, "bankrec_bench: the import stored %d lines: %s\n", imported.stored, imported.reason.c_str());
        return 1;
    }
    const crvm2::PayRights rights{true, true};
    const double loadTime = seconds([&] { loadLedgerList(false, rights); });
    bool matched = false;
    const double firstMatch = seconds([&] { matched = MatchQueues(); });
    if (!matched)
        return 1;
    const std::set<int64_t> ours = markedEntries();
    const size_t missing = UnrecQueue().records();

    Db db(folder + "/company.db");
    const std::string pairs = withPeriod(kPairs, GLR.AutoStartDate, GLR.AutoEndDate);
    auto reset = [&] { db.exec("UPDATE GLRECDET SET Marked = 5"); };
    reset();
    if (plans) {
        db.plans = true;
        db.pairs(pairs);
        db.plans = false;
    }
    std::set<int64_t> theirs;
    for (const auto& [entry, line] : db.pairs(pairs))
        theirs.insert(entry);

    // Every run from the import on, as the worksheet's step 2 does it: the worst is what a user
    // may wait. The ledger list beside the same list by hand.
    double mine = 1e9, sql = 1e9, worst = 0, listBest = 1e9, listSql = 1e9;
    size_t sqlRows = 0;
    for (int run = 0; run < 5; ++run) {
        reset();
        worksheet(file);
        double total = seconds([&] { (void)RetrieveRecords(); });
        const double list = seconds([&] { loadLedgerList(false, rights); });
        listBest = std::min(listBest, list);
        UnrecQueue().free();
        const double match = seconds([&] { MatchQueues(); });
        mine = std::min(mine, match);
        worst = std::max(worst, total + list + match);
        listSql = std::min(listSql, seconds([&] { sqlRows = sqlLedgerList(db); }));
        reset();
        sql = std::min(sql, seconds([&] {
            db.exec("BEGIN IMMEDIATE");
            const auto p = db.pairs(pairs);
            std::string ids;
            for (const auto& [entry, line] : p)
                ids += (ids.empty() ? "" : ",") + std::to_string(line);
            db.exec("UPDATE GLRECDET SET Marked = CASE Marked WHEN 0 THEN 3 WHEN 4 THEN 2 WHEN 5 THEN 6 END "
                    "WHERE RecordID IN (" + ids + ")");
            db.exec("COMMIT");
        }));
    }
    std::printf("statement of %d lines against %d ledger lines: import %.3f s, ledger list %.3f s, matching %.3f s "
                "(first), import and match %.3f s\n",
                kStatementLines, kLedgerLines, importTime, loadTime, firstMatch, importTime + loadTime + firstMatch);
    std::printf("matching: %zu entries marked, %zu missing rows; best %.3f s, best SQL %.3f s, ratio %.2f; %s\n",
                ours.size(), missing, mine, sql, mine / sql,
                ours == theirs ? "the same lines paired" : "PAIRS DIFFER");
    std::printf("ledger list: %zu entries; best %.3f s, best SQL %.3f s (%zu rows), ratio %.2f\n", LedgerQueue().records(),
                listBest, listSql, sqlRows, listBest / listSql);
    std::printf("import, list and match, slowest of 5 runs: %.3f s%s\n", worst, worst < 1.0 ? "" : " (OVER 1 s)");
    return ours == theirs && sqlRows == LedgerQueue().records() ? 0 : 1;
}
