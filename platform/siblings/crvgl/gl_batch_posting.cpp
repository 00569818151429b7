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
#include "crvdata/GLTRANS.h"
#include "crvdata/GLTRANSB.h"
#include "crvdata/GLTRANSGROUP.h"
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

// The year a period's balances run in: income and expense accounts start again each year.
int yearOf(uint16_t period, const std::map<uint16_t, crv::Date>& ends)
{
    auto it = ends.find(period);
    return it == ends.end() || it->second == 0 ? 0 : crv::year(it->second);
}
bool incomeStatement(const crv::Str<1>& type) { return type == "S" || type == "J" || type == "X"; }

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

// The next journal number: after the highest the ledger holds.
int64_t nextJournalNo()
{
    GLTRANS.clear(1);
    GLTRANS.set(GLTRANS.KeyJournalNo);
    return GLTRANS.previous() == 0 ? crv::Number(GLT.JournalNo).toInt() + 1 : 1;
}

} // namespace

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
    Opened files{&GLBATCH, &GLTRANSGROUP, &GLTRANSB, &GLTRANS, &GLBAL, &GLMASTER, &GLFISCAL, &GLRECDET};
    if (!files.ok) {
        why = fileError(" Opening the ledger's files");
        return false;
    }
    // The buffers belong to the window that posts: what posting reads into them goes again.
    const crv::KeepBuffers kept(GLB, GLTG, GLTB, GLT, GLM, GLF, GLRD, GLBAL_);
    if (crv::data::logout(5, GLTRANSGROUP, GLTRANSB, GLTRANS, GLBAL, GLRECDET)) {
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
    std::map<uint16_t, crv::Date> ends;
    GLFISCAL.clear();
    GLFISCAL.set(GLFISCAL.KeyFiscalPeriodUp);
    while (GLFISCAL.next() == 0)
        ends[GLF.FiscalPeriod] = GLF.EndDate;
    std::map<std::string, crv::Str<1>> types;
    for (Entry& e : entries) {
        std::sort(e.lines.begin(), e.lines.end(), [](const Line& a, const Line& b) {
            return crv::Number(a.rec.LineNo) < crv::Number(b.rec.LineNo);
        });
        Money debits, credits;
        const std::string which = fmt::format("Entry {} of batch {}", e.group.GroupID, std::string(batch.clip()));
        for (const Line& l : e.lines) {
            (l.rec.CreditDebit == "C" ? credits : debits) += l.rec.Amount;
            const std::string account(l.rec.AccountNumber.clip());
            if (!types.contains(account)) {
                GLMASTER.clear();
                GLM.AccountNumber = l.rec.AccountNumber;
                if (GLMASTER.fetch(GLMASTER.KeyAccount)) {
                    why = which + " names the account \"" + account + "\", which the chart of accounts does not hold.|"
                                                                      "Nothing was posted.";
                    return abandon();
                }
                types[account] = GLM.AccountType;
            }
            const auto period = uint16_t(crv::Number(l.rec.FiscalPeriod).toInt());
            if (!ends.contains(period)) {
                why = which + " is for fiscal period " + std::to_string(period) + ", which does not exist.|Nothing was posted.";
                return abandon();
            }
        }
        if (e.lines.empty() || debits != credits) {
            why = which + " does not balance: debits " + money(debits) + ", credits " + money(credits) + ".|Nothing was posted.";
            return abandon();
        }
    }

    int64_t journal = nextJournalNo();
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
                             incomeStatement(types[std::string(l.rec.AccountNumber.clip())]), ends, why))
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
    for (const std::string& a : {e.account, e.offsetAccount}) {
        GLMASTER.clear();
        GLM.AccountNumber = a;
        if (GLMASTER.fetch(GLMASTER.KeyAccount)) {
            why = "There is no account " + a + ".";
            return false;
        }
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

} // namespace crvgl
