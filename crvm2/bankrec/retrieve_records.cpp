#include "crvm2/bankrec/retrieve_records.h"

#include <cerrno>
#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <system_error>

#include <fmt/format.h>

#include "crvdata/GLMASTER.h"
#include "crvdata/GLREC.h"
#include "crvdata/GLRECDET.h"
#include "crvm2/bankrec/finish.h"
#include "crvm2/bankrec/rec_files.h"
#include "crvm2/bankrec/rec_values.h"
#include "crvm2/bankrec/save_marks.h"
#include "crvm2/bankrec/statement_file.h"
#include "crvm2/bankrec/statement_lines.h"
#include "platform/crvdata/globals/globals.h"
#include "platform/runtime/data/errors.h"
#include "platform/runtime/data/transaction.h"
#include "platform/runtime/files/temp_name.h"
#include "platform/runtime/values/picture.h"
#include "platform/runtime/values/text.h"
#include "platform/runtime/window/dialogs.h"

namespace crvm2::bankrec {

using namespace crvdata;
namespace fs = std::filesystem;

namespace {

using int128 = __int128;
constexpr int128 kAmountLimit = int128(1'000'000'000'000'000); // 15 digits, in cents

Amount cents(int128 c)
{
    Amount a;
    a.setRaw(c);
    return a;
}

// The working copy lives in a folder of its own in the user's private work folder and goes
// with it, however the import ends.
class WorkingCopy {
public:
    ~WorkingCopy()
    {
        std::error_code ec;
        if (!folder_.empty())
            fs::remove_all(folder_, ec);
    }
    // The chosen file copied and read back; one beyond the reader's bound is not copied.
    bool read(const fs::path& chosen, std::string& bytes, bool& tooLarge, std::string& why)
    {
        std::error_code ec;
        if (chosen.empty()) {
            why = "No bank statement file is chosen for the account.";
            return false;
        }
        if (!fs::is_regular_file(chosen, ec)) {
            why = chosen.string() + ": " + (ec ? ec.message() : std::string("not a file that can be read"));
            return false;
        }
        const auto size = fs::file_size(chosen, ec);
        if (ec) {
            why = chosen.string() + ": " + ec.message();
            return false;
        }
        tooLarge = size > kMaxStatementBytes;
        if (tooLarge)
            return true;
        fs::path folder;
        if (const crv::IoResult r = crv::makeWorkFolder("bankimport-", folder); !r) {
            why = "The private work folder could not be made: " + r.message + (r.detail.empty() ? "" : " (" + r.detail + ")");
            return false;
        }
        folder_ = folder;
        const fs::path copy = folder / "BankImport.txt";
        if (!fs::copy_file(chosen, copy, fs::copy_options::overwrite_existing, ec)) {
            why = chosen.string() + ": " + ec.message();
            return false;
        }
        std::ifstream in(copy, std::ios::binary);
        bytes.resize(std::min<uintmax_t>(fs::file_size(copy, ec), kMaxStatementBytes + 1));
        if (!in || ec || !in.read(bytes.data(), std::streamsize(bytes.size()))) {
            why = copy.string() + ": " + (ec ? ec.message() : std::string(std::strerror(errno)));
            return false;
        }
        return true;
    }

private:
    fs::path folder_;
};

std::string clipped(std::string_view s) { return std::string(crv::clipView(s)); }

std::string fileError(const std::string& step) { return clipped(crv::data::errorWithCode()) + step; }

ImportResult endWith(ImportOutcome outcome, std::string reason, bool rollBack)
{
    if (rollBack) {
        const crv::data::KeptError kept;
        (void)crv::data::rollback();
        kept.restore();
    }
    return {outcome, 0, 0, std::move(reason)};
}

// A line without the bank's identifier is known by its date, its amount and its place among the
// file's lines of that date and amount: two alike are both kept, and a later file that holds
// them again finds them held.
void identifyUnnamed(std::vector<StatementLine>& lines)
{
    std::map<std::pair<int32_t, int64_t>, int> seen;
    for (StatementLine& l : lines) {
        if (!crv::trimView(l.fitId).empty())
            continue;
        const int n = ++seen[{int32_t(l.date), l.amountCents}];
        l.fitId = fmt::format("NOFITID {}{:02}{:02} {} {}", crv::year(l.date), crv::month(l.date), crv::day(l.date),
                              l.amountCents, n);
    }
}

// The line already held for the account: same date, FITIDs agreeing in 30 characters.
bool alreadyHeld(const std::string& account, const StatementLine& l)
{
    const std::string fit30 = l.fitId.substr(0, crv::utf8Fit(l.fitId, 30));
    GLRECDET.clear();
    GLRD.GLAccount = account;
    GLRD.FitID = fit30;
    GLRD.Date = l.date;
    if (GLRECDET.set(GLRECDET.KeyAccFitDate, GLRECDET.KeyAccFitDate))
        return false;
    while (GLRECDET.next() == 0 && sameAccount(GLRD.GLAccount.view(), account)) {
        const std::string stored(GLRD.FitID.clip());
        if (crv::upper(stored.substr(0, crv::utf8Fit(stored, 30))) != crv::upper(fit30))
            break;
        if (GLRD.Date == l.date && stored.substr(0, crv::utf8Fit(stored, 30)) == fit30)
            return true;
    }
    return false;
}

// Stores the line with status 5; 0 or the failed step.
const char* storeLine(const std::string& account, const StatementLine& l)
{
    GLRECDET.clear();
    if (GLRECDET.primeAutoInc())
        return " Autoincrementing GLRecDet";
    GLRD.GLAccount = account;
    GLRD.FitID = l.fitId;
    GLRD.CheckNo = l.checkNo;
    GLRD.TransType = l.transType;
    GLRD.Date = l.date;
    GLRD.Time = l.time;
    GLRD.Amount = cents(l.amountCents);
    GLRD.Description = l.name;
    GLRD.Memo = l.memo;
    GLRD.Marked = 5;
    GLRD.GLTransBID = 0;
    GLRD.GLTransID = 0;
    if (GLRECDET.add())
        return "|during ACCESS:GLRecDet.Insert, RetrieveRecords09.1";
    return nullptr;
}

// The file's account made the reconciliation's default: written at once into the stored
// record (only that field), or left in the buffer for a reconciliation not yet on file.
bool writeDefaultAccount(const crv::Str<30>& id, std::string& why)
{
    GLR.BankAccountID = id;
    return writeBankAccountID(why) == 0;
}

// The statement period and figures of the GLREC buffer from the stored lines.
void closingFigures(const Statement& st)
{
    if (GLR.StatementEndDate != DTEND) {
        GLR.StatementEndDate = DTEND;
        GLR.AutoEndDate = DTEND;
        GLR.AutoStartDate = DTSTART;
        if (GLR.CutoffDate != 0)
            GLR.AutoEndDate = GLR.CutoffDate;
    }
    int128 deposits = 0, checks = 0, other = 0;
    int128 endBalance = st.balanceCents, begBalance = st.balanceCents;
    for (const PeriodLine& l : periodLines(clipped(GLR.AccountNumber.view()), GLR.AutoStartDate, crv::Date(INT32_MAX))) {
        const int128 amount = l.rec.Amount.raw();
        if (l.rec.Date > GLR.AutoEndDate) {
            endBalance -= amount;
        } else if (l.rec.Marked != 1) {
            if (amount > 0)
                deposits += amount;
            else if (crv::clipView(l.rec.CheckNo.view()) == "n/a")
                other -= amount;
            else
                checks -= amount;
        }
        if (l.rec.Marked != 1)
            begBalance -= amount;
    }
    const int128 total = deposits - checks - other;
    for (int128 v : {deposits, checks, other, endBalance, begBalance, total})
        if (v >= kAmountLimit || v <= -kAmountLimit) {
            crv::message("The statement's totals do not fit in 15 digits; its figures were left at 0.", "",
                         crv::Icon::Exclamation);
            deposits = checks = other = endBalance = begBalance = 0;
            break;
        }
    GLR.StatementTotalDeposits = cents(deposits);
    GLR.StatementTotalChecks = cents(checks);
    GLR.StatementTotalOther = cents(other);
    GLR.AutoLedgerBalance = cents(st.balanceCents);
    BALAMT = cents(endBalance);
    BEGBAL = cents(begBalance);
    STATEMENTTOTAL = cents(deposits - checks - other);
    GLR.StatementEndingBalance = BALAMT;
    GLR.StatementBeginningBalance = BEGBAL;
}

} // namespace

ImportResult RetrieveRecords()
{
    std::string bytes, why;
    bool tooLarge = false;
    WorkingCopy copy;
    if (!copy.read(fs::path(std::string(GLM.BankFilename.clip())), bytes, tooLarge, why)) {
        why += "|during GET(BankImport,RecNo), RetrieveRecords03";
        crv::message(why);
        return {ImportOutcome::Refused, 0, 0, why};
    }
    ReadResult read = tooLarge ? refusedAsTooLarge() : readStatement(bytes);
    bytes.clear();
    bytes.shrink_to_fit();
    if (!read.ok) {
        crv::message(read.refusal, read.title, read.title.empty() ? crv::Icon::None : crv::Icon::Exclamation);
        return {ImportOutcome::Refused, 0, 0, read.refusal};
    }
    // Of a file holding several accounts' statements, the reconciled account's is taken.
    if (!read.others.empty()) {
        const std::string wanted = clipped(GLR.BankAccountID.view());
        std::vector<Statement>& others = read.others;
        if (!wanted.empty() && read.statement.accountId != wanted)
            for (Statement& o : others)
                if (o.accountId == wanted) {
                    std::swap(read.statement, o);
                    break;
                }
        std::string held;
        for (const Statement& o : others)
            held += (held.empty() ? "" : ", ") + (o.accountId.empty() ? std::string("(no account number)") : o.accountId);
        crv::message("The statement file holds the statements of " + std::to_string(others.size() + 1) +
                         " accounts. The statement of account " + read.statement.accountId +
                         " is read; the file also holds account" + (others.size() == 1 ? " " : "s ") + held + ".",
                     "Several Accounts in the File", crv::Icon::Information);
    }
    Statement& st = read.statement;
    identifyUnnamed(st.lines);

    OpenFiles f({&GLRECDET, &GLREC});
    if (crv::data::logout(5, GLRECDET, GLREC)) {
        why = clipped(GNAME.view()) + " was unable to obtain appropriate access to the GLRecDet file.  Please "
                                      "try again at a later time.";
        crv::message(why, "Logout Failed", crv::Icon::Information);
        return {ImportOutcome::NotBegun, 0, 0, why};
    }
    const auto heldRec = GLR;
    const int64_t heldVersion = worksheetRecVersion();
    auto undo = [&](ImportOutcome outcome, std::string reason) {
        GLR = heldRec;
        setWorksheetRecVersion(heldVersion); // the default account's write goes with the rest
        return endWith(outcome, std::move(reason), true);
    };
    if (CancelGLRecDet())
        return undo(ImportOutcome::Failed, fileError(" Cancelling the session's statement lines"));

    // The account check.
    const crv::Str<20> fileAccount = st.accountId;
    if (GLR.BankAccountID.clip().empty()) {
        GLR.BankAccountID = fileAccount;
    } else if (GLR.BankAccountID.clip() != fileAccount.clip()) {
        const std::string id(fileAccount.clip());
        const int answer = crv::message("The selected import file contains data from bank account number " + id +
                                            ". |The default account uses an import file with account number " +
                                            clipped(GLR.BankAccountID.view()) +
                                            ".|Are you sure you want to import data from a different account?",
                                        "Account Number Mismatch", crv::Icon::Question, "&No|&Yes", 1);
        if (answer != 2)
            return undo(ImportOutcome::Declined, "The statement file is of another account.");
        std::string reason;
        if (crv::message("Would you like to make " + id + " your NEW default account?", "Default Account",
                         crv::Icon::Question, "&No|&Yes", 1) == 2 &&
            !writeDefaultAccount(crv::Str<30>(fileAccount), reason)) {
            why = fmt::format("Write Error{} on file GLRec, RetrieveRecords11", crv::data::errorCode()) +
                  (reason.empty() ? std::string() : "|" + reason);
            crv::message(why);
            return undo(ImportOutcome::Failed, why);
        }
    }

    const std::string account(GLR.AccountNumber.clip());
    int stored = 0, duplicates = 0;
    for (const StatementLine& l : st.lines) {
        if (alreadyHeld(account, l)) {
            ++duplicates;
            continue;
        }
        if (const char* step = storeLine(account, l)) {
            why = fileError(step) + "|Nothing of the statement file was stored.";
            crv::message(why);
            return undo(ImportOutcome::Failed, why);
        }
        ++stored;
    }

    // The period check, against this file's own balance date only.
    {
        if (st.dtEnd < st.dtAsOf) {
            const std::string asOf = crv::format(crv::Value(st.dtAsOf), "d1");
            const std::string end = crv::format(crv::Value(st.dtEnd), "d1");
            const int answer = crv::message(
                "The statement file from the bank may not have been retrieved properly.  The file was retrieved on " +
                    asOf + ", but the ending date for the included transactions is " + end +
                    ".||In order for automatic bank reconciliation to work properly, the transaction text file must "
                    "include all transactions up to and including the day the file was retrieved from the bank.  If "
                    "this was the case you may \"Continue\". If not, you should \"Abort\", then retrieve the bank "
                    "text file again following the instructions above.",
                "Retrieve File Again ?", crv::Icon::Question, "&Abort|&Continue", 1);
            if (answer != 2)
                return undo(ImportOutcome::Declined, "The statement file was not taken: its transactions end before "
                                                     "the day it was retrieved.");
        }
    }
    if (crv::data::commit()) {
        why = fileError("|while saving the statement lines, RetrieveRecords") + "|Nothing of the statement file was stored.";
        GLR = heldRec;
        setWorksheetRecVersion(heldVersion);
        crv::message(why);
        return {ImportOutcome::Failed, 0, 0, why};
    }

    ACCOUNTID = st.accountId;
    ACCOUNTTYPE = st.accountType;
    DTSTART = st.dtStart;
    DTEND = st.dtEnd;
    DTASOF = st.dtAsOf;
    TOTALCHECKS = 0;
    TOTALDEPOSITS = 0;
    MissingListAction = 0;
    closingFigures(st);
    return {ImportOutcome::Imported, stored, duplicates, ""};
}

} // namespace crvm2::bankrec
