// The receipt view: one receivables receipt read-only, with its payer, amounts, the invoices it
// was reconciled to and its notes.
#include "crvdata/ARCUST.h"
#include "crvdata/ARINV.h"
#include "crvdata/ARINVREC.h"
#include "crvdata/ARRCPT.h"
#include "crvdata/NOTES.h"
#include "crvm2/overview/dashboard/money.h"
#include "crvm2/overview/dashboard/window/overview_window.h"
#include "crvm2/overview/ledgers/ledger_files.h"
#include "crvm2/overview/ledgers/ledgers.h"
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

struct ReceiptWindow : crv::WindowManager {
    ReceiptWindow() : WindowManager("OVViewARRcpt", "") {}
    int reprint = 0, closeAll = 0;
    int takeAccepted() override
    {
        const int f = field();
        if (f == reprint) {
            DECIMALVARIABLE = crv::Decimal<15, 2>(int64_t(ARR.ReceiptNumber));
            crvar::PRINTCASHRECEIPT();
            if (GLO_PRINTPREVIEW == 0)
                GLO_PRINTPREVIEW = 1;
            return crv::level::Notify;
        }
        if (f == closeAll) {
            crv::start(CloseAll, 25000);
            return crv::level::Notify;
        }
        return WindowManager::takeAccepted();
    }
};

} // namespace

void OVViewARRcpt()
{
    const uint8_t request = GLOBALREQUEST;
    if (request == Request::Insert || request == Request::Delete) {
        crv::message(request == Request::Insert ? "This window cannot add a receipt." : "This window cannot delete a receipt.",
                     "Receipt Information", crv::Icon::Exclamation);
        GLOBALRESPONSE = Response::Cancelled;
        return;
    }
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

    win.inside(win.group("  Customer Information"));
    win.string({ref(name), "?LOC:CUSTOMERNAME"}, "s60");
    win.string({ref(ARC.Address), "ARC:Address"}, "s50");
    win.string({ref(ARC.Address2), "ARC:Address2"}, "s50");
    win.string({ref(CITYSTATEZIP), "CITYSTATEZIP"}, "s20");
    win.prompt("Phone:");
    win.string({ref(ARC.Phone), "ARC:Phone"}, "s14");
    win.prompt("Contact:");
    win.string({ref(ARC.Contact), "ARC:Contact"}, "s40");
    win.prompt("Email:");
    win.string({ref(ARC.Email), "ARC:Email"}, "s60");
    win.inside(0);
    win.inside(win.group("  Receipt Information"));
    win.prompt("Receipt #:");
    win.string({ref(ARR.ReceiptNumber), "ARR:ReceiptNumber"}, "n_7");
    win.prompt("Receipt Date:");
    win.string({ref(ARR.ReceiptDate), "ARR:ReceiptDate"}, "d1b");
    win.prompt("Check #:");
    win.string({ref(ARR.CheckNumber), "ARR:CheckNumber"}, "s15");
    win.prompt("Deposit Ref:");
    win.string({ref(ARR.DepositRef), "ARR:DepositRef"}, "s15");
    win.prompt("Posted to Period:");
    win.string({ref(ARR.FPPostedLabel), "ARR:FPPostedLabel"}, "s5");
    win.string({ref(VoidMessage), "?VOIDMESSAGE"}, "s64");
    win.inside(0);

    Reconciled rec(w, arinvrecFiles());
    rec.receipt = number;
    Money OPENAMOUNT;
    win.inside(win.group("  Amounts"));
    win.prompt("Receipt Amount:");
    win.string({ref(ARR.Amount), "ARR:Amount"}, "n-15.2");
    int reconciledFeq = 0, openFeq = 0;
    crv::Str<100> miscText = misc ? miscPrompt() : std::string();
    if (misc) {
        win.string({ref(miscText), "?MISCRECEIPTPROMPT"}, "s100");
    } else {
        win.prompt("(less) Reconciled:");
        reconciledFeq = win.string({ref(rec.total), "?AMOUNTRECONCILED"}, "n-15.2");
        win.prompt("(less) Refunded");
        win.string({ref(ARR.RefundAmount), "ARR:RefundAmount"}, "n-15.2");
        win.prompt("Currently Open:");
        openFeq = win.string({ref(OPENAMOUNT), "?OPENAMOUNT"}, "n-15.2");
    }
    rec.changed = [&] {
        OPENAMOUNT.setRaw(ARR.Amount.raw() - rec.total.raw() - ARR.RefundAmount.raw());
        if (reconciledFeq)
            win.display(reconciledFeq);
        if (openFeq)
            win.display(openFeq);
    };
    win.inside(0);

    const int sheet = win.sheet();
    win.ctl(sheet).label = "?SHEET1";
    win.inside(sheet);
    const int recTab = misc ? 0 : win.tab("Reconciliation");
    const int notesTab = win.tab("Notes");
    if (recTab) {
        win.inside(recTab);
        const int list = rec.list({{"Invoice No.", ref(rec.invoiceNo), "s10", 48},
                                   {"Ref.", ref(ARIR.InvoiceID), "n_7", 33, 'R'},
                                   {"Date", ref(rec.invoiceDate), "d1", 39, 'R'},
                                   {"Invoice Amount", ref(rec.invoiceAmount), "n-19.2b", 59, 'R'},
                                   {"Amount", ref(rec.InvoiceReconciledAmount), "n-21.2b", 60, 'R'},
                                   {"Retention", ref(ARIR.RetentionReceived), "n-21.2b", 64, 'R'}});
        win.ctl(list).label = "?BROWSE:2";
        rec.sortOrders({{"", ARINVREC.KeyReceiptNumber, {}, crv::Locator::None}});
        rec.range(ref(ARIR.ReceiptNumber), ref(rec.receipt));
    }
    win.inside(notesTab);
    crv::BrowseClass notes(w, crvmisc::notesFiles());
    const int notesList = notes.list({{"Date", ref(NOTE.Date), "d1", 41, 'R'},
                                      {"Heading", ref(NOTE.Heading), "s20", 80},
                                      {"Note", ref(NOTE.Note), "s255", 200}});
    win.ctl(notesList).label = "?LIST:2";
    crv::Str<10> owner = "ARRcpt";
    crv::Str<20> entity = std::to_string(number);
    notes.sortOrders({{"", NOTES.KeyEntityID, {}, crv::Locator::None}});
    notes.range(ref(NOTE.FileName), ref(owner));
    notes.range(ref(NOTE.EntityID), ref(entity));
    if (request == Request::Change) {
        notes.insertButton = win.button("&Insert");
        notes.changeButton = win.button("&Change");
        notes.deleteButton = win.button("&Delete");
        w.procedure(2, [number] {
            JOBFIELD = "ARRcpt";
            REPORTFILTER = std::to_string(number);
            crvmisc::UPDATENOTES();
        });
        notes.updateForm(2);
    }
    win.inside(0);
    w.reprint = win.button("&Reprint Receipt");
    w.closeAll = win.button("Close &All");
    if (CLOSEALL == 9) {
        CLOSEALL = 0;
        win.ctl(w.closeAll).hide = true;
    }
    const int cancel = win.button("&Close");
    win.ctl(cancel).isCancel = true;
    notes.closeButton = cancel;
    w.helpButton = win.button("Help");
    w.run();
    GLOBALRESPONSE = Response::Cancelled;
}

} // namespace crvm2
