#include "crvm2/bankrec/match_queues.h"

#include <algorithm>
#include <deque>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "crvdata/GLREC.h"
#include "crvdata/GLRECDET.h"
#include "crvm2/bankrec/rec_files.h"
#include "crvm2/bankrec/rec_lists.h"
#include "crvm2/bankrec/statement_lines.h"
#include "platform/runtime/data/errors.h"
#include "platform/runtime/data/transaction.h"
#include "platform/runtime/values/picture.h"
#include "platform/runtime/values/str.h"
#include "platform/runtime/values/text.h"
#include "platform/runtime/window/dialogs.h"

namespace crvm2::bankrec {

using namespace crvdata;

namespace {

bool qualifies(uint8_t marked) { return marked == 0 || marked == 4 || marked == 5; }
uint8_t matchedStatus(uint8_t marked) { return marked == 0 ? 3 : marked == 4 ? 2 : marked == 5 ? 6 : marked; }

bool allDigits(std::string_view s)
{
    return !s.empty() && std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// A ledger check number read as a number: blank, zeros and text that is not a whole number give
// 0, the mark of an entry that matches by amount. Read, never evaluated.
bool noCheckNumber(std::string_view checkNo)
{
    std::string_view t = crv::trimView(checkNo);
    if (!t.empty() && (t.front() == '+' || t.front() == '-'))
        t.remove_prefix(1);
    const size_t point = t.find('.');
    const std::string_view whole = t.substr(0, point);
    const std::string_view fraction = point == std::string_view::npos ? std::string_view() : t.substr(point + 1);
    if (!allDigits(whole) && !(whole.empty() && allDigits(fraction)))
        return true;
    if (point != std::string_view::npos && !fraction.empty() && !allDigits(fraction))
        return true;
    return whole.find_first_not_of('0') == std::string_view::npos &&
           fraction.find_first_not_of('0') == std::string_view::npos;
}

// Both check numbers compare as their last 10 characters, zero padded on the left.
std::string checkKey(std::string_view checkNo)
{
    std::string_view t = crv::trimView(checkNo);
    if (t.size() > 10)
        t = t.substr(t.size() - 10);
    return std::string(10 - t.size(), '0') + std::string(t);
}

struct Line {
    int64_t position;
    GLRECDET_Record rec;
    uint8_t marked;     // as the matching leaves it
    bool written = false;
};

// The open lines that can still fit, in walk order, per amount and per check number.
class Candidates {
public:
    void add(size_t i, const Line& l)
    {
        if (crv::clipView(l.rec.CheckNo.view()) == "n/a")
            byAmount_[l.rec.Amount.raw()].push_back(i);
        else
            byCheck_[checkKey(l.rec.CheckNo.view())].push_back(i);
    }
    // The first line of the list that still qualifies; SIZE_MAX when none.
    size_t firstOpen(const std::vector<Line>& lines, bool byAmount, crv::int128 amount, const std::string& check)
    {
        std::deque<size_t>* q = nullptr;
        if (byAmount) {
            auto it = byAmount_.find(amount);
            q = it == byAmount_.end() ? nullptr : &it->second;
        } else {
            auto it = byCheck_.find(check);
            q = it == byCheck_.end() ? nullptr : &it->second;
        }
        while (q && !q->empty() && !qualifies(lines[q->front()].marked))
            q->pop_front();
        return q && !q->empty() ? q->front() : SIZE_MAX;
    }

private:
    struct Hash {
        size_t operator()(crv::int128 v) const { return std::hash<long long>()(static_cast<long long>(v)); }
    };
    std::unordered_map<crv::int128, std::deque<size_t>, Hash> byAmount_;
    std::unordered_map<std::string, std::deque<size_t>> byCheck_;
};

// The amounts as the lists show them, so the bookkeeper sees the cents.
std::string plain(const Amount& a) { return crv::clip(crv::left(crv::format(crv::Value(a), "n-15.2"))); }

void markEntry(LedgerEntry& e)
{
    e.QCLEARED = "M";
    e.QCLEARED_ICON = 2;
    e.QAMOUNTUNTAGGED = 0;
    e.QAMOUNTTAGGED = e.QAMOUNT;
}

// A row of the missing-transaction list for the statement line, as a missing line shows it.
MissingEntry missingLine(const GLRECDET_Record& r)
{
    MissingEntry u;
    u.UQCHECKNUM = std::string(crv::clipView(r.CheckNo.view()));
    u.UQCDATE = r.Date;
    u.UQAMT = r.Amount;
    u.UQNAME = r.Description;
    u.UQMEMO = r.Memo;
    u.UQTYPE = r.TransType;
    u.UQTIME = std::to_string(int32_t(r.Time));
    u.UQFITID = r.FitID;
    u.UQGLTRANSBID = r.GLTransBID;
    u.UQGLTRANSID = r.GLTransID;
    u.UQRECORDID = r.RecordID;
    return u;
}

// The check's line with the difference still to record against the first entry of the check.
MissingEntry adjustment(const GLRECDET_Record& r, const LedgerEntry& e)
{
    MissingEntry u = missingLine(r);
    u.UQAMT = r.Amount - e.QAMOUNT;
    u.UQBANKAMT = r.Amount;
    u.UQGLAMT = e.QAMOUNT;
    u.UQNAME = "Adjustment to Ck# " + std::string(crv::clipView(r.CheckNo.view())) + ", " +
               std::string(crv::clipView(e.QDESCRIPTION.view()));
    return u;
}

// Appends the lines that no entry accounts for, latest first (among lines of one date in
// stored order), passing over a check line whose difference is already listed as an adjustment.
template <class Lines, class Status>
void appendMissing(const Lines& latestFirst, Status status)
{
    auto& unrec = UnrecQueue();
    std::unordered_set<uint32_t> adjusted;
    for (size_t i = 1; i <= unrec.records(); ++i)
        if (unrec.entry(i).UQRECORDID)
            adjusted.insert(unrec.entry(i).UQRECORDID);
    for (const auto& l : latestFirst) {
        if (!qualifies(status(l)) || adjusted.contains(l.rec.RecordID))
            continue;
        unrec.buffer() = missingLine(l.rec);
        unrec.add();
    }
}

} // namespace

bool MatchQueues()
{
    OpenFiles f({&GLRECDET});
    if (crv::data::logout(5, GLRECDET)) {
        crv::message(std::string(crv::clipView(crv::data::errorWithCode())) +
                         "|The statement lines are in use at another station, so they were not matched."
                         "|Please try again at a later time.",
                     "Automatic Matching", crv::Icon::Exclamation);
        return false;
    }
    const std::string account(GLR.AccountNumber.clip());
    auto& ledger = LedgerQueue();
    auto& unrec = UnrecQueue();

    // In walk order: dates ascending, among lines of one date the one stored last first.
    std::vector<Line> lines;
    for (PeriodLine& p : periodLines(account, GLR.AutoStartDate, GLR.AutoEndDate))
        if (qualifies(p.rec.Marked))
            lines.push_back({p.position, p.rec, p.rec.Marked});
    std::stable_sort(lines.begin(), lines.end(), [](const Line& a, const Line& b) {
        return a.rec.Date != b.rec.Date ? a.rec.Date < b.rec.Date : a.position > b.position;
    });
    Candidates open;
    for (size_t i = 0; i < lines.size(); ++i)
        open.add(i, lines[i]);

    std::vector<LedgerEntry> entries;
    entries.reserve(ledger.records());
    for (size_t i = 1; i <= ledger.records(); ++i)
        entries.push_back(ledger.entry(i));
    std::vector<MissingEntry> adjustments;
    std::unordered_map<std::string, size_t> adjustmentByCheck;
    Amount clearedChecks = GLR.ClearedChecks, clearedDeposits = GLR.ClearedDeposits;
    auto addToSide = [&](const LedgerEntry& e) {
        if (e.QCHECK == 1)
            clearedChecks += e.QAMOUNT;
        else
            clearedDeposits += e.QAMOUNT;
    };

    for (LedgerEntry& e : entries) {
        // A check marked before (saved work) is neither marked nor counted again, but still
        // accounts for its check's open statement line: a check the bank paid for another
        // amount stays the adjustment it was, never a missing line of the whole amount.
        const bool markedBefore = e.QCLEARED == "M";
        if (markedBefore && noCheckNumber(e.QCHECKNO.view()))
            continue;
        const bool byAmount = !markedBefore && noCheckNumber(e.QCHECKNO.view());
        const size_t a = byAmount ? open.firstOpen(lines, true, e.QAMOUNT.raw(), "") : SIZE_MAX;
        const size_t c = open.firstOpen(lines, false, 0, checkKey(e.QCHECKNO.view()));
        const size_t i = std::min(a, c);
        if (i == SIZE_MAX)
            continue;
        Line& l = lines[i];
        // An entry that a check's line clears is part of that check, whichever side it posts
        // to (an adjustment of the check, a void): it counts, and is taken off again, with the
        // checks, as the bank's statement counts the line.
        if (i == c && !markedBefore)
            e.QCHECK = 1;
        if (!markedBefore) {
            addToSide(e);
            markEntry(e);
        }
        if (i == a || e.QAMOUNT == l.rec.Amount) {
            l.marked = matchedStatus(l.marked);
            continue;
        }
        const std::string check(crv::clipView(crv::Str<10>(crv::clipView(l.rec.CheckNo.view())).view()));
        auto found = adjustmentByCheck.find(check);
        if (found == adjustmentByCheck.end()) {
            adjustmentByCheck[check] = adjustments.size();
            adjustments.push_back(adjustment(l.rec, e));
            continue;
        }
        MissingEntry& u = adjustments[found->second];
        u.UQAMT -= e.QAMOUNT;
        if (u.UQAMT.isZero()) {
            // The check's ledger entries add up to what the bank paid.
            adjustments.erase(adjustments.begin() + std::ptrdiff_t(found->second));
            adjustmentByCheck.clear();
            for (size_t k = 0; k < adjustments.size(); ++k)
                adjustmentByCheck[std::string(crv::clipView(adjustments[k].UQCHECKNUM.view()))] = k;
            l.marked = matchedStatus(l.marked);
        }
    }

    for (Line& l : lines) {
        if (l.marked == l.rec.Marked)
            continue;
        const bool ok = GLRECDET.reget(l.position) == 0 && (GLRD.Marked = l.marked, GLRECDET.put() == 0);
        if (!ok) {
            const std::string why = std::string(crv::clipView(crv::data::errorWithCode())) +
                                    "|Saving GLRecDet, MatchQueues ROUTINE|No line was matched.";
            const crv::data::KeptError kept;
            (void)crv::data::rollback();
            kept.restore();
            crv::message(why);
            return false;
        }
    }
    if (crv::data::commit()) {
        crv::message(std::string(crv::clipView(crv::data::errorWithCode())) + "|Saving GLRecDet, MatchQueues ROUTINE|No line was matched.");
        return false;
    }

    // Saved: now the lists and totals take the result.
    for (size_t i = 0; i < entries.size(); ++i) {
        ledger.get(i + 1);
        ledger.buffer() = entries[i];
        ledger.put();
    }
    GLR.ClearedChecks = clearedChecks;
    GLR.ClearedDeposits = clearedDeposits;
    for (const MissingEntry& u : adjustments) {
        unrec.buffer() = u;
        unrec.add();
    }
    for (const MissingEntry& u : adjustments)
        crv::message("Check Number: " + std::string(crv::clipView(u.UQCHECKNUM.view())) + " for the amount, " +
                         plain(u.UQGLAMT) + ",|has cleared the bank for the amount," + plain(u.UQBANKAMT) +
                         "||A transaction for the difference, " + plain(u.UQAMT) +
                         " will be|displayed on the next screen. You will need to|select it for posting into your "
                         "General Ledger.",
                     "Conflicting Amounts!");
    std::reverse(lines.begin(), lines.end());
    appendMissing(lines, [](const Line& l) { return l.marked; });
    return true;
}

void LoadMissingLines()
{
    OpenFiles f({&GLRECDET});
    appendMissing(periodLines(std::string(GLR.AccountNumber.clip()), GLR.AutoStartDate, GLR.AutoEndDate),
                  [](const PeriodLine& l) { return l.rec.Marked; });
}

} // namespace crvm2::bankrec
