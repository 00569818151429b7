// The payables overview: every open payables invoice in five orders, with totals over the
// shown order's invoices, payment holds and the payables aging.
#include <algorithm>

#include "crvdata/APINV.h"
#include "crvdata/APLIMITS.h"
#include "crvdata/APVENDOR.h"
#include "crvdata/JCHEADER.h"
#include "crvm2/frame/print_menu.h"
#include "crvm2/frame/procedure_registry.h"
#include "crvm2/frame/send_to_buttons.h"
#include "crvm2/overview/dashboard/module_values.h"
#include "crvm2/overview/dashboard/window/overview_window.h"
#include "crvm2/overview/ledgers/ap_open.h"
#include "crvm2/overview/ledgers/holds.h"
#include "crvm2/overview/ledgers/drill_parts.h"
#include "crvm2/overview/ledgers/email.h"
#include "crvm2/overview/ledgers/layout.h"
#include "crvm2/overview/ledgers/ledger_files.h"
#include "crvm2/overview/ledgers/ledgers.h"
#include "platform/crvdata/globals/globals.h"
#include "platform/framework/browse/browse_class.h"
#include "platform/runtime/values/date.h"
#include "platform/runtime/window/threads.h"

namespace crvm2 {

using namespace crvdata;
using crv::ref;

namespace {

enum Tab : size_t { ByVendor, ByJob, ByDue, ByDiscount, ByInvoiceDate };

bool listedInvoice(size_t tab)
{
    const bool open = !ledgers::apAmountDue().isZero() || !ledgers::apRetentionOpen().isZero();
    return open && (tab != ByDiscount || API.Discount > 0);
}

// The open amount of a row: the vendor order also takes off the discount taken.
Money openAmount(size_t tab)
{
    Money m;
    m.setRaw(API.ApprovedAmount.raw() - API.Payments.raw() - API.RetentionBillingsApplied.raw() -
             (tab == ByVendor ? API.DiscountTaken.raw() : 0));
    return m;
}

Money netAmount()
{
    Money m;
    const crv::int128 base = API.ApprovedAmount.raw() - API.Payments.raw() - API.RetentionBillingsApplied.raw();
    m.setRaw(API.DiscountExpires < crv::today() ? base - API.DiscountTaken.raw()
                                                : base - (API.Discount.raw() - API.DiscountTaken.raw()));
    return m;
}

struct OpenInvoices : crv::BrowseClass {
    using BrowseClass::BrowseClass;
    Money OpenAmount, NetAmount, OpenRetention;
    Money TOTALAMOUNT, TOTALDISCOUNT, TOTALNETAMOUNT, TOTALOPENRETENTION;
    crv::Str<50> vendorName;
    crv::Str<30> jobName;
    uint8_t icon = 0;
    std::vector<int> totalFeqs;

    bool validateRecord() override { return listedInvoice(currentSort()); }
    void setQueueRecord() override
    {
        const size_t tab = currentSort();
        OpenAmount = openAmount(tab);
        NetAmount = netAmount();
        OpenRetention = ledgers::apRetentionOpen();
        icon = API.HoldPayment == 1 ? 1 : API.VoidInvoiceID > 0 ? 2 : 0;
        const uint32_t vendor = API.VendorID;
        const crv::Str<10> job = API.JobID;
        APVENDOR.clear();
        APV.VendorID = vendor;
        vendorName = APVENDOR.fetch(APVENDOR.KeyVendorID) == 0 ? APV.VendorName : crv::Str<50>();
        jobName = "";
        if (!job.blank()) {
            JCHEADER.clear();
            JCH.JobID = job;
            if (JCHEADER.fetch(JCHEADER.KeyJobID) == 0)
                jobName = JCH.JobName.view().substr(0, 30);
        }
    }
    // The totals over every invoice of the order shown, by the same rule as its rows.
    void resetFromView() override
    {
        const size_t tab = currentSort();
        Money amount, discount, net, retention;
        std::vector<int64_t> keep;
        APINV.clear();
        APINV.set();
        while (APINV.next() == 0) {
            if (!listedInvoice(tab))
                continue;
            add(amount, openAmount(tab));
            add(discount, API.Discount);
            add(net, netAmount());
            add(retention, ledgers::apRetentionOpen());
        }
        TOTALAMOUNT = amount;
        TOTALDISCOUNT = discount;
        TOTALNETAMOUNT = net;
        TOTALOPENRETENTION = retention;
        for (int f : totalFeqs)
            manager().window().display(f);
    }
};

struct InvoicesWindow : ledgers::ChainWindow {
    using ChainWindow::ChainWindow;
    OpenInvoices* list = nullptr;
    int hold = 0, release = 0, printAging = 0, closeButton = 0, email = 0;
    int takeAccepted() override
    {
        const int f = field();
        if (f == hold || f == release) {
            if (list->fetchSelected() && ledgers::holdInvoice(f == hold))
                list->reset();
            window().select(closeButton);
            return crv::level::Notify;
        }
        if (f == email) {
            // The vendor of the highlighted invoice.
            if (list->fetchSelected()) {
                APVENDOR.clear();
                APV.VendorID = API.VendorID;
                if (APVENDOR.fetch(APVENDOR.KeyVendorID) == 0)
                    ledgers::emailTo(std::string(APV.Email.clip()), std::string(APV.Contact.clip()));
            }
            return crv::level::Notify;
        }
        if (f == printAging) {
            ledgers::printApAging("Please indicate whether you wish to print a full |current AP Aging Report or choose "
                                  "from a list of |AP Aging Report limits.",
                                  [] { APL.LabelFormat = "User"; });
            return crv::level::Notify;
        }
        return ChainWindow::takeAccepted();
    }
};

} // namespace

void OVBrowseAPInv()
{
    ledgers::LedgerFiles files({&APVENDOR, &JCHEADER});
    InvoicesWindow w("OVBrowseAPInv", "Accounts Payable Overview");
    crv::Window& win = w.window();
    win.icon = "mtools.ico";
    w.helpPage = "html/OV_Accounts_Payable.htm#ov_accounts_payable_overview";
    using ledgers::at;
    win.width = 630;
    win.height = 290;
    win.resizable = true;
    OpenInvoices b(w, ledgers::apinvFiles());
    w.list = &b;
    const int list = b.list({{"", {}, "s1", 12, 'L', ref(b.icon)},
                             {"Vendor", ref(API.VendorID), "n_5", 28, 'R'},
                             {"Vendor Name", ref(b.vendorName), "s35", 80},
                             {"Invoice #", ref(API.InvoiceNo), "s20", 50},
                             {"Job ID", ref(API.JobID), "s10", 40},
                             {"Job Name", ref(b.jobName), "s30", 50},
                             {"Inv. Date", ref(API.InvoiceDate), "d1b", 44, 'R'},
                             {"Due Date", ref(API.DueDate), "d1b", 44, 'R'},
                             {"Amount", ref(b.OpenAmount), "n-19.2b", 60, 'R'},
                             {"Discount", ref(API.Discount), "n-19.2b", 44, 'R'},
                             {"Expires", ref(API.DiscountExpires), "d1b", 38, 'R'},
                             {"Net Amount", ref(b.NetAmount), "n-19.2b", 60, 'R'},
                             {"Open Ret.", ref(b.OpenRetention), "n-19.2b", 52, 'R'}});
    win.ctl(list).label = "?BROWSE:1";
    at(win, list, 4, 22, 622, 204);
    b.tabs({{"By &Vendor Number", APINV.KeyVendorInvoiceNo, ref(API.VendorID), crv::Locator::Incremental},
            {"by &Job Number", APINV.KeyJobID, ref(API.JobID), crv::Locator::Incremental},
            {"by &Due Date", APINV.KeyDueDate, ref(API.DueDate), crv::Locator::Incremental},
            {"by Di&scount Date", APINV.KeyDiscountDate, ref(API.DiscountExpires), crv::Locator::Incremental},
            {"by &Invoice Date", {}, {}, crv::Locator::None, "+API:InvoiceDate"}});
    at(win, b.sheetFeq(), 4, 4, 622, 16); // the tabs choose the order of the one list below them
    at(win, win.prompt("Invoice has been Voided"), 8, 232, 90, 8);
    at(win, win.prompt("Totals:   Amount"), 110, 232, 60, 8);
    at(win, win.prompt("Discount"), 250, 232, 40, 8);
    at(win, win.prompt("Net Amount"), 360, 232, 44, 8);
    at(win, win.prompt("Open Retention"), 480, 232, 55, 8);
    b.totalFeqs = {at(win, win.string({ref(b.TOTALAMOUNT), "?TOTALAMOUNT"}, "n-19.2b"), 172, 232, 74, 8),
                   at(win, win.string({ref(b.TOTALDISCOUNT), "?TOTALDISCOUNT"}, "n-19.2b"), 290, 232, 66, 8),
                   at(win, win.string({ref(b.TOTALNETAMOUNT), "?TOTALNETAMOUNT"}, "n-19.2b"), 404, 232, 72, 8),
                   at(win, win.string({ref(b.TOTALOPENRETENTION), "?TOTALOPENRETENTION"}, "n-19.2b"), 536, 232, 86, 8)};
    ledgers::viewInvoiceButton(w, win, b, "OVVIEWAPINV", 1, true, 8, 262, 64);
    w.hold = at(win, win.button("Hold"), 78, 262, 44, 14);
    win.ctl(w.hold).tip = "Place Hold on Highlighted Invoice";
    w.release = at(win, win.button("Release"), 126, 262, 44, 14);
    win.ctl(w.release).tip = "Release Hold on Highlighted Invoice";
    w.email = at(win, win.button(""), 176, 264, 14, 10);
    win.ctl(w.email).label = "?SENDEMAIL";
    win.ctl(w.email).icon = "eml.ico";
    win.ctl(w.email).tip = "Send an Email Message to the Highlighted Vendor";
    const int sendTo = SendToButtons::button(win, "?SENDTO", 194, 262);
    SendToButtons sender;
    sender.add(sendTo, b, [&b] {
        static const char* const orders[] = {"Vendor Number", "Job Number", "Due Date", "Discount Date", "Invoice Date"};
        return std::string("Accounts Payable Overview by ") + orders[std::min<size_t>(b.currentSort(), 4)];
    });
    w.addService(sender);
    w.printAging = at(win, win.button("Print Aging Report"), 380, 262, 76, 14);
    PrintMenus menus({w.printAging});
    w.addService(menus);
    w.closeAll = at(win, win.button("Close &All"), 460, 262, 52, 14);
    w.closeButton = b.closeButton = at(win, win.button("&Close"), 516, 262, 52, 14);
    w.helpButton = at(win, win.button("Help"), 572, 262, 52, 14);
    // From the overview's discount figure the window opens on the discount order.
    struct DiscountFirst : crv::WindowService {
        OpenInvoices& b;
        bool on;
        DiscountFirst(OpenInvoices& b, bool on) : b(b), on(on) {}
        void opened(crv::WindowManager&) override
        {
            if (on)
                b.setSort(ByDiscount);
        }
    } first(b, OvAPInvFromOverview == 1);
    if (OvAPInvFromOverview == 1)
        OvAPInvFromOverview = 0;
    w.addService(first);
    w.run();
}

} // namespace crvm2
