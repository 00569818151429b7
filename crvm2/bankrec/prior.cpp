// Completed reconciliations of one account, and one of them on five tabs: what it cleared, the
// statement, the analysis, what was outstanding at a cutoff the user may move, and the proof.
// Nothing here writes a file.
#include <string>
#include <vector>

#include "crvdata/GLMASTER.h"
#include "crvdata/GLREC.h"
#include "crvdata/GLRECTRN.h"
#include "crvdata/GLTRANS.h"
#include "crvdata/PREMP.h"
#include "crvm2/bankrec/bankrec.h"
#include "crvm2/bankrec/prior.h"
#include "crvm2/bankrec/rec_files.h"
#include "crvm2/bankrec/rec_lists.h"
#include "crvm2/bankrec/rec_values.h"
#include "crvm2/frame/column_fit.h"
#include "crvm2/frame/header_sort.h"
#include "crvm2/frame/procedure_registry.h"
#include "crvm2/frame/report/report_road.h"
#include "crvm2/overview/jobs/job_layout.h"
#include "platform/crvdata/globals/globals.h"
#include "platform/framework/window/window_manager.h"
#include "platform/runtime/queue/queue.h"
#include "platform/runtime/window/dialogs.h"
#include "platform/runtime/window/rows.h"
#include "platform/siblings/crvmisc/gl_trans_description.h"

namespace crvm2 {

using namespace crvdata;
using namespace bankrec;
using crv::ref;
namespace ev = crv::event;

namespace {

struct PriorRow {
    crv::Date endDate, completion;
    Amount begin, checks, deposits, other, ending;
    uint32_t recordID = 0;
    crv::Str<12> account;
};
crv::QueueFields queueFields(PriorRow& r)
{
    return {{"GLR:StatementEndDate", ref(r.endDate)},
            {"GLR:CompletionDate", ref(r.completion)},
            {"GLR:StatementBeginningBalance", ref(r.begin)},
            {"GLR:StatementTotalChecks", ref(r.checks)},
            {"GLR:StatementTotalDeposits", ref(r.deposits)},
            {"GLR:StatementTotalOther", ref(r.other)},
            {"GLR:StatementEndingBalance", ref(r.ending)},
            {"GLR:RecordID", ref(r.recordID)},
            {"GLR:AccountNumber", ref(r.account)}};
}

struct ClearedRow {
    crv::Str<15> checkNo;
    crv::Date date;
    Amount debit, credit;
    crv::Str<60> description;
    crv::Decimal<3, 0> fiscalPeriod;
    crv::Str<5> fpLabel;
    uint32_t transID = 0, trailID = 0, recID = 0;
};
crv::QueueFields queueFields(ClearedRow& r)
{
    return {{"GLT:CheckNo", ref(r.checkNo)},           {"GLT:TransDate", ref(r.date)},
            {"LOC:DebitAmount", ref(r.debit)},         {"LOC:CreditAmount", ref(r.credit)},
            {"LOC:Description", ref(r.description)},   {"GLT:FiscalPeriod", ref(r.fiscalPeriod)},
            {"GLT:FiscalPeriodLabel", ref(r.fpLabel)}, {"GLT:RecordID", ref(r.transID)},
            {"GLRT:RecordID", ref(r.trailID)},         {"GLRT:GLRecID", ref(r.recID)}};
}

class PriorView : public crv::WindowManager {
public:
    PriorView() : WindowManager("UpdatePrior", "Viewing a Prior Reconciliation") { helpTopic = "UpdateGLRec"; }

    void build();

private:
    crv::Queue<ClearedRow> cleared_;
    Amount checksOther_;
    // Which sides hold a payroll amount the user may not see: their totals show "Masked".
    enum : int { MaskedDebits = 1, MaskedCredits = 2, MaskedOutstanding = 4 };
    int maskedSides_ = 0;
    struct Mask {
        int figure, masked, sides;
    };
    std::vector<Mask> masks_;
    // The figure just placed, shown as "Masked" while a side it sums is.
    void maskable(int sides)
    {
        crv::Window& w = window();
        const crv::Control figure = w.controls().back();
        const int m = w.string("Masked");
        w.ctl(m).label = "?MASKED" + std::to_string(masks_.size() + 1);
        w.place(m, figure.x, figure.y, figure.width, figure.height);
        masks_.push_back({figure.feq, m, sides});
    }
    void showMasks()
    {
        crv::Window& w = window();
        for (const Mask& m : masks_) {
            const bool masked = (m.sides & maskedSides_) != 0;
            w.ctl(m.figure).hide = masked;
            w.ctl(m.masked).hide = !masked;
        }
    }
    crv::Str<100> accountName_;
    int sheet_ = 0, clearedList_ = 0, viewTrans_ = 0, outstandingList_ = 0, printOutstanding_ = 0, cutoff_ = 0,
        calendar_ = 0, printAnalysis_ = 0, close_ = 0;
    bool card() const { return GLM.AccountType == "V"; }

    void fillCleared()
    {
        cleared_.free();
        maskedSides_ &= ~(MaskedDebits | MaskedCredits);
        OpenFiles f({&GLRECTRN, &GLTRANS, &PREMP});
        GLRECTRN.clear();
        GLRT.GLRecID = GLR.RecordID;
        GLRECTRN.set(GLRECTRN.KeyGLRecID, GLRECTRN.KeyGLRecID);
        while (GLRECTRN.next() == 0 && GLRT.GLRecID == GLR.RecordID) {
            ClearedRow& r = cleared_;
            r = ClearedRow();
            r.trailID = GLRT.RecordID;
            r.recID = GLRT.GLRecID;
            GLTRANS.clear();
            GLT.RecordID = GLRT.GLTransID;
            if (GLTRANS.fetch(GLTRANS.KeyRecordID) == 0) {
                crvmisc::GLTRANSDESCRIPTION();
                r.description = GLTRANSDESC.str().substr(0, 60);
                r.checkNo = GLT.CheckNo;
                r.date = GLT.TransDate;
                r.fiscalPeriod = GLT.FiscalPeriod;
                r.fpLabel = GLT.FiscalPeriodLabel;
                r.transID = GLT.RecordID;
                if (mayShowAmount())
                    (GLT.CreditDebit == "C" ? r.credit : r.debit) = GLT.Amount;
                else
                    maskedSides_ |= GLT.CreditDebit == "C" ? MaskedCredits : MaskedDebits;
            }
            cleared_.add();
        }
    }

    void rebuildOutstanding()
    {
        bool masked = false;
        const bool built = buildPriorOutstanding(GLR.AccountNumber, GLR.RecordID, MOD_CUTOFFDATE, &masked);
        maskedSides_ = (maskedSides_ & ~MaskedOutstanding) | (masked ? MaskedOutstanding : 0);
        showMasks();
        if (!built)
            crv::message("The ledger lines of account " + std::string(GLR.AccountNumber.clip()) + " could not be read: " +
                             crv::data::errorWithCode(),
                         "Outstanding Transactions", crv::Icon::Exclamation);
        window().display(outstandingList_);
        if (OutstandingQueue().records())
            window().select(outstandingList_, 1);
    }

    void sortOutstanding(int column)
    {
        static const char* names[] = {"Check", "Date", "Description", "Amount", "Record ID"};
        if (column < 1 || column > 5)
            return;
        crv::Window& w = window();
        auto& q = OutstandingQueue();
        auto& cols = w.ctl(outstandingList_).columns;
        const size_t row = w.ctl(outstandingList_).selected;
        const uint32_t kept = row && row <= q.records() ? q.entry(row).OQRECORDID : 0;
        const bool descending = cols[column - 1].header == std::string(names[column - 1]) + "[+]";
        for (size_t i = 0; i < 5 && i < cols.size(); ++i)
            cols[i].header = names[i];
        cols[column - 1].header = std::string(names[column - 1]) + (descending ? "[-]" : "[+]");
        auto key = [&](auto& field) { return descending ? crv::SortKey(crv::desc(field)) : crv::SortKey(crv::asc(field)); };
        switch (column) {
        case 1: q.sort(key(q.OQCHECKSORT)); break;
        case 2: q.sort(key(q.OQDATE)); break;
        case 3: q.sort(key(q.OQDESCRIPTION)); break;
        case 4: q.sort(key(q.OQAMOUNT)); break;
        default: q.sort(key(q.OQRECORDID)); break;
        }
        size_t select = q.records() ? 1 : 0;
        for (size_t i = 1; kept && i <= q.records(); ++i)
            if (q.entry(i).OQRECORDID == kept)
                select = i;
        w.display(outstandingList_);
        if (select)
            w.select(outstandingList_, select);
    }

    void viewTransaction()
    {
        const size_t row = window().ctl(clearedList_).selected;
        if (row == 0 || row > cleared_.records())
            return;
        Procedure view = findProcedure("OVVIEWTRANSACTION");
        OpenFiles f({&GLTRANS});
        GLTRANS.clear();
        GLT.RecordID = cleared_.entry(row).transID;
        if (!view || GLTRANS.fetch(GLTRANS.KeyRecordID) != 0)
            return;
        GLOBALREQUEST = Request::View;
        view();
    }

    void printOutstanding()
    {
        AccountToPrint = GLR.AccountNumber;
        DECIMALVARIABLE = crv::Number(int64_t(GLR.RecordID));
        PrintGLOutstanding();
        GLO_PRINTPREVIEW = 1;
    }

    void printAnalysis()
    {
        IncludeListings = 1;
        PrintingPrior = 1;
        const int answer = crv::message("Do you want to include itemized listings of Cleared |and Outstanding Transactions?",
                                        "Include Transaction Listings?", crv::Icon::Question, "&Yes|&No|&Cancel");
        if (answer == 3)
            return;
        if (answer == 2)
            IncludeListings = 0;
        PrintRecAnalysis();
        GLO_PRINTPREVIEW = 1;
    }

    int takeFieldEvent() override
    {
        crv::Window& w = window();
        if (field() == outstandingList_ && event() == ev::HeaderPressed) {
            sortOutstanding(w.ctl(outstandingList_).mouseCol);
            return crv::level::Notify;
        }
        if (field() == printOutstanding_ && event() == ev::AlertKey && keyCode() == crv::key::MouseRight) {
            const int pick = crv::popup("~preview.ico~&Preview the Report to Screen|~print.ico~Print Report Directly to Default "
                                        "Printer|~cross.ico~Cancel");
            if (pick == 2)
                GLO_PRINTPREVIEW = 0;
            if (pick == 1 || pick == 2)
                printOutstanding();
            return crv::level::Notify;
        }
        return WindowManager::takeFieldEvent();
    }

    int takeAccepted() override
    {
        crv::Window& w = window();
        const int f = field();
        if (f == viewTrans_) {
            viewTransaction();
        } else if (f == printOutstanding_) {
            printOutstanding();
        } else if (f == printAnalysis_) {
            printAnalysis();
        } else if (f == cutoff_) {
            w.update(f);
            rebuildOutstanding();
        } else if (f == calendar_) {
            if (const crv::Date d = crv::calendar(MOD_CUTOFFDATE, "Select a Date")) {
                MOD_CUTOFFDATE = d;
                w.display(cutoff_);
                rebuildOutstanding();
            }
        } else if (f == close_) {
            response = Response::Cancelled;
            close();
        } else {
            return WindowManager::takeAccepted();
        }
        return crv::level::Notify;
    }

    friend void crvm2::UpdatePrior();
};

void PriorView::build()
{
    crv::Window& w = window();
    const int request = GLOBALREQUEST;
    const bool view = request == Request::View;
    w.title = request == Request::Change ? "Viewing a Prior Reconciliation" : view ? "View Record" : "Record Will Be Added";
    w.icon = "Gl.ico";
    w.width = 500;
    w.height = 290;
    const bool cardAccount = card();

    placeField(w, "Account:", {ref(accountName_), "ACCOUNTNUMBERNAME"}, "@s100", 8, 6, 250, 34);
    placeField(w, "Reconciliation Completed:", {ref(GLR.CompletionDate), "GLR:CompletionDate"}, "@d1b", 300, 6, 60, 90);
    placeField(w, "Statement End Date:", {ref(GLR.StatementEndDate), "GLR:StatementEndDate"}, "@d1", 300, 16, 60, 90);

    sheet_ = w.sheet();
    placeAt(w, sheet_, "?SHEET", 4, 30, 492, 234);
    w.inside(sheet_);
    const int tabCleared = w.tab("Cleared Transactions");
    const int tabStatement = w.tab("Bank Statement Information");
    const int tabAnalysis = w.tab("Transaction Analysis");
    const int tabOutstanding = w.tab("Outstanding Transactions");
    const int tabProof = w.tab("Reconciliation Analysis");
    const char* money = "@n-15.2";

    w.inside(tabCleared);
    clearedList_ = w.list({ref(cleared_.checkNo), "GLT:CheckNo"},
                          "60L(2)|M~Check #~@s15@44R(2)|M~Date~@d1b@60R(2)|M~Debit~@n-19.2@60R(2)|M~Credit~@n-19.2@"
                          "136L(2)|M~Description~@s60@[20R(2)|M~FP~@n3@26L(2)|M~Label~@s5@]|M~Fiscal Period~"
                          "50R(2)|M~Record #~@n_13@",
                          &cleared_);
    placeAt(w, clearedList_, "?CLEAREDLIST", 10, 50, 480, 170);
    viewTrans_ = placeButton(w, "View Highlighted Transaction", "?VIEWTRANS", 370, 228, 120, 14);
    w.ctl(viewTrans_).disable = view || !findProcedure("OVVIEWTRANSACTION");
    // Each total under its column: deposits are debits, checks credits.
    placeField(w, cardAccount ? "Marked Payments:" : "Marked Deposits:", {ref(GLR.ClearedDeposits), "GLR:ClearedDeposits"}, money,
               24, 226, 61, 88);
    maskable(MaskedDebits);
    placeField(w, cardAccount ? "Marked Charges:" : "Marked Checks/Other:", {ref(GLR.ClearedChecks), "GLR:ClearedChecks"}, money,
               84, 238, 61, 88);
    maskable(MaskedCredits);

    w.inside(tabStatement);
    placeField(w, "Statement End Date", {ref(GLR.StatementEndDate), "GLR:StatementEndDate"}, "@d1b", 20, 60, 70, 80);
    placeField(w, "Beginning Balance", {ref(GLR.StatementBeginningBalance), "GLR:StatementBeginningBalance"}, money, 20, 74, 70, 80);
    placeField(w, "Ending Balance", {ref(GLR.StatementEndingBalance), "GLR:StatementEndingBalance"}, money, 20, 88, 70, 80);
    placeField(w, cardAccount ? "Total Charges" : "Total Checks", {ref(GLR.StatementTotalChecks), "GLR:StatementTotalChecks"}, money,
               220, 60, 70, 80);
    placeField(w, cardAccount ? "Total Payments" : "Total Deposits",
               {ref(GLR.StatementTotalDeposits), "GLR:StatementTotalDeposits"}, money, 220, 74, 70, 80);
    placeField(w, cardAccount ? "Other" : "Other Charges", {ref(GLR.StatementTotalOther), "GLR:StatementTotalOther"}, money, 220,
               88, 70, 80);
    placeAt(w, w.add(crv::CtlType::Line), nullptr, 102, 100, 70, 1);
    placeAt(w, w.add(crv::CtlType::Line), nullptr, 302, 100, 70, 1);
    placeField(w, nullptr, {ref(STATEMENTCHANGE), "STATEMENTCHANGE"}, money, 102, 104, 70, 0);
    placeField(w, nullptr, {ref(STATEMENTTOTAL), "STATEMENTTOTAL"}, money, 302, 104, 70, 0);

    w.inside(tabAnalysis);
    const char* heads[3] = {"Computer", "Statement", "Difference"};
    for (int i = 0; i < 3; ++i) {
        placeAt(w, w.prompt(heads[i]), nullptr, 150 + i * 80, 56, 60, 9);
    }
    struct AnalysisRow {
        const char* label;
        crv::Use a, b, c;
    };
    const AnalysisRow rows[4] = {
        {"Beginning Balance", {ref(GLR.ComputerBeginningBalance), "GLR:ComputerBeginningBalance"},
         {ref(GLR.StatementBeginningBalance), "GLR:StatementBeginningBalance"}, {ref(BEGINBALDIFF), "BEGINBALDIFF"}},
        {cardAccount ? "Cleared Charges/Other" : "Cleared Checks/Other", {ref(GLR.MarkedChecks), "GLR:MarkedChecks"},
         {ref(checksOther_), "LOC:StatementChecksOther"}, {ref(TOTALCHECKDIFF), "TOTALCHECKDIFF"}},
        {cardAccount ? "Cleared Payments" : "Cleared Deposits", {ref(GLR.MarkedDeposits), "GLR:MarkedDeposits"},
         {ref(GLR.StatementTotalDeposits), "GLR:StatementTotalDeposits"}, {ref(TOTALDEPDIFF), "TOTALDEPDIFF"}},
        {"Ending Balance", {ref(GLR.EndingBalance), "GLR:EndingBalance"},
         {ref(GLR.StatementEndingBalance), "GLR:StatementEndingBalance"}, {ref(TOTALDIFF), "TOTALDIFF"}}};
    // The computer's figure and the difference of a row are masked as the cleared side it sums.
    const int rowSides[4] = {0, MaskedCredits, MaskedDebits, MaskedDebits | MaskedCredits};
    for (int i = 0; i < 4; ++i) {
        const int y = 70 + i * 14 + (i == 3 ? 6 : 0);
        placeAt(w, w.prompt(rows[i].label), nullptr, 30, y, 100, 9);
        placeField(w, nullptr, rows[i].a, money, 140, y, 70, 0);
        if (rowSides[i])
            maskable(rowSides[i]);
        placeField(w, nullptr, rows[i].b, money, 220, y, 70, 0);
        placeField(w, nullptr, rows[i].c, money, 300, y, 70, 0);
        if (rowSides[i])
            maskable(rowSides[i]);
    }
    placeAt(w, w.add(crv::CtlType::Line), nullptr, 140, 111, 230, 1);

    w.inside(tabOutstanding);
    auto& oq = OutstandingQueue();
    outstandingList_ = w.list({ref(oq.OQCHECKNO), "OQCHECKNO"},
                              "70L(2)|M~Check~@s20@44R(2)|M~Date~@d1b@200L(2)|M~Description~@s60@70R(2)|M~Amount~@n-17.2@"
                              "50R(2)|M~Record ID~@n_8@",
                              &oq);
    placeAt(w, outstandingList_, "?OUTSTANDINGLIST", 10, 50, 480, 170);
    printOutstanding_ = placeButton(w, "Print Outstanding Listing", "?PRINTOUTSTANDING", 10, 228, 110, 14);
    w.ctl(printOutstanding_).alert(crv::key::MouseRight);
    placeAt(w, w.prompt("Cutoff Date"), nullptr, 300, 230, 44, 9);
    cutoff_ = w.entry({ref(MOD_CUTOFFDATE), "MOD:CUTOFFDATE"}, "@d1b");
    placeAt(w, cutoff_, "?CUTOFF", 346, 229, 60, 10);
    calendar_ = placeButton(w, "...", "?CALENDAR", 408, 229, 12, 10);
    w.ctl(cutoff_).readOnly = view;
    w.ctl(printOutstanding_).disable = view;
    w.ctl(calendar_).disable = view;

    w.inside(tabProof);
    placeField(w, "Current Statement Ending Balance:", {ref(GLR.StatementEndingBalance), "GLR:StatementEndingBalance"}, money, 40,
               70, 70, 160);
    placeField(w, cardAccount ? "(less) Outstanding Charges:" : "(less) Outstanding Checks:", {ref(GLR.OpenChecks), "GLR:OpenChecks"},
               money, 40, 84, 70, 160);
    maskable(MaskedOutstanding);
    placeField(w, cardAccount ? "(add) Outstanding Payments:" : "(add) Outstanding Deposits:",
               {ref(GLR.OpenDeposits), "GLR:OpenDeposits"}, money, 40, 98, 70, 160);
    maskable(MaskedOutstanding);
    placeAt(w, w.add(crv::CtlType::Line), nullptr, 202, 110, 70, 1);
    placeField(w, "Computer Balance Should Be:", {ref(COMPUTERBALANCESB), "COMPUTERBALANCESB"}, money, 40, 114, 70, 160);
    maskable(MaskedOutstanding);
    placeField(w, "Actual Computer Balance (as of Cutoff Date/FP):", {ref(COMPUTERBALANCESB), "COMPUTERBALANCESB"}, money, 40, 128,
               70, 160);
    maskable(MaskedOutstanding);

    w.inside(0);
    printAnalysis_ = placeButton(w, "Print Reconciliation Analysis", "?PRINTANALYSIS", 8, 270, 120, 14);
    w.ctl(printAnalysis_).disable = view;
    helpButton = placeButton(w, "&Help", "?HELP", 384, 270, 52, 14);
    close_ = placeButton(w, "&Close", "?CLOSE", 440, 270, 52, 14);
    w.ctl(close_).isCancel = true;

    // The figures of the shown reconciliation; the stored outstanding totals are never recomputed.
    checksOther_ = GLR.StatementTotalChecks + GLR.StatementTotalOther;
    STATEMENTCHANGE = GLR.StatementEndingBalance - GLR.StatementBeginningBalance;
    STATEMENTTOTAL = GLR.StatementTotalDeposits - GLR.StatementTotalChecks - GLR.StatementTotalOther;
    COMPUTERBEGINNINGBALANCE = GLR.ComputerBeginningBalance;
    auto absolute = [](const crv::Number& n) { return n < crv::Number(0) ? crv::Number(0) - n : n; };
    BEGINBALDIFF = absolute(COMPUTERBEGINNINGBALANCE - GLR.StatementBeginningBalance);
    TOTALCHECKDIFF = absolute(GLR.MarkedChecks - GLR.StatementTotalChecks - GLR.StatementTotalOther);
    TOTALDEPDIFF = absolute(GLR.MarkedDeposits - GLR.StatementTotalDeposits);
    TOTALDIFF = absolute(GLR.EndingBalance - GLR.StatementEndingBalance);
    COMPUTERBALANCESB = GLR.StatementEndingBalance + GLR.OpenChecks + GLR.OpenDeposits;
    accountName_ = std::string(GLR.AccountNumber.clip()) + "  (" + std::string(GLM.Description.clip()) + ")";
    MOD_CUTOFFDATE = GLR.StatementEndDate;
}

} // namespace

void BrowsePrior()
{
    crv::WindowManager m("BrowsePrior", "Prior Reconciliations");
    m.helpTopic = "BrowsePrior";
    const int request = GLOBALREQUEST;
    crv::Queue<PriorRow> rows;
    {
        OpenFiles f({&GLREC});
        GLREC.clear();
        GLR.AccountNumber = GLM.AccountNumber;
        GLREC.set(GLREC.KeyAccountNumber, GLREC.KeyAccountNumber);
        while (GLREC.next() == 0 && GLR.AccountNumber == GLM.AccountNumber) {
            if (GLR.CompletionDate == 0)
                continue;
            PriorRow& r = rows;
            r.endDate = GLR.StatementEndDate;
            r.completion = GLR.CompletionDate;
            r.begin = GLR.StatementBeginningBalance;
            r.checks = GLR.StatementTotalChecks;
            r.deposits = GLR.StatementTotalDeposits;
            r.other = GLR.StatementTotalOther;
            r.ending = GLR.StatementEndingBalance;
            r.recordID = GLR.RecordID;
            r.account = GLR.AccountNumber;
            rows.add();
        }
    }
    rows.sort(crv::desc(rows.recordID)); // newest first
    crv::Window& w = m.window();
    w.icon = "Gl.ico";
    w.width = 420;
    w.height = 200;
    placeField(w, "Account:", {ref(GLM.AccountNumber), "GLM:AccountNumber"}, "@s12", 8, 6, 50, 34);
    placeField(w, nullptr, {ref(GLM.Description), "GLM:Description"}, "@S30", 100, 6, 150, 0);
    const int list = w.list({ref(rows.recordID), "GLR:RecordID"},
                            "[52R(2)|M~Statement End~@d1b@52R(2)|M~Reconciliation~@d1b@]|M~Dates~"
                            "64R(2)|M~Beginning Balance~@n-19.2@60R(2)|M~Checks~@n-19.2@60R(2)|M~Deposits~@n-19.2@"
                            "52R(2)|M~Other~@n-19.2@64R(2)|M~Ending Balance~@n-19.2@",
                            &rows);
    placeAt(w, list, "?LIST", 4, 20, 412, 154);
    w.ctl(list).tip = "Browsing the GLRec file";
    w.ctl(list).alert(crv::key::MouseLeft2);
    w.ctl(list).alert(crv::key::Enter);
    const int viewButton = placeButton(w, "&View Details", "?VIEWDETAILS", 4, 180, 70, 14);
    w.ctl(viewButton).tip = "Change the Record";
    const int close = placeButton(w, "&Close", "?CLOSE", 364, 180, 52, 14);
    w.ctl(close).tip = "Close Window";
    w.ctl(close).isCancel = true;
    const bool view = request == Request::View;
    w.ctl(viewButton).disable = view;
    auto details = [&] {
        const size_t row = w.ctl(list).selected;
        if (view || row == 0 || row > rows.records())
            return;
        OpenFiles f({&GLREC});
        GLREC.clear();
        GLR.RecordID = rows.entry(row).recordID;
        if (GLREC.fetch(GLREC.KeyRecordID) != 0) {
            crv::message("The reconciliation could not be read: " + crv::data::errorWithCode(), "Prior Reconciliations",
                         crv::Icon::Exclamation);
            return;
        }
        GLOBALREQUEST = Request::Change;
        UpdatePrior();
    };
    struct Events : crv::WindowService {
        std::function<bool(crv::WindowManager&)> accepted;
        int takeEvent(crv::WindowManager& wm) override { return accepted(wm) ? crv::level::Notify : crv::level::Benign; }
    } events;
    events.accepted = [&](crv::WindowManager& wm) {
        if (wm.field() == viewButton && wm.event() == ev::Accepted) {
            details();
            return true;
        }
        // Enter on a row, or a double click on one (on a divider it only fits the column), opens it.
        if (wm.field() == list && wm.event() == ev::AlertKey &&
            (wm.keyCode() == crv::key::Enter ||
             (wm.keyCode() == crv::key::MouseLeft2 && wm.window().ctl(list).mouseZone != 1 && wm.window().ctl(list).mouseRow != 0))) {
            details();
            return true;
        }
        if (wm.field() == close && wm.event() == ev::Accepted) {
            wm.response = Response::Completed;
            wm.close();
            return true;
        }
        return false;
    };
    m.addService(events);
    ColumnFitClass fit(w);
    fit.addListBox(list, rows);
    m.addService(fit);
    struct Opened : crv::WindowService {
        int list;
        size_t count;
        void opened(crv::WindowManager& wm) override
        {
            if (count)
                wm.window().select(list, 1);
        }
    } opened;
    opened.list = list;
    opened.count = rows.records();
    m.addService(opened);
    m.run();
}

void UpdatePrior()
{
    PriorView v;
    v.build();
    v.fillCleared();
    v.rebuildOutstanding();
    HeaderSortClass sort(v.window());
    sort.init(v.cleared_, v.clearedList_);
    v.addService(sort);
    ColumnFitClass fit(v.window());
    fit.addListBox(v.clearedList_, v.cleared_);
    fit.addListBox(v.outstandingList_, OutstandingQueue());
    v.addService(fit);
    v.run();
}

} // namespace crvm2
