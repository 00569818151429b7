// Posting a journal batch to the ledger, and writing one entry into a batch.
#include <algorithm>
#include <cstring>
#include <map>
#include <set>
#include <vector>

#include <fmt/format.h>

#include "crvdata/GLBAL.h"
#include "crvdata/GLBATCH.h"
#include "crvdata/GLFISCAL.h"
#include "crvdata/GLMASTER.h"
#include "crvdata/GLRECDET.h"
#include "crvdata/SYSTEMS.h"
#include "crvdata/GLTRANS.h"
#include "crvdata/GLTRANSB.h"
#include "crvdata/GLTRANSGROUP.h"
#include "crvdata/POSTLOG.h"
#include "platform/crvdata/globals/globals.h"
#include "platform/framework/data/keep_buffers.h"
#include "platform/runtime/data/errors.h"
#include "platform/runtime/data/transaction.h"
#include "platform/runtime/values/picture.h"
#include "platform/runtime/values/text.h"
#include "platform/siblings/crvgl/gl_batches.h"

namespace crvgl {

using namespace crvdata;

namespace {

using Money = crv::Decimal<15, 2>;

struct Opened {
    std::vector<crv::data::File*> files;
    bool ok = true;
    explicit Opened(std::initializer_list<crv::data::File*> fs)
    {
        for (auto* f : fs) {
            if (f->open() != 0) {
                ok = false;
                break;
            }
            files.push_back(f);
        }
    }
    ~Opened()
    {
        for (auto it = files.rbegin(); it != files.rend(); ++it)
            (*it)->close();
    }
};

std::string fileError(const std::string& step) { return std::string(crv::clipView(crv::data::errorWithCode())) + step; }

// Ends the transaction with nothing of it kept; the reason stays the caller's.
bool abandon()
{
    const crv::data::KeptError kept;
    (void)crv::data::rollback();
    kept.restore();
    return false;
}

std::string money(const Money& m) { return crv::clip(crv::left(crv::format(crv::Value(m), "n-15.2"))); }

// A batch line's fields into the ledger line of the same name: the two records lie alike.
void copyLine(const GLTRANSB_Record& from, GLTRANS_Record& to)
{
    const crv::data::FileDesc& src = GLTRANSB.desc();
    const crv::data::FileDesc& dst = GLTRANS.desc();
    for (uint16_t i = 0; i < src.fieldCount; ++i) {
        const crv::data::FieldDesc& s = src.fields[i];
        for (uint16_t k = 0; k < dst.fieldCount; ++k) {
            const crv::data::FieldDesc& d = dst.fields[k];
            if (std::strcmp(s.name, d.name) != 0)
                continue;
            if (s.kind == d.kind && s.size == d.size && s.dim == d.dim && s.dim2 == d.dim2 && s.digits == d.digits &&
                s.places == d.places && !s.blob && !d.blob)
                std::memcpy(reinterpret_cast<char*>(&to) + d.offset, reinterpret_cast<const char*>(&from) + s.offset,
                            size_t(s.size) * s.dim * s.dim2);
            break;
        }
    }
}

struct Line {
    int64_t position;
    GLTRANSB_Record rec;
};
struct Entry {
    int64_t position;
    GLTRANSGROUP_Record group;
    std::vector<Line> lines;
};

std::string dateText(crv::Date d) { return crv::clip(crv::left(crv::format(crv::Value(d), "@d01"))); }

// The account's balance of the period and the running balances of that period and the later
// ones move by the amount (a debit up, a credit down).
int moveBalances(const crv::Str<12>& account, uint16_t period, const Money& amount, bool yearly,
                 const std::map<uint16_t, crv::Date>& ends, std::string& why)
{
    const int year = yearOf(period, ends);
    // The period's own record, made when the account had no activity in it yet.
    GLBAL.clear();
    GLBAL_.AccountNumber = account;
    GLBAL_.FiscalPeriod = period;
    if (const int e = GLBAL.fetch(GLBAL.KeyAccountFP); e == crv::data::RecordNotFoundErr) {
        // It starts from the running balance of the account's latest period before it.
        Money before;
        GLBAL.clear();
        GLBAL_.AccountNumber = account;
        GLBAL_.FiscalPeriod = period;
        GLBAL.set(GLBAL.KeyAccountFP, GLBAL.KeyAccountFP);
        if (GLBAL.previous() == 0 && GLBAL_.AccountNumber == account && GLBAL_.FiscalPeriod < period &&
            !(yearly && yearOf(GLBAL_.FiscalPeriod, ends) != year))
            before = GLBAL_.RunningBalance;
        // The file numbers its records itself: after the highest.
        uint32_t top = 0;
        GLBAL.clear();
        GLBAL.set();
        while (GLBAL.next() == 0)
            top = std::max(top, GLBAL_.RecordID);
        GLBAL.clear();
        GLBAL_.RecordID = top + 1;
        GLBAL_.AccountNumber = account;
        GLBAL_.FiscalPeriod = period;
        GLBAL_.RunningBalance = before;
        if (GLBAL.add()) {
            why = fileError(" Inserting GLBal");
            return crv::data::errorCode();
        }
    } else if (e) {
        why = fileError(" Reading GLBal");
        return e;
    }
    std::vector<int64_t> later;
    GLBAL.clear();
    GLBAL_.AccountNumber = account;
    GLBAL_.FiscalPeriod = period;
    GLBAL.set(GLBAL.KeyAccountFP, GLBAL.KeyAccountFP);
    int r = 0;
    while ((r = GLBAL.next()) == 0 && GLBAL_.AccountNumber == account) {
        if (yearly && yearOf(GLBAL_.FiscalPeriod, ends) != year)
            break;
        later.push_back(GLBAL.position());
    }
    for (int64_t at : later) {
        if (GLBAL.reget(at)) {
            why = fileError(" Reading GLBal");
            return crv::data::errorCode();
        }
        if (GLBAL_.FiscalPeriod == period)
            GLBAL_.Balance = GLBAL_.Balance + amount;
        GLBAL_.RunningBalance = GLBAL_.RunningBalance + amount;
        if (GLBAL.put()) {
            why = fileError(" Saving GLBal");
            return crv::data::errorCode();
        }
    }
    return 0;
}

// The posting in the log of postings, as every posting is: its journal and a confirmation
// number after the highest one given ("A" and eight digits). 0 or the error.
int logPosting(const std::string& batch, int64_t firstJournal, int entries)
{
    uint32_t top = 0;
    POSTLOG.clear();
    POSTLOG.set();
    int r = 0;
    while ((r = POSTLOG.next()) == 0) {
        const std::string_view c = crv::clipView(PLG.ConfirmationNo.view());
        if (c.size() == 9 && (c[0] == 'A' || c[0] == 'a') && c.substr(1).find_first_not_of("0123456789") == std::string_view::npos)
            top = std::max<uint32_t>(top, uint32_t(std::stoul(std::string(c.substr(1)))));
    }
    if (r != crv::data::NoRecordErr)
        return r;
    POSTLOG.clear();
    if (const int e = POSTLOG.primeAutoInc())
        return e;
    PLG.Type = "P";
    PLG.Error = fmt::format("0001 Completed: General Journal - Batch {} ({} {})", batch, entries, entries == 1 ? "entry" : "entries");
    PLG.UserID = USERID;
    PLG.JournalID = uint32_t(firstJournal);
    PLG.Date = crv::today();
    PLG.Time = crv::clock();
    PLG.ConfirmationNo = fmt::format("A{:08}", top + 1);
    return POSTLOG.add();
}

// The next journal number: after the highest the ledger holds.
int64_t nextJournalNo()
{
    GLTRANS.clear(1);
    GLTRANS.set(GLTRANS.KeyJournalNo);
    return GLTRANS.previous() == 0 ? crv::Number(GLT.JournalNo).toInt() + 1 : 1;
}

} // namespace

int yearOf(uint16_t period, const std::map<uint16_t, crv::Date>& ends)
{
    auto it = ends.find(period);
    return it == ends.end() || it->second == 0 ? 0 : crv::year(it->second);
}
bool incomeStatementType(std::string_view type) { return type == "S" || type == "J" || type == "X"; }

uint16_t batchNumber(std::string_view id)
{
    const std::string_view t = crv::trimView(id);
    if (t.empty() || t.size() > 4 || t.front() == '0' || t.find_first_not_of("0123456789") != std::string_view::npos)
        return 0;
    return uint16_t(std::stoi(std::string(t)));
}

std::string batchIdProblem(std::string_view id)
{
    const std::string_view t = crv::trimView(id);
    if (t.empty())
        return "Please give the batch an ID.";
    if (!batchNumber(t))
        return "A batch is named by a number from 1 to 9999, without leading zeros: \"" + std::string(t) +
               "\" cannot name one.";
    return {};
}

bool EntryRules::load(std::string& why)
{
    Opened files{&GLFISCAL, &SYSTEMS};
    if (!files.ok) {
        why = fileError(" Opening the fiscal periods");
        return false;
    }
    const crv::KeepBuffers kept(GLF, SYS);
    ends_.clear();
    types_.clear();
    GLFISCAL.clear();
    GLFISCAL.set(GLFISCAL.KeyFiscalPeriodUp);
    while (GLFISCAL.next() == 0)
        ends_[GLF.FiscalPeriod] = GLF.EndDate;
    SYSTEMS.clear();
    SYSTEMS.set();
    earnings_ = SYSTEMS.next() == 0 ? SYS.CurrentEarnings.str() : std::string();
    currentYear_ = yearOf(uint16_t(CURRENTFISCALPERIOD), ends_);
    return true;
}

bool EntryRules::periodDates(uint16_t period, crv::Date& first, crv::Date& last) const
{
    const auto it = ends_.find(period);
    if (it == ends_.end() || it->second == 0)
        return false;
    last = it->second;
    // A period begins the day after the one before it ends; the first on file with its month.
    if (it != ends_.begin() && std::prev(it)->second != 0 && std::prev(it)->second < last)
        first = crv::Date(std::prev(it)->second + 1);
    else
        first = crv::date(crv::month(last), 1, crv::year(last));
    return true;
}

std::string EntryRules::accountType(std::string_view account)
{
    const std::string key(crv::trimView(account));
    if (const auto it = types_.find(key); it != types_.end())
        return it->second;
    Opened files{&GLMASTER};
    const crv::KeepBuffers kept(GLM);
    GLMASTER.clear();
    GLM.AccountNumber = key;
    std::string type = "?";
    if (files.ok && GLMASTER.fetch(GLMASTER.KeyAccount) == 0)
        type = GLM.AccountType.str();
    types_[key] = type;
    return type;
}

std::string EntryRules::check(std::string_view account, uint16_t period, crv::Date date)
{
    const std::string a(crv::trimView(account));
    const std::string type = accountType(a);
    if (type == "?")
        return "names the account \"" + a + "\", which the chart of accounts does not hold.";
    if (!earnings_.empty() && a == earnings_)
        return "posts to " + a + ", the current year's earnings account, which only the close of the year changes.";
    crv::Date first, last;
    if (!periodDates(period, first, last))
        return "is for fiscal period " + std::to_string(period) + ", which does not exist.";
    if (date == 0)
        return "has no date.";
    if (date < first || date > last)
        return "is dated " + dateText(date) + ", which is not in fiscal period " + std::to_string(period) + " (" +
               dateText(first) + " to " + dateText(last) + ").";
    if (incomeStatementType(type) && currentYear_ != 0 && yearOf(period, ends_) < currentYear_)
        return "posts to the income or expense account " + a + " in fiscal period " + std::to_string(period) +
               ", of a fiscal year before the current one, whose result is already carried in retained earnings.";
    return {};
}

int nextGroupID(int16_t& id)
{
    int32_t top = 0;
    GLTRANSGROUP.clear();
    GLTRANSGROUP.set();
    int r = 0;
    while ((r = GLTRANSGROUP.next()) == 0)
        top = std::max<int32_t>(top, GLTG.GroupID);
    if (r != crv::data::NoRecordErr)
        return r;
    if (top >= INT16_MAX)
        return crv::data::setError(crv::data::BadRecordErr);
    id = int16_t(top + 1);
    return 0;
}

bool postGLBatch(const std::string& batchId, PostedBatch& posted, std::string& why)
{
    posted = {};
    Opened files{&GLBATCH, &GLTRANSGROUP, &GLTRANSB, &GLTRANS, &GLBAL, &GLMASTER, &GLFISCAL, &GLRECDET, &POSTLOG};
    if (!files.ok) {
        why = fileError(" Opening the ledger's files");
        return false;
    }
    // The buffers belong to the window that posts: what posting reads into them goes again.
    const crv::KeepBuffers kept(GLB, GLTG, GLTB, GLT, GLM, GLF, GLRD, GLBAL_, PLG);
    if (crv::data::logout(5, GLTRANSGROUP, GLTRANSB, GLTRANS, GLBAL, GLRECDET, POSTLOG)) {
        why = fileError("|The ledger's files are in use at another station; nothing was posted. Please try again.");
        return false;
    }
    const crv::Str<10> batch = batchId;
    std::vector<Entry> entries;
    std::map<int16_t, size_t> byGroup;
    GLTRANSGROUP.clear();
    GLTRANSGROUP.set();
    int r = 0;
    while ((r = GLTRANSGROUP.next()) == 0)
        if (GLTG.BatchID == batch) {
            byGroup[GLTG.GroupID] = entries.size();
            entries.push_back({GLTRANSGROUP.position(), GLTG, {}});
        }
    if (r != crv::data::NoRecordErr) {
        why = fileError(" Reading GLTransGroup");
        return abandon();
    }
    if (entries.empty()) {
        why = "Batch " + std::string(batch.clip()) + " holds no entries to post.";
        return abandon();
    }
    GLTRANSB.clear();
    GLTRANSB.set();
    while ((r = GLTRANSB.next()) == 0) {
        const auto it = byGroup.find(GLTB.GroupID);
        if (it != byGroup.end())
            entries[it->second].lines.push_back({GLTRANSB.position(), GLTB});
    }
    if (r != crv::data::NoRecordErr) {
        why = fileError(" Reading GLTransB");
        return abandon();
    }

    // Everything is checked before anything is written.
    EntryRules rules;
    if (!rules.load(why))
        return abandon();
    const std::map<uint16_t, crv::Date>& ends = rules.ends();
    for (Entry& e : entries) {
        std::sort(e.lines.begin(), e.lines.end(), [](const Line& a, const Line& b) {
            return crv::Number(a.rec.LineNo) < crv::Number(b.rec.LineNo);
        });
        Money debits, credits;
        const std::string which = fmt::format("Entry {} of batch {}", e.group.GroupID, std::string(batch.clip()));
        for (const Line& l : e.lines) {
            (l.rec.CreditDebit == "C" ? credits : debits) += l.rec.Amount;
            const auto period = uint16_t(crv::Number(l.rec.FiscalPeriod).toInt());
            if (const std::string wrong = rules.check(l.rec.AccountNumber.view(), period, l.rec.TransDate); !wrong.empty()) {
                why = which + " " + wrong + "|Nothing was posted.";
                return abandon();
            }
        }
        if (e.lines.empty() || debits != credits) {
            why = which + " does not balance: debits " + money(debits) + ", credits " + money(credits) + ".|Nothing was posted.";
            return abandon();
        }
    }

    int64_t journal = nextJournalNo();
    const int64_t firstJournal = journal;
    const crv::Date today = crv::today();
    const crv::Time now = crv::clock();
    for (Entry& e : entries) {
        for (const Line& l : e.lines) {
            GLTRANS.clear();
            copyLine(l.rec, GLT);
            GLT.RecordID = 0;
            if (GLTRANS.primeAutoInc()) {
                why = fileError(" Autoincrementing GLTrans");
                return abandon();
            }
            GLT.JournalNo = crv::Number(journal);
            GLT.GroupID = 0;
            GLT.Posted = 1;
            GLT.PostingDate = today;
            GLT.PostingTime = now;
            GLT.UserID = USERID;
            if (GLT.ClearedStatus.blank())
                GLT.ClearedStatus = "N";
            if (GLTRANS.add()) {
                why = fileError(" Inserting GLTrans");
                return abandon();
            }
            const uint32_t ledgerLine = GLT.RecordID;
            Money signedAmount = l.rec.Amount;
            if (l.rec.CreditDebit == "C")
                signedAmount = Money() - signedAmount;
            const auto period = uint16_t(crv::Number(l.rec.FiscalPeriod).toInt());
            if (moveBalances(l.rec.AccountNumber, period, signedAmount,
                             incomeStatementType(rules.accountType(l.rec.AccountNumber.view())), ends, why))
                return abandon();
            // The statement line this bank line records now has its ledger line.
            if (l.rec.BankRecID != 0) {
                GLRECDET.clear();
                GLRD.RecordID = l.rec.BankRecID;
                if (const int f = GLRECDET.fetch(GLRECDET.KeyRecordID); f == 0) {
                    GLRD.GLTransID = ledgerLine;
                    GLRD.GLTransBID = 0;
                    if (GLRECDET.put()) {
                        why = fileError(" Saving GLRecDet");
                        return abandon();
                    }
                } else if (f != crv::data::RecordNotFoundErr) {
                    why = fileError(" Reading GLRecDet");
                    return abandon();
                }
            }
            if (GLTRANSB.reget(l.position) || GLTRANSB.remove()) {
                why = fileError(" Deleting GLTransB");
                return abandon();
            }
            ++posted.lines;
        }
        if (GLTRANSGROUP.reget(e.position) || GLTRANSGROUP.remove()) {
            why = fileError(" Deleting GLTransGroup");
            return abandon();
        }
        ++posted.entries;
        ++journal;
    }
    if (logPosting(std::string(batch.clip()), firstJournal, posted.entries)) {
        why = fileError(" Inserting PostLog");
        return abandon();
    }
    if (crv::data::commit()) {
        why = fileError(" Committing the posting|Nothing was posted.");
        posted = {};
        return false;
    }
    return true;
}

bool addJournalEntry(const JournalEntry& e, std::string& why)
{
    if (e.batchId.empty()) {
        why = "Please select a batch.";
        return false;
    }
    if (e.account.empty() || e.offsetAccount.empty()) {
        why = "Please give both the account and the offset account.";
        return false;
    }
    if (e.amount.isZero()) {
        why = "Please give the amount.";
        return false;
    }
    Opened files{&GLBATCH, &GLTRANSGROUP, &GLTRANSB, &GLMASTER, &GLFISCAL};
    if (!files.ok) {
        why = fileError(" Opening the ledger's files");
        return false;
    }
    const crv::KeepBuffers kept(GLB, GLTG, GLTB, GLM, GLF);
    GLBATCH.clear();
    GLB.BatchID = e.batchId;
    if (GLBATCH.fetch(GLBATCH.KeyBatchID)) {
        why = "There is no batch " + e.batchId + ".";
        return false;
    }
    if (crv::trimView(e.account) == crv::trimView(e.offsetAccount)) {
        why = "The account and the offset account are both " + e.account + ": an entry moves money between two accounts.";
        return false;
    }
    EntryRules rules;
    if (!rules.load(why))
        return false;
    for (const std::string& a : {e.account, e.offsetAccount})
        if (const std::string wrong = rules.check(a, e.fiscalPeriod, e.date); !wrong.empty()) {
            why = "The entry " + wrong;
            return false;
        }
    GLFISCAL.clear();
    GLF.FiscalPeriod = e.fiscalPeriod;
    if (GLFISCAL.fetch(GLFISCAL.KeyFiscalPeriodUp)) {
        why = "There is no fiscal period " + std::to_string(e.fiscalPeriod) + ".";
        return false;
    }
    const crv::Str<5> label = GLF.FPLabel;
    if (crv::data::logout(5, GLTRANSGROUP, GLTRANSB)) {
        why = fileError("|The batch is in use at another station; nothing was written.");
        return false;
    }
    int16_t group = 0;
    if (nextGroupID(group)) {
        why = fileError(" Autoincrementing GLTransGroup");
        return abandon();
    }
    const bool debit = e.amount.raw() > 0;
    Money amount = e.amount;
    if (!debit)
        amount = Money() - amount;
    GLTRANSGROUP.clear();
    GLTG.GroupID = group;
    GLTG.BatchID = e.batchId;
    GLTG.FiscalPeriod = int16_t(e.fiscalPeriod);
    GLTG.FiscalPeriodLabel = label;
    GLTG.GroupDate = e.date;
    GLTG.JournalID = "G/J";
    GLTG.TotalDebits = amount;
    GLTG.TotalCredits = amount;
    if (GLTRANSGROUP.add()) {
        why = fileError(" Inserting GLTransGroup");
        return abandon();
    }
    for (int n = 0; n < 2; ++n) {
        GLTRANSB.clear();
        if (GLTRANSB.primeAutoInc()) {
            why = fileError(" Autoincrementing GLTransB");
            return abandon();
        }
        GLTB.GroupID = GLTG.GroupID;
        GLTB.AccountNumber = n == 0 ? e.account : e.offsetAccount;
        GLTB.FiscalPeriod = crv::Number(int64_t(e.fiscalPeriod));
        GLTB.FiscalPeriodLabel = label;
        GLTB.JournalID = "G/J";
        GLTB.LineNo = crv::Number(int64_t(n + 1));
        GLTB.TransDate = e.date;
        if (n == 0)
            GLTB.CheckNo = e.checkNo;
        GLTB.ClearedStatus = "N";
        GLTB.SubsidiaryType = "G/L Account";
        GLTB.Description = e.description;
        GLTB.CreditDebit = (n == 0) == debit ? "D" : "C";
        GLTB.Amount = amount;
        if (GLTRANSB.add()) {
            why = fileError(" Inserting GLTransB");
            return abandon();
        }
    }
    if (crv::data::commit()) {
        why = fileError(" Committing the entry|Nothing was written.");
        return false;
    }
    return true;
}

namespace {

// The entry's totals from its lines as they now stand; 0 or the error.
int retotal(int16_t group)
{
    Money debits, credits;
    GLTRANSB.clear();
    GLTRANSB.set();
    int r = 0;
    while ((r = GLTRANSB.next()) == 0)
        if (GLTB.GroupID == group)
            (GLTB.CreditDebit == "C" ? credits : debits) += GLTB.Amount;
    if (r != crv::data::NoRecordErr)
        return r;
    GLTRANSGROUP.clear();
    GLTRANSGROUP.set();
    while ((r = GLTRANSGROUP.next()) == 0)
        if (GLTG.GroupID == group) {
            GLTG.TotalDebits = debits;
            GLTG.TotalCredits = credits;
            return GLTRANSGROUP.put(crv::data::Fields{&GLTG.TotalDebits, &GLTG.TotalCredits});
        }
    return r == crv::data::NoRecordErr ? 0 : r;
}

const char* changedElsewhere = "The line was changed or removed at another station since it was shown; nothing was written. "
                               "Please look at it again.";

} // namespace

bool changeEntryLine(const EntryLine& l, std::string& why)
{
    if (l.account.empty()) {
        why = "Please give the line's account.";
        return false;
    }
    if (l.debit.raw() < 0 || l.credit.raw() < 0 || l.debit.isZero() == l.credit.isZero()) {
        why = "A line is either a debit or a credit: please give one of them, not both, and no negative amount.";
        return false;
    }
    Opened files{&GLTRANSGROUP, &GLTRANSB, &GLMASTER, &GLFISCAL, &SYSTEMS};
    if (!files.ok) {
        why = fileError(" Opening the ledger's files");
        return false;
    }
    const crv::KeepBuffers kept(GLTG, GLTB, GLM, GLF);
    if (crv::data::logout(5, GLTRANSGROUP, GLTRANSB)) {
        why = fileError("|The batch is in use at another station; nothing was written.");
        return false;
    }
    GLTRANSB.clear();
    GLTB.RecordID = l.recordId;
    if (const int e = GLTRANSB.fetch(GLTRANSB.KeyRecordID); e || GLTRANSB.version() != l.version) {
        why = e && e != crv::data::RecordNotFoundErr ? fileError(" Reading GLTransB") : std::string(changedElsewhere);
        return abandon();
    }
    EntryRules rules;
    if (!rules.load(why))
        return abandon();
    const auto period = uint16_t(crv::Number(GLTB.FiscalPeriod).toInt());
    if (const std::string wrong = rules.check(l.account, period, l.date); !wrong.empty()) {
        why = "The line " + wrong;
        return abandon();
    }
    GLTB.AccountNumber = l.account;
    GLTB.TransDate = l.date;
    GLTB.CheckNo = l.checkNo;
    GLTB.Description = l.description;
    GLTB.CreditDebit = l.credit.isZero() ? "D" : "C";
    GLTB.Amount = l.credit.isZero() ? l.debit : l.credit;
    const int16_t group = GLTB.GroupID;
    if (const int e = GLTRANSB.put(crv::data::Fields{&GLTB.AccountNumber, &GLTB.TransDate, &GLTB.CheckNo,
                                                     &GLTB.Description, &GLTB.CreditDebit, &GLTB.Amount});
        e) {
        why = e == crv::data::RecordChangedWatchErr || e == crv::data::RecordChangedErr ? std::string(changedElsewhere) : fileError(" Saving GLTransB");
        return abandon();
    }
    if (retotal(group)) {
        why = fileError(" Saving GLTransGroup");
        return abandon();
    }
    if (crv::data::commit()) {
        why = fileError(" Committing the change|Nothing was written.");
        return false;
    }
    return true;
}

bool deleteEntryLines(uint32_t recordId, bool wholeEntry, std::string& why)
{
    Opened files{&GLTRANSGROUP, &GLTRANSB, &GLRECDET};
    if (!files.ok) {
        why = fileError(" Opening the ledger's files");
        return false;
    }
    const crv::KeepBuffers kept(GLTG, GLTB, GLRD);
    if (crv::data::logout(5, GLTRANSGROUP, GLTRANSB, GLRECDET)) {
        why = fileError("|The batch is in use at another station; nothing was removed.");
        return false;
    }
    GLTRANSB.clear();
    GLTB.RecordID = recordId;
    if (const int e = GLTRANSB.fetch(GLTRANSB.KeyRecordID)) {
        why = e == crv::data::RecordNotFoundErr ? std::string(changedElsewhere) : fileError(" Reading GLTransB");
        return abandon();
    }
    const int16_t group = GLTB.GroupID;
    std::vector<int64_t> doomed;
    std::vector<uint32_t> statementLines;
    int left = 0;
    GLTRANSB.clear();
    GLTRANSB.set();
    int r = 0;
    while ((r = GLTRANSB.next()) == 0) {
        if (GLTB.GroupID != group)
            continue;
        if (wholeEntry || GLTB.RecordID == recordId) {
            doomed.push_back(GLTRANSB.position());
            if (GLTB.BankRecID != 0)
                statementLines.push_back(GLTB.BankRecID);
        } else {
            ++left;
        }
    }
    if (r != crv::data::NoRecordErr) {
        why = fileError(" Reading GLTransB");
        return abandon();
    }
    for (int64_t at : doomed)
        if (GLTRANSB.reget(at) || GLTRANSB.remove()) {
            why = fileError(" Deleting GLTransB");
            return abandon();
        }
    // The statement lines the removed lines recorded are missing from the ledger again.
    for (uint32_t id : statementLines) {
        GLRECDET.clear();
        GLRD.RecordID = id;
        const int f = GLRECDET.fetch(GLRECDET.KeyRecordID);
        if (f == 0) {
            GLRD.GLTransBID = 0;
            if (GLRECDET.put(crv::data::Fields{&GLRD.GLTransBID})) {
                why = fileError(" Saving GLRecDet");
                return abandon();
            }
        } else if (f != crv::data::RecordNotFoundErr) {
            why = fileError(" Reading GLRecDet");
            return abandon();
        }
    }
    if (left == 0) {
        GLTRANSGROUP.clear();
        GLTRANSGROUP.set();
        while ((r = GLTRANSGROUP.next()) == 0)
            if (GLTG.GroupID == group)
                break;
        if ((r == 0 && GLTRANSGROUP.remove()) || (r != 0 && r != crv::data::NoRecordErr)) {
            why = fileError(" Deleting GLTransGroup");
            return abandon();
        }
    } else if (retotal(group)) {
        why = fileError(" Saving GLTransGroup");
        return abandon();
    }
    if (crv::data::commit()) {
        why = fileError(" Committing the removal|Nothing was removed.");
        return false;
    }
    return true;
}

} // namespace crvgl
