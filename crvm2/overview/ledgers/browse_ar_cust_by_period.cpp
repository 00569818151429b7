// The customers and invoices behind one receivables figure of the company overview: not yet
// due, one aging period, or the billings of the period or of the year (OvPeriodIndex).
#include <set>

#include "crvdata/ARCUST.h"
#include "crvdata/ARINV.h"
#include "crvdata/ARLIMITS.h"
#include "crvdata/LIMLIST.h"
#include "crvdata/SYSTEMS.h"
#include "crvm2/frame/procedure_registry.h"
#include "crvm2/frame/print_menu.h"
#include "crvm2/frame/send_to_buttons.h"
#include "crvm2/overview/dashboard/figures.h"
#include "crvm2/overview/dashboard/module_values.h"
#include "crvm2/overview/dashboard/window/overview_window.h"
#include "crvm2/overview/ledgers/ar_aging_report.h"
#include "crvm2/overview/ledgers/ar_open.h"
#include "crvm2/overview/ledgers/ar_print.h"
#include "crvm2/overview/ledgers/email.h"
#include "crvm2/overview/ledgers/drill_parts.h"
#include "crvm2/overview/ledgers/layout.h"
#include "crvm2/overview/ledgers/ledger_files.h"
#include "crvm2/overview/ledgers/ledgers.h"
#include "platform/crvdata/globals/globals.h"
#include "platform/framework/browse/browse_class.h"
#include "platform/framework/data/keep_buffers.h"
#include "platform/runtime/values/date.h"
#include "platform/runtime/window/dialogs.h"
#include "platform/runtime/window/threads.h"

namespace crvm2 {

using namespace crvdata;
using crv::ref;

namespace {

// Whether the invoice in the ARINV buffer belongs to the figure. The list and its total use
// the same test, so the total is the sum of the rows.
struct Period {
    int index = 0;
    std::array<int32_t, 4> days{};
    bool billing() const { return index >= 10; }
    bool holds() const
    {
        if (index == 11)
            return ARI.FPPosted == int32_t(CURRENTFISCALPERIOD);
        if (index == 12)
            return crv::year(ARI.InvoiceDate) == crv::year(crv::today());
        if (index > 5)
            return true;
        return !ledgers::invoiceOpen().net.isZero() && ledgers::agingBucket(ARI.DueDate, crv::today(), days) == index;
    }
    // The row's amounts: open amounts, or for billings the billed amounts.
    void amounts(Money& amount, Money& retention) const
    {
        if (!billing()) {
            const ledgers::InvoiceOpen o = ledgers::invoiceOpen();
            amount = o.net;
            retention = o.retention;
            return;
        }
        retention.setRaw(ARI.Retention.raw() - (ARI.RetentionReconciled.raw() + ARI.RetentionBillingsApplied.raw()));
        amount.setRaw(ARI.Amount.raw() - (ARI.RetentionReconciled.raw() + ARI.RetentionBillingsApplied.raw()));
    }
    bool flagged() const
    {
        switch (index) {
        case 0: return ARC.Aging0 == 1;
        case 1: return ARC.Aging1 == 1;
        case 2: return ARC.Aging2 == 1;
        case 3: return ARC.Aging3 == 1;
        case 4: return ARC.Aging4 == 1;
        case 5: return ARC.Aging5 == 1;
        case 11: return !ARC.Mtd.isZero();
        case 12: return !ARC.Ytd.isZero();
        default: return true;
        }
    }
};

struct Invoices : crv::BrowseClass {
    Invoices(crv::WindowManager& w, const Period& p) : BrowseClass(w, ledgers::arinvFiles()), period(p) {}
    const Period& period;
    Money OpenAmount, OpenRetention, total;
    uint8_t icon = 1;
    uint32_t customer = 0;
    int totalFeq = 0;
    bool validateRecord() override { return period.holds(); }
    void setQueueRecord() override
    {
        period.amounts(OpenAmount, OpenRetention);
        icon = ARI.VOIDED == 0 ? 1 : 2;
    }
    // The customer's total over every invoice of the figure, not only the rows loaded.
    void resetFromView() override
    {
        total = Money();
        ARINV.clear();
        ARI.CustomerID = customer;
        ARINV.set(ARINV.KeyCustomerID, ARINV.KeyCustomerID);
        while (ARINV.next() == 0 && ARI.CustomerID == customer)
            if (period.holds()) {
                Money a, r;
                period.amounts(a, r);
                add(total, a);
            }
        manager().window().display(totalFeq);
    }
};

// The customers flagged for the figure that have an invoice in it, with the sum of those
// invoices' amounts. A customer flagged only for an unapplied receipt has no row here: the
// invoice list would be empty, and the receipt is no invoice of the figure.
struct Listed {
    std::set<uint32_t> customers;
    Money total;
};

Listed listedCustomers(const Period& period)
{
    crv::KeepBuffers kept(ARC, ARI);
    std::set<uint32_t> flagged;
    ARCUST.clear();
    ARCUST.set(ARCUST.KeyCustomerID);
    while (ARCUST.next() == 0)
        if (period.flagged())
            flagged.insert(ARC.CustomerID);
    Listed out;
    ARINV.clear();
    ARINV.set(ARINV.KeyCustomerID);
    while (ARINV.next() == 0)
        if (flagged.count(ARI.CustomerID) && period.holds()) {
            out.customers.insert(ARI.CustomerID);
            Money a, r;
            period.amounts(a, r);
            add(out.total, a);
        }
    return out;
}

struct Customers : ledgers::LeadingBrowse {
    Customers(crv::WindowManager& w, const Period& p, Invoices& inv, const std::set<uint32_t>& ids)
        : LeadingBrowse(w, ledgers::arcustFiles()), period(p), invoices(inv), listed(ids) {}
    const Period& period;
    Invoices& invoices;
    const std::set<uint32_t>& listed;
    bool validateRecord() override { return listed.count(ARC.CustomerID) != 0; }
    void follow() override
    {
        invoices.customer = fetchSelected() ? ARC.CustomerID : 0;
        invoices.reset();
        manager().window().display();
    }
};

struct PeriodWindow : ledgers::ChainWindow {
    using ChainWindow::ChainWindow;
    int printAging = 0, statements = 0, email = 0;
    std::function<void()> aging, listed;
    int takeAccepted() override
    {
        const int f = field();
        if (f == printAging) {
            aging();
            return crv::level::Notify;
        }
        if (f == email) {
            ledgers::emailTo(std::string(ARC.Email.clip()), std::string(ARC.Contact.clip()));
            return crv::level::Notify;
        }
        if (f == statements) {
            listed();
            return crv::level::Notify;
        }
        return ChainWindow::takeAccepted();
    }
};

std::string lower(std::string s)
{
    for (char& c : s)
        c = char(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

} // namespace

void OVBrowseARCustByPeriod()
{
    const OverviewFigures& F = figuresInUse();
    ledgers::LedgerFiles files({&ARCUST, &ARINV, &SYSTEMS});
    Period period{OvPeriodIndex, ledgers::agingDays()};
    const int p = period.index;
    const bool billing = p == 11 || p == 12;

    const crv::Str<12>* descs[5] = {&F.AGING1DESC, &F.AGING2DESC, &F.AGING3DESC, &F.AGING4DESC, &F.AGING5DESC};
    crv::Str<20> AGINGDESC = p >= 1 && p <= 5 ? std::string(descs[p - 1]->clip()) : std::string();
    const Listed listed = listedCustomers(period);
    // An aging figure's total is its listed invoices', so the customers' totals add up to it.
    Money TOTALALLCUSTOMERS = p <= 5 ? listed.total : p == 11 ? F.MTDSALES : p == 12 ? F.YTDSALES : Money();

    PeriodWindow w("OVBrowseARCustByPeriod", p == 11   ? "Month to Date Billings"
                                             : p == 12 ? "Year to Date Billings"
                                                       : "Overdue Invoices by Customer by Aging Period");
    crv::Window& win = w.window();
    win.icon = "mtools.ico";
    w.helpPage = "html/OV_Accounts_Receivable.htm#ov_overdue_invoices_by_customer_by_aging_period_screen";
    using ledgers::at;
    win.width = 520;
    win.height = 290;
    win.resizable = true;
    at(win, win.prompt(p == 0    ? "  Customer Totals for Current Invoices"
               : p == 11 ? "  Customer Totals for Invoices Posted This Period"
               : p == 12 ? "  Customer Totals for Invoices Posted This Year"
                         : "  Customer Totals For Invoices Overdue"), 4, 4, 170, 8);
    const int desc = at(win, win.string({ref(AGINGDESC), "AGINGDESC"}, "s20"), 176, 4, 80, 8);
    win.ctl(desc).hide = billing;

    Invoices inv(w, period);
    Customers cust(w, period, inv, listed.customers);
    const int custList = cust.list({{"ID", ref(ARC.CustomerID), "n_5", 28, 'R'}, {"Name", ref(ARC.CustomerName), "s30", 140}});
    win.ctl(custList).label = "?BROWSE:1";
    at(win, custList, 4, 16, 180, 246);
    cust.sortOrders({{"", ARCUST.KeyCustomerName, ref(ARC.CustomerName)}});

    ledgers::Rows details{win, 186, 4, 40, 280};
    details.line("Customer:", {ref(ARC.CustomerName), "ARC:CustomerName"}, "s30");
    details.line("Phone:", {ref(ARC.Phone), "ARC:Phone"}, "s14");
    details.line("Fax:", {ref(ARC.Fax), "ARC:Fax"}, "s14");
    details.line("Contact:", {ref(ARC.Contact), "ARC:Contact"}, "s40");
    const int emailValue = details.line("Email:", {ref(ARC.Email), "ARC:Email"}, "s30");
    w.email = at(win, win.button(""), 500, 55, 14, 10);
    ledgers::endBefore(win, emailValue, w.email);
    win.ctl(w.email).label = "?SENDEMAIL";
    win.ctl(w.email).icon = "eml.ico";
    win.ctl(w.email).tip = "Send an Email Message";

    const int invList = inv.list({{"", {}, "s1", 12, 'L', ref(inv.icon)},
                                  {"Invoice #", ref(ARI.InvoiceNo), "s10", 50},
                                  {"Inv. Date", ref(ARI.InvoiceDate), "d1", 44, 'R'},
                                  {billing ? "Amount" : "Amount Due", ref(inv.OpenAmount), "n-19.2b", 64, 'R'},
                                  {billing ? "Retention" : "Open Retention", ref(inv.OpenRetention), "n-19.2b", 64, 'R'},
                                  {"Due Date", ref(ARI.DueDate), "d1b", 44, 'R'}});
    win.ctl(invList).iconList = {"~checkoff.ico", "~void.ico"};
    win.ctl(invList).label = "?LIST";
    at(win, invList, 190, 68, 326, 150);
    inv.sortOrders({{"", ARINV.KeyCustomerID, {}, crv::Locator::None}});
    inv.range(ref(ARI.CustomerID), ref(inv.customer));
    // The totals under the amount column, after icon, number and date.
    constexpr int kAmount = 190 + 12 + 50 + 44;
    const int sendTo = SendToButtons::button(win, "?SENDTO", 500, 238);
    SendToButtons sender;
    sender.add(sendTo, inv, [&AGINGDESC] {
        return "Invoices To Customer (" + std::to_string(ARC.CustomerID) + ") " + std::string(ARC.CustomerName.clip()) +
               " Overdue " + AGINGDESC.str();
    });
    w.addService(sender);
    // The legend shows the mark the invoice list gives a voided invoice.
    const int voided = at(win, win.image(""), 190, 250, 10, 8);
    win.ctl(voided).listIcon = 2;
    win.ctl(voided).iconList = win.ctl(invList).iconList;
    at(win, win.prompt("Invoice has been Voided"), 202, 250, 90, 8);
    at(win, win.prompt("Total this customer:"), kAmount - 94, 222, 80, 8);
    inv.totalFeq = at(win, win.string({ref(inv.total), "TOTALOPENAMOUNT"}, "n-19.2"), kAmount - 12, 222, 76, 8);

    ledgers::viewInvoiceButton(w, win, inv, "OVVIEWARINV", 2, true, 460, 220, 56);
    cust.changeButton = at(win, win.button("&View Customer"), 4, 268, 64, 14);
    w.procedure(1, OVViewARCust);
    cust.updateForm(1);
    at(win, win.prompt("Total all customers:"), kAmount - 94, 236, 80, 8);
    at(win, win.string({ref(TOTALALLCUSTOMERS), "TOTALALLCUSTOMERS"}, "n-19.2"), kAmount - 12, 236, 76, 8);

    w.printAging = at(win, win.button("Print Aging Report"), 190, 268, 74, 14);
    w.statements = at(win, win.button("Print Statements"), 268, 268, 70, 14);
    w.closeAll = at(win, win.button("Close &All"), 342, 268, 56, 14);
    cust.closeButton = at(win, win.button("&Close"), 402, 268, 56, 14);
    w.helpButton = at(win, win.button("Help"), 462, 268, 54, 14);
    PrintMenus menus({w.printAging, w.statements});
    w.addService(menus);

    // The report's label of the period, as the company's aging periods name it.
    const std::array<int32_t, 4> days = period.days;
    const std::string periodLabel = p == 0   ? "User"
                                    : p == 1 ? "1-" + std::to_string(days[0])
                                    : p <= 4 ? std::to_string(days[size_t(p - 2)] + 1) + "-" + std::to_string(days[size_t(p - 1)])
                                    : p == 5 ? std::to_string(days[3] + 1) + "+"
                                             : std::string();
    const std::array<std::string, 4> captions{std::string(F.AGING1DESC.clip()), std::string(F.AGING2DESC.clip()),
                                              std::string(F.AGING3DESC.clip()), std::to_string(days[2] + 1) + "+ Days"};
    w.aging = [p, AGINGDESC, periodLabel, &F, captions, period] {
        const std::string phrase = p == 0 ? "current invoices"
                                   : p >= 1 && p <= 5 ? "invoices overdue " + lower(std::string(AGINGDESC.clip()))
                                                      : "invoices overdue";
        ledgers::printAging("Please indicate whether you wish to print an |AR Aging Report including all " + phrase +
                                ",|or choose from a list of AR Aging Report limits.",
                            [p, periodLabel] {
                                ARL.SelectBy = "D";
                                ARL.SELECTEDDATES = 1;
                                if (p == 0) {
                                    ARL.DATEFROM = crv::today();
                                    ARL.DATETO = crv::Date(int32_t(crv::today()) + 200);
                                }
                                ARL.AgingLabel = periodLabel;
                            },
                            // The aging report the customer list prints, of this period's customers.
                            [&F, captions, period, AGINGDESC] {
                                ledgers::PrintReceivablesAging(F, captions, [period] { return period.flagged(); },
                                                               AGINGDESC.blank() ? std::string("Current Invoices")
                                                                                 : "Overdue " + std::string(AGINGDESC.clip()));
                            });
    };
    // Every customer the list's filter selects, loaded into the list or not.
    w.listed = [&period, &cust] {
        ledgers::printListedStatements([&period, &cust] {
            std::vector<uint32_t> ids;
            ARCUST.clear();
            ARCUST.set(ARCUST.KeyCustomerName);
            while (ARCUST.next() == 0)
                if (period.flagged() && cust.listed.count(ARC.CustomerID))
                    ids.push_back(ARC.CustomerID);
            return ids;
        });
        cust.fetchSelected(); // the walk moved the customer buffer
    };
    w.run();
}

} // namespace crvm2
