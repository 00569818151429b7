#include "crvm2/overview/jobs/subcontract_status.h"

#include <string>

#include "crvdata/APINV.h"
#include "crvdata/APVENDORALIAS.h"
#include "crvdata/JCCOD.h"
#include "crvdata/JCCOH.h"
#include "crvdata/JCCOST.h"
#include "crvdata/JCHEADER.h"
#include "crvm2/frame/field_navigator.h"
#include "crvm2/frame/procedure_registry.h"
#include "crvm2/overview/dashboard/window/overview_window.h"
#include "crvm2/overview/jobs/job_layout.h"
#include "platform/crvdata/globals/globals.h"
#include "platform/framework/browse/browse_class.h"
#include "platform/runtime/window/threads.h"
#include "platform/siblings/crvmisc/subcontract.h"

namespace crvm2 {

using namespace crvdata;
using crv::ref;

namespace {

using Money = crv::Decimal<15, 2>;

crv::FileManager& apinvFiles()
{
    static crv::FileManager m([]() -> crv::data::File& { return APINV; }, "APInv");
    return m;
}
crv::FileManager& jccodFiles()
{
    static crv::FileManager m([]() -> crv::data::File& { return JCCOD; }, "JCCOD");
    return m;
}

class SubStatusWindow : public crv::WindowManager {
public:
    SubStatusWindow()
        : WindowManager("OVSubStatus", "Viewing a Subcontract"), nav_(window()), invoices_(*this, apinvFiles()),
          changes_(*this, jccodFiles())
    {
        helpPage = "html/OV_Active_Job_Cost.htm#ov_view_subcontract_button";
        crv::Window& w = window();
        w.width = 440;
        w.height = 300;
        place(w.group("  Subcontractor Information"), nullptr, 4, 4, 214, 104);
        int y = 14;
        show(nullptr, {ref(JCC.VendorNo), "JCC:VendorNo"}, "@n6_", 10, y, 40);
        show(nullptr, {ref(APVA.VendorName), "APVA:VENDORNAME"}, "@s35", 54, y, 160);
        show(nullptr, {ref(APVA.Address), "APVA:ADDRESS"}, "@s25", 10, y += 10, 200);
        show(nullptr, {ref(APVA.Address2), "APVA:ADDRESS2"}, "@s25", 10, y += 10, 200);
        show(nullptr, {ref(cityStateZip), "VCITYSTATEZIP"}, "@s40", 10, y += 10, 200);
        show("Phone:", {ref(APVA.Phone), "APVA:PHONE"}, "@s14", 10, y += 12, 100);
        show("Fax:", {ref(APVA.Fax), "APVA:FAX"}, "@s14", 10, y += 10, 100);
        show("Contact:", {ref(APVA.Contact), "APVA:CONTACT"}, "@s20", 10, y += 10, 100);
        show("Workers Comp. Expiration:", {ref(APVA.WCompExpire), "APVA:WCOMPEXPIRE"}, "@d1b", 10, y += 10, 50);
        show("General Liability Expiration:", {ref(APVA.LiabExpire), "APVA:LIABEXPIRE"}, "@d1b", 10, y += 10, 50);
        place(w.group("  Contract Information"), nullptr, 222, 4, 214, 104);
        y = 14;
        show("Job:", {ref(JCC.JobID), "JCC:JobID"}, "@s10", 226, y, 44, 40);
        show(nullptr, {ref(jobDescription), "JOBDESCRIPTION"}, "@s35", 314, y, 118);
        show("Cost Code:", {ref(JCC.EntryMask), "JCC:EntryMask"}, "@s14", 226, y += 12, 56, 40);
        show(nullptr, {ref(JCC.Description), "JCC:Description"}, "@s30", 326, y, 106);
        show("Original Budget:", {ref(JCC.OriginalBudget), "JCC:OriginalBudget"}, "@n-19.2", 226, y += 14, 80);
        show("Original Contract:", {ref(JCC.OriginalContract), "JCC:OriginalContract"}, "@n-19.2", 226, y += 12, 80);
        show("Current Contract:", {ref(JCC.CurrentBudget), "JCC:CurrentBudget"}, "@n-19.2", 226, y += 12, 80);

        place(w.group("  Subcontract Invoices"), nullptr, 4, 110, 432, 92);
        invoices_.list({{"Invoice #", ref(API.InvoiceNo), "s10", 50},
                        {"Date", ref(API.InvoiceDate), "d1", 44, 'R'},
                        {"Gross Amt.", ref(invoices_.gross), "n-19.2", 64, 'R'},
                        {"Original Ret.", ref(API.Retention), "n-19.2", 64, 'R'},
                        {"Remain. Ret.", ref(invoices_.remaining), "n-19.2", 64, 'R'},
                        {"Backcharged", ref(API.BackCharged), "n-19.2", 64, 'R'},
                        {"Net Amount", ref(invoices_.net), "n-19.2", 64, 'R'}});
        place(invoices_.listFeq(), "?LIST", 8, 120, 424, 78);
        invoices_.sortOrders({{"", APINV.KeyCostCode, {}, crv::Locator::None}});
        invoices_.bindFilter("JCC:JobID", ref(JCC.JobID));
        invoices_.bindFilter("JCC:EntryMask", ref(JCC.EntryMask));
        invoices_.bindFilter("GrossAmount", ref(invoices_.gross));
        invoices_.bindFilter("RetRemaining", ref(invoices_.remaining));
        invoices_.bindFilter("NetAmount", ref(invoices_.net));
        invoices_.setFilter("(API:Posted=1 AND API:JobID=JCC:JobID AND API:CostCode = JCC:EntryMask)");

        place(w.group("  Change Orders"), nullptr, 4, 204, 432, 68);
        changes_.list({{"Change Order ID", ref(JCCOD_.ChangeOrderID), "s10", 60},
                       {"Description", ref(changes_.description), "s30", 200},
                       {"Amount", ref(JCCOD_.BudgetRevisionAmt), "n-19.2", 80, 'R'}});
        place(changes_.listFeq(), "?LIST:2", 8, 214, 424, 54);
        changes_.sortOrders({{"", JCCOD.KeyJobCostCode, {}, crv::Locator::None}});
        changes_.range(ref(JCCOD_.JobID), ref(JCC.JobID));
        changes_.bindFilter("JCC:EntryMask", ref(JCC.EntryMask));
        changes_.setFilter("(JCCOD:CostCode=JCC:EntryMask)");

        view_ = button("&View Invoice", "?CHANGE", 4, 278, 60);
        review_ = button("On-Screen Subcontract Review", "?BUTTON6", 68, 278, 110);
        more_ = button("More Information", "?VIEWCONTRACTINFO", 182, 278, 64);
        ok_ = button("OK", "?OK", 262, 278, 40);
        cancel_ = button("Close", "?CANCEL", 306, 278, 40);
        window().ctl(cancel_).isCancel = true;
        closeAll_ = button("Close &All", "?CLOSEALL", 350, 278, 44);
        helpButton = button("Help", "?HELP", 398, 278, 38);
        addService(nav_);
        addFile(vendorAliasFiles());
    }

    crv::Str<40> cityStateZip;
    crv::Str<35> jobDescription;

    int init() override
    {
        if (const int r = WindowManager::init())
            return r;
        if (!takeViewRequest(*this))
            return 1;
        GLOBALREQUEST = 0;
        readOnce();
        return 0;
    }

    void open() override
    {
        window().ctl(closeAll_).hide = CloseAllHidden == 1;
        window().ctl(view_).disable = viewOnly() || !findProcedure("OVVIEWAPINV");
        WindowManager::open();
    }

    int takeAccepted() override
    {
        const int f = field();
        if (f == view_ || (f == invoices_.listFeq() && keyCode() == crv::key::MouseLeft2)) {
            viewInvoice();
        } else if (f == review_) {
            crvmisc::UPDATEAPSUBREV();
            invoices_.reset();
            changes_.reset();
        } else if (f == more_) {
            JOBFIELD = JCC.JobID;
            // Copies: the procedure reads JCCOST into the very buffer a view would point into.
            const std::string job(JCC.JobID.clip()), code(JCC.EntryMask.clip());
            crvmisc::VIEWSUBCONTRACT(job, code);
        } else if (f == ok_) {
            response = 1;
            close();
        } else if (f == cancel_) {
            response = 2;
            close();
        } else if (f == closeAll_) {
            crv::start(CloseAll, 25000);
        }
        return WindowManager::takeAccepted();
    }

private:
    struct Invoices : crv::BrowseClass {
        using BrowseClass::BrowseClass;
        Money gross, remaining, net;
        void setQueueRecord() override
        {
            gross = API.ApprovedAmount + API.BackCharged;
            remaining = API.Retention - API.RetentionBillingsApplied;
            net = API.ApprovedAmount - API.Retention;
        }
        bool validateRecord() override
        {
            setQueueRecord();
            return true;
        }
    };
    struct Changes : crv::BrowseClass {
        using BrowseClass::BrowseClass;
        crv::Str<60> description;
        void setQueueRecord() override
        {
            description = "";
            if (JCCOH.open() != 0)
                return;
            JCCOH.clear();
            JCCOH_.COID = JCCOD_.COID;
            if (JCCOH.fetch(JCCOH.KeyCOID) == 0)
                description = JCCOH_.Description.clip();
            JCCOH.close();
        }
    };

    static crv::FileManager& vendorAliasFiles()
    {
        static crv::FileManager m([]() -> crv::data::File& { return APVENDORALIAS; }, "APVendorAlias");
        return m;
    }

    // The vendor and the job's name, once at opening; the APVENDOR buffer is left alone.
    void readOnce()
    {
        APVENDORALIAS.clear();
        APVA.VendorID = JCC.VendorNo;
        if (APVENDORALIAS.fetch(APVENDORALIAS.KeyVendorID) != 0)
            APVENDORALIAS.clear();
        cityStateZip = std::string(APVA.City.clip()) + ", " + APVA.State.str() + "  " + std::string(APVA.Zip.view());
        if (JCHEADER.open() == 0) {
            JCHEADER.clear();
            JCH.JobID = JCC.JobID;
            jobDescription = JCHEADER.fetch(JCHEADER.KeyJobID) == 0 ? JCH.JobName.clip() : std::string_view();
            JCHEADER.close();
        }
    }

    void viewInvoice()
    {
        const Procedure view = findProcedure("OVVIEWAPINV");
        if (viewOnly() || !view || !invoices_.fetchSelected())
            return;
        GLOBALREQUEST = 2;
        view();
        invoices_.reset();
    }

    int button(const char* text, const char* label, int x, int y, int width)
    {
        return placeButton(window(), text, label, x, y, width, 15);
    }
    void place(int feq, const char* label, int x, int y, int width, int height)
    {
        placeAt(window(), feq, label, x, y, width, height);
    }
    void show(const char* prompt, crv::Use use, const char* picture, int x, int y, int width, int promptWidth = 96)
    {
        placeField(window(), prompt, std::move(use), picture, x, y, width, promptWidth);
    }

    FieldNavigatorClass nav_;
    Invoices invoices_;
    Changes changes_;
    int view_ = 0, review_ = 0, more_ = 0, ok_ = 0, cancel_ = 0, closeAll_ = 0;
};

} // namespace

void OVSubStatus()
{
    SubStatusWindow w;
    w.run();
}

} // namespace crvm2
