// The receivables overview: every customer the company overview flagged as owing, with the
// open amounts aged, and the overview's own totals below.
#include <unordered_set>
#include <vector>

#include "crvdata/ARCUST.h"
#include "crvdata/ARINV.h"
#include "crvdata/ARINVREC.h"
#include "crvdata/ARRCPT.h"
#include "crvdata/SYSTEMS.h"
#include "crvm2/frame/print_menu.h"
#include "crvm2/frame/send_to_buttons.h"
#include "crvm2/overview/dashboard/figures.h"
#include "crvm2/overview/ledgers/ar_aging_report.h"
#include "crvm2/overview/ledgers/ar_open.h"
#include "crvm2/overview/ledgers/ar_print.h"
#include "crvm2/overview/ledgers/email.h"
#include "crvm2/overview/ledgers/layout.h"
#include "crvm2/overview/ledgers/ledger_files.h"
#include "crvm2/overview/ledgers/ledgers.h"
#include "platform/crvdata/globals/globals.h"
#include "platform/framework/browse/browse_class.h"
#include "platform/runtime/values/date.h"

namespace crvm2 {

using namespace crvdata;
using crv::ref;

namespace {

struct CustomerRows : crv::BrowseClass {
    CustomerRows(crv::WindowManager& w, crv::FileManager& f, const std::vector<uint32_t>& unaged)
        : BrowseClass(w, f), unaged(unaged.begin(), unaged.end())
    {
    }
    Money AmountOpen, CurrentOpen, Aging1, Aging2, Aging3, Aging4, OpenRetention;
    // Customers the totals count without an aging flag (owing retention only): listed too, so
    // that the rows add up to the totals below them.
    std::unordered_set<uint32_t> unaged;

    bool validateRecord() override
    {
        return ARC.Aging0 == 1 || ARC.Aging1 == 1 || ARC.Aging2 == 1 || ARC.Aging3 == 1 || ARC.Aging4 == 1 ||
               ARC.Aging5 == 1 || unaged.count(ARC.CustomerID) != 0;
    }

    void setQueueRecord() override
    {
        // The customer's own buffer is the list's: the invoices and receipts are read beside it.
        const ledgers::CustomerAging a = ledgers::customerAging(ARC.CustomerID, crv::today());
        AmountOpen = a.total;
        CurrentOpen = a.current;
        Aging1 = a.aging[0];
        Aging2 = a.aging[1];
        Aging3 = a.aging[2];
        Aging4 = plus(a.aging[3], a.aging[4]); // the last column takes the fourth and fifth periods
        OpenRetention = a.retention;
    }
};

} // namespace

void OVBrowseARCust()
{
    const OverviewFigures& F = figuresInUse();
    ledgers::LedgerFiles files({&ARINV, &ARRCPT, &ARINVREC, &SYSTEMS});
    crv::WindowManager w("OVBrowseARCust", "Accounts Receivable Overview");
    w.helpPage = "html/OV_Accounts_Receivable.htm#ov_accounts_receivable_overview";
    crv::Window& win = w.window();
    win.icon = "mtools.ico";
    using ledgers::at;
    win.width = 600;
    win.height = 262;
    win.resizable = true;
    at(win, win.prompt("  Customer Totals"), 4, 4, 120, 8);

    const std::array<int32_t, 4> days = ledgers::agingDays();
    crv::Str<12> lastCaption = std::to_string(days[2] + 1) + "+ Days";
    Money ARAGINGLAST = plus(F.ARAGING4, F.ARAGING5);

    CustomerRows b(w, ledgers::arcustFiles(), F.OWINGUNAGED);
    b.list({{"ID", ref(ARC.CustomerID), "n_5", 28, 'R'},
            {"Name", ref(ARC.CustomerName), "s30", 120},
            {"Total", ref(b.AmountOpen), "n-19.2b", 62, 'R'},
            {"Current", ref(b.CurrentOpen), "n-19.2b", 62, 'R'},
            {std::string(F.AGING1DESC.clip()), ref(b.Aging1), "n-19.2b", 62, 'R'},
            {std::string(F.AGING2DESC.clip()), ref(b.Aging2), "n-19.2b", 62, 'R'},
            {std::string(F.AGING3DESC.clip()), ref(b.Aging3), "n-19.2b", 62, 'R'},
            {std::string(lastCaption.clip()), ref(b.Aging4), "n-19.2b", 62, 'R'},
            {"Retention", ref(b.OpenRetention), "n-19.2b", 62, 'R'}});
    at(win, b.listFeq(), 4, 14, 592, 190);
    win.ctl(b.listFeq()).label = "?BROWSE:1";
    crv::Str<30> locator;
    const int locatorEntry = w.entry("Locate:", {ref(locator), "?LOCATOR"}, "@s30");
    at(win, locatorEntry - 1, 4, 210, 30, 10);
    at(win, locatorEntry, 36, 209, 110, 11);
    w.remembered = {locatorEntry};
    b.sortOrders({{"", ARCUST.KeyCustomerName, ref(ARC.CustomerName), crv::Locator::Incremental, {}, locatorEntry}});
    b.changeButton = at(win, win.button("&View Customer"), 4, 242, 64, 14);
    w.procedure(1, OVViewARCust);
    b.updateForm(1);

    // The overview's figures, by its rules: the window does not add up its rows.
    at(win, win.prompt("Totals:"), 110, 226, 40, 8);
    Money total = F.CURRENTARBALANCE, current = F.ARAGINGCURRENT, a1 = F.ARAGING1, a2 = F.ARAGING2, a3 = F.ARAGING3,
          retention = F.RETENTIONRECEIVABLE;
    // Each under its column.
    int x = 4 + 28 + 120;
    for (auto [value, name] : {std::pair{&total, "?TOTALAR"}, {&current, "?TOTALCURRENT"}, {&a1, "?TOTALAGING1"},
                               {&a2, "?TOTALAGING2"}, {&a3, "?TOTALAGING3"}, {&ARAGINGLAST, "?TOTALAGINGLAST"},
                               {&retention, "?TOTALRETENTION"}}) {
        // Clear of the next by a unit on the left; the last column runs to the list's edge.
        const bool last = std::string_view(name) == "?TOTALRETENTION";
        at(win, win.string({ref(*value), name}, "n-19.2b"), last ? 4 + 592 - 2 - 61 : x + 1, 226, 61, 8);
        x += 62;
    }
    const int printAging = at(win, win.button("Print Aging Report"), 396, 242, 76, 14);
    b.closeButton = at(win, win.button("&Close"), 476, 242, 56, 14);
    w.helpButton = at(win, win.button("Help"), 538, 242, 56, 14);
    const int email = at(win, win.button(""), 150, 209, 14, 10);
    win.ctl(email).label = "?SENDEMAIL";
    win.ctl(email).icon = "eml.ico";
    win.ctl(email).tip = "Send an Email Message";
    const int sendTo = SendToButtons::button(win, "?SENDTO", 72, 242);
    SendToButtons sender;
    sender.add(sendTo, b, [] { return std::string("Accounts Receivable Overview"); });
    w.addService(sender);
    const int closeAll = at(win, win.button("Close &All"), 336, 242, 56, 14);
    win.ctl(closeAll).label = "?CLOSEALL";
    PrintMenus menus({printAging});
    w.addService(menus);
    struct PrintAging : crv::WindowService {
        int feq, email, closeAll;
        CustomerRows& b;
        const OverviewFigures& figures;
        std::array<std::string, 4> captions;
        PrintAging(int feq, int email, int closeAll, CustomerRows& b, const OverviewFigures& figures,
                   std::array<std::string, 4> captions)
            : feq(feq), email(email), closeAll(closeAll), b(b), figures(figures), captions(std::move(captions))
        {
        }
        int takeEvent(crv::WindowManager& m) override
        {
            if (m.event() == crv::event::Accepted && m.field() == closeAll) {
                startCloseAll();
                return crv::level::Notify;
            }
            if (m.event() == crv::event::Accepted && m.field() == email) {
                if (b.fetchSelected())
                    ledgers::emailTo(std::string(ARC.Email.clip()), std::string(ARC.Contact.clip()));
                return crv::level::Notify;
            }
            if (m.event() != crv::event::Accepted || m.field() != feq)
                return crv::level::Benign;
            // Every customer, printed with the figures of the rows above.
            ledgers::printAging("Please indicate whether you wish to print |a full current AR Aging Report or choose "
                                "|from a list of AR Aging Report limits.",
                                [] {}, [this] { ledgers::PrintReceivablesAging(figures, captions); });
            return crv::level::Notify;
        }
    } print(printAging, email, closeAll, b, F,
            {std::string(F.AGING1DESC.clip()), std::string(F.AGING2DESC.clip()), std::string(F.AGING3DESC.clip()),
             std::string(lastCaption.clip())});
    w.addService(print);
    w.run();
}

} // namespace crvm2
