#include "platform/runtime/data/sqlite_scan.h"

#include <algorithm>

#include "platform/runtime/data/errors.h"

namespace crv::data::sqlite {

namespace {
// Rows after (or at, when inclusive) the values ?p0.. in the order of terms. Runs of terms in
// one direction become row-value comparisons, which SQLite turns into index seeks.
std::string keyset(const std::vector<Term>& t, size_t from, size_t n, bool forward, bool inclusive, int p0)
{
    size_t to = from + 1;
    while (to < n && t[to].descending == t[from].descending)
        ++to;
    std::string lhs = "(", rhs = "(";
    for (size_t i = from; i < to; ++i) {
        lhs += (i > from ? "," : "") + t[i].sql;
        rhs += (i > from ? ",?" : "?") + std::to_string(p0 + int(i));
    }
    lhs += ")";
    rhs += ")";
    const std::string op = (t[from].descending != forward) ? ">" : "<";
    if (to == n)
        return lhs + op + (inclusive ? "=" : "") + rhs;
    return "(" + lhs + op + "=" + rhs + " AND (" + lhs + op + rhs + " OR " + keyset(t, to, n, forward, inclusive, p0) + "))";
}

std::string orderBy(const std::vector<Term>& t, size_t n, bool forward)
{
    std::string s = " ORDER BY ";
    for (size_t i = 0; i < n; ++i)
        s += (i ? "," : "") + t[i].sql + ((t[i].descending == forward) ? " DESC" : "");
    return s;
}
} // namespace

Scan::~Scan()
{
    suspend();
    for (auto& [k, st] : stmts_)
        sqlite3_finalize(st);
}

void Scan::suspend()
{
    if (!live_)
        return;
    sqlite3_reset(live_);
    live_ = nullptr;
    s_.notLive(this);
}

sqlite3_stmt* Scan::statement(bool forward)
{
    const int slot = int(state_) * 2 + (forward ? 1 : 0);
    auto& st = stmts_[slot];
    if (!st) {
        const size_t n = terms_.size();
        const int p0 = fixed_ + 1;
        std::string where = where_;
        auto conjoin = [&](const std::string& c) { where += (where.empty() ? " WHERE " : " AND ") + c; };
        switch (state_) {
        case Start: break;
        case AtValue: conjoin(keyset(terms_, 0, n - 1, forward, true, p0)); break;
        case Same:
            for (size_t i = 0; i + 1 < n; ++i)
                conjoin(terms_[i].sql + "=?" + std::to_string(p0 + int(i)));
            conjoin(keyset(terms_, n - 1, n, forward, false, p0));
            break;
        case Beyond: conjoin(keyset(terms_, 0, n - 1, forward, false, p0)); break;
        }
        st = s_.prepare(select_ + where + orderBy(terms_, n, forward) + " LIMIT ?" + std::to_string(fixed_ + int(n) + 1));
    }
    return st;
}

int Scan::issue(bool forward)
{
    suspend();
    sqlite3_stmt* st = statement(forward);
    if (!st)
        return errorCode();
    sqlite3_clear_bindings(st);
    if (bindFixed_)
        bindFixed_(st);
    const size_t n = state_ == Start ? 0 : state_ == Same ? terms_.size() : terms_.size() - 1;
    for (size_t i = 0; i < n; ++i)
        bindCaptured(st, fixed_ + 1 + int(i), vals_[i]);
    sqlite3_bind_int(st, fixed_ + int(terms_.size()) + 1, page_);
    live_ = st;
    liveState_ = state_;
    liveForward_ = forward;
    rows_ = 0;
    pageDone_ = false;
    s_.goingLive(this);
    return Ok;
}

int Scan::step(bool forward)
{
    if (!live_ || liveForward_ != forward || pageDone_)
        if (int e = issue(forward))
            return e;
    int rc = sqlite3_step(live_);
    // The last row's group is used up: on to the groups beyond it (a lone row id term has none).
    if (rc == SQLITE_DONE && liveState_ == Same && terms_.size() > 1) {
        state_ = Beyond;
        if (int e = issue(forward))
            return e;
        rc = sqlite3_step(live_);
    }
    if (rc == SQLITE_DONE) {
        suspend();
        return setError(NoRecordErr);
    }
    if (rc != SQLITE_ROW) {
        const int e = s_.fail();
        suspend();
        return e;
    }
    for (size_t i = 0, own = 0; i < terms_.size(); ++i)
        capture(live_, terms_[i].col >= 0 ? terms_[i].col : termCol0_ + int(own++), vals_[i]);
    // Whatever statement gave the row, the next one to issue starts within its group.
    state_ = Same;
    if (++rows_ == page_) {
        // The page is used up: the next call seeks on from these values with a fresh snapshot.
        // The caller reads this row first, so the reset waits until the next step.
        pageDone_ = true;
        if (grow_)
            page_ = std::min(page_ * 2, kMaxViewPage);
    }
    return setError(Ok);
}

} // namespace crv::data::sqlite
