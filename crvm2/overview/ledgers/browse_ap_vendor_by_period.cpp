// The vendors and invoices behind one payables aging figure of the company overview, with
// payment holds on one invoice, on the listed invoices or on all of a vendor's invoices.
#include "crvdata/APINV.h"
#include "crvdata/APLIMITS.h"
#include "crvdata/APVENDOR.h"
#include "crvm2/frame/procedure_registry.h"
#include "crvm2/frame/print_menu.h"
#include "crvm2/frame/send_to_buttons.h"
#include "crvm2/overview/dashboard/figures.h"
#include "crvm2/overview/dashboard/module_values.h"
#include "crvm2/overview/dashboard/window/overview_window.h"
#include "crvm2/overview/ledgers/ap_open.h"
#include "crvm2/overview/ledgers/holds.h"
#include "crvm2/overview/ledgers/email.h"
#include "crvm2/overview/ledgers/drill_parts.h"
#include "crvm2/overview/ledgers/layout.h"
#include "crvm2/overview/ledgers/ledger_files.h"
#include "crvm2/overview/ledgers/ledgers.h"
#include "platform/crvdata/globals/globals.h"
#include "platform/framework/browse/browse_class.h"
#include "platform/runtime/values/date.h"
#include "platform/runtime/window/dialogs.h"
#include "platform/runtime/window/threads.h"

namespace crvm2 {

using namespace crvdata;
using crv::ref;

namespace {

// Whether the invoice in the APINV buffer is listed for the period: posted, something open,
// and due in the period. The list and the vendor's total use the same test.
struct ApPeriod {
    int index = 0;
    bool holds() const
    {
        if (API.Posted == 0)
            return false;
        if (ledgers::apAmountDue().isZero() && ledgers::apRetentionOpen().isZero())
            return false;
        return index > 5 || ledgers::apBucket(API.DueDate, crv::today()) == index;
    }
    bool flagged() const
    {
        switch (index) {
        case 0: return APV.AgingCurrent == 1;
        case 1: return APV.Aging0 == 1;
        case 2: return APV.Aging30 == 1;
        case 3: return APV.Aging60 == 1;
        case 4: return APV.Aging90 == 1;
        case 5: return APV.Aging120 == 1;
        default: return true;
        }
    }
};

struct Invoices : crv::BrowseClass {
    Invoices(crv::WindowManager& w, const ApPeriod& p) : BrowseClass(w, ledgers::apinvFiles()), period(p) {}
    const ApPeriod& period;
    Money OpenAmount, total;
    uint8_t icon = 0;
    uint32_t vendor = 0;
    int totalFeq = 0;
    bool validateRecord() override { return period.holds(); }
    void setQueueRecord() override
    {
        OpenAmount = ledgers::apAmountDue();
        icon = API.HoldPayment == 1 ? 1 : API.VoidInvoiceID != 0 ? 2 : 0;
    }
    // The vendor's total over every invoice the list holds: approved less payments, so the
    // retention held and the discounts taken stay in it.
    void resetFromView() override
    {
        total = Money();
        for (int64_t at : listed())
            if (APINV.reget(at) == 0) {
                add(total, API.ApprovedAmount);
                sub(total, API.Payments);
            }
        manager().window().display(totalFeq);
    }
    // The positions of every invoice the list's range and test pass, loaded or not.
    std::vector<int64_t> listed() const
    {
        std::vector<int64_t> at;
        APINV.clear();
        API.VendorID = vendor;
        APINV.set(APINV.KeyVendorID, APINV.KeyVendorID);
        while (APINV.next() == 0 && API.VendorID == vendor)
            if (period.holds())
                at.push_back(APINV.position());
        return at;
    }
};

struct Vendors : ledgers::LeadingBrowse {
    Vendors(crv::WindowManager& w, const ApPeriod& p, Invoices& inv)
        : LeadingBrowse(w, ledgers::apvendorFiles()), period(p), invoices(inv) {}
    const ApPeriod& period;
    Invoices& invoices;
    bool validateRecord() override { return period.flagged(); }
    void follow() override
    {
        invoices.vendor = fetchSelected() ? APV.VendorID : 0;
        invoices.reset();
        manager().window().display();
    }
};

struct PeriodWindow : ledgers::ChainWindow {
    using ChainWindow::ChainWindow;
    Vendors* vendors = nullptr;
    Invoices* invoices = nullptr;
    int hold = 0, release = 0, holdAll = 0, releaseAll = 0, printAging = 0, viewInvoice = 0, email = 0;
    int period = 0;
    std::string desc;

    void refreshLists()
    {
        vendors->reset();
        invoices->reset();
        window().select(viewInvoice);
    }
    int takeAccepted() override
    {
        const int f = field();
        if (f == hold || f == release) {
            if (invoices->fetchSelected() && ledgers::holdInvoice(f == hold))
                refreshLists();
            return crv::level::Notify;
        }
        if (f == holdAll || f == releaseAll) {
            if (vendors->fetchSelected()) {
                const bool on = f == holdAll;
                const int choice = crv::message(
                    on ? "Do you wish to place a hold on just the invoices |listed on this screen, or on ALL open "
                         "invoices and |future invoices from this vendor?"
                       : "Do you wish to release payment holds on just the |invoices listed on this screen, or on ALL "
                         "open |invoices and future invoices from this vendor?",
                    on ? "Indicate Hold Type" : "Indicate Release Type", crv::Icon::Question, "&Listed|&All");
                if (choice == 1)
                    ledgers::holdListed(invoices->listed(), on);
                else if (choice == 2)
                    ledgers::holdAllOfVendor(APV.VendorID, on);
                if (choice == 1 || choice == 2)
                    refreshLists();
            }
            return crv::level::Notify;
        }
        if (f == email) {
            if (vendors->fetchSelected())
                ledgers::emailTo(std::string(APV.Email.clip()), std::string(APV.Contact.clip()));
            return crv::level::Notify;
        }
        if (f == printAging) {
            const char* labels[6] = {"User", "1-30", "31-60", "61-90", "91-120", "121+"};
            const std::string label = period >= 0 && period <= 5 ? labels[period] : "";
            std::string lowered = desc;
            for (char& c : lowered)
                c = char(std::tolower(static_cast<unsigned char>(c)));
            ledgers::printApAging("Please indicate whether you wish to print an |AP Aging Report including all invoices "
                                  "overdue |" + lowered + ", or choose from a list of |AP Aging Report limits.",
                                  [label] {
                                      APL.SelectBy = "D";
                                      APL.PastDueOnly = 1;
                                      APL.LabelFormat = label;
                                  });
            return crv::level::Notify;
        }
        return ChainWindow::takeAccepted();
    }
};

} // namespace

void OVBrowseAPVendorByPeriod()
{
    const OverviewFigures& F = figuresInUse();
    ledgers::LedgerFiles files({&APINV, &APVENDOR});
    ApPeriod period{OvPeriodIndex};
    const int p = period.index;
    const char* descs[6] = {"", "1-30 Days", "31-60 Days", "61-90 Days", "91-120 Days", "121+ Days"};
    crv::Str<20> AGINGDESC = p >= 0 && p <= 5 ? descs[p] : "";
    // Current: the overview's own not-yet-due figure.
    const Money* figures[6] = {&F.APAGINGCURRENT, &F.APAGING1, &F.APAGING2, &F.APAGING3, &F.APAGING4, &F.APAGING5};
    Money TOTALALLVENDORS = p >= 0 && p <= 5 ? *figures[p] : Money();

    PeriodWindow w("OVBrowseAPVendorByPeriod", "Overdue Invoices by Vendor by Aging Period");
    w.period = p;
    w.desc = std::string(AGINGDESC.clip());
    crv::Window& win = w.window();
    win.icon = "mtools.ico";
    w.helpPage = "html/OV_Accounts_Payable.htm#ov_overdue_invoices_by_vendor_by_aging_period";
    using ledgers::at;
    win.width = 520;
    win.height = 290;
    win.resizable = true;
    at(win, win.prompt(p == 0 ? "  Vendor Totals For Current Invoices" : "  Vendor Totals For Invoices Overdue"), 4, 4, 170, 8);
    at(win, win.string({ref(AGINGDESC), "AGINGDESC"}, "s20"), 176, 4, 80, 8);

    Invoices inv(w, period);
    Vendors vend(w, period, inv);
    w.vendors = &vend;
    w.invoices = &inv;
    const int vendList = vend.list({{"ID", ref(APV.VendorID), "n_5", 28, 'R'}, {"Name", ref(APV.VendorName), "s35", 140}});
    win.ctl(vendList).label = "?BROWSE:1";
    at(win, vendList, 4, 16, 180, 228);
    vend.sortOrders({{"", APVENDOR.KeyVendorName, ref(APV.VendorName)}});
    w.holdAll = at(win, win.button("Hold All"), 4, 248, 50, 14);
    win.ctl(w.holdAll).tip = "Place Hold on All This Vendor's Invoices";
    w.releaseAll = at(win, win.button("Release All"), 58, 248, 50, 14);
    win.ctl(w.releaseAll).tip = "Release Hold on All This Vendor's Invoices";

    ledgers::Rows d{win, 186, 4, 40, 280};
    d.line("Vendor:", {ref(APV.VendorName), "APV:VendorName"}, "s35");
    d.line("Contact:", {ref(APV.Contact), "APV:Contact"}, "s40");
    d.line("Phone:", {ref(APV.Phone), "APV:Phone"}, "s14");
    d.line("Fax:", {ref(APV.Fax), "APV:Fax"}, "s14");
    const int emailValue = d.line("Email:", {ref(APV.Email), "APV:Email"}, "s30");
    w.email = at(win, win.button(""), 500, 55, 14, 10);
    ledgers::endBefore(win, emailValue, w.email);
    win.ctl(w.email).label = "?SENDEMAIL";
    win.ctl(w.email).icon = "eml.ico";
    win.ctl(w.email).tip = "Send an Email Message";

    const int invList = inv.list({{"", {}, "s1", 12, 'L', ref(inv.icon)},
                                  {"Invoice #", ref(API.InvoiceNo), "s10", 50},
                                  {"Inv. Date", ref(API.InvoiceDate), "d1", 44, 'R'},
                                  {"Amount Due", ref(inv.OpenAmount), "n-19.2", 64, 'R'},
                                  {"Due Date", ref(API.DueDate), "d1", 44, 'R'}});
    win.ctl(invList).iconList = {"~redlist.ico", "~void.ico"};
    win.ctl(invList).label = "?LIST";
    at(win, invList, 190, 68, 326, 136);
    inv.sortOrders({{"", APINV.KeyVendorID, {}, crv::Locator::None}});
    inv.range(ref(API.VendorID), ref(inv.vendor));
    const int sendTo = SendToButtons::button(win, "?SENDTO", 190, 208);
    SendToButtons sender;
    sender.add(sendTo, inv, [&AGINGDESC] {
        return "Invoices for Vendor (" + std::to_string(APV.VendorID) + ") " + std::string(APV.VendorName.clip()) +
               " Overdue " + AGINGDESC.str();
    });
    w.addService(sender);
    w.hold = at(win, win.button("Hold"), 210, 208, 44, 14);
    win.ctl(w.hold).tip = "Place Hold on Highlighted Invoice";
    w.release = at(win, win.button("Release"), 258, 208, 44, 14);
    win.ctl(w.release).tip = "Release Hold on Highlighted Invoice";
    // The totals under the amount column, after icon, number and date.
    constexpr int kAmount = 190 + 12 + 50 + 44;
    // The legend shows the mark the invoice list gives a voided invoice.
    const int voided = at(win, win.image(""), 190, 256, 10, 8);
    win.ctl(voided).listIcon = 2;
    win.ctl(voided).iconList = win.ctl(invList).iconList;
    at(win, win.prompt("Invoice has been Voided"), 202, 256, 90, 8);
    at(win, win.prompt("Total this Vendor:"), kAmount - 94, 228, 80, 8);
    inv.totalFeq = at(win, win.string({ref(inv.total), "TOTALOPENAMOUNT"}, "n-19.2"), kAmount - 12, 228, 76, 8);
    at(win, win.prompt("Total all Vendors:"), kAmount - 94, 242, 80, 8);
    at(win, win.string({ref(TOTALALLVENDORS), "TOTALALLVENDORS"}, "n-19.2"), kAmount - 12, 242, 76, 8);
    w.viewInvoice = ledgers::viewInvoiceButton(w, win, inv, "OVVIEWAPINV", 2, true, 460, 208, 56);
    vend.changeButton = at(win, win.button("View Vendor"), 112, 248, 50, 14);
    win.ctl(vend.changeButton).hide = true; // a double click on a vendor presses it
    w.procedure(1, OVViewAPVendor);
    vend.updateForm(1);

    w.printAging = at(win, win.button("Print Aging Report"), 268, 268, 74, 14);
    w.closeAll = at(win, win.button("Close &All"), 346, 268, 52, 14);
    vend.closeButton = at(win, win.button("&Close"), 402, 268, 56, 14);
    w.helpButton = at(win, win.button("Help"), 462, 268, 54, 14);
    PrintMenus menus({w.printAging});
    w.addService(menus);
    w.run();
}

} // namespace crvm2
