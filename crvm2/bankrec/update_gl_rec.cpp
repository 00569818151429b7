// The reconciliation worksheet: seven steps from the cutoff to the proof that the computer's
// balance agrees with the statement, over one GLREC record of one cash or card account.
#include <algorithm>
#include <cmath>
#include <filesystem>

#include "crvdata/GLFISCAL.h"
#include "crvdata/GLMASTER.h"
#include "crvdata/GLREC.h"
#include "crvdata/GLRECDET.h"
#include "crvdata/GLTRANS.h"
#include "crvdata/PREMP.h"
#include "crvm2/bankrec/bankrec.h"
#include "crvm2/bankrec/finish.h"
#include "crvm2/bankrec/match_queues.h"
#include "crvm2/bankrec/rec_claim.h"
#include "crvm2/bankrec/rec_files.h"
#include "crvm2/bankrec/rec_values.h"
#include "crvm2/bankrec/retrieve_records.h"
#include "crvm2/bankrec/save_marks.h"
#include "crvm2/bankrec/worksheet.h"
#include "crvm2/bankrec/worksheet_figures.h"
#include "crvm2/frame/procedure_registry.h"
#include "crvm2/frame/report/report_road.h"
#include "crvm2/frame/send_to_buttons.h"
#include "crvm2/frame/header_sort.h"
#include "crvm2/frame/column_fit.h"
#include "platform/framework/window/record_history.h"
#include "crvm2/overview/jobs/job_layout.h"
#include "platform/crvdata/globals/globals.h"
#include "platform/framework/data/keep_buffers.h"
#include "platform/framework/window/window_manager.h"
#include "platform/runtime/data/errors.h"
#include "platform/runtime/data/transaction.h"
#include "platform/runtime/values/picture.h"
#include "platform/runtime/window/dialogs.h"

namespace crvm2 {

using namespace crvdata;
using namespace bankrec;
using crv::ref;
namespace ev = crv::event;

namespace {

std::string plain(const Amount& a) { return a.number().toString(); }
Amount absolute(crv::Number n)
{
    Amount a;
    a = n;
    if (a.raw() < 0)
        a.setRaw(-a.raw());
    return a;
}

} // namespace

namespace bankrec {

Worksheet::Worksheet() : WindowManager("UpdateGLRec", "Bank Statement Reconciliation")
{
    helpTopic = "UpdateGLRec";
    helpPage = "html/GL_Bank_Statement_Reconciliation.htm#gl_account_selection_screen";
}

bool Worksheet::electronic() const { return GLM.AutoReconcile == 1; }
bool Worksheet::card() const { return GLM.AccountType == "V"; }

void Worksheet::setAccountKindLabels()
{
    crv::Window& w = window();
    const bool v = card();
    auto text = [&](int feq, const char* bank, const char* cardText) {
        if (!feq)
            return;
        crv::Control& c = w.ctl(feq);
        c.text = v ? cardText : bank;
        // A fixed text shows what it was given when declared: it shows the new one too.
        if (c.type == crv::CtlType::String && !c.use.ref.valid())
            c.shown = c.text;
    };
    text(lastDepositPrompt, "Last Deposit Amount:", "Last Payment Amount:");
    text(lastDepositDatePrompt, "Last Deposit Date:", "Last Payment Date:");
    text(checkRegister, "Print a Check Register", "Print Transaction Register");
    text(totalChecksPrompt, "Total Checks/Other:", "Total Charges:");
    text(totalDepositsPrompt, "Total Deposits:", "Total Payments:");
    text(firstCheck, "Jump to First Check", "Jump to First Charge");
    text(firstDeposit, "Jump to First Deposit", "Jump to First Payment");
    text(clearedChecksPrompt, "Marked Checks/Other:", "Marked Charges:");
    text(clearedDepositsPrompt, "Marked Deposits:", "Marked Payments:");
    text(prompt15, "Enter the following information from your Bank Statement...",
         "Enter the following information from your Credit Card Statement...");
    text(stmtChecksPrompt, "Total Checks", "Total Charges");
    text(stmtDepositsPrompt, "Total Deposits", "Total Payments");
    text(stmtOtherPrompt, "Other Charges", "Other");
    text(prompt10, "Cleared Checks/Other", "Cleared Charges/Other");
    text(prompt11, "Cleared Deposits", "Cleared Payments");
    text(prompt35, "(less) Outstanding Checks:", "(less) Outstanding Charges:");
    text(prompt36, "(add) Outstanding Deposits:", "(add) Outstanding Payments:");
    w.ctl(nextCheckPrompt).hide = v;
    w.ctl(nextCheck).hide = v;
}

void Worksheet::showMasks()
{
    bool checks = false, deposits = false;
    auto& q = LedgerQueue();
    for (size_t i = 1; i <= q.records(); ++i) {
        const LedgerEntry& e = q.entry(i);
        if (e.QMASKED && e.QCLEARED == "M")
            (e.QCHECK == 1 ? checks : deposits) = true;
    }
    const int on = (checks ? MaskedChecks : 0) | (deposits ? MaskedDeposits : 0) | (outstandingMasked ? MaskedOutstanding : 0);
    crv::Window& w = window();
    for (const Mask& m : masks) {
        const bool masked = (m.group & on) != 0;
        w.ctl(m.figure).hide = masked;
        w.ctl(m.masked).hide = !masked;
    }
}

void Worksheet::showStep()
{
    crv::Window& w = window();
    showMasks();
    w.select(sheet, size_t(step));
    w.ctl(finish).hide = step != 7;
    w.ctl(next).disable = step == 7;
    w.ctl(back).disable = step == 1;
    w.ctl(missing).hide = !(electronic() && LedgerListLoaded == 1);
    w.ctl(missing).disable = UnrecQueue().records() == 0;
    w.display();
}

void Worksheet::recomputeStatement()
{
    STATEMENTCHANGE = GLR.StatementEndingBalance - GLR.StatementBeginningBalance;
    STATEMENTTOTAL = GLR.StatementTotalDeposits - GLR.StatementTotalChecks - GLR.StatementTotalOther;
}

void Worksheet::refreshStatementList()
{
    statementRows.clear();
    OpenFiles f({&GLRECDET});
    const crv::Str<12> account = GLR.AccountNumber;
    double deposits = 0, checksOther = 0, net = 0, other = 0;
    GLRECDET.clear();
    GLRD.GLAccount = account;
    GLRECDET.set(GLRECDET.KeyAccount, GLRECDET.KeyAccount);
    while (GLRECDET.next() == 0 && GLRD.GLAccount == account) {
        if (GLRD.Date < GLR.AutoStartDate || GLRD.Date > GLR.AutoEndDate || GLRD.Marked == 1)
            continue;
        statementRows.add({crv::Value(GLRD.Date), crv::Value(GLRD.Amount), crv::Value(GLRD.CheckNo.str()),
                           crv::Value(GLRD.Description.str())});
        const double a = GLRD.Amount.toDouble();
        const bool noCheck = GLRD.CheckNo == "n/a";
        if (noCheck && a > 0)
            deposits += a;
        if (!noCheck || a < 0)
            checksOther += a;
        if (noCheck && a < 0)
            other += a;
        net += a;
    }
    auto two = [](double v) { return std::round(v * 100) / 100; };
    TOTALDEPOSITS = two(deposits);
    TOTALCHECKS = two(checksOther);
    BALAMT = crv::Number::fromDouble(two(net)) + BEGBAL;
    GLR.StatementEndingBalance = BALAMT;
    GLR.StatementTotalChecks = two(other - checksOther);
    GLR.StatementTotalDeposits = two(deposits);
    GLR.StatementTotalOther = two(-other);
    STATEMENTTOTAL = two(checksOther + deposits);
}

void Worksheet::refreshOutstandingList()
{
    outstandingRows.clear();
    outstandingMasked = false;
    OpenFiles f({&GLTRANS, &PREMP});
    // The marks of this session decide for the entries on the marking list; the stored status
    // for the others. Nothing is written to find them.
    std::map<uint32_t, bool> marked;
    for (size_t i = 1; i <= LedgerQueue().records(); ++i)
        marked[LedgerQueue().entry(i).QRECORDID] = LedgerQueue().entry(i).QCLEARED == "M";
    double creditsCheck = 0, debitsCheck = 0, creditsOther = 0, debitsOther = 0;
    const crv::Str<12> account = GLR.AccountNumber;
    GLTRANS.clear();
    GLT.AccountNumber = account;
    GLTRANS.set(GLTRANS.KeyAccountNumber, GLTRANS.KeyAccountNumber);
    while (GLTRANS.next() == 0 && GLT.AccountNumber == account) {
        if (GLT.ClearedStatus == "C" || beyondCutoff())
            continue;
        const auto it = marked.find(GLT.RecordID);
        if (it != marked.end() ? it->second : GLT.ClearedStatus == "M")
            continue;
        std::string shown = crv::format(crv::Value(signedAmount()), "@n-15.2b");
        if (!seesLine(payRights, GLT)) {
            shown = "Masked";
            outstandingMasked = true;
        }
        outstandingRows.add({crv::Value(GLT.CheckNo.str()), crv::Value(GLT.TransDate), crv::Value(transactionDescription()),
                             crv::Value(shown), crv::Value(int64_t(GLT.RecordID))});
        const double a = GLT.Amount.toDouble();
        const bool check = !GLT.CheckNo.blank();
        (GLT.CreditDebit == "C" ? (check ? creditsCheck : creditsOther) : (check ? debitsCheck : debitsOther)) += a;
    }
    auto two = [](double v) { return std::round(v * 100) / 100; };
    GLR.OpenChecks = two(debitsCheck - creditsCheck);
    GLR.OpenDeposits = two(debitsOther - creditsOther);
    COMPUTERBALANCESB = GLR.StatementEndingBalance + GLR.OpenChecks + GLR.OpenDeposits;
}

void Worksheet::toggleRow(size_t row, bool moveDown)
{
    auto& q = LedgerQueue();
    if (row == 0 || q.get(row) != 0)
        return;
    const bool mark = q.QCLEARED != "M";
    Amount& total = q.QCHECK == 1 ? GLR.ClearedChecks : GLR.ClearedDeposits;
    total.setRaw(total.raw() + (mark ? q.QAMOUNT.raw() : -q.QAMOUNT.raw()));
    setMarked(q, mark);
    q.put();
    if (!mark && GLR.ClearedChecks.raw() == 0 && GLR.ClearedDeposits.raw() == 0)
        LedgerListLoaded = 0;
    if (moveDown)
        window().select(ledgerList, std::min(row + 1, q.records()));
    window().display();
}

bool Worksheet::unmarkAll()
{
    auto& q = LedgerQueue();
    GLR.ClearedChecks = Amount();
    GLR.ClearedDeposits = Amount();
    LedgerListLoaded = 0;
    for (size_t i = 1; i <= q.records(); ++i) {
        q.get(i);
        setMarked(q, false);
        q.put();
    }
    if (electronic()) {
        // All the account's session work on its lines is taken back at once, or none of it.
        OpenFiles f({&GLRECDET});
        if (crv::data::logout(5, GLRECDET)) {
            crv::message(std::string(crv::clipView(crv::data::error())) + "|during PUT(GLRecDet), UnMarkAll01");
            return false;
        }
        const crv::Str<12> account = GLR.AccountNumber;
        GLRECDET.clear();
        GLRD.GLAccount = account;
        GLRECDET.set(GLRECDET.KeyAccount, GLRECDET.KeyAccount);
        while (GLRECDET.next() == 0 && GLRD.GLAccount == account) {
            const uint8_t m = GLRD.Marked;
            const char* step = m == 3 ? "UnMarkAll01" : m == 2 ? "UnMarkAll02" : m == 6 ? "UnMarkAll03" : nullptr;
            if (!step)
                continue;
            GLRD.Marked = m == 3 ? 0 : m == 2 ? 4 : 5;
            if (GLRECDET.put()) {
                crv::message(std::string(crv::clipView(crv::data::error())) + "|during PUT(GLRecDet), " + step);
                (void)crv::data::rollback();
                return false;
            }
        }
        if (crv::data::commit()) {
            crv::message(std::string(crv::clipView(crv::data::error())) + "|during PUT(GLRecDet), UnMarkAll01");
            return false;
        }
        UnrecQueue().free();
    }
    window().display();
    return true;
}

bool Worksheet::forward()
{
    auto& uq = UnrecQueue();
    OpenFiles f({&GLRECDET});
    if (crv::data::logout(5, GLRECDET)) {
        crv::message(std::string(crv::clipView(crv::data::error())) + ", FORWARD02");
        return false;
    }
    std::vector<size_t> gone;
    for (size_t i = uq.records(); i >= 1; --i) {
        const MissingEntry row = uq.entry(i);
        if (row.UQCLEARED.blank())
            continue;
        GLRECDET.clear();
        GLRD.GLAccount = GLR.AccountNumber;
        GLRD.FitID = row.UQFITID.str().substr(0, 30);
        GLRD.Date = row.UQCDATE;
        GLRECDET.set(GLRECDET.KeyAccFitDate, GLRECDET.KeyAccFitDate);
        const int e = GLRECDET.next();
        if (e || GLRD.Date != row.UQCDATE || GLRD.GLAccount != GLR.AccountNumber ||
            GLRD.FitID.str().substr(0, 30) != row.UQFITID.str().substr(0, 30)) {
            crv::message("GLRecDet read error" + std::to_string(e) + ", FORWARD01");
            continue;
        }
        const uint8_t m = GLRD.Marked;
        GLRD.Marked = m == 0 ? 3 : m == 4 ? 2 : m == 5 ? 6 : m;
        if (GLRECDET.put()) {
            crv::message("GLRecDet write error" + std::to_string(crv::data::errorCode()) + ", FORWARD02");
            (void)crv::data::rollback();
            return false;
        }
        gone.push_back(i);
    }
    if (crv::data::commit()) {
        crv::message("GLRecDet write error" + std::to_string(crv::data::errorCode()) + ", FORWARD02");
        return false;
    }
    for (size_t i : gone) { // from the last row up, so the positions hold
        uq.get(i);
        uq.remove();
    }
    showStep();
    return true;
}

// The missing-transaction window and what the worksheet does with its answer. True when the
// worksheet closed.
bool Worksheet::openMissing(bool saveOnBatch)
{
    MissingListAction = 0;
    DisplayUnreconciled();
    if (MissingListAction == 1) {
        // The batch lines and their statement lines were written together; the reconciliation
        // waits until the batch is posted.
        if (saveOnBatch) {
            AskSaveWork();
        } else if (crv::message("A group of transactions has been created.  Bank Reconciliation |for this account cannot continue "
                                "until these transactions have|been posted.  Would you like to post the transactions now?",
                                "Process Transactions Now?", crv::Icon::Question, "&Yes|&Later") == 1) {
            PostBatchesNow = 1;
        }
        completeForm();
        return true;
    }
    if (MissingListAction == 2)
        forward();
    showStep();
    return false;
}

void Worksheet::completeForm()
{
    std::string why;
    if (!viewOnly() && writeWorksheetRecords(request == Request::Insert, why)) {
        crv::message(why, "Bank Statement Reconciliation", crv::Icon::Exclamation);
        return;
    }
    response = Response::Completed;
    done = true;
    close();
}

bool Worksheet::nextStep()
{
    crv::Window& w = window();
    if (step == 1 && electronic()) {
        {
            OpenFiles f({&GLRECDET});
            const crv::Str<12> account = GLR.AccountNumber;
            GLRECDET.clear();
            GLRD.GLAccount = account;
            GLRECDET.set(GLRECDET.KeyAccount, GLRECDET.KeyAccount);
            bool waiting = false;
            while (GLRECDET.next() == 0 && GLRD.GLAccount == account)
                if (GLRD.GLTransBID != 0) {
                    waiting = true;
                    break;
                }
            if (waiting) {
                if (crv::message("Adjustment transactions have been created for this account |but not yet posted.  You must post these "
                                 "transactions before|continuing with this reconciliation.  Would you like to post|these transactions "
                                 "now?",
                                 "Post Adjusting Transactions?", crv::Icon::Question, "&Yes|&Later") == 1)
                    PostBatchesNow = 1;
                completeForm();
                return false;
            }
        }
        std::error_code ec;
        if (!GLM.BankFilename.blank() && std::filesystem::exists(GLM.BankFilename.str(), ec)) {
            if (!importStatement())
                return false;
        }
    } else if (step == 1) {
        auto& q = LedgerQueue();
        auto& fq = FlagQueue();
        if (q.records()) {
            for (size_t i = 1; i <= q.records(); ++i) {
                fq.GLRECORDNO = q.entry(i).QRECORDID;
                const int16_t mark = q.entry(i).QCLEARED_ICON;
                if (fq.get(crv::asc(fq.GLRECORDNO)) == 0) {
                    fq.CLEAREDSTATUS = mark;
                    fq.put();
                } else {
                    // An entry without a stored mark keeps its session mark all the same.
                    fq.GLRECORDNO = q.entry(i).QRECORDID;
                    fq.CLEAREDSTATUS = mark;
                    fq.add();
                }
            }
            KeepMarksOnReload = 1;
        } else {
            snapshotStoredMarks();
        }
        loadLedgerList(KeepMarksOnReload == 1, payRights);
        KeepMarksOnReload = 0;
    } else if (step == 2) {
        if (COMPUTERBEGINNINGBALANCE != BEGBAL &&
            crv::message("The Beginning Balance of $" + plain(BEGBAL) + " should be|equal to the previous Ending Balance of $" +
                             plain(COMPUTERBEGINNINGBALANCE) + ".|| - Try using a bank file with an earlier start date.",
                         "WARNING", crv::Icon::Exclamation, "&OK|&Continue") == 1)
            return false;
        if (LedgerListLoaded == 0) {
            UnrecQueue().free();
            if (LedgerQueue().records() == 0)
                loadLedgerList(false, payRights);
            LedgerListLoaded = 1;
            if (!MatchQueues())
                return false;
        }
    } else if (step == 3) {
        if (electronic() && UnrecQueue().records()) {
            openMissing(false);
            return false;
        }
        GLR.MarkedDeposits = GLR.ClearedDeposits;
        GLR.MarkedChecks = -GLR.ClearedChecks;
        recomputeStatement();
    } else if (step == 4) {
        recomputeStatement();
        if (STATEMENTCHANGE != STATEMENTTOTAL) {
            crv::beep();
            if (crv::message("The statement figures are Out of Balance!||Do you wish to continue with the reconciliation anyway?",
                             "Out of Balance", crv::Icon::Exclamation, "&Yes|&No") != 1)
                return false;
        }
        analyse();
    } else if (step == 5) {
        if (TOTALDIFF.raw() != 0) {
            crv::beep();
            crv::message("You cannot continue with the reconciliation process until the ending balance in the Computer column matches "
                         "the ending balance in the statement column.",
                         "Out of Balance!", crv::Icon::Exclamation);
            return false;
        }
        computeAccountBalances();
        refreshOutstandingList();
    }
    step = step == 1 && !electronic() ? 3 : step + 1;
    showStep();
    if (step == 3) {
        if (LedgerQueue().records())
            w.select(ledgerList, 1);
        if (electronic() && UnrecQueue().records())
            openMissing(false);
    }
    return true;
}

void Worksheet::analyse()
{
    STATEMENTCHECKSOTHER = GLR.StatementTotalChecks + GLR.StatementTotalOther;
    GLR.EndingBalance = COMPUTERBEGINNINGBALANCE + GLR.MarkedDeposits - GLR.MarkedChecks;
    BEGINBALDIFF = absolute(COMPUTERBEGINNINGBALANCE - GLR.StatementBeginningBalance);
    TOTALCHECKDIFF = absolute(GLR.MarkedChecks - GLR.StatementTotalChecks - GLR.StatementTotalOther);
    TOTALDEPDIFF = absolute(GLR.MarkedDeposits - GLR.StatementTotalDeposits);
    TOTALDIFF = absolute(GLR.EndingBalance - GLR.StatementEndingBalance);
}

void Worksheet::backStep()
{
    if (step <= 1)
        return;
    --step;
    if (step == 2 && !electronic())
        step = 1;
    if (step == 2)
        BEGBAL = GLR.StatementBeginningBalance;
    if (step == 6)
        refreshOutstandingList();
    showStep();
}

bool Worksheet::importStatement()
{
    const ImportResult r = RetrieveRecords();
    if (r.outcome != ImportOutcome::Imported)
        return false;
    refreshStatementList();
    window().display();
    return true;
}

void Worksheet::doFinish()
{
    if (step != 7 || acceptingAll())
        return;
    if (COMPUTERBALANCESB != COMPUTERBALANCEIS) {
        OverrideOutOfBalance = 0;
        UnbalancedBankRecWarning();
        if (OverrideOutOfBalance != 1)
            return;
        if (crv::message("You have selected to override the out of balance situation and permanently Clear all Marked checks and "
                         "deposits.  Are you sure?",
                         "Confirm Override", crv::Icon::Question, "&No|&Yes") != 2)
            return;
    }
    std::string why;
    if (!finishReconciliation(request == Request::Insert, why)) {
        crv::message(why + "||The reconciliation was not finished; nothing of it was saved.", "Finish", crv::Icon::Exclamation);
        return;
    }
    response = Response::Completed;
    done = true;
    close();
}

void Worksheet::cancelAsked()
{
    if (viewOnly()) {
        done = true;
        close();
        return;
    }
    const int a = crv::message("This will end the current reconciliation session.|Do you wish to save the reconciliation work you |have "
                               "done so far?",
                               "Save Work?", crv::Icon::Question, "&Yes|&No|&Cancel", 1);
    if (a == 1) {
        if (SaveMarked())
            completeForm();
    } else if (a == 2) {
        if (CancelSession()) {
            response = Response::Cancelled;
            done = true;
            close();
        }
    }
}

int Worksheet::takeWindowEvent()
{
    if (event() == ev::CloseWindow && !done) {
        window().cycle();
        cancelAsked();
        return crv::level::Notify;
    }
    return WindowManager::takeWindowEvent();
}

std::vector<int> Worksheet::historyFields() const
{
    return {cutoffDate, cutoffFP, autoStart, autoEnd, stmtEndDate, stmtBegin, stmtEnd, stmtChecks, stmtDeposits, stmtOther};
}

int Worksheet::takeEvent()
{
    // Whatever the event changed, the totals it leaves are masked as their rows are.
    struct Masks {
        Worksheet& w;
        ~Masks() { w.showMasks(); }
    } masks{*this};
    crv::Window& w = window();
    if (w.event() == ev::AlertKey && w.keyCode() == crv::key::CtrlQuote) {
        const int feq = w.focus();
        const std::vector<int> fields = historyFields();
        crv::Value v;
        if (!viewOnly() && std::find(fields.begin(), fields.end(), feq) != fields.end() &&
            crv::history::recall(procedure(), w.ctl(feq).use.name, v)) {
            w.change(feq, v);
            w.display(feq);
            w.post(ev::Accepted, feq);
        }
        return crv::level::Notify;
    }
    return WindowManager::takeEvent();
}

int Worksheet::takeFieldEvent()
{
    crv::Window& w = window();
    if (field() == sheet && event() == ev::TabChanging) {
        w.cycle(); // the steps are walked with Next and Back only
        return crv::level::Notify;
    }
    if (field() == ledgerList && event() == ev::AlertKey) {
        const size_t row = w.ctl(ledgerList).selected;
        if (keyCode() == crv::key::Space) {
            toggleRow(row, true);
            return crv::level::Notify;
        }
        if (keyCode() == crv::key::MouseLeft2) {
            toggleRow(size_t(w.ctl(ledgerList).mouseRow), false);
            return crv::level::Notify;
        }
        if (keyCode() == crv::key::ShiftMouseLeft && w.ctl(ledgerList).mouseRow == 0) {
            sortByHeader(size_t(w.ctl(ledgerList).mouseCol), true);
            return crv::level::Notify;
        }
        if (keyCode() == crv::key::ShiftMouseLeft) {
            const size_t clicked = size_t(w.ctl(ledgerList).mouseRow);
            if (clicked) {
                markListRange(lastRow ? lastRow : clicked, clicked);
                w.select(ledgerList, clicked);
                lastRow = clicked;
                w.display();
            }
            return crv::level::Notify;
        }
    }
    if ((field() == printOutstanding || field() == printAnalysis) && event() == ev::AlertKey &&
        keyCode() == crv::key::MouseRight) {
        const int pick = crv::popup("~preview.ico~&Preview the Report to Screen|~print.ico~Print Report Directly to Default "
                                    "Printer|~cross.ico~Cancel");
        if (pick == 2)
            GLO_PRINTPREVIEW = 0;
        if (pick == 1 || pick == 2)
            printReport(field());
        GLO_PRINTPREVIEW = 1;
        return crv::level::Notify;
    }
    if (field() == ledgerList && event() == ev::HeaderPressed) {
        sortByHeader(size_t(w.ctl(ledgerList).mouseCol), keyCode() == crv::key::ShiftMouseLeft);
        return crv::level::Notify;
    }
    if (field() == ledgerList && event() == ev::NewSelection)
        lastRow = w.ctl(ledgerList).selected;
    return WindowManager::takeFieldEvent();
}

int Worksheet::takeAccepted()
{
    crv::Window& w = window();
    const int f = field();
    if (f == next) {
        nextStep();
    } else if (f == back) {
        backStep();
    } else if (f == finish) {
        doFinish();
    } else if (f == cancelButton) {
        cancelAsked();
    } else if (f == cutoffDate || f == cutoffFP) {
        w.update(f);
        if (f == cutoffFP)
            FPDESCRIPTION = cutoffFPDescription(GLR.CutoffFP);
        if (!acceptingAll())
            computeBalanceAtCutoff();
        w.display();
    } else if (pickDate(f)) {
    } else if (f == cutoffLookup) {
        GLF.FiscalPeriod = GLR.CutoffFP;
        if (pickPeriod())
            GLR.CutoffFP = GLF.FiscalPeriod;
        FPDESCRIPTION = cutoffFPDescription(GLR.CutoffFP);
        computeBalanceAtCutoff();
        w.display();
    } else if (f == autoReconcile) {
        showStep();
    } else if (f == bankFile || f == retrieve) {
        w.update(f);
        std::error_code ec;
        if (f == retrieve || (!GLM.BankFilename.blank() && std::filesystem::exists(GLM.BankFilename.str(), ec)))
            importStatement();
        w.display();
    } else if (f == browseFile) {
        std::string path = GLM.BankFilename.str();
        // With no file chosen yet, or one whose folder is gone, the company folder is where to look.
        std::error_code ec;
        if (path.empty() || !std::filesystem::is_directory(std::filesystem::path(path).parent_path(), ec))
            path = (std::filesystem::path(DATAPATH.str()) / "").string();
        if (crv::fileDialog("Select a bank statement file", path, "Microsoft Money|*.ofx|Quicken|*.qfx|All Files|*.*")) {
            GLM.BankFilename = path;
            w.display();
            if (std::filesystem::exists(path, ec))
                importStatement();
        }
    } else if (f == autoStart || f == autoEnd) {
        w.update(f);
        refreshStatementList();
        w.display();
    } else if (f == markButton) {
        toggleRow(w.ctl(ledgerList).selected, true);
    } else if (f == markAll) {
        markListRange(1, LedgerQueue().records());
        w.display();
    } else if (f == unmarkAllButton) {
        unmarkAll();
    } else if (f == markRange) {
        MOD_RANGESTART = MOD_RANGEEND = 0;
        RangeAccepted = 0;
        SetMarkRange();
        if (RangeAccepted == 1) {
            auto& q = LedgerQueue();
            for (size_t i = 1; i <= q.records(); ++i) {
                q.get(i);
                if (q.QCLEARED == "M")
                    continue;
                // A check number is read as a number, never evaluated; a blank one reads as 0.
                const std::string c = q.QCHECKNO.str();
                char* end = nullptr;
                const unsigned long long n = c.empty() ? 0 : std::strtoull(c.c_str(), &end, 10);
                if (!c.empty() && (end == c.c_str() || *end))
                    continue;
                if (n >= MOD_RANGESTART && n <= MOD_RANGEEND) {
                    toggleRow(i, false);
                    w.select(ledgerList, i);
                }
            }
            w.display();
        }
    } else if (f == firstCheck) {
        auto& q = LedgerQueue();
        size_t found = 0;
        for (size_t i = 1; i <= q.records() && !found; ++i)
            if (!q.entry(i).QCHECKNO.blank())
                found = i;
        if (found)
            w.select(ledgerList, found);
        else
            crv::message("No checks are available for marking.", "Check Not Found", crv::Icon::Exclamation);
    } else if (f == firstDeposit) {
        if (LedgerQueue().records())
            w.select(ledgerList, 1);
    } else if (f == searchType) {
        w.update(f);
        showSearchField();
    } else if (f == stringLocator || f == dateLocator || f == amountLocator || f == recordLocator) {
        w.update(f);
        if (!acceptingAll()) {
            Search s{SEARCHTYPE.str(), STRINGLOCATOR.str(), DATELOCATOR, AMOUNTLOCATOR, RECORDLOCATOR};
            const size_t at = searchLedgerList(s, w.ctl(ledgerList).selected);
            if (at)
                w.select(ledgerList, at);
            else
                crv::message("No items found within selected search criteria.", "Search Unsuccessful", crv::Icon::Information);
            w.select(f);
        }
    } else if (f == missing) {
        openMissing(true);
    } else if (f == createTransactions) {
        createTransactionsAsked();
    } else if (f == checkRegister) {
        printCheckRegister();
    } else if (f == printOutstanding || f == printAnalysis) {
        printReport(f);
    } else if (f == viewInfo) {
        const size_t row = w.ctl(ledgerList).selected;
        auto& q = LedgerQueue();
        if (row && row <= q.records()) {
            OpenFiles files({&GLTRANS});
            GLTRANS.clear();
            GLT.RecordID = q.entry(row).QRECORDID;
            if (GLTRANS.fetch(GLTRANS.KeyRecordID) == 0)
                ViewTransInfo();
            else
                crv::message("The ledger entry could not be read: " + crv::data::errorWithCode(), "View Information",
                             crv::Icon::Exclamation);
        }
    } else if (f == stmtBegin || f == stmtEnd || f == stmtChecks || f == stmtDeposits || f == stmtOther) {
        w.update(f);
        recomputeStatement();
        w.display();
    } else if (f == copyFigures) {
        GLR.StatementBeginningBalance = COMPUTERBEGINNINGBALANCE;
        GLR.StatementTotalChecks = GLR.MarkedChecks;
        GLR.StatementTotalDeposits = GLR.MarkedDeposits;
        GLR.StatementTotalOther = Amount();
        GLR.StatementEndingBalance = GLR.EndingBalance;
        recomputeStatement();
        backStep();
    } else {
        return WindowManager::takeAccepted();
    }
    return crv::level::Notify;
}

// The ledger module records the transactions: the work so far is saved first, and the marking
// list is read again afterwards so that what was posted there is listed.
void Worksheet::createTransactionsAsked()
{
    static const char* const windows[] = {"BROWSEGLBATCH", "BROWSEAPBATCH", "BROWSEARBATCH", "BROWSEARRECPT"};
    const int pick = crv::message("Please select which kind of transaction you wish to create.", "Select Transaction Type",
                                  crv::Icon::Information, "G/L Trans|A/P Invoice|A/R Invoice|Receipt|Cancel");
    if (pick < 1 || size_t(pick) > std::size(windows))
        return;
    const Procedure open = findProcedure(windows[pick - 1]);
    if (!SaveMarked())
        return;
    {
        crv::KeepBuffers kept(GLM, GLR, GLT);
        GLOBALREQUEST = 0;
        if (open)
            open();
    }
    // The marks were saved with the work: each entry's stored status is its mark.
    loadLedgerList(false, payRights);
    window().display();
}

void Worksheet::printCheckRegister()
{
    // The ledger's window reads and may leave another account in the buffers: the worksheet's
    // own account and reconciliation come back, with whatever the user had entered.
    {
        crv::KeepBuffers kept(GLM, GLR, GLT, GLF);
        if (Procedure limits = findProcedure("BROWSECHECKREGISTERLIMITS"))
            limits();
    }
    GLO_PRINTPREVIEW = 1;
    window().display();
}

// Steps 6 and 7 print the outstanding listing and the analysis of the reconciliation in progress.
void Worksheet::printReport(int button)
{
    AccountToPrint = GLR.AccountNumber;
    if (button == printOutstanding) {
        DECIMALVARIABLE = 0;
        PrintGLOutstanding();
    } else {
        IncludeListings = 1;
        PrintingPrior = 0;
        const int answer = crv::message("Do you want to include itemized listings of Cleared |and Outstanding Transactions?",
                                        "Include Transaction Listings?", crv::Icon::Question, "&Yes|&No|&Cancel");
        if (answer == 2)
            IncludeListings = 0;
        if (answer != 3)
            PrintRecAnalysis();
    }
    GLO_PRINTPREVIEW = 1;
    window().display();
}

// A calendar button: the chosen date goes into its entry, which is then accepted as if typed.
bool Worksheet::pickDate(int button)
{
    for (auto [b, entry] : calendars) {
        if (b != button)
            continue;
        crv::Window& w = window();
        const crv::Date held = w.ctl(entry).use.ref.get().number().toInt();
        if (const crv::Date d = crv::calendar(held, "Select a Date")) {
            w.change(entry, crv::Value(d));
            w.post(ev::Accepted, entry);
        }
        w.display();
        return true;
    }
    return false;
}

void Worksheet::sortByHeader(size_t column, bool shift)
{
    crv::Window& w = window();
    auto& q = LedgerQueue();
    auto& columns = w.ctl(ledgerList).columns;
    static const char* names[] = {"", "Check #", "Date", "Unmarked", "Marked", "Description", "FP", "Record #"};
    if (column < 2 && !shift)
        return; // the mark icon does not sort
    const size_t row = w.ctl(ledgerList).selected;
    const uint32_t record = row && row <= q.records() ? q.entry(row).QRECORDID : 0;
    bool descending = false;
    if (!shift && column <= columns.size())
        descending = columns[column - 1].header == std::string(names[column - 1]) + "[+]";
    sortLedgerList(shift ? 0 : int(column), descending);
    for (size_t i = 0; i < columns.size() && i < std::size(names); ++i)
        columns[i].header = names[i];
    if (!shift && column <= columns.size())
        columns[column - 1].header = std::string(names[column - 1]) + (descending ? "[-]" : "[+]");
    size_t at = q.records() ? 1 : 0;
    for (size_t i = 1; i <= q.records(); ++i)
        if (record && q.entry(i).QRECORDID == record)
            at = i;
    if (at)
        w.select(ledgerList, at);
    w.display(ledgerList);
}

void Worksheet::showSearchField()
{
    crv::Window& w = window();
    const std::string t = SEARCHTYPE.str();
    const bool text = t == "Check #" || t == "Description" || t == "Fiscal Period";
    w.ctl(stringLocator).hide = !text;
    w.ctl(dateLocator).hide = t != "Date";
    w.ctl(dateLocatorCalendar).hide = t != "Date";
    w.ctl(amountLocator).hide = t != "Amount";
    w.ctl(recordLocator).hide = t != "Record #";
    w.display();
}

int Worksheet::prepare()
{
    request = GLOBALREQUEST; // init takes and clears it
    payRights = readPayRights();
    if (request == Request::Insert) {
        const crv::Str<12> account = GLM.AccountNumber;
        OpenFiles f({&GLREC});
        GLREC.clear();
        GLREC.primeAutoInc();
        GLR.AccountNumber = account;
        GLR.BankAccountID = PriorBankAccountID;
        GLR.StatementBeginningBalance = PriorEndingBalance;
    }
    {
        // The account and the reconciliation as stored now: the worksheet's writes change only
        // what it changes from these.
        OpenFiles f({&GLMASTER, &GLREC});
        if (request != Request::Insert) {
            const uint32_t id = GLR.RecordID;
            GLREC.clear();
            GLR.RecordID = id;
            if (GLREC.fetch(GLREC.KeyRecordID) != 0) {
                crv::message("The reconciliation could not be read: " + crv::data::errorWithCode(), "Bank Statement Reconciliation",
                             crv::Icon::Exclamation);
                return crv::level::Fatal;
            }
        }
        GLMASTER.clear();
        GLM.AccountNumber = GLR.AccountNumber;
        GLMASTER.fetch(GLMASTER.KeyAccount);
        rememberWorksheetRecords(request != Request::Insert);
    }
    const crv::Str<12> account = GLR.AccountNumber;
    ACCOUNTNUMBERNAME = "Account: " + account.str() + "  (" + GLM.Description.str() + ")";
    if (!loadAccountFigures())
        return crv::level::Fatal;
    LedgerListLoaded = 0;
    LedgerQueue().free();
    recomputeStatement();
    computeAccountBalances();
    FPDESCRIPTION = cutoffFPDescription(GLR.CutoffFP);
    BEGBAL = GLR.StatementBeginningBalance;
    SEARCHTYPE = "Check #";
    if (electronic())
        refreshStatementList();
    return 0;
}

} // namespace bankrec

void UpdateGLRec()
{
    // Another station (or window) working on the account's reconciliation keeps this one out.
    ReconciliationClaim claim;
    if (GLOBALREQUEST != Request::View) {
        const crv::Str<12> account = GLOBALREQUEST == Request::Insert ? GLM.AccountNumber : GLR.AccountNumber;
        if (!claim.take(std::string(account.clip()))) {
            crv::message(claim.refusal(), "Bank Statement Reconciliation", crv::Icon::Exclamation);
            GLOBALREQUEST = 0;
            GLOBALRESPONSE = Response::Cancelled;
            RecWindowClosed = 1;
            return;
        }
    }
    Worksheet w;
    if (w.prepare() == crv::level::Fatal) {
        GLOBALREQUEST = 0;
        GLOBALRESPONSE = Response::Cancelled;
        RecWindowClosed = 1;
        return;
    }
    w.build();
    // The marking list goes to the Send To window under the window's title.
    crvm2::SendToButtons sendTo;
    sendTo.add(w.sendTo, w.ledgerList, [&w] { return w.window().title.substr(0, 512); });
    w.addService(sendTo);
    struct Opened : crv::WindowService {
        Worksheet& w;
        explicit Opened(Worksheet& w) : w(w) {}
        void opened(crv::WindowManager&) override
        {
            w.setAccountKindLabels();
            w.window().alert(crv::key::CtrlQuote);
            w.showSearchField();
            w.showStep();
        }
    } opened(w);
    w.addService(opened);
    HeaderSortClass sortStatement(w.window()), sortOutstanding(w.window());
    sortStatement.init(w.statementRows, w.statementList);
    sortOutstanding.init(w.outstandingRows, w.outstandingList);
    w.addService(sortStatement);
    w.addService(sortOutstanding);
    ColumnFitClass fit(w.window());
    fit.addListBox(w.statementList, w.statementRows);
    fit.addListBox(w.outstandingList, w.outstandingRows);
    w.addService(fit);
    w.run();
    // What a saved or finished reconciliation held is what Ctrl+' recalls next time.
    if (w.response == Response::Completed)
        for (int feq : w.historyFields())
            if (w.window().has(feq))
                crv::history::save(w.procedure(), w.window().ctl(feq).use.name, w.window().ctl(feq).use.ref.get());
    RecWindowClosed = 1;
}

} // namespace crvm2
