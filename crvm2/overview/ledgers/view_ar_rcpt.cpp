// The receipt view: one receivables receipt read-only, with its payer, amounts, the invoices it
// was reconciled to and its notes.
#include "crvdata/ARCUST.h"
#include "crvdata/ARINV.h"
#include "crvdata/ARINVREC.h"
#include "crvdata/ARRCPT.h"
#include "crvdata/NOTES.h"
#include "crvm2/frame/send_to_buttons.h"
#include "crvm2/overview/dashboard/money.h"
#include "crvm2/overview/dashboard/window/overview_window.h"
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
#include "platform/runtime/window/dialogs.h"
#include "platform/runtime/window/threads.h"
#include "platform/siblings/crvar/crvar.h"
#include "platform/siblings/crvmisc/notes.h"

namespace crvm2 {

using namespace crvdata;
using crv::ref;

namespace {

crv::FileManager& arinvrecFiles()
{
    static crv::FileManager m([]() -> crv::data::File& { return ARINVREC; }, "ARInvRec");
    return m;
}

struct Reconciled : crv::BrowseClass {
    using BrowseClass::BrowseClass;
    Money InvoiceReconciledAmount, invoiceAmount, total;
    crv::Str<15> invoiceNo;
    crv::Date invoiceDate;
    uint32_t receipt = 0;
    std::function<void()> changed;
    void setQueueRecord() override
    {
        InvoiceReconciledAmount.setRaw(ARIR.AmountReceived.raw() - ARIR.RetentionReceived.raw());
        ARINV.clear();
        ARI.InvoiceID = ARIR.InvoiceID;
        const bool found = ARINV.fetch(ARINV.KeyInvoiceID) == 0;
        invoiceNo = found ? ARI.InvoiceNo : crv::Str<15>();
        invoiceDate = found ? ARI.InvoiceDate : crv::Date();
        invoiceAmount = found ? ARI.Amount : Money();
    }
    // Every reconciliation of the receipt, not only the rows loaded.
    void resetFromView() override
    {
        Money sum;
        ARINVREC.clear();
        ARIR.ReceiptNumber = receipt;
        ARINVREC.set(ARINVREC.KeyReceiptNumber, ARINVREC.KeyReceiptNumber);
        while (ARINVREC.next() == 0 && ARIR.ReceiptNumber == receipt)
            sum.setRaw(sum.raw() + ARIR.AmountReceived.raw() + ARIR.RetentionReceived.raw());
        total = sum;
        if (changed)
            changed();
    }
};

std::string voidMessage()
{
    if (ARR.VoidID == 0)
        return {};
    if (ARR.VoidID >= ARR.ReceiptNumber)
        return "This Receipt was Voided.";
    return "This Receipt Voids a Prior Receipt (reference #" + std::to_string(ARR.VoidID) + ").";
}

std::string miscPrompt()
{
    if (ARR.JobID.blank())
        return "Miscellaneous Receipt Charged to GL Account " + std::string(ARR.GLAccount.clip()) + ".";
    return "Miscellaneous Receipt Charged to Job Income for Job " + std::string(ARR.JobID.clip()) + ".";
}

struct ReceiptWindow : ledgers::ChainWindow {
    ReceiptWindow() : ChainWindow("OVViewARRcpt", "") {}
    int reprint = 0, map = 0, email = 0, printNotes = 0, cancel = 0, postingReports = 0;
    uint32_t receipt = 0;
    int takeAccepted() override
    {
        const int f = field();
        if (f == map) {
            if (!ARC.Address.blank())
                ledgers::showMap("Customer");
            window().select(cancel);
            return crv::level::Notify;
        }
        if (f == email) {
            ledgers::emailTo(std::string(ARC.Email.clip()), std::string(ARC.Contact.clip()));
            return crv::level::Notify;
        }
        if (f == printNotes) {
            window().update();
            ledgers::printOwnerNotes("ARRcpt", receipt);
            return crv::level::Notify;
        }
        if (f == postingReports) {
            ledgers::viewPostingReports(crv::Number(int64_t(ARR.PostedJournalNo)));
            return crv::level::Notify;
        }
        if (f == reprint) {
            DECIMALVARIABLE = crv::Decimal<15, 2>(int64_t(ARR.ReceiptNumber));
            crvar::PRINTCASHRECEIPT();
            if (GLO_PRINTPREVIEW == 0)
                GLO_PRINTPREVIEW = 1;
            return crv::level::Notify;
        }
        return ChainWindow::takeAccepted();
    }
};

} // namespace

void OVViewARRcpt()
{
    const uint8_t request = GLOBALREQUEST;
    if (ledgers::refusedAddOrDelete(request, "receipt", "Receipt Information"))
        return;
    ledgers::LedgerFiles files({&ARCUST, &ARINV, &ARINVREC, &NOTES});
    const uint32_t number = ARR.ReceiptNumber;
    const bool misc = ARR.MiscReceipt != 0;
    ARCUST.clear();
    ARC.CustomerID = ARR.CustomerID;
    if (ARR.CustomerID == 0 || ARCUST.fetch(ARCUST.KeyCustomerID) != 0)
        ARCUST.clear();
    crv::Str<60> name = ARR.CustomerID != 0 ? std::string(ARC.CustomerName.clip()) : std::string(ARR.MiscSource.clip());
    crv::Str<20> CITYSTATEZIP = ARC.State.blank() ? std::string(ARC.City.clip()) + "  " + ARC.Zip.str()
                                                  : std::string(ARC.City.clip()) + ", " + ARC.State.str() + "  " + ARC.Zip.str();
    // Wide enough for the whole reference number.
    crv::Str<64> VoidMessage = voidMessage();

    ReceiptWindow w;
    w.request = request;
    crv::Window& win = w.window();
    win.title = request == Request::Change ? "Receipt Information" : request == Request::View ? "View Record" : "";
    win.icon = "mtools.ico";
    w.helpTopic = "OVViewARInv";
    w.helpPage = "html/OV_Accounts_Receivable.htm#ov_ar_view_invoice_button";

    using ledgers::at;
    win.width = 520;
    win.height = 290;
    win.resizable = true;
    win.inside(at(win, win.group("  Customer Information"), 4, 2, 196, 104));
    ledgers::Rows c{win, 4, 2, 40, 148};
    c.line("", {ref(name), "?LOC:CUSTOMERNAME"}, "s60");
    const int address = c.line("", {ref(ARC.Address), "ARC:Address"}, "s50");
    c.line("", {ref(ARC.Address2), "ARC:Address2"}, "s50");
    c.line("", {ref(CITYSTATEZIP), "CITYSTATEZIP"}, "s20");
    c.line("Phone:", {ref(ARC.Phone), "ARC:Phone"}, "s14");
    c.line("Contact:", {ref(ARC.Contact), "ARC:Contact"}, "s40");
    const int emailValue = c.line("Email:", {ref(ARC.Email), "ARC:Email"}, "s60");
    w.map = ledgers::iconButton(win, "?MAPADDRESS", "map.ico", "View Map of Address", 182, 23);
    ledgers::endBefore(win, address, w.map);
    w.email = ledgers::iconButton(win, "?SENDEMAIL", "eml.ico", "Send an Email Message", 182, 73);
    ledgers::endBefore(win, emailValue, w.email);
    win.inside(0);
    win.inside(at(win, win.group("  Receipt Information"), 204, 2, 150, 104));
    ledgers::Rows r{win, 204, 2, 62, 80};
    r.line("Receipt #:", {ref(ARR.ReceiptNumber), "ARR:ReceiptNumber"}, "n_7");
    r.line("Receipt Date:", {ref(ARR.ReceiptDate), "ARR:ReceiptDate"}, "d1b");
    r.line("Check #:", {ref(ARR.CheckNumber), "ARR:CheckNumber"}, "s15");
    r.line("Deposit Ref:", {ref(ARR.DepositRef), "ARR:DepositRef"}, "s15");
    r.line("Posted to Period:", {ref(ARR.FPPostedLabel), "ARR:FPPostedLabel"}, "s5");
    win.inside(0);

    Reconciled rec(w, arinvrecFiles());
    rec.receipt = number;
    Money OPENAMOUNT;
    win.inside(at(win, win.group("  Amounts"), 358, 2, 158, 104));
    ledgers::Rows m{win, 358, 2, 70, 80};
    m.line("Receipt Amount:", {ref(ARR.Amount), "ARR:Amount"}, "n-15.2");
    int reconciledFeq = 0, openFeq = 0;
    crv::Str<100> miscText = misc ? miscPrompt() : std::string();
    if (!misc) {
        reconciledFeq = m.line("(less) Reconciled:", {ref(rec.total), "?AMOUNTRECONCILED"}, "n-15.2");
        m.line("(less) Refunded", {ref(ARR.RefundAmount), "ARR:RefundAmount"}, "n-15.2");
        openFeq = m.line("Currently Open:", {ref(OPENAMOUNT), "?OPENAMOUNT"}, "n-15.2");
    }
    win.inside(0);
    at(win, win.string({ref(VoidMessage), "?VOIDMESSAGE"}, "s64"), 8, 110, 250, 8);
    if (misc)
        at(win, win.string({ref(miscText), "?MISCRECEIPTPROMPT"}, "s100"), 8, 120, 400, 8);
    rec.changed = [&] {
        OPENAMOUNT.setRaw(ARR.Amount.raw() - rec.total.raw() - ARR.RefundAmount.raw());
        if (reconciledFeq)
            win.display(reconciledFeq);
        if (openFeq)
            win.display(openFeq);
    };
    const int sheet = at(win, win.sheet(), 4, 132, 444, 154);
    win.ctl(sheet).label = "?SHEET1";
    win.inside(sheet);
    const int recTab = misc ? 0 : win.tab("Reconciliation");
    const int attachmentsTab = win.tab("Attachments");
    const int notesTab = win.tab("Notes");
    if (recTab) {
        win.inside(recTab);
        const int list = rec.list({{"Invoice No.", ref(rec.invoiceNo), "s10", 48},
                                   {"Ref.", ref(ARIR.InvoiceID), "n_7", 33, 'R'},
                                   {"Date", ref(rec.invoiceDate), "d1", 39, 'R'},
                                   {"Invoice Amount", ref(rec.invoiceAmount), "n-19.2b", 59, 'R'},
                                   {"Amount", ref(rec.InvoiceReconciledAmount), "n-21.2b", 70, 'R'},
                                   {"Retention", ref(ARIR.RetentionReceived), "n-21.2b", 64, 'R'}});
        win.ctl(list).label = "?BROWSE:2";
        at(win, list, 10, 150, 432, 130);
        rec.sortOrders({{"", ARINVREC.KeyReceiptNumber, {}, crv::Locator::None}});
        rec.range(ref(ARIR.ReceiptNumber), ref(rec.receipt));
    }
    AttachmentOwner attachedTo;
    attachedTo.kind = "ARRcpt";
    attachedTo.numericKey = int32_t(number);
    attachedTo.questionTail = "to this receipt?";
    attachedTo.caption = "Receipt from Customer (" + std::to_string(ARR.CustomerID) + ") " + std::string(ARC.CustomerName.clip());
    ViewAttachments attachments(w, attachedTo, sheet, attachmentsTab, misc ? 1 : 2, 10, 150, 432, 130);

    win.inside(notesTab);
    crv::BrowseClass notes(w, crvmisc::notesFiles());
    ledgers::notesList(win, notes, 41, "?LIST:2", 10, 150, 432, 112);
    crv::Str<10> owner = "ARRcpt";
    crv::Str<20> entity = std::to_string(number);
    ledgers::notesOf(notes, owner, entity);
    const int sendTo = SendToButtons::button(win, "?SENDTO", 10, 266, "Send List Contents to ...");
    SendToButtons sender;
    sender.add(sendTo, notes, [number] {
        return "Notes for Receipt " + std::to_string(number) + " from Customer (" + std::to_string(ARC.CustomerID) + ") " +
               ARC.CustomerName.str();
    });
    w.addService(sender);
    if (request == Request::Change) {
        ledgers::noteButtons(w, win, notes, 266, 2, "ARRcpt", number);
        // Clear of the Send To button.
        for (int b : {notes.insertButton, notes.changeButton, notes.deleteButton})
            win.ctl(b).x += 20;
    }
    w.printNotes = at(win, win.button("Print"), 192, 266, 50, 14);
    win.ctl(w.printNotes).label = "?PRINTNOTES";
    w.receipt = number;
    win.inside(0);
    w.reprint = at(win, win.button("&Reprint Receipt"), 454, 138, 62, 14);
    w.closeAll = at(win, win.button("Close &All"), 454, 156, 62, 14);
    if (CLOSEALL == 9) {
        CLOSEALL = 0;
        win.ctl(w.closeAll).hide = true;
    }
    const int cancel = w.cancel = at(win, win.button("&Close"), 454, 174, 62, 14);
    win.ctl(cancel).isCancel = true;
    notes.closeButton = cancel;
    w.helpButton = at(win, win.button("Help"), 454, 192, 62, 14);
    // The ledger lines the receipt's posting wrote; a receipt not yet posted has none.
    w.postingReports = at(win, win.button("Posting Reports"), 454, 210, 62, 14);
    win.ctl(w.postingReports).tip = "View Posting Reports";
    win.ctl(w.postingReports).disable = ARR.PostedJournalNo == 0;
    w.run();
    GLOBALRESPONSE = Response::Cancelled;
}

} // namespace crvm2
