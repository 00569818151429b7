// One cash or credit-card account: its ledger lines of a chosen fiscal period (or of all) with
// their debit and credit totals, and its balance in every period, newest first.
#include "crvdata/GLBAL.h"
#include "crvdata/GLFISCAL.h"
#include "crvdata/GLMASTER.h"
#include "crvdata/GLTRANS.h"
#include "crvm2/overview/activity/cash/cash.h"
#include "crvm2/overview/activity/cash/cash_parts.h"
#include "crvm2/overview/activity/cash/period_list.h"
#include "crvm2/overview/dashboard/module_values.h"
#include "crvm2/overview/dashboard/money.h"
#include "crvm2/overview/ledgers/drill_parts.h"
#include "crvm2/overview/ledgers/ledger_files.h"
#include "platform/crvdata/globals/globals.h"

namespace crvm2 {

using namespace crvdata;
using crv::ref;

namespace {

enum { kPeriodOrder = 0, kAllOrder = 1 };

struct TransactionRows : cash::LineRows {
    using LineRows::LineRows;
    Money TOTALDEBITS, TOTALCREDITS;
    int16_t icon = 1;
    crv::Str<12> account;
    uint32_t SelectedPeriod = 0;
    std::function<void()> totalled;

    void setQueueRecord() override
    {
        LineRows::setQueueRecord();
        icon = GLT.VOIDED != 0 ? 2 : 1;
    }
    // The totals cover every line of the view, not only the rows loaded.
    void resetFromView() override
    {
        int64_t debits = 0, credits = 0;
        GLTRANS.clear();
        GLT.AccountNumber = account;
        GLTRANS.set(GLTRANS.KeyAccountNumber, GLTRANS.KeyAccountNumber);
        int e = 0;
        while ((e = GLTRANS.next()) == 0 && GLT.AccountNumber == account) {
            if (SelectedPeriod != 0 && GLT.FiscalPeriod.number() != crv::Number(int64_t(SelectedPeriod)))
                continue;
            if (GLT.CreditDebit == "D")
                debits += GLT.Amount.raw();
            else if (GLT.CreditDebit == "C")
                credits += GLT.Amount.raw();
        }
        if (e != 0 && e != crv::data::NoRecordErr)
            return; // a failed read leaves the totals as they were
        TOTALDEBITS.setRaw(debits);
        TOTALCREDITS.setRaw(credits);
        if (totalled)
            totalled();
    }
};

struct BalanceRows : crv::BrowseClass {
    using BrowseClass::BrowseClass;
    crv::Str<15> periodDescription;
    void setQueueRecord() override
    {
        GLFISCAL.clear();
        GLF.FiscalPeriod = GLBAL_.FiscalPeriod;
        // Without its period record the row shows no description, not the last one read.
        periodDescription = GLFISCAL.fetch(GLFISCAL.KeyFiscalPeriodDown) == 0 ? GLF.Description : crv::Str<15>();
    }
};

} // namespace

void OVViewCash()
{
    const uint8_t request = GLOBALREQUEST;
    const bool credit = OvViewKind == "Credit";
    const char* overview = credit ? "Credit Card Account Overview" : "Cash Account Overview";
    if (ledgers::refusedAddOrDelete(request, credit ? "credit card account" : "cash account", overview))
        return;
    ledgers::LedgerFiles files({&GLFISCAL});
    crv::Str<40> accountCaption = std::string(GLM.AccountNumber.clip()) + " - " + GLM.Description.str();

    ledgers::ChainWindow w("OVViewCash", "");
    w.request = request;
    crv::Window& win = w.window();
    win.title = request == Request::View ? std::string("View Record")
                                         : std::string(overview) + "  (" + std::string(accountCaption.clip()) + ")";
    win.icon = "mtools.ico";
    w.helpPage = "html/OV_Cash_Account_Overview.htm#ov_ca_view_account_button";
    win.resizable = true;
    win.width = 560;
    win.height = 300;
    using ledgers::at;
    w.addFile(cash::glmasterFiles());

    const int sheet = at(win, win.sheet(), 4, 4, 552, 270);
    win.ctl(sheet).label = "?SHEET1";
    win.inside(sheet);
    const int detailTab = win.tab("&Transaction Detail");
    const int balanceTab = win.tab("&Account Balances");

    win.inside(detailTab);
    TransactionRows t(w, cash::gltransFiles());
    t.account = GLM.AccountNumber;
    t.SelectedPeriod = CURRENTFISCALPERIOD;
    t.pageSize = SIZE_MAX; // the whole account at once
    const int list = t.list({{"", ref(GLT.VOIDED), "n1", 12, 'L', ref(t.icon)},
                             {"Date", ref(GLT.TransDate), "d1", 36, 'R'},
                             {"FP", ref(GLT.FiscalPeriodLabel), "s5", 22},
                             {"Journal", ref(GLT.JournalID), "s3", 26},
                             {"#", ref(GLT.JournalNo), "n_7", 28, 'R'},
                             {"Line", ref(GLT.LineNo), "n4", 20, 'R'},
                             {"Description", ref(GLTRANSDESC), "s80", 190},
                             {"Check No", ref(GLT.CheckNo), "s15", 44},
                             {"Debit", ref(t.DebitAmount), "n-19.2b", 56, 'R'},
                             {"Credit", ref(t.CreditAmount), "n-19.2b", 56, 'R'},
                             {"Rec ID", ref(GLT.RecordID), "n_10", 36, 'R'}});
    win.ctl(list).label = "?LIST";
    at(win, list, 10, 22, 540, 170);
    t.sortOrders({{"", {}, ref(GLT.FiscalPeriod), crv::Locator::Step, "+GLT:FiscalPeriod,-GLT:RecordID"},
                  {"", {}, ref(GLT.AccountNumber), crv::Locator::Step, "-GLT:RecordID"}});
    t.range(ref(GLT.AccountNumber), ref(t.account));
    t.bindFilter("SelectedPeriod", ref(t.SelectedPeriod));
    t.setFilter("(SelectedPeriod=0 OR GLT:FiscalPeriod=SelectedPeriod)");

    const int periodPrompt = at(win, win.prompt("Display Transactions for Fiscal Period:"), 10, 198, 140, 8);
    cash::PeriodList periods;
    const int periodList = at(win, win.list({}, "80L(2)@s20@", &periods.rows), 10, 208, 100, 50);
    win.ctl(periodList).label = "?PERIODLIST";
    win.ctl(periodList).showHeaders = false;
    periods.fill();

    const int debits = at(win, win.string({ref(t.TOTALDEBITS), "TOTALDEBITS"}, "n-21.2b"), 388, 196, 54, 8);
    const int credits = at(win, win.string({ref(t.TOTALCREDITS), "TOTALCREDITS"}, "n-21.2b"), 444, 196, 54, 8);
    win.ctl(debits).label = "?TOTALDEBITS";
    win.ctl(credits).label = "?TOTALCREDITS";
    t.totalled = [&] {
        win.display(debits);
        win.display(credits);
    };
    const int legend = at(win, win.image("void.ico"), 120, 208, 10, 10);
    const int legendText = at(win, win.prompt("Transaction has been voided"), 132, 209, 100, 8);
    const int change = at(win, win.button("View Highlighted Transaction"), 120, 230, 110, 14);
    win.ctl(change).label = "?CHANGE";
    cash::drillDown(w, t, change, 1, "OVVIEWTRANSACTION");
    const int send2 = SendToButtons::button(win, "?SENDTO:2", 234, 230);
    SendToButtons sendLines;
    sendLines.add(send2, t, {}, {{5, "Journal #"}, {6, "Line #"}});
    w.addService(sendLines);

    win.inside(balanceTab);
    BalanceRows bal(w, cash::glbalFiles());
    crv::Str<12> account = GLM.AccountNumber;
    bal.pageSize = SIZE_MAX;
    const int balances = bal.list({{"Fiscal Period", ref(GLBAL_.FiscalPeriod), "n4", 24, 'R'},
                                   {"", ref(bal.periodDescription), "s15", 70},
                                   {"Balance", ref(GLBAL_.Balance), "n-19.2", 70, 'R'},
                                   {"Running Balance", ref(GLBAL_.RunningBalance), "n-17.2", 70, 'R'}});
    win.ctl(balances).label = "?BROWSE";
    at(win, balances, 10, 22, 300, 226);
    bal.sortOrders({{"", {}, {}, crv::Locator::None, "-GLBAL:FiscalPeriod"}});
    bal.range(ref(GLBAL_.AccountNumber), ref(account));
    const int send1 = SendToButtons::button(win, "?SENDTO", 10, 252);
    SendToButtons sendBalances;
    sendBalances.add(send1, bal, {}, {{1, "Fiscal Period"}, {2, "Fiscal Period Label"}});
    w.addService(sendBalances);
    win.inside(0);

    cash::ListServices services(w);
    services.add(t);
    services.add(bal);
    services.install();

    const int ok = at(win, win.button("OK"), 310, 280, 56, 14);
    win.ctl(ok).label = "?OK";
    win.ctl(ok).hide = true;
    w.closeAll = at(win, win.button("Close &All"), 374, 280, 58, 14);
    win.ctl(w.closeAll).label = "?CLOSEALL";
    if (OvHideCloseAll == 1)
        win.ctl(w.closeAll).hide = true;
    const int cancel = at(win, win.button("&Close"), 436, 280, 58, 14);
    win.ctl(cancel).label = "?CANCEL";
    win.ctl(cancel).isCancel = true;
    t.closeButton = cancel;
    w.helpButton = at(win, win.button("Help"), 498, 280, 56, 14);
    win.ctl(w.helpButton).label = "?HELP";

    // The lists grow with the window; what stands below them follows its bottom edge.
    crv::WindowResizeClass resizer;
    using crv::Anchor;
    for (int f : {sheet, list, balances})
        resizer.setStrategy(f, Anchor::Both, Anchor::Both);
    for (int f : {periodList, periodPrompt, debits, credits, legend, legendText, change, send1, send2})
        resizer.setStrategy(f, Anchor::Near, Anchor::Far);
    for (int f : {ok, w.closeAll, cancel, w.helpButton})
        resizer.setStrategy(f, Anchor::Far, Anchor::Far);
    cash::openTall(win, resizer);
    w.addService(resizer);

    struct PeriodChoice : crv::WindowService {
        TransactionRows& t;
        cash::PeriodList& periods;
        int list;
        PeriodChoice(TransactionRows& t, cash::PeriodList& p, int list) : t(t), periods(p), list(list) {}
        void opened(crv::WindowManager& m) override
        {
            if (t.SelectedPeriod == 0)
                t.setSort(kAllOrder, true);
            // The current period's row, when one is on file.
            if (size_t row = periods.rowOf(CURRENTFISCALPERIOD))
                m.window().select(list, row);
        }
        int takeEvent(crv::WindowManager& m) override
        {
            if (m.event() != crv::event::NewSelection || m.field() != list)
                return crv::level::Benign;
            const size_t row = m.window().choice(list);
            if (row == 0 || row > periods.rows.rowCount())
                return crv::level::Benign;
            t.SelectedPeriod = periods.period(row);
            t.setSort(t.SelectedPeriod == 0 ? kAllOrder : kPeriodOrder, true);
            return crv::level::Benign;
        }
    } choice(t, periods, periodList);
    w.addService(choice);
    w.run();
    GLOBALRESPONSE = Response::Cancelled;
}

} // namespace crvm2
