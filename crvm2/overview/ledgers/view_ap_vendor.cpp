// The vendor overview: one vendor's contact data, its open payables aged, its terms, and its
// posted invoices and notes. Nothing in it changes the vendor.
#include "crvdata/APINV.h"
#include "crvdata/APLIMITS.h"
#include "crvdata/APVENDOR.h"
#include "crvdata/NOTES.h"
#include "crvm2/frame/print_menu.h"
#include "crvm2/frame/procedure_registry.h"
#include "crvm2/frame/send_to_buttons.h"
#include "crvm2/overview/dashboard/window/overview_window.h"
#include "crvm2/overview/ledgers/ap_open.h"
#include "crvm2/overview/ledgers/ar_invoice_view.h"
#include "crvm2/overview/ledgers/drill_parts.h"
#include "crvm2/overview/ledgers/drill_tabs.h"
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

struct VendorInvoices : crv::BrowseClass {
    using BrowseClass::BrowseClass;
    Money AmountOpen, RetentionOpen;
    void setQueueRecord() override
    {
        AmountOpen = ledgers::apAmountDue();
        RetentionOpen = ledgers::apRetentionOpen();
    }
};

struct VendorWindow : ledgers::ChainWindow {
    VendorWindow() : ChainWindow("OVViewAPVendor", "View Record") {}
    int printAging = 0, email = 0, map = 0, printNotes = 0, viewInvoice = 0;
    int takeAccepted() override
    {
        const int f = field();
        if (f == printAging) {
            const uint32_t id = APV.VendorID;
            ledgers::printApAging("Please indicate whether you wish to print |a full current AP Aging Report for Vendor |" +
                                      std::to_string(id) + " (" + std::string(APV.VendorName.clip()) +
                                      ") or choose from |a list of AP Aging Report limits.",
                                  [id] {
                                      APL.SELECTEDVENDORS = 1;
                                      APL.VENDORFROM = id;
                                      APL.VENDORTO = id;
                                      APL.LabelFormat = "User";
                                  });
            return crv::level::Notify;
        }
        if (f == email) {
            ledgers::emailTo(std::string(APV.Email.clip()), std::string(APV.Contact.clip()));
            return crv::level::Notify;
        }
        if (f == map) {
            if (!APV.Address.blank())
                ledgers::showMap("Vendor");
            window().select(viewInvoice);
            return crv::level::Notify;
        }
        if (f == printNotes) {
            ledgers::printOwnerNotes("Vendor", APV.VendorID);
            return crv::level::Notify;
        }
        return ChainWindow::takeAccepted();
    }
};

} // namespace

void OVViewAPVendor()
{
    const uint8_t request = GLOBALREQUEST;
    if (ledgers::refusedAddOrDelete(request, "vendor", "Vendor Overview")) {
        GLOBALREQUEST = 0;
        return;
    }
    GLOBALREQUEST = 0;
    GLOBALRESPONSE = 0;
    ledgers::LedgerFiles files({&APVENDOR, &APINV, &NOTES});
    const uint32_t id = APV.VendorID;
    const ledgers::VendorAging a = ledgers::vendorAging(id, crv::today());
    Money TOTALOPEN = a.total, CURRENTOPEN = a.current;
    std::array<Money, 5> AGING = a.aging;
    crv::Str<30> CITYSTATEZIP = APV.City.blank() ? APV.State.str() + "  " + APV.Zip.str()
                                                 : std::string(APV.City.clip()) + ", " + APV.State.str() + "  " + APV.Zip.str();
    crv::Str<15> TYPEDESC = APV.Type.view().substr(0, 1) == "V" ? "Vendor" : "Subcontractor";
    const crv::Str<50> captionText = "Vendor " + std::to_string(id) + " - " + std::string(APV.VendorName.clip());

    VendorWindow w;
    w.request = request;
    crv::Window& win = w.window();
    win.title = request == Request::View ? "View Record" : "Open AP Invoices  (" + std::string(captionText.clip()) + ")";
    win.icon = "mtools.ico";
    w.helpPage = "html/OV_Accounts_Payable.htm#ov_overdue_invoices_by_vendor_by_aging_period";

    using ledgers::at;
    win.width = 520;
    win.height = 300;
    win.resizable = true;
    win.inside(at(win, win.group("  Vendor Information"), 4, 2, 196, 124));
    ledgers::Rows v{win, 4, 2, 40, 148};
    v.line("Vendor #:", {ref(APV.VendorID), "APV:VendorID"}, "n_5");
    v.line("", {ref(APV.VendorName), "APV:VendorName"}, "s50");
    const int address = v.line("", {ref(APV.Address), "APV:Address"}, "s50");
    v.line("", {ref(APV.Address2), "APV:Address2"}, "s50");
    v.line("", {ref(CITYSTATEZIP), "CITYSTATEZIP"}, "s30");
    v.line("Phone:", {ref(APV.Phone), "APV:Phone"}, "s14");
    v.line("Fax:", {ref(APV.Fax), "APV:Fax"}, "s14");
    v.line("Contact:", {ref(APV.Contact), "APV:Contact"}, "s40");
    const int emailValue = v.line("Email:", {ref(APV.Email), "APV:Email"}, "s60");
    w.email = ledgers::iconButton(win, "?SENDEMAIL", "eml.ico", "Send an Email Message", 182, 93);
    ledgers::endBefore(win, emailValue, w.email);
    w.map = ledgers::iconButton(win, "?MAPADDRESS", "map.ico", "View Map of Address", 182, 33);
    ledgers::endBefore(win, address, w.map);
    win.inside(0);
    win.inside(at(win, win.group("  Aging Information"), 204, 2, 144, 124));
    ledgers::Rows g{win, 204, 2, 56, 80};
    g.line("Total Balance", {ref(TOTALOPEN), "TOTALOPEN"}, "n-19.2");
    g.line("Current", {ref(CURRENTOPEN), "CURRENTOPEN"}, "n-19.2");
    const char* captions[5] = {"1-30 Days", "31-60 Days", "61-90 Days", "91-120 Days", "121+ Days"};
    for (size_t i = 0; i < 5; ++i)
        g.line(captions[i], {ref(AGING[i]), "AGING" + std::to_string(i + 1)}, "n-19.2");
    win.inside(0);
    win.inside(at(win, win.group("  Miscellaneous Vendor Info"), 352, 2, 164, 124));
    ledgers::Rows m{win, 352, 2, 60, 96};
    m.line("Vendor Type", {ref(TYPEDESC), "TYPEDESC"}, "s15");
    m.line("Due Terms", {ref(APV.DueTerms), "APV:DueTerms"}, "s15");
    m.line("Discount Terms", {ref(APV.DISCOUNTTERMS), "APV:DISCOUNTTERMS"}, "s15");
    win.inside(0);

    const ledgers::InvoiceTabs tabs = ledgers::invoiceTabs(win);
    win.inside(tabs.invoices);
    VendorInvoices inv(w, ledgers::apinvFiles());
    const int invList = inv.list({{"Invoice #", ref(API.InvoiceNo), "s10", 50},
                                  {"Inv. Date", ref(API.InvoiceDate), "d1", 44, 'R'},
                                  {"Due Date", ref(API.DueDate), "d1b", 44, 'R'},
                                  {"Original", ref(API.ApprovedAmount), "n-19.2b", 60, 'R'},
                                  {"Net Open", ref(inv.AmountOpen), "n-19.2b", 60, 'R'},
                                  {"Original", ref(API.Retention), "n-19.2b", 62, 'R'},
                                  {"Open", ref(inv.RetentionOpen), "n-19.2b", 60, 'R'}});
    win.ctl(invList).label = "?LIST";
    // Two-level headings: the amounts and the retention each under a heading of their own.
    at(win, invList, 10, 158, 432, 114);
    ledgers::groupHeadings(win, invList, {{4, 5, "Invoice Amount"}, {6, 7, "Retention Amount"}});
    inv.sortOrders({{"", APINV.KeyVendorID, {}, crv::Locator::None}});
    uint32_t vendorId = id;
    inv.range(ref(API.VendorID), ref(vendorId));
    inv.setFilter("(API:Posted NOT= 0 AND API:PayStatusFlag NOT= 'P')");
    const int sendTo = SendToButtons::button(win, "?SENDTO", 10, 277);
    SendToButtons sender;
    // The sent file has one heading row: the retention columns say what they are.
    sender.add(
        sendTo, inv, [] { return "Open Invoices for Vendor (" + std::to_string(APV.VendorID) + ") " + APV.VendorName.str(); },
        {{6, "Original Retention"}, {7, "Open Retention"}});
    w.addService(sender);
    w.viewInvoice = ledgers::viewInvoiceButton(w, win, inv, "OVVIEWAPINV", 1, request == Request::Change, 30, 277, 60);
    w.printAging = at(win, win.button("&Print Aging"), 94, 277, 60, 14);
    PrintMenus printMenus({w.printAging});
    w.addService(printMenus);

    AttachmentOwner attachedTo;
    attachedTo.kind = "APVendor";
    attachedTo.numericKey = int32_t(id);
    attachedTo.questionTail = "to this vendor?";
    attachedTo.caption = "Vendor (" + std::to_string(id) + ") " + std::string(APV.VendorName.clip());
    ViewAttachments attachments(w, attachedTo, tabs.sheet, tabs.attachments, 2, 10, 148, 432, 140);

    win.inside(tabs.notes);
    crv::BrowseClass notes(w, crvmisc::notesFiles());
    ledgers::notesList(win, notes, 44, "?NOTELIST", 10, 148, 432, 124);
    crv::Str<10> owner = "APVendor";
    crv::Str<20> entity = std::to_string(id);
    ledgers::notesOf(notes, owner, entity);
    if (request == Request::Change)
        ledgers::noteButtons(w, win, notes, 277, 3, "APVendor", id, [id] { NOTE.VendorID = id; });
    w.printNotes = at(win, win.button("Print"), 172, 277, 50, 14);
    win.ctl(w.printNotes).label = "?PRINTNOTES";
    win.inside(0);
    w.closeAll = at(win, win.button("Close &All"), 454, 136, 62, 14);
    const int cancel = at(win, win.button("&Close"), 454, 154, 62, 14);
    win.ctl(cancel).isCancel = true;
    inv.closeButton = cancel;
    w.helpButton = at(win, win.button("Help"), 454, 172, 62, 14);
    w.run();
    GLOBALRESPONSE = uint8_t(w.response ? w.response : Response::Cancelled);
}

} // namespace crvm2
