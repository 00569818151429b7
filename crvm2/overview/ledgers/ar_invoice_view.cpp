#include "crvm2/overview/ledgers/ar_invoice_view.h"

#include "crvdata/ARCUST.h"
#include "crvdata/ARDETAIL.h"
#include "crvdata/ARINV.h"
#include "crvdata/ARINVC.h"
#include "crvdata/ARINVREC.h"
#include "crvdata/ARRCPT.h"
#include "crvdata/GLTRANS.h"
#include "crvdata/JCHEADER.h"
#include "crvdata/PREMP.h"
#include "crvm2/frame/procedure_registry.h"
#include "crvm2/frame/stock_warning.h"
#include "crvm2/overview/ledgers/ar_invoice_files.h"
#include "crvm2/overview/ledgers/drill_tabs.h"
#include "platform/crvdata/globals/globals.h"
#include "platform/framework/window/form_manager.h"
#include "platform/runtime/window/dialogs.h"
#include "platform/runtime/window/threads.h"
#include "platform/siblings/crvmisc/notes_forms.h"

namespace crvm2 {

using namespace crvdata;
using crv::ref;

namespace ledgers {

ArInvoiceFigures arInvoiceFigures()
{
    ArInvoiceFigures f;
    const crv::Number retentionOpen = crv::Number(ARI.Retention) - ARI.RetentionReconciled - ARI.RetentionBillingsApplied;
    f.net = crv::Number(ARI.Amount) - ARI.Retention;
    f.received = crv::Number(ARI.AmountReconciled) - ARI.RetentionReconciled - ARI.RetentionBillingsApplied;
    f.open = crv::Number(ARI.Amount) - ARI.AmountReconciled - ARI.DiscountReconciled - retentionOpen;
    f.reconciledRetention = crv::Number(ARI.RetentionReconciled) + ARI.RetentionBillingsApplied;
    f.openRetention = retentionOpen;
    return f;
}

std::string voidMessage(const char* noun, const char* priorRef, uint32_t id, uint32_t link, std::string_view reason)
{
    if (!link)
        return {};
    if (link < id)
        return std::string("This ") + noun + " Voids a Prior " + noun + " (" + priorRef + std::to_string(link) + ").";
    std::string s = std::string(noun) + " was Voided.";
    if (!crv::clipView(reason).empty())
        s += " Reason: " + std::string(crv::clipView(reason));
    return s;
}

void showMap(const char* kind)
{
    JOBFIELD = kind;
    if (Procedure p = findProcedure("DISPLAYMAP"))
        p();
}

void viewPostingReports(const crv::Number& journal)
{
    DECIMALVARIABLE = journal;
    if (Procedure p = findProcedure("VIEWPOSTINGREPORTS"))
        p();
}

void emailFromView(const std::string& email, const std::string& contact)
{
    if (email.find('@') == std::string::npos) {
        crv::message("Please enter a valid email address.", "Unable to Send Email", crv::Icon::Information);
        return;
    }
    REPORTFILTER = "Email to " + (contact.empty() ? email : contact + " <" + email + ">");
    if (Procedure p = findProcedure("SENDMESSAGE"))
        p();
}


} // namespace ledgers

namespace {

using namespace ledgers;
using namespace ledgers::drill;

// Refuses the requests a view does not serve, as every read-only record view does.
bool refusedRequest(int request)
{
    if (request == Request::Insert) {
        StockWarning(19);
        return true;
    }
    if (request == Request::Delete) {
        StockWarning(21);
        return true;
    }
    return false;
}

struct CommissionList : crv::BrowseClass {
    crv::Str<40> employee;
    using BrowseClass::BrowseClass;
    void setQueueRecord() override
    {
        PREMP.clear();
        PRE.EmployeeID = uint16_t(std::atoi(ARIC.COMMISSIONID.str().c_str()));
        const bool found = PREMP.fetch(PREMP.KeyEmployeeID) == 0;
        employee = "(" + std::to_string(PRE.EmployeeID) + ") " + (found ? PRE.FullName.str() : std::string());
    }
};

struct ArInvoiceView : crv::FormManager {
    ArInvoiceFigures fig;
    crv::Str<25> shipToName;
    crv::Str<30> shipToCity, cityStateZip, jobDesc;
    crv::Date postingDate;
    int group3 = 0, lines = 0, closeAll = 0, print = 0, sendEmail = 0, mapAddress = 0, postingReports = 0;
    int receiptsTab = 0, commissionsTab = 0, voidLine = 0;
    DrillTabs tabs;

    ArInvoiceView()
        : FormManager("OVViewARInv", "Open Receivables Invoice", ARINVFiles()),
          tabs(*this, {"ARInv", [] { return uint32_t(ARI.InvoiceID); },
                       [] {
                           std::string s = "Invoice";
                           if (!ARI.InvoiceNo.blank())
                               s += " #" + ARI.InvoiceNo.str();
                           return s + " to Customer (" + std::to_string(ARI.CustomerID) + ") " + ARC.CustomerName.str();
                       },
                       "ARInv", "to this invoice?"})
    {
        changeTitle = "Open Receivables Invoice";
        cancelAsks = false;
        for (crv::FileManager* f : {&ARCUSTFiles(), &ARDETAILFiles(), &ARINVRECFiles(), &ARRCPTFiles(), &ARINVCFiles(),
                                    &PREMPFiles(), &GLTRANSFiles(), &JCHEADERFiles(), &crvmisc::imagesFiles(),
                                    &crvmisc::notesFiles()})
            addFile(*f);
        procedure(1, [] {
            DECIMALVARIABLE = 1;
            if (Procedure p = findProcedure("UPDATEARINVC"))
                p();
        });
        procedure(2, crvmisc::UPDATEIMAGES);
        procedure(3, crvmisc::UPDATENOTES);
    }

    int init() override
    {
        if (refusedRequest(crvdata::GLOBALREQUEST)) {
            crvdata::GLOBALREQUEST = 0;
            crvdata::GLOBALRESPONSE = Response::Cancelled;
            return crv::level::Fatal;
        }
        const int lv = FormManager::init();
        if (lv != crv::level::Benign)
            return lv;
        compute();
        return lv;
    }

    void compute()
    {
        ARCUST.clear();
        ARC.CustomerID = ARI.CustomerID;
        ARCUST.fetch(ARCUST.KeyCustomerID);
        cityStateZip = crv::Str<20>(ARC.City.str() + ", " + std::string(ARC.State.view()) + "  " + ARC.Zip.str());
        fig = arInvoiceFigures();
        if (ARI.ShipToName.blank()) {
            shipToName = "None";
            shipToCity.clear();
        } else {
            shipToName = ARI.ShipToName;
            shipToCity = ARI.ShipToCity.str() + ", " + std::string(ARI.ShipToState.view()) + "  " + ARI.ShipToZip.str();
        }
        GLTRANS.clear();
        GLT.JournalNo = crv::Number(ARI.PostedJournalNo);
        GLTRANS.set(GLTRANS.KeyJournalNo, GLTRANS.KeyJournalNo);
        postingDate = GLTRANS.next() == 0 && GLT.JournalNo == crv::Number(ARI.PostedJournalNo) ? GLT.PostingDate : crv::Date();
        jobDesc.clear();
        if (ARI.Type == 2 || ARI.Type == 3) {
            JCHEADER.clear();
            JCH.JobID = ARI.JobID;
            if (JCHEADER.fetch(JCHEADER.KeyJobID) == 0)
                jobDesc = JCH.JobName;
        }
        VOIDMESSAGE = voidMessage("Invoice", "ref #", ARI.InvoiceID, uint32_t(ARI.VOIDED), {});
        if (ARI.VOIDED && uint32_t(ARI.VOIDED) >= ARI.InvoiceID)
            VOIDMESSAGE = "Invoice was Voided.";
    }

    void open() override
    {
        crv::Window& w = window();
        if (OvHideCloseAll == 1)
            w.ctl(closeAll).hide = true;
        if (CLOSEALL == 9) {
            w.ctl(closeAll).hide = true;
            CLOSEALL = 0;
        }
        // A line with nothing to say takes no room from the invoice's figures.
        w.ctl(voidLine).hide = VOIDMESSAGE.blank();
        const bool progress = ARI.Type == 2 || ARI.Type == 3;
        w.ctl(group3).hide = !progress;
        w.ctl(lines).hide = progress;
        FormManager::open();
        captions();
    }

    void captions()
    {
        crv::Window& w = window();
        ARINVREC.clear();
        ARIR.InvoiceID = ARI.InvoiceID;
        ARINVREC.set(ARINVREC.KeyInvoiceID, ARINVREC.KeyInvoiceID);
        const bool receipts = ARINVREC.next() == 0 && ARIR.InvoiceID == ARI.InvoiceID;
        ARINVC.clear();
        ARIC.InvoiceID = ARI.InvoiceID;
        ARINVC.set(ARINVC.KeyInvoiceID, ARINVC.KeyInvoiceID);
        const bool commissions = ARINVC.next() == 0 && ARIC.InvoiceID == ARI.InvoiceID;
        w.ctl(receiptsTab).font.style = receipts ? 700 : 400;
        w.ctl(commissionsTab).font.style = commissions ? 700 : 400;
        tabs.captions();
    }

    int takeEvent() override
    {
        if (takePrintMenu(window(), print))
            return crv::level::Notify;
        return FormManager::takeEvent();
    }

    int takeAccepted() override
    {
        const int f = field();
        if (f == closeAll) {
            startCloseAll();
            return crv::level::Benign;
        }
        if (f == sendEmail) {
            ledgers::emailFromView(ARC.Email.str(), ARC.Contact.blank() ? std::string() : ARC.Contact.str());
            return crv::level::Benign;
        }
        if (f == mapAddress) {
            if (!ARC.Address.blank())
                ledgers::showMap("Customer");
            window().select(cancelButton);
            return crv::level::Benign;
        }
        if (f == postingReports) {
            ledgers::viewPostingReports(crv::Number(ARI.PostedJournalNo));
            return crv::level::Benign;
        }
        if (f == print) {
            DECIMALVARIABLE = crv::Number(ARI.InvoiceID);
            if (Procedure p = findProcedure("ARINVOICESERVER"))
                p();
            if (GLO_PRINTPREVIEW == 0)
                GLO_PRINTPREVIEW = 1;
            return crv::level::Benign;
        }
        return FormManager::takeAccepted();
    }
};

} // namespace

void OVViewARInv()
{
    ArInvoiceView v;
    crv::Window& w = v.window();
    auto money = [&](const char* prompt, crv::Decimal<15, 2>& d, const char* name) {
        w.prompt(prompt);
        w.string({ref(d), name}, "@n-19.2");
    };
    w.inside(0);
    w.group("  Customer Information");
    w.prompt("Customer #:");
    const int customer = w.string({ref(ARC.CustomerID), "ARC:CustomerID"}, "@n_5");
    w.ctl(w.string({ref(ARC.CustomerName), "ARC:CustomerName"}, "@s30")).serves = customer;
    const int address = w.string({ref(ARC.Address), "ARC:Address"}, "@s20");
    w.ctl(w.string({ref(ARC.Address2), "ARC:Address2"}, "@s20")).serves = address;
    w.string({ref(v.cityStateZip), "?CITYSTATEZIP"}, "@s30");
    w.prompt("Phone:");
    w.string({ref(ARC.Phone), "ARC:Phone"}, "@s14");
    w.prompt("Fax:");
    w.string({ref(ARC.Fax), "ARC:Fax"}, "@s14");
    w.prompt("Contact:");
    w.string({ref(ARC.Contact), "ARC:Contact"}, "@s40");
    w.prompt("Email:");
    const int email = w.string({ref(ARC.Email), "ARC:Email"}, "@s60");
    v.mapAddress = w.button("");
    w.ctl(v.mapAddress).serves = email;
    w.ctl(v.mapAddress).icon = "map.ico";
    w.ctl(v.mapAddress).tip = "View Map of Address";
    w.ctl(v.mapAddress).label = "?MAPADDRESS";
    v.sendEmail = w.button("");
    w.ctl(v.sendEmail).icon = "eml.ico";
    w.ctl(v.sendEmail).tip = "Send an Email Message";
    w.ctl(v.sendEmail).label = "?SENDEMAIL";
    w.ctl(v.sendEmail).serves = email;
    w.inside(0);
    w.group("  Ship To");
    w.string({ref(v.shipToName), "?SHIPTONAME"}, "@s25");
    const int ship1 = w.string({ref(ARI.ShipToAddress1), "ARI:ShipToAddress1"}, "@s30");
    w.ctl(w.string({ref(ARI.ShipToAddress2), "ARI:ShipToAddress2"}, "@s30")).serves = ship1;
    w.string({ref(v.shipToCity), "?SHIPTOCITYSTZIP"}, "@s30");
    w.inside(0);
    w.group("  Invoice Information");
    w.prompt("Invoice Number:");
    w.string({ref(ARI.InvoiceNo), "ARI:InvoiceNo"}, "@s10");
    w.prompt("Work Order #:");
    w.string({ref(ARI.WorkOrder), "ARI:WorkOrder"}, "@s8");
    w.prompt("Purchase Order:");
    w.string({ref(ARI.PurchaseOrderID), "ARI:PurchaseOrderID"}, "@s15");
    w.prompt("Invoice/Due Date:");
    const int invoiceDate = w.string({ref(ARI.InvoiceDate), "ARI:InvoiceDate"}, "@d1b");
    w.ctl(w.string({ref(ARI.DueDate), "ARI:DueDate"}, "@d1b")).serves = invoiceDate;
    w.prompt("Description:");
    w.string({ref(ARI.Description), "ARI:Description"}, "@s30");
    w.prompt("FP Posted:");
    const int fpPosted = w.string({ref(ARI.FPPosted), "ARI:FPPosted"}, "@s3");
    w.ctl(w.string({ref(ARI.FPPostedLabel), "ARI:FPPostedLabel"}, "@s5")).serves = fpPosted;
    v.postingReports = w.button("");
    w.ctl(v.postingReports).icon = "PostingReport.ico";
    w.ctl(v.postingReports).tip = "View Posting Reports";
    w.ctl(v.postingReports).label = "?VIEWPOSTINGREPORTS";
    w.ctl(v.postingReports).serves = fpPosted;
    w.prompt("Posting Journal #:");
    w.string({ref(ARI.PostedJournalNo), "ARI:POSTEDJOURNALNO"}, "@n_9b");
    v.voidLine = w.string({ref(VOIDMESSAGE), "?VOIDMESSAGE"}, "@s50");
    w.prompt("Income Account:");
    w.string({ref(ARI.INCOMEACCOUNT), "ARI:INCOMEACCOUNT"}, "@s12");
    w.prompt("AR Account:");
    w.string({ref(ARI.ARAccount), "ARI:ARACCOUNT"}, "@s12");
    w.prompt("Date Posted:");
    w.string({ref(v.postingDate), "LOC:POSTINGDATE"}, "@d1b");
    w.inside(0);
    w.group("  Amounts");
    money("Orig. Net Amount:", v.fig.net, "?NETAMOUNT");
    money("(less) Received:", v.fig.received, "?AMOUNTRECONCILED");
    money("Currently Open:", v.fig.open, "?OPENAMOUNT");
    w.prompt("Discount Amount:");
    w.string({ref(ARI.Discount), "ARI:Discount"}, "@n19.2");
    w.prompt("Discount Expires:");
    w.string({ref(ARI.DiscountExpires), "ARI:DISCOUNTEXPIRES"}, "@d1b");
    w.inside(0);

    const int sheet = w.sheet();
    w.ctl(sheet).label = "?SHEET1";
    w.inside(sheet);
    const int detailTab = w.tab("Invoice Detail");
    v.receiptsTab = w.tab("Receipts");
    v.commissionsTab = w.tab("Commissions");
    w.inside(detailTab);
    crv::BrowseClass lines(v, ARDETAILFiles());
    v.lines = lines.list({{"Description", ref(ARD.Description), "s100", 150},
                          {"Quantity", ref(ARD.Quantity), "n-19.2", 60, 'R'},
                          {"Amount", ref(ARD.Amount), "n-19.2", 60, 'R'},
                          {"Distribution", ref(ARD.GLAccount), "s50", 80}});
    w.ctl(v.lines).label = "?BROWSE";
    lines.sortOrders({{"", ARDETAIL.KeyInvoiceID, {}, crv::Locator::None}});
    lines.range(ref(ARD.InvoiceID), ref(ARI.InvoiceID));
    lines.setFilter("(ARD:TextFlag=0)");
    v.group3 = w.group("");
    w.ctl(v.group3).label = "?GROUP3";
    w.inside(v.group3);
    w.string({ref(ARI.JobID), "ARI:JobID"}, "@s10");
    w.prompt("Progress Billing for Job");
    w.string({ref(v.jobDesc), "?JOBDESC"}, "@s30");
    w.prompt("Original Retention:");
    w.string({ref(ARI.Retention), "ARI:Retention"}, "@n-19.2");
    money("(less) Reconciled:", v.fig.reconciledRetention, "?RECONCILEDRETENTION");
    money("Open Retention:", v.fig.openRetention, "?OPENRETENTION");

    w.inside(v.receiptsTab);
    crv::BrowseClass receipts(v, ARINVRECFiles());
    receipts.join(ARRCPT, ARRCPT.KeyReceiptNumber, {"ARIR:ReceiptNumber"});
    const int receiptList = receipts.list({{"Deposit Ref", ref(ARR.DepositRef), "s8", 50},
                                           {"Date", ref(ARR.ReceiptDate), "d1", 44, 'R'},
                                           {"Check", ref(ARR.CheckNumber), "s15", 60},
                                           {"Amount", ref(ARIR.AmountReceived), "n-19.2", 60, 'D'}});
    w.ctl(receiptList).label = "?BROWSE:2";
    receipts.sortOrders({{"", ARINVREC.KeyInvoiceID, {}, crv::Locator::None}});
    receipts.range(ref(ARIR.InvoiceID), ref(ARI.InvoiceID));
    receipts.setFilter("(ARR:Posted>0)");

    w.inside(v.commissionsTab);
    CommissionList commissions(v, ARINVCFiles());
    const int commissionList = commissions.list({{"Employee", ref(commissions.employee), "s40", 120},
                                                 {"Commission Amount", ref(ARIC.COMMISSIONAMOUNT), "n-19.2", 60, 'R'}});
    w.ctl(commissionList).label = "?LIST";
    commissions.sortOrders({{"", ARINVC.KeyInvoiceID, {}, crv::Locator::None}});
    commissions.range(ref(ARIC.InvoiceID), ref(ARI.InvoiceID));
    commissions.insertButton = w.button("&Insert");
    commissions.changeButton = w.button("&Change");
    commissions.updateForm(1);
    w.inside(0);
    v.tabs.sendNotesAs([] {
        return "Notes for Invoice " + std::string(ARI.InvoiceNo.clip()) + " from Customer (" + std::to_string(ARC.CustomerID) +
               ") " + ARC.CustomerName.str();
    });
    v.tabs.declare(sheet, 2, 3);

    v.print = w.button("&Reprint Invoice");
    w.ctl(v.print).label = "?PRINTINVOICEBUTTON";
    alertPrintMenu(w, v.print);
    v.okButton = w.button("OK");
    w.ctl(v.okButton).hide = true;
    v.cancelButton = w.button("&Close");
    w.ctl(v.cancelButton).isCancel = true;
    w.ctl(v.cancelButton).label = "?CANCEL";
    v.helpButton = w.button("Help");
    v.closeAll = w.button("Close &All");
    w.ctl(v.closeAll).label = "?CLOSEALL";
    // Wide enough for the sheet's tabs and the lists' columns side by side with the header.
    w.width = 680;
    w.height = 390;
    v.helpTopic = "OVViewARInv";
    v.helpPage = "html/OV_Accounts_Receivable.htm#ov_ar_view_invoice_button";
    v.run();
}

} // namespace crvm2
