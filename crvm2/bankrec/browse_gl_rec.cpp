// The accounts that can be reconciled, with each one's latest completed reconciliation; the
// worksheet opens on the highlighted account's unfinished reconciliation or on a new one.
#include "crvdata/GLMASTER.h"
#include "crvdata/GLREC.h"
#include "crvm2/bankrec/bankrec.h"
#include "crvm2/bankrec/rec_files.h"
#include "crvm2/bankrec/rec_values.h"
#include "crvm2/frame/column_fit.h"
#include "crvm2/frame/header_sort.h"
#include "crvm2/frame/procedure_registry.h"
#include "crvm2/frame/stock_warning.h"
#include "crvm2/overview/jobs/job_layout.h"
#include "platform/crvdata/globals/globals.h"
#include "platform/framework/window/window_manager.h"
#include "platform/runtime/queue/queue.h"
#include "platform/runtime/window/dialogs.h"
#include "platform/siblings/crvmisc/play_training.h"

namespace crvm2 {

using namespace crvdata;
using namespace bankrec;
using crv::ref;

namespace {

constexpr int32_t kGreen = 0x008000, kLime = 0x00FF00;

// A file as the messages name it: "GLMaster" for GLMASTER.
std::string fileLabel(const crv::data::File& f)
{
    const std::string n = f.name();
    if (n == "GLMASTER")
        return "GLMaster";
    if (n == "GLREC")
        return "GLRec";
    return n;
}

struct AccountRow {
    crv::Str<12> account;
    int32_t accountColours[4] = {-1, -1, -1, -1};
    crv::Str<40> description;
    int32_t descriptionColours[4] = {-1, -1, -1, -1};
    crv::Date completion;
    int32_t completionColours[4] = {-1, -1, -1, -1};
    Amount ending;
    int32_t endingColours[4] = {-1, -1, -1, -1};
    crv::Str<12> checking;
    crv::Str<1> type;
    uint8_t active = 0;
    uint32_t recordID = 0;
};

crv::QueueFields queueFields(AccountRow& r)
{
    crv::QueueFields f;
    auto colours = [&](int32_t* c, const std::string& n) {
        for (int i = 0; i < 4; ++i)
            f.push_back({n + "_Colour" + std::to_string(i + 1), ref(c[i])});
    };
    f.push_back({"GLM:AccountNumber", ref(r.account)});
    colours(r.accountColours, "GLM:AccountNumber");
    f.push_back({"GLM:Description", ref(r.description)});
    colours(r.descriptionColours, "GLM:Description");
    f.push_back({"CompletionDate", ref(r.completion)});
    colours(r.completionColours, "CompletionDate");
    f.push_back({"EndingBalance", ref(r.ending)});
    colours(r.endingColours, "EndingBalance");
    f.push_back({"GLM:CheckingAccount", ref(r.checking)});
    f.push_back({"GLM:AccountType", ref(r.type)});
    f.push_back({"GLM:Active", ref(r.active)});
    f.push_back({"GLM:RecordID", ref(r.recordID)});
    return f;
}

struct AccountList : crv::WindowManager {
    AccountList() : WindowManager("BrowseGLRec", "Bank Statement Reconciliation")
    {
        helpPage = "html/GL_Bank_Statement_Reconciliation.htm";
    }
    crv::Queue<AccountRow> rows;
    uint8_t includeInactive = 0;
    int list = 0, reconcile = 0, prior = 0, training = 0, closeButton = 0, inactive = 0;
    HeaderSortClass* sort = nullptr;

    // Reads the list again, keeping the highlighted account when it is still listed.
    void fill()
    {
        crv::Window& w = window();
        const size_t at = w.ctl(list).selected;
        const std::string kept = at && at <= rows.records() ? rows.entry(at).account.str() : std::string();
        rows.free();
        OpenFiles f({&GLMASTER, &GLREC});
        // A file another station holds for itself (a conversion committing) is said, not shown
        // as an empty list.
        if (f.failed()) {
            crv::data::setError(f.error());
            StockWarning(30, fileLabel(*f.failed()));
            w.display(list);
            return;
        }
        GLMASTER.clear();
        GLMASTER.set(GLMASTER.KeyAccount);
        int read = 0;
        while ((read = GLMASTER.next()) == 0) {
            if (!(GLM.AccountType == "C" || GLM.AccountType == "V") || (includeInactive == 0 && GLM.Active != 1))
                continue;
            AccountRow& r = rows;
            r = AccountRow();
            r.account = GLM.AccountNumber;
            r.description = GLM.Description;
            r.checking = GLM.CheckingAccount;
            r.type = GLM.AccountType;
            r.active = GLM.Active;
            r.recordID = GLM.RecordID;
            // The latest completion date wins, the later row on a tie; an unfinished row counts
            // as date 0, so it shows only when nothing was completed.
            GLREC.clear();
            GLR.AccountNumber = r.account;
            GLREC.set(GLREC.KeyAccountNumber, GLREC.KeyAccountNumber);
            int recs = 0;
            while ((recs = GLREC.next()) == 0 && GLR.AccountNumber == r.account)
                if (GLR.CompletionDate >= r.completion) {
                    r.completion = GLR.CompletionDate;
                    r.ending = GLR.EndingBalance;
                }
            if (recs != 0 && recs != crv::data::NoRecordErr) {
                StockWarning(35, "GLRec");
                break;
            }
            if (r.active == 0)
                for (int32_t* c : {r.accountColours, r.descriptionColours, r.completionColours, r.endingColours})
                    c[0] = kGreen, c[2] = kLime;
            rows.add();
        }
        if (read != 0 && read != crv::data::NoRecordErr)
            StockWarning(35, "GLMaster");
        size_t select = rows.records() ? 1 : 0;
        for (size_t i = 1; !kept.empty() && i <= rows.records(); ++i)
            if (rows.entry(i).account == kept)
                select = i;
        w.display(list);
        if (select)
            w.select(list, select);
    }

    // The highlighted account's ledger record into the GLMASTER buffer.
    bool loadAccount()
    {
        const size_t row = window().ctl(list).selected;
        if (row == 0 || row > rows.records())
            return false;
        OpenFiles f({&GLMASTER});
        GLMASTER.clear();
        GLM.AccountNumber = rows.entry(row).account;
        return GLMASTER.fetch(GLMASTER.KeyAccount) == 0;
    }

    void reconcileRow()
    {
        if (!loadAccount())
            return;
        PriorBankAccountID = crv::Str<30>();
        PriorEndingBalance = Amount();
        uint32_t unfinished = 0, latest = 0;
        {
            OpenFiles f({&GLREC});
            GLREC.clear();
            GLR.AccountNumber = GLM.AccountNumber;
            GLREC.set(GLREC.KeyAccountNumber, GLREC.KeyAccountNumber);
            while (GLREC.next() == 0 && GLR.AccountNumber == GLM.AccountNumber) {
                PriorBankAccountID = GLR.BankAccountID;
                if (GLR.CompletionDate != 0 && GLR.RecordID > latest) {
                    latest = GLR.RecordID;
                    PriorEndingBalance = GLR.StatementEndingBalance;
                    NextStatementStart = crv::Date(GLR.StatementEndDate + 1);
                } else if (GLR.CompletionDate == 0) {
                    unfinished = GLR.RecordID;
                }
            }
            if (unfinished) {
                GLREC.clear();
                GLR.RecordID = unfinished;
                // The worksheet never opens on whatever a failed read left in the buffer.
                if (GLREC.fetch(GLREC.KeyRecordID) != 0) {
                    crv::message("The unfinished reconciliation of account " + std::string(GLM.AccountNumber.clip()) +
                                     " could not be read: " + crv::data::errorWithCode(),
                                 "Bank Statement Reconciliation", crv::Icon::Exclamation);
                    return;
                }
            }
        }
        if (!unfinished && viewOnly())
            return;
        RecWindowClosed = 0;
        GLOBALREQUEST = unfinished ? Request::Change : Request::Insert;
        UpdateGLRec();
        if (RecWindowClosed == 1) {
            RecWindowClosed = 0;
            fill();
        }
    }

    void showPrior()
    {
        if (!loadAccount())
            return;
        BrowsePrior();
        fill();
    }

    int takeWindowEvent() override
    {
        if (event() == crv::event::Timer && PostBatchesNow == 1) {
            PostBatchesNow = 0;
            if (Procedure batches = findProcedure("BROWSEGLBATCH")) {
                GLOBALREQUEST = 0; // the batch window itself, to post from, not its look-up
                batches();
                fill();
            }
        }
        return WindowManager::takeWindowEvent();
    }
    int takeFieldEvent() override
    {
        // Enter or a double-click on a row reconciles; a double-click on a column divider only
        // fits the column.
        if (field() == list && event() == crv::event::AlertKey &&
            (keyCode() == crv::key::Enter ||
             (keyCode() == crv::key::MouseLeft2 && window().ctl(list).mouseZone != 1 && window().ctl(list).mouseRow != 0))) {
            reconcileRow();
            return crv::level::Notify;
        }
        return WindowManager::takeFieldEvent();
    }
    int takeAccepted() override
    {
        const int f = field();
        if (f == reconcile) {
            reconcileRow();
        } else if (f == prior) {
            showPrior();
        } else if (f == training) {
            crvmisc::PLAYTRAINING("GLBRec");
            window().pressKey(crv::key::Tab);
        } else if (f == inactive) {
            window().update(f);
            if (sort)
                sort->clearSort();
            fill();
        } else if (f == closeButton) {
            response = request == Request::Select ? Response::Cancelled : Response::Completed;
            close();
        } else {
            return WindowManager::takeAccepted();
        }
        return crv::level::Notify;
    }
};

} // namespace

void BrowseGLRec()
{
    AccountList w;
    crv::Window& win = w.window();
    win.icon = "Gl.ico";
    win.width = 330;
    win.height = 200;
    win.timer = 100;
    PostBatchesNow = 0;
    w.list = win.list({ref(w.rows.account), "GLM:AccountNumber"},
                      "54L(2)|M*~Account~@s12@#1#140L(2)|M*~Description~@S40@#6#64R(2)|M*~Completion Date~@d1b@#11#"
                      "60R(2)|M*~Ending Balance~@n-18.2b@#16#",
                      &w.rows);
    placeAt(win, w.list, "?LIST", 4, 4, 322, 150);
    win.ctl(w.list).tip = "Browsing Records";
    win.ctl(w.list).alert(crv::key::MouseLeft2);
    win.ctl(w.list).alert(crv::key::Enter);
    w.reconcile = placeButton(win, "Reconcile Highlighted Account", "?RECONCILE", 4, 160, 120, 14);
    w.prior = placeButton(win, "Show Prior Reconciliations", "?PRIOR", 128, 160, 110, 14);
    w.training = placeButton(win, "", "?TRAINING", 4, 180, 18, 14);
    win.ctl(w.training).icon = "training.ico";
    win.ctl(w.training).tip = "Play training video";
    w.inactive = win.check("Include Inactive Accounts", {ref(w.includeInactive), "LOC:IncludeInactive"});
    placeAt(win, w.inactive, "?INCLUDEINACTIVE", 30, 182, 110, 10);
    w.helpButton = placeButton(win, "Help", "?HELP", 218, 180, 52, 14);
    w.closeButton = placeButton(win, "Close", "?CLOSE", 274, 180, 52, 14);
    win.ctl(w.closeButton).isCancel = true;
    HeaderSortClass sort(win);
    sort.init(w.rows, w.list);
    w.sort = &sort;
    w.addService(sort);
    ColumnFitClass fit(win);
    fit.addListBox(w.list, w.rows);
    w.addService(fit);
    struct Opened : crv::WindowService {
        AccountList& w;
        explicit Opened(AccountList& w) : w(w) {}
        void opened(crv::WindowManager&) override { w.fill(); }
    } opened(w);
    w.addService(opened);
    w.run();
}

} // namespace crvm2
