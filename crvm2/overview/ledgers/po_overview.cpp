#include "crvdata/APVENDOR.h"
#include "crvdata/PODETAIL.h"
#include "crvdata/POMASTER.h"
#include "crvm2/frame/send_to_buttons.h"
#include "crvm2/frame/column_fit.h"
#include "crvm2/frame/header_sort.h"
#include "crvm2/frame/procedure_registry.h"
#include "crvm2/overview/dashboard/module_values.h"
#include "crvm2/overview/ledgers/ar_invoice_files.h"
#include "crvm2/overview/ledgers/ar_invoice_view.h"
#include "crvm2/overview/ledgers/layout.h"
#include "platform/crvdata/globals/globals.h"
#include "platform/framework/browse/browse_class.h"
#include "platform/runtime/window/dialogs.h"

namespace crvm2 {

using namespace crvdata;
using namespace crvm2::ledgers::drill;
using crv::ref;

namespace {

// The reconciled and open parts of the purchase order in the POM: buffer.
void poAmounts(crv::Number& reconciled, crv::Number& open)
{
    reconciled = crv::Number(0);
    open = POM.POAmount;
    if (POM.Reconciled == 2) {
        reconciled = POM.POAmount;
        open = crv::Number(0);
    } else if (POM.Reconciled == 1) {
        PODETAIL.clear();
        POD.POID = POM.POID;
        PODETAIL.set(PODETAIL.KeyPOID, PODETAIL.KeyPOID);
        while (PODETAIL.next() == 0 && POD.POID == POM.POID) {
            open = open - POD.AmountReconciled;
            reconciled = reconciled + POD.AmountReconciled;
        }
    }
}

struct PoList : crv::BrowseClass {
    uint8_t showReconciled = 0;
    crv::Decimal<15, 2> rowReconciled, rowOpen, totalOriginal, totalReconciled, totalOpen;
    int totals = 0;
    using BrowseClass::BrowseClass;

    void setQueueRecord() override
    {
        crv::Number r, o;
        poAmounts(r, o);
        rowReconciled = r;
        rowOpen = o;
    }
    void resetFromView() override
    {
        // Every purchase order the filter lets through, whether or not its row is loaded yet.
        POMASTER_Record saved = POM;
        crv::Number orig, rec, open;
        POMASTER.set();
        int e;
        while ((e = POMASTER.next()) == 0) {
            if (!showReconciled && POM.Reconciled >= 2)
                continue;
            crv::Number r, o;
            poAmounts(r, o);
            orig = orig + POM.POAmount;
            rec = rec + r;
            open = open + o;
        }
        POM = saved;
        if (e != 33)
            return; // a failed walk keeps the totals it had
        totalOriginal = orig;
        totalReconciled = rec;
        totalOpen = open;
        manager().window().display();
    }
};

} // namespace

void OVBrowsePO()
{
    crv::WindowManager w("OVBrowsePO", "Purchase Order Overview");
    w.addFile(POMASTERFiles());
    w.addFile(PODETAILFiles());
    w.addFile(APVENDORFiles());
    crv::Window& win = w.window();
    const bool recent = OvViewKind.str().substr(0, 6) == "Recent";
    PoList b(w, POMASTERFiles());
    b.pageSize = 1u << 20; // the whole list at once
    b.join(APVENDOR, APVENDOR.KeyVendorID, {"POM:VendorID"});
    using ledgers::at;
    win.width = 532;
    win.height = 262;
    win.resizable = true;
    crv::Str<20> lookup;
    at(win, win.prompt("Vendor ID:"), 6, 6, 40, 10);
    const int vlookup = at(win, win.entry({ref(lookup), "?VLookup"}, "@s20"), 48, 4, 80, 12);
    w.remembered.push_back(vlookup);
    const int list = b.list({{"Vendor ID", ref(POM.VendorID), "n_6", 34, 'R'},
                             {"Name", ref(APV.VendorName), "s50", 140},
                             {"PO #", ref(POM.PONumber), "s15", 60},
                             {"Job ID", ref(POM.DefaultJob), "s10", 44},
                             {"Issue Date", ref(POM.IssueDate), "d1b", 44, 'R'},
                             {"Orig. Amount", ref(POM.POAmount), "n-19.2", 64, 'R'},
                             {"Reconciled", ref(b.rowReconciled), "n-19.2", 64, 'R'},
                             {"Open Amount", ref(b.rowOpen), "n-19.2", 64, 'R'}});
    at(win, list, 4, 20, 524, 196);
    if (recent) {
        win.title = "Recent Purchase Orders";
        win.icon = "~Clock.ico";
        b.sortOrders({{"", {}, ref(POM.IssueDate), crv::Locator::None, "-POM:IssueDate,-POM:POID"}});
    } else {
        b.sortOrders({{"", {}, ref(POM.VendorID), crv::Locator::Entry, "+POM:VendorID,+POM:PONumber", vlookup}});
    }
    b.bindFilter("ShowReconciled", ref(b.showReconciled));
    b.setFilter("(ShowReconciled OR POM:Reconciled<2)");
    HeaderSortClass sort(win);
    sort.init(b);
    w.addService(sort);
    ColumnFitClass fit(win);
    fit.addListBox(list, b.rows());
    w.addService(fit);
    const int sendTo = SendToButtons::button(win, "?SENDTO", 512, 4);
    SendToButtons sender;
    sender.add(sendTo, b); // under the window's title as it is then
    w.addService(sender);
    const int show = at(win, win.check("Show Fully Reconciled Purchase Orders", {ref(b.showReconciled), "ShowReconciled"}),
                        4, 220, 150, 10);
    // The totals stand under their own columns: after id, name, number, job and date.
    constexpr int kAmounts = 4 + 34 + 140 + 60 + 44 + 44;
    at(win, win.prompt("Totals:"), kAmounts - 34, 220, 32, 10);
    at(win, win.string({ref(b.totalOriginal), "TOTALORIGINAL"}, "@n-19.2"), kAmounts, 220, 64, 10);
    at(win, win.string({ref(b.totalReconciled), "TOTALRECONCILED"}, "@n-19.2"), kAmounts + 64, 220, 64, 10);
    at(win, win.string({ref(b.totalOpen), "TOTALOPEN"}, "@n-19.2"), kAmounts + 128, 220, 64, 10);
    b.changeButton = at(win, win.button("&View Purchase Order"), 4, 240, 84, 14);
    b.updateForm(1);
    w.procedure(1, [] {
        if (Procedure p = findProcedure("OVVIEWPO"))
            p();
    });
    const int print = at(win, win.button("&Print Purchase Order"), 92, 240, 84, 14);
    alertPrintMenu(win, print);
    const int listing = at(win, win.button("Print Listing"), 180, 240, 64, 14);
    const int closeAll = at(win, win.button("Close &All"), 356, 240, 56, 14);
    b.closeButton = at(win, win.button("Close"), 414, 240, 56, 14);
    win.ctl(b.closeButton).isCancel = true;
    w.helpButton = at(win, win.button("Help"), 472, 240, 56, 14);
    w.helpPage = "html/OV_Purchase_Orders.htm";
    if (OvHideCloseAll == 1)
        win.ctl(closeAll).hide = true;
    if (OPENMAX == 1 && MAXHEIGHT > 0)
        win.height = MAXHEIGHT;

    struct Buttons : crv::WindowService {
        PoList& b;
        int show, print, listing, closeAll;
        Buttons(PoList& b, int s, int p, int l, int c) : b(b), show(s), print(p), listing(l), closeAll(c) {}
        int takeEvent(crv::WindowManager& m) override
        {
            if (takePrintMenu(m.window(), print))
                return crv::level::Notify;
            if (m.event() != crv::event::Accepted)
                return crv::level::Benign;
            const int f = m.field();
            if (f == show) {
                b.reset();
            } else if (f == print) {
                if (!b.fetchSelected())
                    return crv::level::Notify;
                DECIMALVARIABLE = crv::Number(POM.POID);
                if (Procedure p = findProcedure("PRINTPURCHASEORDERSERVER"))
                    p();
                if (GLO_PRINTPREVIEW == 0)
                    GLO_PRINTPREVIEW = 1;
            } else if (f == listing) {
                if (Procedure p = findProcedure("BROWSEPOLISTLIMITS"))
                    p();
                b.reset();
            } else if (f == closeAll) {
                startCloseAll();
            } else {
                return crv::level::Benign;
            }
            return crv::level::Notify;
        }
    } buttons(b, show, print, listing, closeAll);
    w.addService(buttons);
    w.run();
}

} // namespace crvm2
