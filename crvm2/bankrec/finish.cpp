#include "crvm2/bankrec/finish.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "crvdata/GLMASTER.h"
#include "crvdata/GLREC.h"
#include "crvdata/GLRECDET.h"
#include "crvdata/GLRECTRN.h"
#include "crvdata/GLTRANS.h"
#include "crvdata/GLTRANSB.h"
#include "crvdata/GLTRANSGROUP.h"
#include "crvdata/USERLOG.h"
#include "crvm2/bankrec/rec_files.h"
#include "crvm2/bankrec/rec_lists.h"
#include "crvm2/bankrec/worksheet_figures.h"
#include "platform/crvdata/globals/globals.h"
#include "platform/runtime/data/errors.h"
#include "platform/runtime/data/transaction.h"
#include "platform/runtime/values/picture.h"
#include "platform/siblings/crvgl/gl_batches.h"

namespace crvm2::bankrec {

using namespace crvdata;

namespace {

// A failed step of a transaction: its reason and the step's name, the transaction undone.
bool fail(std::string& why, const std::string& step)
{
    why = std::string(crv::clipView(crv::data::error())) + step;
    (void)crv::data::rollback();
    return false;
}

struct WorksheetRecords {
    GLMASTER_Record account;
    int64_t recVersion = 0;
    bool recOnFile = false;
};
WorksheetRecords& opened()
{
    static WorksheetRecords r;
    return r;
}

// The stored account, with only the fields the worksheet changed since it read it taken from
// the buffer; the buffer is then the account as stored.
int writeAccount()
{
    GLMASTER_Record& asRead = opened().account;
    const GLMASTER_Record now = GLM;
    GLMASTER.clear();
    GLM.AccountNumber = now.AccountNumber;
    if (int e = GLMASTER.fetch(GLMASTER.KeyAccount)) {
        GLM = now;
        return e;
    }
    const crv::data::FileDesc& d = GLMASTER.desc();
    auto* to = reinterpret_cast<char*>(&GLM);
    const auto* mine = reinterpret_cast<const char*>(&now);
    const auto* was = reinterpret_cast<const char*>(&asRead);
    for (uint16_t i = 0; i < d.fieldCount; ++i) {
        const crv::data::FieldDesc& fd = d.fields[i];
        const size_t bytes = size_t(fd.size) * fd.dim * fd.dim2;
        if (std::memcmp(mine + fd.offset, was + fd.offset, bytes) == 0)
            continue;
        // A field this worksheet changed that another station changed to something else since:
        // neither change is lost without a word.
        if (std::memcmp(to + fd.offset, was + fd.offset, bytes) != 0 && std::memcmp(to + fd.offset, mine + fd.offset, bytes) != 0) {
            GLM = now;
            return crv::data::setError(crv::data::RecordChangedErr);
        }
        std::memcpy(to + fd.offset, mine + fd.offset, bytes);
    }
    if (int e = GLMASTER.put()) {
        GLM = now;
        return e;
    }
    asRead = GLM;
    return 0;
}

// Whether the stored reconciliation is still the one the worksheet read; when not, why says
// what the other station did.
bool stillOurs(std::string& why)
{
    const GLREC_Record mine = GLR;
    GLREC.clear();
    GLR.RecordID = mine.RecordID;
    const int e = GLREC.fetch(GLREC.KeyRecordID);
    const GLREC_Record stored = GLR;
    const bool same = e == 0 && GLREC.version() == opened().recVersion;
    GLR = mine;
    if (same)
        return true;
    const std::string account(crv::clipView(mine.AccountNumber.view()));
    if (e == crv::data::RecordNotFoundErr)
        why = "The reconciliation of account " + account + " was deleted at another station while this worksheet was open.";
    else if (e)
        why = std::string(crv::clipView(crv::data::errorWithCode())) + " Reading GLRec";
    else if (stored.CompletionDate != 0)
        why = "The reconciliation of account " + account + " was finished at another station on " +
              crv::format(crv::Value(stored.CompletionDate), "@d1") + " (statement ending " +
              crv::format(crv::Value(stored.StatementEndDate), "@d1") + ") while this worksheet was open.";
    else
        why = "The reconciliation of account " + account + " was saved at another station while this worksheet was open.";
    why += "|The work of this session was not saved.";
    crv::data::setError(e ? e : crv::data::RecordChangedWatchErr);
    return false;
}

// The reconciliation: added when new, else written over the version the worksheet read.
int writeRec(bool insert, std::string& why, const char* step)
{
    if (insert) {
        if (int e = GLREC.add()) {
            why = std::string(crv::clipView(crv::data::errorWithCode())) + step;
            return e;
        }
    } else {
        if (!stillOurs(why))
            return crv::data::errorCode();
        // The buffer over the row just read again: the version the worksheet read.
        const GLREC_Record mine = GLR;
        GLREC.clear();
        GLR.RecordID = mine.RecordID;
        int e = GLREC.fetch(GLREC.KeyRecordID);
        GLR = mine;
        if (e || (e = GLREC.put())) {
            why = std::string(crv::clipView(crv::data::errorWithCode())) + step;
            return e;
        }
    }
    return 0;
}

void wroteRec()
{
    opened().recVersion = GLREC.version();
    opened().recOnFile = true;
}

} // namespace

void rememberWorksheetRecords(bool recOnFile)
{
    opened().account = GLM;
    opened().recOnFile = recOnFile;
    opened().recVersion = recOnFile ? GLREC.version() : 0;
}

int writeWorksheetRecords(bool insert, std::string& why)
{
    OpenFiles f({&GLMASTER, &GLREC});
    if (crv::data::logout(5, GLMASTER, GLREC)) {
        why = std::string(crv::clipView(crv::data::error())) + " Beginning the transaction, UpdateGLRec";
        return crv::data::errorCode();
    }
    const GLMASTER_Record accountAsRead = opened().account;
    if (writeAccount()) {
        const int e = crv::data::errorCode();
        fail(why, " Saving GLMaster");
        opened().account = accountAsRead;
        return e;
    }
    if (int e = writeRec(insert, why, insert ? " Inserting GLRec" : " Saving GLRec")) {
        const crv::data::KeptError kept;
        (void)crv::data::rollback();
        kept.restore();
        opened().account = accountAsRead;
        return e;
    }
    if (crv::data::commit()) {
        why = std::string(crv::clipView(crv::data::error())) + " Committing, UpdateGLRec";
        opened().account = accountAsRead;
        return crv::data::errorCode();
    }
    wroteRec();
    return 0;
}

int64_t worksheetRecVersion() { return opened().recVersion; }
void setWorksheetRecVersion(int64_t version) { opened().recVersion = version; }

int writeBankAccountID(std::string& why)
{
    if (!opened().recOnFile)
        return 0; // a new reconciliation takes it with the rest when it is first written
    OpenFiles f({&GLREC});
    const GLREC_Record mine = GLR;
    if (!stillOurs(why))
        return crv::data::errorCode();
    GLREC.clear();
    GLR.RecordID = mine.RecordID;
    int e = GLREC.fetch(GLREC.KeyRecordID);
    if (e == 0) {
        GLR.BankAccountID = mine.BankAccountID;
        e = GLREC.put();
    }
    if (e == 0)
        wroteRec();
    else
        why = std::string(crv::clipView(crv::data::errorWithCode())) + " Saving GLRec";
    GLR = mine;
    return e;
}

bool finishReconciliation(bool insert, std::string& why)
{
    OpenFiles f({&GLTRANS, &GLRECDET, &GLRECTRN, &GLREC, &GLMASTER, &USERLOG});
    const auto heldRec = GLR;
    if (crv::data::logout(5, GLTRANS, GLRECDET, GLRECTRN, GLREC, GLMASTER, USERLOG)) {
        why = std::string(crv::clipView(crv::data::error())) + " Beginning the transaction, Finish";
        return false;
    }
    const GLMASTER_Record accountAsRead = opened().account;
    auto undo = [&](const std::string& step) {
        GLR = heldRec;
        opened().account = accountAsRead;
        return fail(why, step);
    };
    // Another station's finish of the same reconciliation is never finished over.
    if (!insert && !stillOurs(why)) {
        const crv::data::KeptError kept;
        (void)crv::data::rollback();
        kept.restore();
        return false;
    }
    GLR.ComputerBeginningBalance = COMPUTERBEGINNINGBALANCE;
    GLR.CompletionDate = crv::today();
    // The reconciliation's record first, so that a new one has its number on file.
    if (insert && GLREC.add())
        return undo(" Inserting GLRec, Finish");
    const uint32_t recId = GLR.RecordID;
    // The links have no numbering key: new ones follow the highest number on file.
    uint32_t nextLink = 0;
    {
        GLRECTRN.clear();
        GLRECTRN.set();
        int r = 0;
        while ((r = GLRECTRN.next()) == 0)
            nextLink = std::max(nextLink, GLRT.RecordID);
        if (r != crv::data::NoRecordErr)
            return undo(" Autoincrementing GLRecTrn");
    }

    auto& q = LedgerQueue();
    for (size_t i = 1; i <= q.records(); ++i) {
        const LedgerEntry& e = q.entry(i);
        GLTRANS.clear();
        GLT.RecordID = e.QRECORDID;
        if (int r = GLTRANS.fetch(GLTRANS.KeyRecordID)) {
            if (r == crv::data::RecordNotFoundErr)
                continue; // removed by another station: nothing to clear
            return undo(" reading GLTrans, Finish01");
        }
        GLT.ClearedStatus = e.QCLEARED == "M" ? crv::Str<1>("C") : e.QCLEARED;
        if (e.QCLEARED == "M") {
            GLRECTRN.clear();
            GLRT.GLTransID = GLT.RecordID;
            if (GLRECTRN.fetch(GLRECTRN.KeyGLTransID) == 0) {
                GLRT.GLRecID = recId;
                if (GLRECTRN.put())
                    return undo(" - saving GLRecTrn, Finish04");
            } else {
                GLRECTRN.clear();
                GLRT.RecordID = ++nextLink;
                GLRT.GLTransID = GLT.RecordID;
                GLRT.GLRecID = recId;
                if (GLRECTRN.add())
                    return undo(" Inserting GLRecTrn");
            }
        }
        if (GLTRANS.put())
            return undo(" saving GLTrans, Finish01");
    }

    if (GLM.AutoReconcile == 1) {
        const crv::Str<12> account = GLR.AccountNumber;
        GLRECDET.clear();
        GLRD.GLAccount = account;
        GLRECDET.set(GLRECDET.KeyAccount, GLRECDET.KeyAccount);
        int r = 0;
        while ((r = GLRECDET.next()) == 0 && GLRD.GLAccount == account) {
            const uint8_t m = GLRD.Marked;
            if (m == 2 || m == 3 || m == 6) {
                GLRD.Marked = 1;
                if (GLRECDET.put())
                    return undo(" saving GLRecDet, Finish02");
            } else if (m == 4 || m == 5) {
                GLRD.Marked = 0;
                if (GLRECDET.put())
                    return undo(" saving GLRecDet, Finish03");
            }
        }
        if (r != 0 && r != crv::data::NoRecordErr)
            return undo(" reading GLRecDet, Finish02");
    }

    if (writeAccount())
        return undo(" Saving GLMaster, Finish");
    if (!insert) {
        std::string step;
        if (writeRec(false, step, " Saving GLRec, Finish")) {
            GLR = heldRec;
            opened().account = accountAsRead;
            why = step;
            const crv::data::KeptError kept;
            (void)crv::data::rollback();
            kept.restore();
            return false;
        }
    }

    if (GLO_LOGUSERACTIVITY == 2) {
        USERLOG.clear();
        USL.UserID = USERID;
        USL.Date = crv::today();
        USL.Time = crv::clock();
        USL.Activity = "GL Bank Statement Reconciliation";
        USL.Text = "Completed bank statement reconciliation for account " + GLR.AccountNumber.str() + ", period ending " +
                   crv::format(crv::Value(GLR.StatementEndDate), "@d1");
        if (USERLOG.add())
            return undo(" Inserting UserLog, Finish");
    }
    if (crv::data::commit()) {
        why = std::string(crv::clipView(crv::data::error())) + " Committing, Finish";
        GLR = heldRec;
        opened().account = accountAsRead;
        return false;
    }
    wroteRec();
    return true;
}

bool createBatchFromTagged(const BatchChoice& c, std::string& why)
{
    // Each line is held to the rules it will post by, so a batch made here can be posted.
    {
        crvgl::EntryRules rules;
        if (!rules.load(why))
            return false;
        if (crv::trimView(c.offsetAccount) == crv::trimView(GLR.AccountNumber.view())) {
            why = "The offset account is the account being reconciled: an entry moves money between two accounts.";
            return false;
        }
        auto& uq = UnrecQueue();
        for (size_t i = 1; i <= uq.records(); ++i) {
            const MissingEntry row = uq.entry(i);
            if (row.UQCLEARED.blank())
                continue;
            for (std::string_view account : {GLR.AccountNumber.view(), std::string_view(c.offsetAccount)})
                if (const std::string wrong = rules.check(account, c.fiscalPeriod, row.UQCDATE); !wrong.empty()) {
                    why = "The transaction \"" + row.UQNAME.str() + "\" " + wrong;
                    return false;
                }
        }
    }
    OpenFiles f({&GLTRANSGROUP, &GLTRANSB, &GLRECDET});
    if (crv::data::logout(5, GLTRANSGROUP, GLTRANSB, GLRECDET)) {
        why = std::string(crv::clipView(crv::data::error())) + " Beginning the transaction, Create Batch";
        return false;
    }
    int16_t groupID = 0;
    if (crvgl::nextGroupID(groupID))
        return fail(why, " Autoincrementing GLTransGroup");
    GLTRANSGROUP.clear();
    GLTG.GroupID = groupID;
    GLTG.BatchID = c.batchId;
    GLTG.FiscalPeriod = int16_t(c.fiscalPeriod);
    GLTG.FiscalPeriodLabel = c.fiscalPeriodLabel;
    GLTG.GroupDate = crv::today();
    GLTG.JournalID = "G/J";
    if (GLTRANSGROUP.add())
        return fail(why, " Inserting GLTransGroup");
    const auto group = GLTG;
    int64_t credits = 0, debits = 0;
    int lineNo = 1;
    auto& uq = UnrecQueue();
    std::vector<std::pair<size_t, uint32_t>> made;
    for (size_t i = 1; i <= uq.records(); ++i) {
        const MissingEntry row = uq.entry(i);
        if (row.UQCLEARED.blank())
            continue;
        const bool negative = row.UQAMT.raw() < 0;
        Amount amount = row.UQAMT;
        if (negative)
            amount.setRaw(-amount.raw());
        auto prime = [&]() -> bool {
            GLTRANSB.clear();
            if (GLTRANSB.primeAutoInc())
                return false;
            GLTB.GroupID = group.GroupID;
            GLTB.FiscalPeriod = crv::Number(int64_t(group.FiscalPeriod));
            GLTB.FiscalPeriodLabel = group.FiscalPeriodLabel;
            GLTB.JournalID = group.JournalID;
            GLTB.TransDate = row.UQCDATE;
            GLTB.ClearedStatus = "N";
            GLTB.SubsidiaryType = "G/L Account";
            GLTB.Description = row.UQNAME.str();
            GLTB.Amount = amount;
            return true;
        };
        if (!prime())
            return fail(why, " Autoincrementing GLTransB");
        GLTB.AccountNumber = GLR.AccountNumber;
        GLTB.LineNo = crv::Number(int64_t(lineNo));
        if (row.UQCHECKNUM != "n/a")
            GLTB.CheckNo = row.UQCHECKNUM.str();
        GLTB.CreditDebit = negative ? "C" : "D";
        GLTB.BankRecID = row.UQRECORDID;
        if (GLTRANSB.add())
            return fail(why, " Inserting GLTransB");
        const uint32_t bankLine = GLTB.RecordID;
        (negative ? credits : debits) += int64_t(amount.raw());
        if (!prime())
            return fail(why, " Autoincrementing GLTransB");
        GLTB.AccountNumber = c.offsetAccount;
        GLTB.LineNo = crv::Number(int64_t(lineNo + 1));
        GLTB.CreditDebit = negative ? "D" : "C";
        if (GLTRANSB.add())
            return fail(why, " Inserting GLTransB");
        (negative ? debits : credits) += int64_t(amount.raw());
        lineNo += 2;
        // The statement line names its batch line in the same transaction, so it is never listed
        // as missing again once the batch exists, nor carries a line that does not.
        GLRECDET.clear();
        GLRD.RecordID = row.UQRECORDID;
        if (GLRECDET.fetch(GLRECDET.KeyRecordID) == 0) {
            if (GLRD.Marked == 5)
                GLRD.Marked = 0;
            GLRD.GLTransBID = bankLine;
            GLRD.GLTransID = row.UQGLTRANSID;
            if (GLRECDET.put())
                return fail(why, " Saving GLRecDet");
        } else if (crv::data::errorCode() != crv::data::RecordNotFoundErr) {
            return fail(why, " Saving GLRecDet");
        }
        made.emplace_back(i, bankLine);
    }
    GLTRANSGROUP.clear();
    GLTG.GroupID = group.GroupID;
    // The group has no key to read it by: the record just added is the last in record order.
    GLTRANSGROUP.set();
    bool found = false;
    while (GLTRANSGROUP.next() == 0)
        if (GLTG.GroupID == group.GroupID) {
            found = true;
            break;
        }
    if (!found)
        return fail(why, " Updating GLTransGroup");
    GLTG.TotalCredits.setRaw(credits);
    GLTG.TotalDebits.setRaw(debits);
    if (GLTRANSGROUP.put())
        return fail(why, " Updating GLTransGroup");
    if (crv::data::commit()) {
        why = std::string(crv::clipView(crv::data::error())) + " Committing, Create Batch";
        return false;
    }
    for (auto [pos, id] : made) {
        uq.get(pos);
        uq.UQGLTRANSBID = id;
        uq.put();
    }
    return true;
}

} // namespace crvm2::bankrec
