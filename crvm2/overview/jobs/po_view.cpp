#include "crvm2/overview/jobs/po_view.h"
#include "crvm2/frame/print_menu.h"

#include <memory>
#include <string>
#include <vector>

#include "crvdata/APINV.h"
#include "crvdata/APVENDOR.h"
#include "crvdata/IMAGES.h"
#include "crvdata/NOTES.h"
#include "crvdata/PODETAIL.h"
#include "crvdata/POMASTER.h"
#include "crvm2/frame/column_fit.h"
#include "crvm2/frame/field_navigator.h"
#include "crvm2/frame/header_sort.h"
#include "crvm2/frame/procedure_registry.h"
#include "crvm2/frame/send_to_buttons.h"
#include "crvm2/overview/dashboard/window/overview_window.h"
#include "crvm2/overview/jobs/job_layout.h"
#include "crvm2/overview/jobs/subcontract_status.h"
#include "crvm2/overview/jobs/view_attachments.h"
#include "crvm2/overview/ledgers/email.h"
#include "platform/crvdata/globals/globals.h"
#include "platform/framework/browse/browse_class.h"
#include "platform/runtime/window/dialogs.h"
#include "platform/runtime/window/threads.h"
#include "platform/siblings/crvmisc/notes.h"
#include "platform/siblings/crvpo/print_purchase_order.h"

namespace crvm2 {

using namespace crvdata;
using crv::ref;

namespace {

#define CRVM2_PO_FILES(function, file, name)                                                   \
    crv::FileManager& function()                                                               \
    {                                                                                          \
        static crv::FileManager m([]() -> crv::data::File& { return file; }, name);           \
        return m;                                                                              \
    }
CRVM2_PO_FILES(podetailFiles, PODETAIL, "PODetail")
CRVM2_PO_FILES(apinvFiles, APINV, "APInv")
CRVM2_PO_FILES(vendorFiles, APVENDOR, "APVendor")
#undef CRVM2_PO_FILES

class POViewWindow : public crv::WindowManager {
public:
    POViewWindow()
        : WindowManager("OVViewPO", "Viewing a Purchase Order"), nav_(window()), lines_(*this, podetailFiles()),
          invoices_(*this, apinvFiles()), notes_(*this, crvmisc::notesFiles())
    {
        helpTopic = "UpdatePOMaster";
        helpPage = "html/OV_Active_Job_Cost.htm#ov_view_purchase_order_button";
        crv::Window& w = window();
        w.width = 450;
        w.height = 290;
        w.resizable = true;
        place(w.group("Vendor Information"), nullptr, 4, 2, 180, 100);
        int y = 12;
        show("Vendor:", {ref(POM.VendorID), "POM:VendorID"}, "@n_6", 8, y, 30, 30);
        show(nullptr, {ref(APV.VendorName), "APV:VendorName"}, "@s35", 72, y, 108);
        show(nullptr, {ref(APV.Address), "APV:Address"}, "@s25", 8, y += 10, 154);
        map_ = iconButton("?MAP", "map.ico", "View Map of Address", 164, y);
        show(nullptr, {ref(APV.Address2), "APV:Address2"}, "@s25", 8, y += 10, 154);
        show(nullptr, {ref(vendorCityStZip), "VENDORCITYSTZIP"}, "@s40", 8, y += 10, 170);
        show("Phone:", {ref(APV.Phone), "APV:Phone"}, "@s14", 8, y += 12, 140, 30);
        show("Contact:", {ref(APV.Contact), "APV:Contact"}, "@s40", 8, y += 10, 140, 30);
        show("Email:", {ref(APV.Email), "APV:Email"}, "@s60", 8, y += 10, 124, 30);
        email_ = iconButton("?SENDEMAIL", "eml.ico", "Send an Email Message", 164, y);
        place(w.group("Ship To"), nullptr, 188, 2, 130, 100);
        y = 12;
        show(nullptr, {ref(shipToType), "SHIPTOTYPE"}, "@s20", 192, y, 122);
        show(nullptr, {ref(POM.ShipToName), "POM:ShipToName"}, "@s30", 192, y += 10, 122);
        show(nullptr, {ref(POM.ShipToAddress1), "POM:ShipToAddress1"}, "@s30", 192, y += 10, 122);
        show(nullptr, {ref(POM.ShipToAddress2), "POM:ShipToAddress2"}, "@s30", 192, y += 10, 122);
        show(nullptr, {ref(shipToCityStateZip), "SHIPTOCITYSTATEZIP"}, "@s40", 192, y += 10, 122);
        place(w.group("Dates && Miscellaneous"), nullptr, 322, 2, 124, 100);
        y = 12;
        show("Purch. Order #:", {ref(POM.PONumber), "POM:PONumber"}, "@s12", 326, y, 56, 60);
        show("Issue Date:", {ref(POM.IssueDate), "POM:IssueDate"}, "@d1b", 326, y += 10, 56, 60);
        show("Accept Date:", {ref(POM.DeliverAfterDate), "POM:DeliverAfterDate"}, "@d1b", 326, y += 10, 56, 60);
        show("Delivery Date:", {ref(POM.DeliveryDate), "POM:DeliveryDate"}, "@d1b", 326, y += 10, 56, 60);
        show("Deadline Date:", {ref(POM.DeadlineDate), "POM:DeadlineDate"}, "@d1b", 326, y += 10, 56, 60);
        show("Default Job:", {ref(POM.DefaultJob), "POM:DefaultJob"}, "@s10", 326, y += 10, 56, 60);
        const int taxable = w.check("Taxable", {ref(POM.Taxable), "POM:TAXABLE"});
        place(taxable, "?POM:TAXABLE", 326, y += 12, 60, 10);
        w.ctl(taxable).readOnly = w.ctl(taxable).disable = true;

        sheet_ = w.sheet();
        place(sheet_, "?SHEET", 4, 104, 442, 136);
        w.inside(sheet_);
        const int linesTab = w.tab("PO Line Items");
        w.inside(linesTab);
        lines_.list({{"ID", ref(lines_.itemId), "s7", 26},
                     {"Description", ref(lines_.description), "s30", 85},
                     {"Cost Code", ref(POD.CostCode), "s14", 56},
                     {"Quantity", ref(POD.QtyOrdered), "n-10.2b", 46, 'R'},
                     {"Unit Price", ref(POD.UnitPrice), "n-11.2b", 46, 'R'},
                     {"Amount", ref(POD.TotalAmount), "n-19.2b", 52, 'R'}});
        place(lines_.listFeq(), "?BROWSE:2", 8, 120, 434, 116);
        lines_.sortOrders({{"", PODETAIL.KeyPOID, {}, crv::Locator::None}});
        lines_.range(ref(POD.POID), ref(POM.POID));
        w.inside(sheet_);
        const int reconTab = w.tab("Reconciliation");
        w.inside(reconTab);
        invoices_.list({{"Invoice Number", ref(API.InvoiceNo), "s30", 78},
                        {"Date", ref(API.InvoiceDate), "d1", 39, 'R'},
                        {"Amount", ref(API.ApprovedAmount), "n-19.2", 71, 'R'},
                        {"Invoice ID", ref(API.InvoiceID), "n_6", 37, 'R'}});
        place(invoices_.listFeq(), "?LIST", 8, 120, 434, 116);
        invoices_.sortOrders({{"", APINV.KeyVendorID, {}, crv::Locator::None}});
        invoices_.range(ref(API.VendorID), ref(POM.VendorID));
        invoices_.bindFilter("POM:POID", ref(POM.POID));
        invoices_.setFilter("(API:POID=POM:POID)");
        w.inside(sheet_);
        attachmentsTab_ = w.tab("Attachments");
        notesTab_ = w.tab("Notes");
        w.inside(notesTab_);
        // The order's notes by their key, the owner bound as values rather than pasted into a filter.
        notes_.list({{"Date", ref(NOTE.Date), "d1", 42, 'R'}, {"Heading", ref(NOTE.Heading), "s20", 80},
                     {"Note", ref(NOTE.Note), "s255", 300}});
        place(notes_.listFeq(), "?LIST:2", 8, 120, 434, 98);
        notes_.sortOrders({{"", NOTES.KeyEntityID, {}, crv::Locator::None}});
        notes_.range(ref(NOTE.FileName), ref(noteKind_));
        notes_.range(ref(NOTE.EntityID), ref(noteEntity_));
        sendNotes_ = SendToButtons::button(w, "Send List Contents to ...");
        place(sendNotes_, "?SENDTO", 8, 221, 16, 14);
        sendTo_.add(sendNotes_, notes_, [] {
            return "Notes for PO " + std::string(POM.PONumber.clip()) + " to Vendor (" + std::to_string(POM.VendorID) +
                   ") " + std::string(APV.VendorName.clip());
        });
        notes_.insertButton = button("&Insert", "?INSERT:2", 282, 221, 50);
        notes_.changeButton = button("&Change", "?CHANGE:2", 336, 221, 50);
        notes_.deleteButton = button("&Delete", "?DELETE:2", 390, 221, 50);
        procedure(6, [] {
            JOBFIELD = "POMaster";
            REPORTFILTER = std::to_string(POM.POID);
            crvmisc::UPDATENOTES();
        });
        notes_.updateForm(6);
        w.inside(0);

        show("Subtotal:", {ref(POM.PreTaxAmount), "POM:PreTaxAmount"}, "@n-19.2", 330, 242, 70, 40);
        show("Tax (", {ref(POM.TaxRate), "POM:TAXRATE"}, "@n8.2~%)~", 250, 252, 40, 20);
        show(nullptr, {ref(POM.TaxAmount), "POM:TaxAmount"}, "@n-19.2", 370, 252, 70);
        show("Total:", {ref(POM.POAmount), "POM:POAmount"}, "@n-19.2", 330, 264, 70, 40);
        print_ = button("&Print", "?PRINT", 4, 272, 50);
        closeAll_ = button("Close &All", "?CLOSEALL", 58, 272, 50);
        helpButton = button("Help", "?HELP", 112, 272, 50);
        close_ = button("Close", "?CANCEL", 166, 272, 50);
        w.ctl(close_).isCancel = true;
        addService(sendTo_);
        addFile(vendorFiles());
    }

    // The attachments tab, once the order to show is in the buffer: its key and caption are the
    // order's. The lists' header sort comes before the navigator and the column fitter.
    void declareAttachments()
    {
        readVendor();
        AttachmentOwner owner;
        owner.kind = "POMaster";
        owner.numericKey = int32_t(POM.POID);
        owner.questionTail = "to this Purchase Order?";
        owner.caption = "Purchase Order" + (POM.PONumber.blank() ? std::string() : " #" + std::string(POM.PONumber.clip())) +
                        " from Vendor (" + std::to_string(POM.VendorID) + ") " + std::string(APV.VendorName.clip());
        noteEntity_ = std::to_string(POM.POID);
        attachments_ = std::make_unique<ViewAttachments>(*this, owner, sheet_, attachmentsTab_, 3, 8, 120, 434, 116);
        attachments_->boldTab = false;
        for (crv::BrowseClass* b : {static_cast<crv::BrowseClass*>(&lines_), &invoices_, &attachments_->tab.browse(), &notes_}) {
            sorts_.push_back(std::make_unique<HeaderSortClass>(window()));
            sorts_.back()->init(*b);
            addService(*sorts_.back());
            fit_.addListBox(b->listFeq(), b->rows());
        }
        addService(fit_);
        addService(nav_);
    }

    crv::Str<40> vendorCityStZip, shipToCityStateZip;
    crv::Str<20> shipToType;

    int init() override
    {
        if (const int r = WindowManager::init())
            return r;
        if (!takeViewRequest(*this))
            return 1;
        return 0;
    }

    void open() override
    {
        crv::Window& w = window();
        w.ctl(closeAll_).hide = CloseAllHidden == 1;
        w.ctl(print_).alert(crv::key::MouseRight);
        readVendor();
        subtotal();
        vendorCityStZip = std::string(APV.City.clip()) + ", " + APV.State.str() + "  " + APV.Zip.str();
        const std::string type(POM.SHIPTOTYPE.clip());
        shipToType = type == "Job"        ? "Job " + POM.SHIPTOJOB.str()
                     : type == "Vendor"   ? "Vendor " + std::to_string(POM.SHIPTOVENDOR)
                     : type == "Customer" ? "Customer " + std::to_string(POM.SHIPTOCUSTOMER)
                                          : std::string();
        shipToCityStateZip = std::string(POM.ShipToCity.clip()) + "  " + POM.ShipToState.str() + "  " + POM.ShipToZip.str();
        WindowManager::open();
    }

    int takeFieldEvent() override
    {
        if (field() == print_ && event() == crv::event::AlertKey && keyCode() == crv::key::MouseRight) {
            offerPrintMenu(window(), print_);
        }
        return WindowManager::takeFieldEvent();
    }

    int takeAccepted() override
    {
        if (field() == email_) {
            ledgers::emailTo(std::string(APV.Email.clip()), std::string(APV.Contact.clip()));
        } else if (field() == map_) {
            if (!APV.Address.blank()) {
                JOBFIELD = "Vendor";
                if (const Procedure p = findProcedure("DISPLAYMAP"))
                    p();
            }
            window().select(close_);
        } else if (field() == print_)
            print();
        else if (field() == closeAll_)
            crv::start(CloseAll, 25000);
        else if (field() == close_)
            close();
        readVendor();
        return WindowManager::takeAccepted();
    }

private:
    struct Lines : crv::BrowseClass {
        using BrowseClass::BrowseClass;
        crv::Str<12> itemId;
        crv::Str<30> description;
        void setQueueRecord() override
        {
            if (POD.TextFlag == 1) {
                itemId = "Text";
                const std::string text(POD.Text.clip());
                description = text.size() <= 30 ? text : text.substr(0, 27) + "...";
            } else {
                itemId = POD.ItemID.clip();
                description = POD.Description.clip();
            }
        }
    };

    void readVendor()
    {
        APVENDOR.clear();
        APV.VendorID = POM.VendorID;
        if (APVENDOR.fetch(APVENDOR.KeyVendorID) != 0)
            APVENDOR.clear();
    }

    // The lines' amounts summed into the order's subtotal as shown.
    void subtotal()
    {
        if (PODETAIL.open() != 0)
            return;
        const PODETAIL_Record kept = POD;
        crv::Decimal<15, 2> sum;
        PODETAIL.clear();
        POD.POID = POM.POID;
        PODETAIL.set(PODETAIL.KeyPOID, PODETAIL.KeyPOID);
        while (PODETAIL.next() == 0 && POD.POID == POM.POID)
            sum += POD.TotalAmount;
        POM.PreTaxAmount = sum;
        POD = kept;
        PODETAIL.close();
    }

    void print()
    {
        DECIMALVARIABLE = POM.POID;
        crvpo::PRINTPURCHASEORDERSERVER();
        if (GLO_PRINTPREVIEW == 0)
            GLO_PRINTPREVIEW = 1;
    }

    int iconButton(const char* label, const char* icon, const char* tip, int x, int y)
    {
        crv::Window& w = window();
        const int b = w.button("");
        placeAt(w, b, label, x, y, 14, 10);
        w.ctl(b).icon = icon;
        w.ctl(b).tip = tip;
        return b;
    }
    int button(const char* text, const char* label, int x, int y, int width)
    {
        return placeButton(window(), text, label, x, y, width, 15);
    }
    void place(int feq, const char* label, int x, int y, int width, int height)
    {
        placeAt(window(), feq, label, x, y, width, height);
    }
    void show(const char* prompt, crv::Use use, const char* picture, int x, int y, int width, int promptWidth = 0)
    {
        placeField(window(), prompt, std::move(use), picture, x, y, width, promptWidth ? promptWidth : 40);
    }

    FieldNavigatorClass nav_;
    ColumnFitClass fit_{window()};
    SendToButtons sendTo_;
    Lines lines_;
    crv::BrowseClass invoices_, notes_;
    std::unique_ptr<ViewAttachments> attachments_;
    std::vector<std::unique_ptr<HeaderSortClass>> sorts_;
    crv::Str<10> noteKind_ = "POMaster";
    crv::Str<20> noteEntity_;
    int sheet_ = 0, attachmentsTab_ = 0, notesTab_ = 0, sendNotes_ = 0;
    int print_ = 0, closeAll_ = 0, close_ = 0, email_ = 0, map_ = 0;
};

} // namespace

void OVViewPO()
{
    POViewWindow w;
    w.declareAttachments();
    w.run();
}

} // namespace crvm2
