// The cash and credit-card account overviews: the accounts of one type with their balances in
// the last fiscal period on file; the cards with their limits, drawn red past the warning limit.
#include "crvdata/GLBAL.h"
#include "crvdata/GLFISCAL.h"
#include "crvdata/GLMASTER.h"
#include "crvm2/overview/activity/cash/cash.h"
#include "crvm2/overview/activity/cash/cash_parts.h"
#include "crvm2/overview/activity/cash/credit_rows.h"
#include "crvm2/overview/dashboard/money.h"
#include "crvm2/overview/ledgers/drill_parts.h"
#include "crvm2/overview/ledgers/ledger_files.h"
#include "platform/crvdata/globals/globals.h"

namespace crvm2 {

using namespace crvdata;
using crv::ref;

namespace {

struct AccountRows : crv::BrowseClass {
    using BrowseClass::BrowseClass;
    bool credit = false;
    uint16_t period = 0;
    Money CurrentBalance, RemainingCredit;
    void setQueueRecord() override
    {
        const Money stored = cash::runningBalance(GLM.AccountNumber, period);
        // A card's balance owed is a credit balance: shown positive.
        CurrentBalance = credit ? minus(Money(), stored) : stored;
        RemainingCredit = credit && !GLM.CreditLimit.isZero() ? minus(GLM.CreditLimit, CurrentBalance) : Money();
    }
};

void accountOverview(bool credit)
{
    ledgers::LedgerFiles files({&GLBAL, &GLFISCAL});
    ledgers::ChainWindow w(credit ? "OVBrowseCredit" : "OVBrowseCash",
                           credit ? "Credit Card Account Overview" : "Cash Account Overview");
    w.helpPage = credit ? "html/OV_Credit_Card_Account_Overview.htm" : "html/OV_Cash_Account_Overview.htm";
    crv::Window& win = w.window();
    win.icon = "mtools.ico";
    win.resizable = true;
    win.width = credit ? 474 : 330;
    win.height = 232;
    using ledgers::at;

    AccountRows b(w, cash::glmasterFiles());
    b.credit = credit;
    b.period = cash::lastFiscalPeriod();
    std::vector<crv::BrowseColumn> columns{{"Account", ref(GLM.AccountNumber), "s12", 52},
                                           {"Description", ref(GLM.Description), "S30", 130},
                                           {"Current Balance", ref(b.CurrentBalance), credit ? "n-19.2b" : "n-19.2",
                                            68, 'R'}};
    if (credit) {
        columns.push_back({"Credit Limit", ref(GLM.CreditLimit), "n-19.2b", 68, 'R'});
        columns.push_back({"Remaining Credit", ref(b.RemainingCredit), "n-19.2b", 68, 'R'});
        columns.push_back({"Warning Limit", ref(GLM.CREDITLIMITWARNING), "n-19.2b", 68, 'R'});
    }
    const int list = b.list(std::move(columns));
    win.ctl(list).label = "?BROWSE:1";
    const int top = credit ? 18 : 6;
    at(win, list, 6, top, win.width - 12, 204 - top);
    b.sortOrders({{"", GLMASTER.KeyAccount, ref(GLM.AccountNumber), crv::Locator::Step}});
    b.setFilter(credit ? "(GLM:AccountType='V')" : "(GLM:AccountType='C')");

    cash::CreditRows shown(b.rows());
    cash::ListServices services(w);
    if (credit) {
        // Each cell carries its four colours, set per row from the balance and the warning limit.
        shown.useFor(win.ctl(list));
        services.add(b, shown);
        at(win, win.prompt("Accounts displayed in           have balances which have exceeded the Warning Limit."),
           6, 6, 300, 8);
        const int red = at(win, win.prompt("RED"), 82, 6, 18, 8);
        win.ctl(red).font.colour = 0x0000FF;
        win.ctl(red).font.style = 700;
    } else {
        services.add(b);
    }
    services.install();

    const int y = 212;
    const int send = SendToButtons::button(win, "?SENDTO", 6, y);
    SendToButtons sender;
    sender.add(send, b);
    w.addService(sender);
    const int view = at(win, win.button("&View Account"), 26, y, 64, 14);
    win.ctl(view).label = "?CHANGE:2";
    cash::drillDown(w, b, view, 1, OVViewCash);
    w.closeAll = at(win, win.button("Close &All"), win.width - 186, y, 58, 14);
    win.ctl(w.closeAll).label = "?CLOSEALL";
    b.closeButton = at(win, win.button("&Close"), win.width - 124, y, 58, 14);
    win.ctl(b.closeButton).label = "?CLOSE";
    w.helpButton = at(win, win.button("Help"), win.width - 62, y, 56, 14);
    win.ctl(w.helpButton).label = "?HELP";
    crv::WindowResizeClass resizer;
    using crv::Anchor;
    resizer.setStrategy(list, Anchor::Both, Anchor::Both);
    resizer.setStrategy(send, Anchor::Near, Anchor::Far);
    resizer.setStrategy(view, Anchor::Near, Anchor::Far);
    for (int f : {w.closeAll, b.closeButton, w.helpButton})
        resizer.setStrategy(f, Anchor::Far, Anchor::Far);
    resizer.design(win);
    w.addService(resizer);
    w.run();
}

} // namespace

void OVBrowseCash() { accountOverview(false); }
void OVBrowseCredit() { accountOverview(true); }

} // namespace crvm2
