// The latest ledger lines of the cash or credit-card accounts (of the account highlighted) or of
// the general journal, newest first, each opening the transaction view.
#include "crvdata/GLBAL.h"
#include "crvdata/GLMASTER.h"
#include "crvdata/GLTRANS.h"
#include "crvdata/PREMP.h"
#include "crvm2/frame/pay_rights.h"
#include "crvm2/overview/activity/cash/cash.h"
#include "crvm2/overview/activity/cash/cash_parts.h"
#include "crvm2/overview/dashboard/module_values.h"
#include "crvm2/overview/dashboard/money.h"
#include "crvm2/overview/ledgers/drill_parts.h"
#include "crvm2/overview/ledgers/ledger_files.h"
#include "platform/crvdata/globals/globals.h"

namespace crvm2 {

using namespace crvdata;
using crv::ref;

namespace {

struct Accounts : ledgers::LeadingBrowse {
    using LeadingBrowse::LeadingBrowse;
    Money CurrentBalance;
    std::function<void()> moved;
    void setQueueRecord() override
    {
        // As stored, for cards too; the current period, not the last on file.
        CurrentBalance = cash::runningBalance(GLM.AccountNumber, uint16_t(CURRENTFISCALPERIOD));
    }
    void follow() override
    {
        if (moved)
            moved();
    }
};

// A payroll line's text is the employee's name and its amount the employee's pay: to a user who
// may not see that pay, the line shows neither.
struct Lines : cash::LineRows {
    using LineRows::LineRows;
    crv::Str<12> account;
    PayRights rights;
    void setQueueRecord() override
    {
        LineRows::setQueueRecord();
        if (GLT.EmployeeID == 0 || rights.seesAll() || (rights.pay && rights.seesPayOf(executiveMark(GLT.EmployeeID))))
            return;
        GLTRANSDESC = "Masked";
        DebitAmount = CreditAmount = crv::Decimal<15, 2>();
    }
    // The employee's executive mark; one that cannot be read counts as an executive's.
    static uint8_t executiveMark(uint32_t employee)
    {
        const PREMP_Record saved = PRE;
        PREMP.clear();
        PRE.EmployeeID = decltype(PRE.EmployeeID)(employee);
        const uint8_t mark = PREMP.fetch(PREMP.KeyEmployeeID) == 0 ? PRE.Executive : 1;
        PRE = saved;
        return mark;
    }
};

} // namespace

void OVViewRecentCash()
{
    const bool cashKind = OvViewKind == "Cash", creditKind = OvViewKind == "Credit", adjustments = OvViewKind == "Adj";
    ledgers::LedgerFiles files({&GLBAL, &PREMP});
    ledgers::ChainWindow w("OVViewRecentCash", "Recent");
    crv::Window& win = w.window();
    win.icon = "clock.ico";
    win.resizable = true;
    win.width = 560;
    win.height = 276;
    using ledgers::at;

    Accounts accounts(w, cash::glmasterFiles());
    const int accountList = accounts.list({{"Account", ref(GLM.AccountNumber), "s12", 52},
                                           {"Description", ref(GLM.Description), "S30", 130},
                                           {"Current Balance", ref(accounts.CurrentBalance), "n-19.2", 70, 'R'}});
    win.ctl(accountList).label = "?LIST";
    at(win, accountList, 6, 6, 280, 80);
    accounts.sortOrders({{"", GLMASTER.KeyAccount, ref(GLM.AccountNumber), crv::Locator::Step}});
    accounts.setFilter(creditKind ? "(GLM:AccountType='V')" : "(GLM:AccountType='C')");

    Lines lines(w, cash::gltransFiles());
    lines.rights = readPayRights();
    const int lineList = lines.list({{"Date", ref(GLT.TransDate), "d1b", 36, 'R'},
                                     {"FP", ref(GLT.FiscalPeriodLabel), "s5", 22},
                                     {"Journal", ref(GLT.JournalID), "s3", 26},
                                     {"#", ref(GLT.JournalNo), "n_7", 28, 'R'},
                                     {"Line", ref(GLT.LineNo), "n_4", 20, 'R'},
                                     {"Description", ref(GLTRANSDESC), "s80", 150},
                                     {"Check No", ref(GLT.CheckNo), "s15", 44},
                                     {"Debit", ref(lines.DebitAmount), "n-19.2b", 56, 'R'},
                                     {"Credit", ref(lines.CreditAmount), "n-19.2b", 56, 'R'},
                                     {"Rec ID", ref(GLT.RecordID), "n_13", 40, 'R'}});
    win.ctl(lineList).label = "?LIST:2";
    if (adjustments) {
        // Every general-journal line of the ledger: the newest journal first, its lines in order.
        at(win, lineList, 6, 6, 548, 242);
        lines.sortOrders({{"", {}, {}, crv::Locator::None, "-GLT:JournalNo,+GLT:LineNo"}});
        lines.setFilter("(GLT:JournalID='G/J')");
    } else {
        at(win, lineList, 6, 92, 548, 156);
        lines.sortOrders({{"", {}, ref(GLT.AccountNumber), crv::Locator::Step, "-GLT:RecordID"}});
        lines.range(ref(GLT.AccountNumber), ref(lines.account));
        lines.account = "\x01"; // no lines until an account is highlighted
        accounts.moved = [&] {
            lines.account = accounts.rows().rowCount() ? GLM.AccountNumber : crv::Str<12>("\x01");
            lines.reset();
        };
    }
    win.ctl(accountList).hide = !(cashKind || creditKind);
    win.ctl(lineList).hide = !(cashKind || creditKind || adjustments);
    win.title = cashKind      ? "Recent Cash Transactions"
                : creditKind  ? "Recent Credit Card Transactions"
                : adjustments ? "Recent General Journal Adjustments"
                              : "Recent";

    cash::ListServices services(w);
    services.add(accounts);
    services.add(lines);
    services.install();

    const int y = 254;
    const int send = SendToButtons::button(win, "?SENDTO", 6, y, "Send list contents to ...");
    SendToButtons sender;
    sender.add(send, lines);
    w.addService(sender);
    const int change = at(win, win.button("&View Highlighted Transaction"), 26, y, 110, 14);
    win.ctl(change).label = "?CHANGE";
    cash::drillDown(w, lines, change, 1, "OVVIEWTRANSACTION", [adjustments] {
        if (!adjustments)
            return;
        // A journal line of any account: the view gets the line's own account.
        GLMASTER.clear();
        GLM.AccountNumber = GLT.AccountNumber;
        if (GLMASTER.fetch(GLMASTER.KeyAccount) != 0)
            GLMASTER.clear();
    });
    lines.closeButton = at(win, win.button("&Close"), win.width - 62, y, 56, 14);
    win.ctl(lines.closeButton).label = "?CLOSE";
    win.ctl(lines.closeButton).isCancel = true;
    // The account list keeps its size and place; the lines take what the window gains.
    crv::WindowResizeClass resizer;
    using crv::Anchor;
    resizer.setStrategy(lineList, Anchor::Both, Anchor::Both);
    resizer.setStrategy(send, Anchor::Near, Anchor::Far);
    resizer.setStrategy(change, Anchor::Near, Anchor::Far);
    resizer.setStrategy(lines.closeButton, Anchor::Far, Anchor::Far);
    resizer.design(win);
    w.addService(resizer);
    w.run();
}

} // namespace crvm2
