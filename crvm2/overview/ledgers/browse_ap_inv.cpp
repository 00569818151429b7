// The payables overview: every open payables invoice in five lists, each in its own order with
// its own columns and totals, the discounts coloured by how long ago they expired, payment
// holds and the payables aging.
#include <algorithm>
#include <array>
#include <memory>

#include "crvdata/APINV.h"
#include "crvdata/APLIMITS.h"
#include "crvdata/APVENDOR.h"
#include "crvdata/JCHEADER.h"
#include "crvm2/frame/column_fit.h"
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
#include "platform/framework/browse/coloured_rows.h"
#include "platform/runtime/values/date.h"
#include "platform/runtime/window/threads.h"

namespace crvm2 {

using namespace crvdata;
using crv::ref;

namespace {

// Text colours of a discount: available, expired in the last ten days, expired before.
constexpr int32_t kDiscountAvailable = 0x008000, kDiscountRecent = 0xFF0000, kDiscountLong = 0x0000FF;

crv::CellColours discountColours(int32_t expires, int32_t today)
{
    crv::CellColours c;
    c.text = expires >= today ? kDiscountAvailable : expires >= today - 10 ? kDiscountRecent : kDiscountLong;
    return c;
}

enum Tab : size_t { ByVendor, ByJob, ByDue, ByDiscount, ByInvoiceDate };
constexpr size_t kTabs = 5;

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

// One tab's list, in its own order.
struct OpenInvoices : crv::BrowseClass {
    OpenInvoices(crv::WindowManager& w, crv::FileManager& f, size_t tab) : BrowseClass(w, f), tab(tab) {}
    size_t tab;
    Money OpenAmount, NetAmount, OpenRetention;
    Money TOTALAMOUNT, TOTALDISCOUNT, TOTALNETAMOUNT, TOTALOPENRETENTION;
    crv::Str<50> vendorName;
    crv::Str<30> jobName;
    uint8_t icon = 0;
    std::vector<int> totalFeqs;

    bool validateRecord() override { return listedInvoice(tab); }
    void setQueueRecord() override
    {
        OpenAmount = openAmount(tab);
        NetAmount = netAmount();
        OpenRetention = ledgers::apRetentionOpen();
        icon = API.HoldPayment == 1 ? 1 : tab == ByVendor && API.VoidInvoiceID > 0 ? 2 : 0;
        const uint32_t vendor = API.VendorID;
        const crv::Str<10> job = API.JobID;
        APVENDOR.clear();
        APV.VendorID = vendor;
        vendorName = APVENDOR.fetch(APVENDOR.KeyVendorID) == 0 ? APV.VendorName : crv::Str<50>();
        jobName = "";
        if (tab == ByJob && !job.blank()) {
            JCHEADER.clear();
            JCH.JobID = job;
            if (JCHEADER.fetch(JCHEADER.KeyJobID) == 0)
                jobName = JCH.JobName.view().substr(0, 30);
        }
    }
    // The totals over every invoice of the list, by the same rules as its rows; the discount
    // list has none.
    void resetFromView() override
    {
        if (tab == ByDiscount)
            return;
        Money amount, discount, net, retention;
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
    std::array<OpenInvoices*, kTabs> lists{};
    int sheet = 0, hold = 0, release = 0, printAging = 0, closeButton = 0, email = 0;
    std::array<int, kTabs> tabs{};
    std::array<int, kTabs> lookups{}; // the entry showing what was typed into a tab's list

    OpenInvoices& shown()
    {
        const crv::Control& s = window().ctl(sheet);
        return *lists[std::min<size_t>(s.selected ? s.selected - 1 : 0, kTabs - 1)];
    }
    int takeEvent() override
    {
        // Another tab refills its list, so the totals are those of the list shown.
        if (event() == crv::event::NewSelection && field() == sheet)
            shown().reset();
        return ChainWindow::takeEvent();
    }
    int takeAccepted() override
    {
        const int f = field();
        // Text typed into a lookup entry itself moves its list to the first row beginning so.
        for (size_t t = 0; t < kTabs; ++t)
            if (lookups[t] && f == lookups[t]) {
                if (const std::string text(crv::clipView(window().contents(f))); !text.empty())
                    lists[t]->locate(text);
                return crv::level::Notify;
            }
        if (f == hold || f == release) {
            OpenInvoices& list = shown();
            if (list.fetchSelected() && ledgers::holdInvoice(f == hold))
                list.reset();
            window().select(closeButton);
            return crv::level::Notify;
        }
        if (f == email) {
            // The vendor of the highlighted invoice.
            if (shown().fetchSelected()) {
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

struct TabDesign {
    const char *caption, *list, *header;
    std::vector<crv::BrowseColumn> (*columns)(OpenInvoices&);
};

// The hold icon's column, wide enough that the display keeps it at its width.
crv::BrowseColumn holdIcon(OpenInvoices& b) { return {"", {}, "s1", 15, 'L', ref(b.icon)}; }

const TabDesign kDesign[kTabs] = {
    {"By &Vendor Number", "?BROWSE:1", "Vendor Number",
     [](OpenInvoices& b) -> std::vector<crv::BrowseColumn> {
         return {holdIcon(b),
                 {"", ref(API.VendorID), "n_5", 20, 'R'},
                 {"", ref(b.vendorName), "s35", 128},
                 {"Invoice #", ref(API.InvoiceNo), "s20", 56},
                 {"Amount", ref(b.OpenAmount), "n-19.2b", 60, 'R'},
                 {"Discount", ref(API.Discount), "n-19.2b", 56, 'R'},
                 {"Expires", ref(API.DiscountExpires), "d1b", 40, 'R'},
                 {"Net Amount", ref(b.NetAmount), "n-19.2b", 60, 'R'}};
     }},
    {"by &Job Number", "?BROWSE:2", "Job Number",
     [](OpenInvoices& b) -> std::vector<crv::BrowseColumn> {
         return {holdIcon(b),
                 {"Job ID", ref(API.JobID), "s10", 46},
                 {"Job Name", ref(b.jobName), "s30", 112},
                 {"", ref(API.VendorID), "n_5", 20, 'R'},
                 {"", ref(b.vendorName), "s35", 128},
                 {"Open Amount", ref(b.OpenAmount), "n-19.2b", 62, 'R'},
                 {"Open Ret.", ref(b.OpenRetention), "n-19.2b", 56, 'R'}};
     }},
    {"by &Due Date", "?BROWSE:3", "Due Date",
     [](OpenInvoices& b) -> std::vector<crv::BrowseColumn> {
         return {holdIcon(b),
                 {"Due Date", ref(API.DueDate), "d1b", 40},
                 {"", ref(API.VendorID), "n_5", 20, 'R'},
                 {"", ref(b.vendorName), "s35", 163},
                 {"Invoice #", ref(API.InvoiceNo), "s20", 65},
                 {"Amount", ref(b.OpenAmount), "n-19.2b", 60, 'R'}};
     }},
    {"by Di&scount Date", "?LIST", "Discount Date",
     [](OpenInvoices& b) -> std::vector<crv::BrowseColumn> {
         return {holdIcon(b),
                 {"", ref(API.VendorID), "n_5", 20, 'R'},
                 {"", ref(b.vendorName), "s35", 128},
                 {"Invoice #", ref(API.InvoiceNo), "s20", 56},
                 {"Discount", ref(API.Discount), "n-19.2", 64, 'R'},
                 {"Expires", ref(API.DiscountExpires), "d1b", 40, 'R'},
                 {"Open Amount", ref(b.OpenAmount), "n-19.2b", 64, 'R'},
                 {"Due Date", ref(API.DueDate), "d1b", 40, 'R'}};
     }},
    {"by &Invoice Date", "?LIST:2", "Invoice Date",
     [](OpenInvoices& b) -> std::vector<crv::BrowseColumn> {
         return {holdIcon(b),
                 {"Invoice Date", ref(API.InvoiceDate), "d1b", 49, 'R'},
                 {"", ref(API.VendorID), "n_5", 20, 'R'},
                 {"", ref(b.vendorName), "s35", 140},
                 {"Invoice #", ref(API.InvoiceNo), "s20", 71},
                 {"Amount", ref(b.OpenAmount), "n-19.2b", 60, 'R'}};
     }},
};

// The column (from 1) of the vendor number in each tab's list; the name follows it.
constexpr size_t kVendorColumn[kTabs] = {2, 4, 3, 2, 3};

} // namespace

void OVBrowseAPInv()
{
    ledgers::LedgerFiles files({&APVENDOR, &JCHEADER});
    InvoicesWindow w("OVBrowseAPInv", "Accounts Payable Overview");
    crv::Window& win = w.window();
    win.icon = "mtools.ico";
    w.helpPage = "html/OV_Accounts_Payable.htm#ov_accounts_payable_overview";
    using ledgers::at;
    win.width = 460;
    win.height = 290;
    win.resizable = true;
    const Procedure viewInvoice = findProcedure("OVVIEWAPINV");
    if (viewInvoice)
        w.procedure(1, viewInvoice); // the window's dispatch calls nothing when it was opened to view

    crv::SortOrder orders[kTabs] = {
        {"", APINV.KeyVendorInvoiceNo, ref(API.VendorID), crv::Locator::Incremental},
        {"", APINV.KeyJobID, ref(API.JobID), crv::Locator::Incremental},
        {"", APINV.KeyDueDate, ref(API.DueDate), crv::Locator::Incremental},
        {"", APINV.KeyDiscountDate, ref(API.DiscountExpires), crv::Locator::Incremental},
        {"", {}, {}, crv::Locator::None, "+API:InvoiceDate"}};
    std::vector<std::unique_ptr<OpenInvoices>> lists;
    std::vector<std::unique_ptr<crv::ColouredRows>> coloured;
    ColumnFitClass fit(win);
    SendToButtons sender;
    w.sheet = at(win, win.sheet(), 4, 4, 452, 236);
    win.ctl(w.sheet).label = "?CURRENTTAB";
    const int32_t today = crv::today();
    crv::Str<10> VENDORLOOKUP, JOBLOOKUP;
    for (size_t t = 0; t < kTabs; ++t) {
        const TabDesign& d = kDesign[t];
        win.inside(w.sheet);
        w.tabs[t] = win.tab(d.caption);
        win.inside(w.tabs[t]);
        lists.push_back(std::make_unique<OpenInvoices>(w, ledgers::apinvFiles(), t));
        OpenInvoices& b = *lists.back();
        w.lists[t] = &b;
        const std::vector<crv::BrowseColumn> columns = d.columns(b);
        const int list = b.list(columns);
        win.ctl(list).label = d.list;
        win.ctl(list).iconList = {"~redlist.ico", "~void.ico"};
        at(win, list, 8, 32, 444, 168);
        ledgers::groupHeadings(win, list, {{kVendorColumn[t], kVendorColumn[t] + 1, "Vendor Name and Number"}});
        if (t == ByVendor || t == ByJob) {
            // What is typed into the list shows here, and the list follows it.
            const bool vendor = t == ByVendor;
            w.lookups[t] = at(win, win.entry({vendor ? ref(VENDORLOOKUP) : ref(JOBLOOKUP), vendor ? "VENDORLOOKUP" : "JOBLOOKUP"}, "@s10"),
                              388, 219, 60, 11);
            win.ctl(w.lookups[t]).label = vendor ? "?VENDORLOOKUP" : "?JOBLOOKUP";
            orders[t].entry = w.lookups[t];
            w.remembered.push_back(w.lookups[t]);
        }
        b.sortOrders({orders[t]});
        b.pageSize = 100000; // every invoice of the list at once, as its totals are
        if (t == ByVendor || t == ByDiscount) {
            // The discount list colours its discount and expiry by the days since it expired;
            // the vendor list's expiry carries colours left at the list's own.
            const bool colour = t == ByDiscount;
            coloured.push_back(std::make_unique<crv::ColouredRows>(
                b.rows(), columns.size(), [colour, today](const crv::BrowseRows& rows, size_t row, size_t column) {
                    // Discount and Expires are the fifth and sixth columns; the hold icon takes a
                    // cell of its own, so the expiry date is the seventh cell.
                    if (!colour || (column != 5 && column != 6))
                        return crv::CellColours{};
                    return discountColours(rows.cell(row, 7).number().toInt(), today);
                }));
        }
        if (t != ByVendor && t != ByDiscount)
            fit.addListBox(list, b.rows());
        const int y = 218;
        if (t != ByDiscount) {
            at(win, win.prompt(t == ByVendor || t == ByJob ? "Totals:" : "Total:"), 8, 204, 40, 8);
            const std::string suffix = t == ByVendor ? "" : ":" + std::to_string(t == ByJob ? 2 : t == ByDue ? 3 : 4);
            const char* picture = t == ByVendor ? "n-19.2b" : "n-19.2";
            // Each total under its column.
            auto under = [&](size_t column, Money& m, const std::string& label) {
                int x = 8;
                for (size_t k = 0; k + 1 < column; ++k)
                    x += columns[k].width;
                const int f = at(win, win.string({ref(m), label.substr(1)}, picture), x, 204, columns[column - 1].width, 8);
                win.ctl(f).label = label;
                if (column == columns.size()) // the last column runs to the list's edge
                    win.ctl(f).width = 444 - (x - 8);
                b.totalFeqs.push_back(f);
            };
            under(t == ByVendor ? 5 : t == ByJob ? 6 : 6, b.TOTALAMOUNT, "?TOTALAMOUNT" + suffix);
            if (t == ByVendor) {
                under(6, b.TOTALDISCOUNT, "?TOTALDISCOUNT");
                under(8, b.TOTALNETAMOUNT, "?TOTALNETAMOUNT");
            }
            if (t == ByJob)
                under(7, b.TOTALOPENRETENTION, "?TOTALOPENRETENTION");
        }
        const std::string n = t ? ":" + std::to_string(t + 1) : "";
        b.changeButton = at(win, win.button("&View Invoice"), 8, y, 60, 14);
        win.ctl(b.changeButton).label = "?CHANGE" + n;
        win.ctl(b.changeButton).disable = !viewInvoice;
        if (viewInvoice)
            b.updateForm(1);
        const int sendTo = SendToButtons::button(win, "?SENDTO" + n, 72, y);
        sender.add(sendTo, b, [d] { return std::string("Accounts Payable Overview by ") + d.header; },
                   {{kVendorColumn[t], "Vendor"}, {kVendorColumn[t] + 1, "Vendor Name"}});
        if (t == ByVendor) {
            win.ctl(at(win, win.image("void.ico"), 96, y + 2, 10, 10)).label = "?VOIDIMAGE";
            win.ctl(at(win, win.prompt("Invoice has been Voided"), 108, y + 3, 90, 8)).label = "?VOIDPROMPT";
        }
        if (t == ByDiscount) {
            win.ctl(at(win, win.add(crv::CtlType::Panel), 96, y - 1, 282, 16)).label = "?PANEL1";
            const std::pair<const char*, int32_t> legend[] = {{"Discount Available", kDiscountAvailable},
                                                              {"Expired Past 10 Days", kDiscountRecent},
                                                              {"Expired Over 10 Days Ago", kDiscountLong}};
            int x = 100;
            for (size_t k = 0; k < 3; ++k) {
                const int p = at(win, win.prompt(legend[k].first), x, y + 3, 90, 8);
                win.ctl(p).label = "?PROMPT" + std::to_string(k + 2);
                win.ctl(p).font.colour = legend[k].second;
                x += 92;
            }
        }
    }
    win.inside(0);
    for (size_t t = 0, c = 0; t < kTabs; ++t)
        if (t == ByVendor || t == ByDiscount)
            {
                coloured[c]->useFor(win.ctl(lists[t]->listFeq()));
                fit.addListBox(lists[t]->listFeq(), *coloured[c++]);
            }
    w.addService(sender);
    w.addService(fit);
    const int by = 246;
    w.hold = at(win, win.button(""), 8, by, 16, 14);
    win.ctl(w.hold).label = "?PLACEHOLD";
    win.ctl(w.hold).icon = "redlist.ico";
    win.ctl(w.hold).tip = "Place Hold on Highlighted Invoice";
    w.release = at(win, win.button(""), 26, by, 16, 14);
    win.ctl(w.release).label = "?RELEASEHOLD";
    win.ctl(w.release).icon = "grnlist.ico";
    win.ctl(w.release).tip = "Release Hold on Highlighted Invoice";
    w.email = at(win, win.button(""), 44, by, 16, 14);
    win.ctl(w.email).label = "?SENDEMAIL";
    win.ctl(w.email).icon = "eml.ico";
    win.ctl(w.email).tip = "Send an Email Message to the Highlighted Vendor";
    w.printAging = at(win, win.button("Print Aging Report"), 232, by, 76, 14);
    PrintMenus menus({w.printAging});
    w.addService(menus);
    w.closeAll = at(win, win.button("Close &All"), 312, by, 46, 14);
    w.closeButton = lists[ByVendor]->closeButton = at(win, win.button("&Close"), 362, by, 46, 14);
    w.helpButton = at(win, win.button("Help"), 412, by, 44, 14);
    // From the overview's discount figure the window opens on the discount order.
    struct DiscountFirst : crv::WindowService {
        InvoicesWindow& w;
        bool on;
        DiscountFirst(InvoicesWindow& w, bool on) : w(w), on(on) {}
        void opened(crv::WindowManager& m) override
        {
            if (on) {
                m.window().ctl(w.sheet).selected = ByDiscount + 1;
                w.lists[ByDiscount]->reset();
            }
        }
    } first(w, OvAPInvFromOverview == 1);
    if (OvAPInvFromOverview == 1)
        OvAPInvFromOverview = 0;
    w.addService(first);
    w.run();
}

} // namespace crvm2
