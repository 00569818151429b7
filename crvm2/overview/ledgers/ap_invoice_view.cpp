#include "crvdata/APDETAIL.h"
#include "crvdata/APINV.h"
#include "crvdata/APINVALIAS.h"
#include "crvdata/APINVPMT.h"
#include "crvdata/APIPALIAS.h"
#include "crvdata/APVENDOR.h"
#include "crvdata/APVENDORALIAS.h"
#include "crvdata/GLREC.h"
#include "crvdata/GLRECTRN.h"
#include "crvdata/GLTRANS.h"
#include "crvdata/IMAGES.h"
#include "crvm2/frame/open_document.h"
#include "crvm2/frame/procedure_registry.h"
#include "crvm2/frame/stock_warning.h"
#include "crvm2/overview/ledgers/ar_invoice_files.h"
#include "crvm2/overview/ledgers/ar_invoice_view.h"
#include "crvm2/overview/ledgers/drill_tabs.h"
#include "platform/crvdata/globals/globals.h"
#include "platform/framework/window/form_manager.h"
#include "platform/runtime/files/file_ops.h"
#include "platform/runtime/values/picture.h"
#include "platform/runtime/window/dialogs.h"
#include "platform/siblings/crvmisc/image_files.h"
#include "platform/siblings/crvmisc/notes_forms.h"

namespace crvm2 {

using namespace crvdata;
using namespace crvm2::ledgers::drill;
using crv::ref;

namespace {

std::string vendorText()
{
    std::string s = "Invoice";
    if (!API.InvoiceNo.blank())
        s += " #" + API.InvoiceNo.str();
    return s + " from Vendor (" + std::to_string(API.VendorID) + ") " + APVA.VendorName.str();
}

// The ledger line of the check that paid the payment in the APIP: buffer: the first line with
// its check number written for this invoice's vendor.
bool findCheckLine()
{
    GLTRANS.clear();
    GLT.CheckNo = APIP.CheckNo;
    GLTRANS.set(GLTRANS.KeyCheckNo, GLTRANS.KeyCheckNo);
    while (GLTRANS.next() == 0 && GLT.CheckNo == APIP.CheckNo)
        if (GLT.VendorID == API.VendorID)
            return true;
    return false;
}

struct DistributionList : crv::BrowseClass {
    crv::Str<60> distribution;
    using BrowseClass::BrowseClass;
    void setQueueRecord() override
    {
        const std::string type = APD.DetailType.str();
        if (type == "G/L Account")
            distribution = "Account " + std::string(APD.ControlAccount.view());
        else if (type == "Job")
            distribution = "Job " + APD.JobID.str() + ", Code " + APD.CostCode.str();
        else if (type == "Inventory")
            distribution = "Inv. Item " + APD.ItemID.str();
        else
            distribution = "Equip. " + APD.EquipmentID.str() + ", Code " + APD.CostCategory.str();
    }
};

struct PaymentList : crv::BrowseClass {
    crv::Decimal<15, 2> fullCheck;
    crv::Str<10> cleared;
    crv::Str<60> coPayee;
    crv::Number retentionPaid;
    using BrowseClass::BrowseClass;

    void setQueueRecord() override
    {
        // Every payment of the same check (number and account) to this vendor, with retention.
        crv::Number full;
        APIPALIAS.clear();
        APIP1.CheckNumber = APIP.CheckNumber;
        APIPALIAS.set(APIPALIAS.KeyCheckNumber, APIPALIAS.KeyCheckNumber);
        while (APIPALIAS.next() == 0 && APIP1.CheckNumber == APIP.CheckNumber) {
            if (!(APIP1.CheckingAccount == APIP.CheckingAccount))
                continue;
            APINVALIAS.clear();
            API1.InvoiceID = APIP1.InvoiceID;
            if (APINVALIAS.fetch(APINVALIAS.KeyInvoiceID) != 0 || API1.VendorID != API.VendorID)
                continue;
            full = full + APIP1.AmountPaid + APIP1.RetentionPaid;
        }
        fullCheck = full;
        coPayee.clear();
        if (APIP.CoPayee != 0) {
            APVENDOR.clear();
            APV.VendorID = uint32_t(APIP.CoPayee);
            if (APVENDOR.fetch(APVENDOR.KeyVendorID) == 0)
                coPayee = "(" + std::to_string(APIP.CoPayee) + ") " + APV.VendorName.str();
        }
        cleared = "No";
        if (findCheckLine() && GLT.ClearedStatus == "C") {
            cleared = "Yes";
            GLRECTRN.clear();
            GLRT.GLTransID = GLT.RecordID;
            if (GLRECTRN.fetch(GLRECTRN.KeyGLTransID) == 0) {
                GLREC.clear();
                GLR.RecordID = GLRT.GLRecID;
                if (GLREC.fetch(GLREC.KeyRecordID) == 0)
                    cleared = crv::format(crv::Value(GLR.StatementEndDate), "@d1b");
            }
        }
    }
    void resetFromView() override
    {
        // The retention paid on the posted payments, which the list walks whole.
        crv::Number sum;
        APINVPMT.clear();
        APIP.InvoiceID = API.InvoiceID;
        APINVPMT.set(APINVPMT.KeyInvoiceID, APINVPMT.KeyInvoiceID);
        int e;
        while ((e = APINVPMT.next()) == 0 && APIP.InvoiceID == API.InvoiceID)
            if (APIP.Posted == 1)
                sum = sum + APIP.RetentionPaid;
        if (e == 0 || e == 33)
            retentionPaid = sum;
    }
};

struct ApInvoiceView : crv::FormManager {
    crv::Str<40> vCityStateZip;
    crv::Date postingDate;
    crv::Decimal<15, 2> stillOpen, retentionRemaining, totalPayments;
    int closeAll = 0, viewPdf = 0, sendEmail = 0, mapAddress = 0, postingReports = 0;
    int paymentsTab = 0, distList = 0, payList = 0, holdLine[2] = {0, 0};
    std::vector<int> jobFields, retentionFields;
    PaymentList* payments = nullptr;
    std::vector<std::string> extracted;
    ledgers::DrillTabs tabs;

    ApInvoiceView()
        : FormManager("OVViewAPInv", "Viewing an Accounts Payable Invoice", APINVFiles()),
          tabs(*this, {"APInv", [] { return uint32_t(API.InvoiceID); }, vendorText, "APInv", "to this Posted Invoice?"})
    {
        changeTitle = viewTitle = "Viewing an Accounts Payable Invoice";
        cancelAsks = false;
        for (crv::FileManager* f : {&APVENDORALIASFiles(), &APVENDORFiles(), &APDETAILFiles(), &APINVPMTFiles(),
                                    &APIPALIASFiles(), &APINVALIASFiles(), &GLTRANSFiles(), &GLRECTRNFiles(),
                                    &GLRECFiles(), &crvmisc::imagesFiles(), &crvmisc::notesFiles()})
            addFile(*f);
        procedure(1, crvmisc::UPDATEIMAGES);
        procedure(2, crvmisc::UPDATENOTES);
    }

    int init() override
    {
        const int req = crvdata::GLOBALREQUEST;
        if (req == Request::Insert || req == Request::Delete) {
            StockWarning(req == Request::Insert ? 19 : 21);
            crvdata::GLOBALREQUEST = 0;
            crvdata::GLOBALRESPONSE = Response::Cancelled;
            return crv::level::Fatal;
        }
        return FormManager::init();
    }

    int primeUpdate() override
    {
        const uint32_t id = API.InvoiceID;
        APINV.clear();
        API.InvoiceID = id;
        APINV.fetch(APINV.KeyInvoiceID);
        APVENDORALIAS.clear();
        APVA.VendorID = API.VendorID;
        APVENDORALIAS.fetch(APVENDORALIAS.KeyVendorID);
        compute();
        return FormManager::primeUpdate();
    }

    void compute()
    {
        vCityStateZip = APVA.City.blank()
                            ? std::string(APVA.State.view()) + "  " + std::string(APVA.Zip.view())
                            : APVA.City.str() + ", " + std::string(APVA.State.view()) + "  " + std::string(APVA.Zip.view());
        GLTRANS.clear();
        GLT.JournalNo = crv::Number(API.PostedJournalNo);
        GLTRANS.set(GLTRANS.KeyJournalNo, GLTRANS.KeyJournalNo);
        postingDate = GLTRANS.next() == 0 && GLT.JournalNo == crv::Number(API.PostedJournalNo) ? GLT.PostingDate : crv::Date();
        stillOpen = crv::Number(API.ApprovedAmount) - API.Retention - API.Payments - API.DiscountTaken;
        retentionRemaining = crv::Number(API.Retention) - API.RetentionBillingsApplied;
        VOIDMESSAGE = ledgers::voidMessage("Invoice", "reference #", API.InvoiceID, API.VoidInvoiceID, {});
        if (API.VoidInvoiceID && API.VoidInvoiceID >= API.InvoiceID)
            VOIDMESSAGE = "This Invoice was Voided.";
    }

    void open() override
    {
        crv::Window& w = window();
        const bool trade = API.Type == "T";
        w.ctl(distList).hide = !trade;
        for (int f : jobFields)
            w.ctl(f).hide = trade;
        for (int f : retentionFields)
            w.ctl(f).hide = !(API.Type == "S");
        for (int f : holdLine)
            w.ctl(f).hide = API.HoldPayment == 0;
        if (OvHideCloseAll == 1)
            w.ctl(closeAll).hide = true;
        if (CLOSEALL == 9) {
            w.ctl(closeAll).hide = true;
            CLOSEALL = 0;
        }
        FormManager::open();
        reset();
    }

    void reset()
    {
        totalPayments = crv::Number(API.Payments) + payments->retentionPaid;
        APINVPMT.clear();
        APIP.InvoiceID = API.InvoiceID;
        APINVPMT.set(APINVPMT.KeyInvoiceID, APINVPMT.KeyInvoiceID);
        const bool any = APINVPMT.next() == 0 && APIP.InvoiceID == API.InvoiceID;
        window().ctl(paymentsTab).font.style = any ? 700 : 400;
        tabs.captions();
        window().display();
    }

    int kill() override
    {
        // The check images copied out for viewing are this window's, and go with it.
        for (const std::string& f : extracted)
            crv::removeFile(f);
        return FormManager::kill();
    }

    void viewCheckImage()
    {
        if (!payments->fetchSelected()) {
            crv::message("No image is available for viewing.", "Image Unavailable", crv::Icon::Information);
            return;
        }
        PDFFILENAME.clear();
        std::string path;
        if (findCheckLine()) {
            IMAGES.clear();
            IMG.Type = "GLTrans";
            IMG.NumericID = int32_t(GLT.RecordID);
            IMAGES.set(IMAGES.KeyTypeNumericID, IMAGES.KeyTypeNumericID);
            if (IMAGES.next() == 0 && IMG.Type == "GLTrans" && IMG.NumericID == int32_t(GLT.RecordID) &&
                crvmisc::extractImage().ok())
                path = PDFFILENAME.str();
        }
        if (path.empty()) {
            crv::message("No image is available for viewing.", "Image Unavailable", crv::Icon::Information);
            return;
        }
        extracted.push_back(path);
        OpenDocument(0, path);
    }

    int takeAccepted() override
    {
        const int f = field();
        if (f == closeAll) {
            startCloseAll();
            return crv::level::Benign;
        }
        if (f == viewPdf) {
            viewCheckImage();
            return crv::level::Benign;
        }
        if (f == sendEmail) {
            ledgers::emailFromView(APVA.Email.str(), APVA.Contact.blank() ? std::string() : APVA.Contact.str());
            return crv::level::Benign;
        }
        if (f == mapAddress) {
            if (!APVA.Address.blank())
                ledgers::showMap("VendorA");
            window().select(cancelButton);
            return crv::level::Benign;
        }
        if (f == postingReports) {
            ledgers::viewPostingReports(crv::Number(API.PostedJournalNo));
            return crv::level::Benign;
        }
        return FormManager::takeAccepted();
    }
};

} // namespace

void OVViewAPInv()
{
    ApInvoiceView v;
    crv::Window& w = v.window();
    auto shown = [&](const char* prompt, crv::Use use, const char* picture) {
        if (*prompt)
            w.prompt(prompt);
        return w.string(std::move(use), picture);
    };
    w.inside(0);
    w.group("  Vendor Information");
    shown("Vendor #:", {ref(APVA.VendorID), "APVA:VendorID"}, "@n_6");
    shown("", {ref(APVA.VendorName), "APVA:VendorName"}, "@s40");
    shown("", {ref(APVA.Address), "APVA:Address"}, "@s40");
    shown("", {ref(APVA.Address2), "APVA:Address2"}, "@s40");
    shown("", {ref(v.vCityStateZip), "VCITYSTATEZIP"}, "@s40");
    shown("Phone:", {ref(APVA.Phone), "APVA:Phone"}, "@s14");
    shown("Fax:", {ref(APVA.Fax), "APVA:Fax"}, "@s14");
    shown("Contact:", {ref(APVA.Contact), "APVA:Contact"}, "@s40");
    const int email = shown("Email:", {ref(APVA.Email), "APVA:Email"}, "@s60");
    v.mapAddress = w.button("");
    w.ctl(v.mapAddress).serves = email;
    w.ctl(v.mapAddress).icon = "map.ico";
    w.ctl(v.mapAddress).tip = "View Map of Address";
    v.sendEmail = w.button("");
    w.ctl(v.sendEmail).icon = "eml.ico";
    w.ctl(v.sendEmail).tip = "Send an Email Message";
    w.ctl(v.sendEmail).serves = email;
    w.inside(0);
    w.group("  Invoice Information");
    shown("Invoice #:", {ref(API.InvoiceNo), "API:InvoiceNo"}, "@s30");
    shown("Invoice Date:", {ref(API.InvoiceDate), "API:InvoiceDate"}, "@d1b");
    shown("Due Date:", {ref(API.DueDate), "API:DueDate"}, "@d1b");
    shown("FP Posted:", {ref(API.FPPostedLabel), "API:FPPostedLabel"}, "@s5");
    shown("Sales Tax:", {ref(API.Tax), "API:Tax"}, "@n19.2");
    shown("Disputed:", {ref(API.NOTAPPROVED), "API:NOTAPPROVED"}, "@n-19.2");
    shown("", {ref(API.DISUPTEDREASON), "API:DISUPTEDREASON"}, "@s30");
    shown("Discount Taken:", {ref(API.DiscountTaken), "API:DiscountTaken"}, "@n-14.2");
    shown("PO #:", {ref(API.PurchaseOrderID), "API:PurchaseOrderID"}, "@s15");
    shown("Record #:", {ref(API.InvoiceID), "API:InvoiceID"}, "@n_8");
    const int journal = shown("Posting Journal #:", {ref(API.PostedJournalNo), "API:PostedJournalNo"}, "@n_14");
    v.postingReports = w.button("View Posting Reports");
    w.ctl(v.postingReports).serves = journal;
    shown("Discount:", {ref(API.Discount), "API:Discount"}, "@n-15.2");
    shown("Discount Expires:", {ref(API.DiscountExpires), "API:DiscountExpires"}, "@d1b");
    shown("Description:", {ref(API.Description), "API:Description"}, "@s30");
    shown("", {ref(VOIDMESSAGE), "?VOIDMESSAGE"}, "@s50");
    shown("Date Posted:", {ref(v.postingDate), "LOC:POSTINGDATE"}, "@d1b");
    v.holdLine[0] = w.prompt("Hold Payment!");
    v.holdLine[1] = w.string({ref(API.HoldReason), "API:HoldReason"}, "@s30");
    w.inside(0);
    w.group("  Totals");
    shown("Original Amount:", {ref(API.ApprovedAmount), "API:ApprovedAmount"}, "@n-19.2");
    shown("Open Amount:", {ref(v.stillOpen), "AMOUNTSTILLOPEN"}, "@n-19.2");
    w.inside(0);

    const int sheet = w.sheet();
    w.inside(sheet);
    const int distTab = w.tab("Distribution");
    v.paymentsTab = w.tab("Payments");
    w.inside(distTab);
    DistributionList dist(v, APDETAILFiles());
    v.distList = dist.list({{"Quantity", ref(APD.Quantity), "n-10.2", 44, 'R'},
                            {"Amount", ref(APD.TotalAmount), "n-19.2", 64, 'R'},
                            {"Distribution", ref(dist.distribution), "s30", 120},
                            {"Description", ref(APD.Description), "s40", 160}});
    dist.sortOrders({{"", APDETAIL.KeyInvoiceID, {}, crv::Locator::None}});
    dist.range(ref(APD.InvoiceID), ref(API.InvoiceID));
    for (auto [prompt, use, picture] : {std::tuple{"Job ID:", crv::Use{ref(API.JobID), "API:JobID"}, "@s10"},
                                        std::tuple{"Cost Code:", crv::Use{ref(API.CostCode), "API:CostCode"}, "@s14"}}) {
        v.jobFields.push_back(w.prompt(prompt));
        v.jobFields.push_back(w.string(use, picture));
    }
    for (auto [prompt, use, picture] :
         {std::tuple{"Retention:", crv::Use{ref(API.Retention), "API:Retention"}, "@n-19.2"},
          std::tuple{"Retention Paid:", crv::Use{ref(API.RetentionBillingsApplied), "API:RetentionBillingsApplied"}, "@n-19.2"},
          std::tuple{"Ret. Remaining:", crv::Use{ref(v.retentionRemaining), "RETENTIONREMAINING"}, "@n-14.2"}}) {
        v.retentionFields.push_back(w.prompt(prompt));
        v.retentionFields.push_back(w.string(use, picture));
    }
    w.inside(v.paymentsTab);
    PaymentList pay(v, APINVPMTFiles());
    v.payments = &pay;
    v.payList = pay.list({{"Date", ref(APIP.PaidDate), "d1b", 44, 'R'},
                          {"Check #", ref(APIP.CheckNo), "s10", 50},
                          {"Full Check Amt", ref(pay.fullCheck), "n-15.2", 60, 'R'},
                          {"Fiscal Period", ref(APIP.FPPaidLabel), "s5", 40},
                          {"Checking Account", ref(APIP.CheckingAccount), "s12", 60},
                          {"Cleared", ref(pay.cleared), "s10", 44},
                          {"CoPayee", ref(pay.coPayee), "s40", 100},
                          {"Amount Paid", ref(APIP.AmountPaid), "n-21.2", 64, 'R'}});
    pay.sortOrders({{"", APINVPMT.KeyInvoiceID, {}, crv::Locator::None}});
    pay.range(ref(APIP.InvoiceID), ref(API.InvoiceID));
    pay.setFilter("(APIP:Posted=1)");
    shown("Total Payments:", {ref(v.totalPayments), "TOTALPAYMENTS"}, "@n-17.2");
    v.viewPdf = w.button("View PDF of Highlighted Payment");
    w.inside(0);
    v.tabs.sendNotesAs([] {
        return "Notes for Invoice " + std::string(API.InvoiceNo.clip()) + " from Vendor (" + std::to_string(API.VendorID) +
               ") " + APVA.VendorName.str();
    });
    v.tabs.declare(sheet, 1, 2);

    v.okButton = w.button("OK");
    w.ctl(v.okButton).hide = true;
    v.closeAll = w.button("Close &All");
    v.cancelButton = w.button("&Close");
    w.ctl(v.cancelButton).isCancel = true;
    v.helpButton = w.button("Help");
    // Wide enough for the sheet's tabs and the lists' columns side by side with the header.
    w.width = 680;
    w.height = 390;
    v.helpPage = "html/OV_Accounts_Payable.htm#ov_ap_view_invoice_button";
    v.run();
}

} // namespace crvm2
