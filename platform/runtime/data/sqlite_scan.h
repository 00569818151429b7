#pragma once
// A resumable scan: statements in the order of their terms, read a page at a time, each page
// seeking on from the order values of the last row (keyset paging), so a sequence keeps its
// place across writes and never holds a read snapshot for long. A page resumes in two steps,
// the rest of the last row's group of equal order values by the final term, then the groups
// beyond it: SQLite seeks an index on a row value of its columns but not on one that ends in the
// row id, and would otherwise read a group of duplicates from its start on every page.
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/runtime/data/sqlite_fields.h"

namespace crv::data::sqlite {

constexpr int kPage = 100;
constexpr int kMaxViewPage = 10000;

struct Term {
    std::string sql;
    bool descending;
    int col = -1; // a result column that already holds the term's value; else one after termCol0's
};

class Scan;

// The connection a scan runs on.
class ScanHost {
public:
    virtual sqlite3_stmt* prepare(const std::string& sql) = 0;
    virtual int fail() = 0; // the connection's last error, as the runtime's
    virtual void goingLive(Scan* s) = 0;
    virtual void notLive(Scan* s) = 0;

protected:
    ~ScanHost() = default;
};

// A resumable scan in the order of its terms (the last term is a row id, so the order is total).
// The select lists the terms without a column of their own from termCol0 on, in term order.
class Scan {
public:
    Scan(ScanHost& s, std::string select, std::string where, std::vector<Term> terms, int termCol0,
         int fixedParams, const char* table, bool growPages)
        : s_(s), select_(std::move(select)), where_(std::move(where)), terms_(std::move(terms)), termCol0_(termCol0),
          fixed_(fixedParams), table_(table), grow_(growPages), vals_(terms_.size())
    {
    }
    ~Scan();

    void toStart() { suspend(); state_ = Start; page_ = kPage; }
    void toValues() { suspend(); state_ = AtValue; page_ = kPage; }
    std::vector<Captured>& values() { return vals_; }
    void setFixedBinder(std::function<void(sqlite3_stmt*)> f) { bindFixed_ = std::move(f); }

    // 0 with row() ready, 33 at the end, or an error.
    int step(bool forward);
    sqlite3_stmt* row() const { return live_; }
    void suspend();
    const char* table() const { return table_; }

private:
    // After a row: Same reads on within its group, Beyond after the group.
    enum State { Start, AtValue, Same, Beyond };
    sqlite3_stmt* statement(bool forward);
    int issue(bool forward);

    ScanHost& s_;
    std::string select_, where_;
    std::vector<Term> terms_;
    int termCol0_, fixed_;
    const char* table_;
    bool grow_;
    std::vector<Captured> vals_;
    std::function<void(sqlite3_stmt*)> bindFixed_;
    std::map<int, sqlite3_stmt*> stmts_;
    State state_ = Start, liveState_ = Start;
    sqlite3_stmt* live_ = nullptr;
    bool liveForward_ = true;
    bool pageDone_ = false;
    int rows_ = 0, page_ = kPage;
};

} // namespace crv::data::sqlite
