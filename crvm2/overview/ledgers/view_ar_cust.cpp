// The customer overview: one customer's contact data, its open amounts aged, its terms, and its
// open posted invoices and notes. Nothing in it changes the customer.
#include "crvdata/ARCUST.h"
#include "crvdata/ARINV.h"
#include "crvdata/ARINVREC.h"
#include "crvdata/ARLIMITS.h"
#include "crvdata/ARRCPT.h"
#include "crvdata/NOTES.h"
#include "crvdata/SYSTEMS.h"
#include "crvm2/frame/print_menu.h"
#include "crvm2/frame/procedure_registry.h"
#include "crvm2/frame/send_to_buttons.h"
#include "crvm2/overview/dashboard/figures.h"
#include "crvm2/overview/ledgers/ar_open.h"
#include "crvm2/overview/ledgers/ar_invoice_view.h"
#include "crvm2/overview/ledgers/ar_print.h"
#include "crvm2/overview/ledgers/drill_tabs.h"
#include "crvm2/overview/ledgers/drill_parts.h"
#include "crvm2/overview/ledgers/email.h"
#include "crvm2/overview/ledgers/layout.h"
#include "crvm2/overview/ledgers/ledger_files.h"
#include "crvm2/overview/ledgers/ledgers.h"
#include "crvm2/overview/jobs/view_attachments.h"
#include "platform/crvdata/globals/globals.h"
#include "platform/framework/browse/browse_class.h"
#include "platform/runtime/values/date.h"
#include "platform/runtime/window/dialogs.h"
#include "platform/runtime/window/threads.h"
#include "platform/siblings/crvmisc/notes.h"

namespace crvm2 {

using namespace crvdata;
using crv::ref;

namespace {

struct OpenInvoices : crv::BrowseClass {
    using BrowseClass::BrowseClass;
    Money AmountOpen, RetentionOpen;
    void setQueueRecord() override
    {
        const ledgers::InvoiceOpen o = ledgers::invoiceOpen();
        AmountOpen = o.net;
        RetentionOpen = o.retention;
    }
};

struct CustomerWindow : crv::WindowManager {
    CustomerWindow() : WindowManager("OVViewARCust", "View Record") {}
    int viewInvoice = 0, statement = 0, printAging = 0, closeAll = 0, ok = 0, email = 0, map = 0, customerNotes = 0,
        printNotes = 0, cancel = 0;

    int takeAccepted() override
    {
        const int f = field();
        if (f == ok) {
            response = Response::Completed;
            close();
            return crv::level::Notify;
        }
        if (f == email) {
            ledgers::emailTo(std::string(ARC.Email.clip()), std::string(ARC.Contact.clip()));
            return crv::level::Notify;
        }
        if (f == map) {
            if (!ARC.Address.blank())
                ledgers::showMap("Customer");
            window().select(cancel);
            return crv::level::Notify;
        }
        if (f == customerNotes) {
            const std::string id = std::to_string(ARC.CustomerID);
            JOBFIELD = "ARCust";
            REPORTFILTER = id + std::string(id.size() < 15 ? 15 - id.size() : 0, ' ') + "Notes for Customer (" + id + ") " +
                           std::string(ARC.CustomerName.clip());
            crvmisc::BROWSENOTE();
            return crv::level::Notify;
        }
        if (f == printNotes) {
            ledgers::printOwnerNotes("Customer", ARC.CustomerID);
            return crv::level::Notify;
        }
        if (f == statement) {
            ledgers::printCustomerStatement(ARC.CustomerID);
            return crv::level::Notify;
        }
        if (f == printAging) {
            ledgers::printCustomerAging(ARC.CustomerID, std::string(ARC.CustomerName.clip()));
            return crv::level::Notify;
        }
        if (f == closeAll) {
            if (const Procedure p = findProcedure("CLOSEALL"))
                crv::start(p, 25000);
            return crv::level::Notify;
        }
        return WindowManager::takeAccepted();
    }
};

} // namespace

void OVViewARCust()
{
    const uint8_t request = GLOBALREQUEST;
    if (ledgers::refusedAddOrDelete(request, "customer", "Customer Overview")) {
        GLOBALREQUEST = 0;
        return;
    }
    GLOBALREQUEST = 0;
    GLOBALRESPONSE = 0;
    const OverviewFigures& F = figuresInUse();
    ledgers::LedgerFiles files({&ARCUST, &ARINV, &ARRCPT, &ARINVREC, &ARLIMITS, &SYSTEMS, &NOTES});
    const uint32_t id = ARC.CustomerID;

    // The aging, once: the invoices' buffer is the list's afterwards.
    const ledgers::CustomerAging a = ledgers::customerOverviewAging(id, crv::today());
    // Total Balance is what the invoices hold; the unapplied receipts show apart and lower Current.
    Money TOTALOPEN = plus(a.total, a.unapplied), CURRENTOPEN = minus(a.current, a.unapplied), UNRECONCILEDRECEIPTS = a.unapplied;
    std::array<Money, 5> AGING = a.aging;
    crv::Str<30> CITYSTATEZIP = std::string(ARC.City.clip()) + ", " + ARC.State.str() + "  " + ARC.Zip.str();
    crv::Str<15> TYPEDESC = ARC.CustomerType.view().substr(0, 1) == "O" ? "Open Item" : "Balance Forward";
    const std::string captionText = "Customer " + std::to_string(id) + " - " + std::string(ARC.CustomerName.clip());

    CustomerWindow w;
    w.request = request;
    crv::Window& win = w.window();
    win.title = request == Request::View ? "View Record" : "Open AR Invoices  (" + captionText + ")";
    win.icon = "mtools.ico";
    w.helpPage = "html/OV_Accounts_Receivable.htm#ov_view_customer_button";

    using ledgers::at;
    win.width = 520;
    win.height = 300;
    win.resizable = true;
    const int info = at(win, win.group("  Customer Information"), 4, 2, 196, 124);
    win.inside(info);
    ledgers::Rows c{win, 4, 2, 48, 140};
    c.line("Customer #:", {ref(ARC.CustomerID), "ARC:CustomerID"}, "n_5");
    c.line("", {ref(ARC.CustomerName), "ARC:CustomerName"}, "s50");
    const int address = c.line("", {ref(ARC.Address), "ARC:Address"}, "s50");
    c.line("", {ref(ARC.Address2), "ARC:Address2"}, "s50");
    c.line("", {ref(CITYSTATEZIP), "CITYSTATEZIP"}, "s50");
    c.line("Phone:", {ref(ARC.Phone), "ARC:Phone"}, "s14");
    c.line("Fax:", {ref(ARC.Fax), "ARC:Fax"}, "s14");
    c.line("Contact:", {ref(ARC.Contact), "ARC:Contact"}, "s40");
    const int emailValue = c.line("Email:", {ref(ARC.Email), "ARC:Email"}, "s60");
    w.email = ledgers::iconButton(win, "?SENDEMAIL", "eml.ico", "Send an Email Message", 182, 93);
    ledgers::endBefore(win, emailValue, w.email);
    w.map = ledgers::iconButton(win, "?MAPADDRESS", "map.ico", "View Map of Address", 182, 33);
    ledgers::endBefore(win, address, w.map);

    win.inside(0);
    const int aging = at(win, win.group("  Aging Information"), 204, 2, 144, 124);
    win.inside(aging);
    ledgers::Rows g{win, 204, 2, 60, 76};
    g.line("Total Balance", {ref(TOTALOPEN), "TOTALOPEN"}, "n-15.2");
    g.line("Current", {ref(CURRENTOPEN), "CURRENTOPEN"}, "n-15.2");
    const crv::Str<12>* descs[5] = {&F.AGING1DESC, &F.AGING2DESC, &F.AGING3DESC, &F.AGING4DESC, &F.AGING5DESC};
    for (size_t i = 0; i < 5; ++i)
        g.line(std::string(descs[i]->clip()), {ref(AGING[i]), "AGING" + std::to_string(i + 1)}, "n-15.2");
    g.line("Open Receipts:", {ref(UNRECONCILEDRECEIPTS), "UNRECONCILEDRECEIPTS"}, "n-15.2");

    win.inside(0);
    const int misc = at(win, win.group("  Miscellaneous Customer Info"), 352, 2, 164, 124);
    win.inside(misc);
    ledgers::Rows m{win, 352, 2, 76, 80};
    m.line("Customer Type", {ref(TYPEDESC), "TYPEDESC"}, "s15");
    m.line("Last Payment Date", {ref(ARC.DateLastPayment), "ARC:DateLastPayment"}, "d1b");
    m.line("Last Payment Amt", {ref(ARC.AmountLastPayment), "ARC:AmountLastPayment"}, "n-14.2");
    m.line("Due Terms", {ref(ARC.DueTerms), "ARC:DUETERMS"}, "s20");
    m.line("Discount Terms", {ref(ARC.DISCOUNTTERMS), "ARC:DISCOUNTTERMS"}, "s20");
    m.line("Finance Charge Rate", {ref(ARC.FinanceCharge), "ARC:FINANCECHARGE"}, "n-7.2");
    m.line("Credit Limit", {ref(ARC.CreditLimit), "ARC:CreditLimit"}, "n-14.2");
    win.inside(0);
    const ledgers::InvoiceTabs tabs = ledgers::invoiceTabs(win);
    win.inside(tabs.invoices);
    OpenInvoices inv(w, ledgers::arinvFiles());
    const int invList = inv.list({{"Invoice #", ref(ARI.InvoiceNo), "s10", 50},
                                  {"Inv. Date", ref(ARI.InvoiceDate), "d1", 44, 'R'},
                                  {"Due Date", ref(ARI.DueDate), "d1b", 44, 'R'},
                                  {"Original", ref(ARI.Amount), "n-19.2b", 60, 'R'},
                                  {"Net Open", ref(inv.AmountOpen), "n-19.2b", 60, 'R'},
                                  {"Original", ref(ARI.Retention), "n19.2b", 62, 'R'},
                                  {"Open", ref(inv.RetentionOpen), "n-19.2b", 60, 'R'}});
    win.ctl(invList).label = "?BROWSE:12";
    // Two-level headings: the amounts and the retention each under a heading of their own.
    at(win, invList, 10, 158, 432, 114);
    ledgers::groupHeadings(win, invList, {{4, 5, "Invoice Amount"}, {6, 7, "Retention Amount"}});
    inv.sortOrders({{"", ARINV.KeyCustomerID, {}, crv::Locator::None}});
    uint32_t customerId = id;
    inv.range(ref(ARI.CustomerID), ref(customerId));
    inv.setFilter("(ARI:Posted NOT= 0 AND ARI:Amount-(ARI:AmountReconciled+ARI:DiscountReconciled)-"
                  "(ARI:Retention-ARI:RetentionReconciled-ARI:RetentionBillingsApplied) NOT= 0)");
    const int sendTo = SendToButtons::button(win, "?SENDTO", 10, 277);
    SendToButtons sender;
    // The sent file has one heading row: the retention columns say what they are.
    sender.add(
        sendTo, inv, [] { return "Open Invoices for Customer (" + std::to_string(ARC.CustomerID) + ") " + ARC.CustomerName.str(); },
        {{6, "Original Retention"}, {7, "Open Retention"}});
    w.addService(sender);
    w.viewInvoice = ledgers::viewInvoiceButton(w, win, inv, "OVVIEWARINV", 1, request == Request::Change, 30, 277, 60);
    w.statement = at(win, win.button("Print &Statement"), 94, 277, 66, 14);
    w.customerNotes = at(win, win.button("Customer &Notes"), 164, 277, 66, 14);
    w.printAging = at(win, win.button("Print &Aging"), 234, 277, 60, 14);
    PrintMenus printMenus({w.statement, w.printAging});
    w.addService(printMenus);

    AttachmentOwner owner;
    owner.kind = "ARCust";
    owner.numericKey = int32_t(id);
    owner.questionTail = "to this customer?";
    owner.caption = "Customer (" + std::to_string(id) + ") " + std::string(ARC.CustomerName.clip());
    ViewAttachments attachments(w, owner, tabs.sheet, tabs.attachments, 2, 10, 148, 432, 140);

    win.inside(tabs.notes);
    crv::BrowseClass notes(w, crvmisc::notesFiles());
    ledgers::notesList(win, notes, 44, "?NOTESLIST", 10, 148, 432, 124);
    notes.sortOrders({{"", NOTES.KeyCustomerID, {}, crv::Locator::None}});
    notes.range(ref(NOTE.CustomerID), ref(customerId));
    if (request == Request::Change)
        ledgers::noteButtons(w, win, notes, 277, 3, "ARCust", id);
    w.printNotes = at(win, win.button("Print"), 172, 277, 50, 14);
    win.ctl(w.printNotes).label = "?PRINTNOTES";

    win.inside(0);
    w.closeAll = at(win, win.button("Close &All"), 454, 136, 62, 14);
    w.ok = at(win, win.button("OK"), 454, 154, 62, 14);
    const int cancel = w.cancel = at(win, win.button("&Close"), 454, 172, 62, 14);
    win.ctl(cancel).isCancel = true;
    w.helpButton = at(win, win.button("Help"), 454, 190, 62, 14);
    inv.closeButton = cancel;
    w.run();
    GLOBALRESPONSE = uint8_t(w.response ? w.response : Response::Cancelled);
}

} // namespace crvm2
