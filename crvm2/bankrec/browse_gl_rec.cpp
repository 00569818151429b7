// The accounts that can be reconciled, with each one's latest completed reconciliation; the
// worksheet opens on the highlighted account's unfinished reconciliation or on a new one.
#include "crvdata/GLMASTER.h"
#include "crvdata/GLREC.h"
#include "crvm2/bankrec/bankrec.h"
#include "crvm2/bankrec/rec_files.h"
#include "crvm2/bankrec/rec_values.h"
#include "crvm2/overview/jobs/job_layout.h"
#include "platform/crvdata/globals/globals.h"
#include "platform/framework/window/window_manager.h"
#include "platform/runtime/window/rows.h"

namespace crvm2 {

using namespace crvdata;
using namespace bankrec;
using crv::ref;

namespace {

struct AccountList : crv::WindowManager {
    AccountList() : WindowManager("BrowseGLRec", "Bank Statement Reconciliation")
    {
        helpPage = "html/GL_Bank_Statement_Reconciliation.htm";
    }
    crv::TableRows rows;
    std::vector<std::string> accounts;
    uint8_t includeInactive = 0;
    int list = 0, reconcile = 0, closeButton = 0, inactive = 0;

    void fill()
    {
        rows.clear();
        accounts.clear();
        OpenFiles f({&GLMASTER, &GLREC});
        GLMASTER.clear();
        GLMASTER.set(GLMASTER.KeyAccount);
        while (GLMASTER.next() == 0) {
            if (!(GLM.AccountType == "C" || GLM.AccountType == "V") || (includeInactive == 0 && GLM.Active != 1))
                continue;
            crv::Date completion;
            Amount ending;
            const crv::Str<12> account = GLM.AccountNumber;
            GLREC.clear();
            GLR.AccountNumber = account;
            GLREC.set(GLREC.KeyAccountNumber, GLREC.KeyAccountNumber);
            while (GLREC.next() == 0 && GLR.AccountNumber == account)
                if (GLR.CompletionDate >= completion) {
                    completion = GLR.CompletionDate;
                    ending = GLR.EndingBalance;
                }
            rows.add({crv::Value(account.str()), crv::Value(GLM.Description.str()), crv::Value(completion), crv::Value(ending)});
            accounts.push_back(account.str());
        }
        window().display(list);
    }

    void reconcileRow()
    {
        const size_t row = window().ctl(list).selected;
        if (row == 0 || row > accounts.size())
            return;
        PriorBankAccountID = crv::Str<30>();
        PriorEndingBalance = Amount();
        uint32_t unfinished = 0, latest = 0;
        {
            OpenFiles f({&GLMASTER, &GLREC});
            GLMASTER.clear();
            GLM.AccountNumber = accounts[row - 1];
            if (GLMASTER.fetch(GLMASTER.KeyAccount) != 0)
                return;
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
                GLREC.fetch(GLREC.KeyRecordID);
            }
        }
        if (!unfinished && viewOnly())
            return;
        RecWindowClosed = 0;
        GLOBALREQUEST = unfinished ? Request::Change : Request::Insert;
        UpdateGLRec();
        RecWindowClosed = 0;
        fill();
    }

    int takeFieldEvent() override
    {
        if (field() == list && event() == crv::event::AlertKey && keyCode() == crv::key::MouseLeft2) {
            reconcileRow();
            return crv::level::Notify;
        }
        return WindowManager::takeFieldEvent();
    }
    int takeAccepted() override
    {
        if (field() == reconcile) {
            reconcileRow();
            return crv::level::Notify;
        }
        if (field() == inactive) {
            fill();
            return crv::level::Notify;
        }
        if (field() == closeButton) {
            response = request == Request::Select ? Response::Cancelled : Response::Completed;
            close();
            return crv::level::Notify;
        }
        return WindowManager::takeAccepted();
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
    PostBatchesNow = 0;
    w.list = win.list({}, "54L(2)|M~Account~@s12@#1#140L(2)|M~Description~@S40@#2#64R(2)|M~Completion Date~@d1b@#3#"
                          "60R(2)|M~Ending Balance~@n-18.2b@#4#",
                      &w.rows);
    placeAt(win, w.list, "?LIST", 4, 4, 322, 150);
    win.ctl(w.list).tip = "Browsing Records";
    win.ctl(w.list).alert(crv::key::MouseLeft2);
    w.reconcile = placeButton(win, "Reconcile Highlighted Account", "?RECONCILE", 4, 160, 120, 14);
    w.inactive = win.check("Include Inactive Accounts", {ref(w.includeInactive), "LOC:IncludeInactive"});
    placeAt(win, w.inactive, nullptr, 130, 162, 100, 10);
    w.helpButton = placeButton(win, "Help", "?HELP", 218, 180, 52, 14);
    w.closeButton = placeButton(win, "Close", "?CLOSE", 274, 180, 52, 14);
    win.ctl(w.closeButton).isCancel = true;
    struct Opened : crv::WindowService {
        AccountList& w;
        explicit Opened(AccountList& w) : w(w) {}
        void opened(crv::WindowManager&) override
        {
            w.fill();
            if (!w.accounts.empty())
                w.window().select(w.list, 1);
        }
    } opened(w);
    w.addService(opened);
    w.run();
}

} // namespace crvm2
