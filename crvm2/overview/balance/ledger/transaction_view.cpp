// One ledger line, read only: its journal, dates and amount, its vendor, customer and employee,
// its job or equipment, cleared and void state, and the way on to its invoice, notes, posting
// reports, printout and voucher image.
#include <filesystem>

#include "crvdata/APINV.h"
#include "crvdata/APVENDOR.h"
#include "crvdata/ARCUST.h"
#include "crvdata/ARINV.h"
#include "crvdata/EQCODE.h"
#include "crvdata/EQHEADER.h"
#include "crvdata/GLMASTER.h"
#include "crvdata/GLTRANS.h"
#include "crvdata/IMAGES.h"
#include "crvdata/JCCOST.h"
#include "crvdata/JCHEADER.h"
#include "crvdata/PREMP.h"
#include "crvm2/frame/open_document.h"
#include "crvm2/frame/pay_rights.h"
#include "crvm2/frame/procedure_registry.h"
#include "crvm2/frame/stock_warning.h"
#include "crvm2/overview/balance/ledger/drill.h"
#include "crvm2/overview/balance/ledger/ledger.h"
#include "crvm2/overview/balance/ledger/transaction_texts.h"
#include "crvm2/overview/dashboard/module_values.h"
#include "platform/crvdata/globals/globals.h"
#include "platform/runtime/values/text.h"
#include "platform/runtime/window/dialogs.h"
#include "platform/siblings/crvmisc/gl_trans_description.h"
#include "platform/siblings/crvmisc/image_files.h"
#include "platform/siblings/crvmisc/notes.h"
#include "platform/siblings/crvmisc/posting_reports.h"

namespace crvm2 {
namespace {

using namespace crvdata;
using balance::place;
using crv::ref;
using crv::Use;

// "(id) name", or "(id) Not Found", cut to 50; blank without an id.
template <class F>
std::string partyText(uint32_t id, crv::data::File& file, F read)
{
    if (id == 0)
        return {};
    const std::string t = "(" + std::to_string(id) + ")";
    std::string name;
    bool found = false;
    if (file.open() == 0) {
        found = read(name);
        file.close();
    }
    return (found ? t + " " + name : t + " Not Found").substr(0, 50);
}

class TransactionView : public balance::DrillWindow {
public:
    TransactionView() : DrillWindow("OVViewTransaction", "Reviewing a Transaction", 470, 300) { declare(); }

    int init() override
    {
        const int level = WindowManager::init();
        // An insert or a delete has nothing to show: the standard warning, no window.
        if (request == Request::Insert || request == Request::Delete) {
            StockWarning(request == Request::Insert ? 19 : 21);
            return crv::level::Fatal;
        }
        return level;
    }

    void open() override
    {
        crv::Window& w = window();
        line_ = GLT;
        w.title = "Reviewing a Transaction";
        if (request == Request::View)
            w.ctl(ok_).hide = true;
        if (CloseAllHidden == 1)
            w.ctl(closeAll_).hide = true;
        prime();
        WindowManager::open();
        w.display();
    }

    int takeEvent() override
    {
        crv::Window& w = window();
        if (takePrintMenu(w, print_))
            return crv::level::Notify;
        if (event() == crv::event::MouseUp && (field() == apRegion_ || field() == arRegion_)) {
            openInvoice(field() == apRegion_);
            return crv::level::Notify;
        }
        return WindowManager::takeEvent();
    }

    int takeAccepted() override
    {
        const int f = field();
        if (f == apRegion_ || f == arRegion_) {
            openInvoice(f == apRegion_);
        } else if (f == posting_) {
            DECIMALVARIABLE = crv::Number(line_.JournalNo);
            crvmisc::VIEWPOSTINGREPORTS();
        } else if (f == print_) {
            REPORTFILTER = "Overview Transaction Detail";
            JCLIMITID = int32_t(line_.RecordID);
            if (Procedure p = findProcedure("PRINTOVERVIEW"))
                p();
            balance::restorePreview();
            GLT = line_;
        } else if (f == notes_) {
            const std::string id = std::to_string(line_.RecordID);
            JOBFIELD = "GLTrans";
            REPORTFILTER = std::string(crv::Str<15>(id).view()) + "Notes for Transaction #: " + id + ", Journal #: " +
                           crv::Number(line_.JournalNo).toString();
            crvmisc::BROWSENOTE();
            GLT = line_;
        } else if (f == pdf_) {
            openVoucher();
        }
        return DrillWindow::takeAccepted();
    }

    int kill() override
    {
        // The voucher's working copy lives only while its line is shown.
        if (!voucher_.empty()) {
            std::error_code ec;
            std::filesystem::remove(voucher_, ec);
        }
        if (request == Request::View)
            response = Response::Cancelled;
        return WindowManager::kill();
    }

private:
    int show(const char* prompt, crv::VarRef v, const std::string& name, const char* picture, int x, int y, int wd,
             int pw = 56)
    {
        crv::Window& w = window();
        if (prompt)
            at(w.prompt(prompt), "", x, y, pw);
        return at(w.string(Use{v, name}, picture), "?" + name, x + (prompt ? pw + 2 : 0), y, wd);
    }

    void declare()
    {
        crv::Window& w = window();
        helpPage = "html/OV_Accounting_Overview.htm#ov_view_transaction_button";

        at(w.group("  General Information"), "", 4, 4, 226, 192);
        int y = 16;
        auto row = [&](const char* prompt, crv::VarRef v, const std::string& name, const char* picture, int wd = 70) {
            const int f = show(prompt, v, name, picture, 10, y, wd);
            y += 11;
            return f;
        };
        row("Record Number:", ref(line_.RecordID), "GLT:RecordID", "n_13");
        row("Group ID:", ref(line_.GroupID), "GLT:GroupID", "n_6b");
        row("G/L Account:", ref(line_.AccountNumber), "GLT:AccountNumber", "s12", 56);
        at(w.string(Use{ref(GLM.Description), "GLM:Description"}, "s40"), "?GLM:Description", 10, y, 214);
        y += 11;
        show("Fiscal Period:", ref(line_.FiscalPeriod), "GLT:FiscalPeriod", "n3", 10, y, 16);
        show(nullptr, ref(line_.FiscalPeriodLabel), "GLT:FiscalPeriodLabel", "s5", 88, y, 30);
        y += 11;
        row("User ID:", ref(line_.UserID), "GLT:UserID", "s3", 20);
        row("Journal ID:", ref(line_.JournalID), "GLT:JournalID", "s3", 20);
        row("Journal Number:", ref(line_.JournalNo), "GLT:JournalNo", "n_7b", 40);
        row("Line Number:", ref(line_.LineNo), "GLT:LineNo", "n_4b", 30);
        row("Description:", ref(line_.Description), "GLT:Description", "s30", 156);
        at(w.string(Use{ref(GLTRANSDESC), "GLTRANSDESC"}, "s250"), "?GLTRANSDESC", 10, y, 214);
        y += 11;
        row("Trans. Date:", ref(line_.TransDate), "GLT:TransDate", "d1", 50);
        row("Posting Date:", ref(line_.PostingDate), "GLT:PostingDate", "d1", 50);
        row("Posting Time:", ref(line_.PostingTime), "GLT:PostingTime", "T3B", 50);
        amount_ = show("Amount:", ref(line_.Amount), "GLT:Amount", "n19.2", 10, y, 76);
        amountMasked_ = at(w.string("Masked"), "?AMOUNTMASKED", 68, y, 76);
        at(w.string(Use{ref(side_), "CREDITDEBIT"}, "s7"), "?CREDITDEBIT", 148, y, 40);
        y += 11;
        at(w.string(Use{ref(voidMessage_), "VOIDMESSAGE"}, "s30"), "?VOIDMESSAGE", 68, y, 156);

        const int cleared = at(w.option("Cleared Status", Use{ref(line_.ClearedStatus), "GLT:ClearedStatus"}),
                               "?GLT:ClearedStatus", 4, 200, 226, 24);
        w.inside(cleared);
        at(w.radio("Outstanding", crv::Value("N")), "", 10, 210, 60, 10);
        at(w.radio("Marked for Clearing", crv::Value("M")), "", 74, 210, 80, 10);
        at(w.radio("Cleared", crv::Value("C")), "", 160, 210, 50, 10);
        w.inside(0);
        for (const crv::Control& c : w.controls())
            if (c.parent == cleared || c.feq == cleared)
                w.ctl(c.feq).disable = true;

        at(w.group("  Checking Transactions"), "", 4, 228, 226, 22);
        show("Check Number:", ref(line_.CheckNo), "GLT:CheckNo", "s8", 10, 238, 60);

        at(w.group("  Miscellaneous"), "", 236, 4, 230, 96);
        tax_ = show("Tax Amount:", ref(line_.Tax), "GLT:Tax", "n-19.2", 242, 16, 76);
        taxMasked_ = at(w.string("Masked"), "?TAXMASKED", 300, 16, 76);
        const int billed = at(w.check("Billed", Use{ref(line_.Billed), "GLT:Billed"}), "?GLT:Billed", 400, 16, 50, 10);
        w.ctl(billed).disable = true;
        show("Vendor ID:", ref(vendor_), "VENDORNAME", "s50", 242, 28, 164);
        employee_ = show("Employee ID:", ref(employeeText_), "EMPLOYEENAME", "s50", 242, 39, 164);
        employeeMasked_ = at(w.string("Masked"), "?EMPLOYEEMASKED", 300, 39, 164);
        show("Customer ID:", ref(customer_), "CUSTOMERNAME", "s50", 242, 50, 164);
        at(w.prompt("AP Inv Rec #:"), "?APPROMPT", 242, 62, 56);
        show(nullptr, ref(line_.APInvoiceID), "GLT:APInvoiceID", "n_6b", 300, 62, 40);
        apRegion_ = at(w.region(), "?APREGION", 242, 61, 100, 10);
        at(w.prompt("AR Inv Rec #:"), "?ARPROMPT", 242, 74, 56);
        show(nullptr, ref(line_.ARInvoiceID), "GLT:ARInvoiceID", "n_6b", 300, 74, 40);
        arRegion_ = at(w.region(), "?ARREGION", 242, 73, 100, 10);
        for (int r : {apRegion_, arRegion_})
            w.ctl(r).cursor = "hand2.cur";

        const int sub = at(w.option("Subsidiary ID", Use{ref(line_.SubsidiaryID), "GLT:SubsidiaryID"}),
                           "?GLT:SubsidiaryID", 236, 104, 230, 24);
        w.inside(sub);
        at(w.radio("None", crv::Value("N")), "", 242, 114, 40, 10);
        at(w.radio("Job", crv::Value("J")), "", 290, 114, 40, 10);
        at(w.radio("Equipment", crv::Value("E")), "", 334, 114, 56, 10);
        at(w.radio("Inventory", crv::Value("I")), "", 396, 114, 56, 10);
        w.inside(0);
        for (const crv::Control& c : w.controls())
            if (c.parent == sub || c.feq == sub)
                w.ctl(c.feq).disable = true;
        subGroup_ = at(w.group("  Subsidiary Information"), "", 236, 130, 230, 120);
        y = 142;
        // Each row's prompt and value show only for the kinds of line they belong to.
        auto subRow = [&](const char* prompt, crv::VarRef v, const std::string& name, const char* picture, int wd,
                          std::vector<int>& into) {
            const size_t first = w.controls().size();
            const int value = show(prompt, v, name, picture, 242, y, wd);
            for (size_t i = first; i < w.controls().size(); ++i)
                into.push_back(w.controls()[i].feq);
            return value;
        };
        subRow("G/L Account:", ref(line_.AccountNumber), "GLT:AccountNumber:2", "s12", 56, both_);
        both_.push_back(at(w.string(Use{ref(GLM.Description), "GLM:Description:2"}, "s40"), "?GLM:Description:2", 360, y, 100));
        y += 11;
        const int jobY = y;
        subRow("Job ID:", ref(line_.JobID), "GLT:JobID", "s10", 46, job_);
        job_.push_back(at(w.string(Use{ref(sub1_), "SUBSIDIARYDESCRIPTION1"}, "s30"), "?SUBSIDIARYDESCRIPTION1", 350, y, 110));
        y += 11;
        subRow("Cost Code:", ref(line_.CostCode), "GLT:CostCode", "s10", 46, job_);
        job_.push_back(at(w.string(Use{ref(sub2_), "SUBSIDIARYDESCRIPTION2"}, "s30"), "?SUBSIDIARYDESCRIPTION2", 350, y, 110));
        y += 11;
        subRow("Cost Type:", ref(line_.CostType), "GLT:CostType", "s1", 12, job_);
        y += 11;
        subRow("Group Code:", ref(line_.GroupCode), "GLT:GroupCode", "s3", 20, job_);
        y = jobY;
        subRow("Equipment ID:", ref(line_.EquipmentID), "GLT:EquipmentID", "s10", 46, equipment_);
        equipment_.push_back(at(w.string(Use{ref(sub1_), "SUBSIDIARYDESCRIPTION1:2"}, "s30"), "?SUBSIDIARYDESCRIPTION1:2", 350, y, 110));
        y += 11;
        subRow("Cost Category:", ref(line_.CostCategory), "GLT:CostCategory", "s10", 46, equipment_);
        equipment_.push_back(at(w.string(Use{ref(sub2_), "SUBSIDIARYDESCRIPTION2:2"}, "s30"), "?SUBSIDIARYDESCRIPTION2:2", 350, y, 110));
        y = jobY + 44;
        quantity_ = subRow("Quantity:", ref(line_.SubsidiaryQuantity), "GLT:SubsidiaryQuantity", "n19.2b", 76, both_);
        y += 11;
        subRow("Unit Name:", ref(line_.SubsidiaryUnit), "GLT:SubsidiaryUnit", "s10", 46, both_);

        const int by = 262;
        posting_ = at(w.button("View Posting Reports"), "?POSTINGREPORTS", 4, by, 96, 14);
        w.ctl(posting_).icon = "PostingReport.ico";
        print_ = at(w.button("Print"), "?PRINT", 104, by, 40, 14);
        alertPrintMenu(w, print_);
        notes_ = at(w.button("Notes"), "?NOTES", 148, by, 40, 14);
        pdf_ = at(w.button(""), "?PDFBUTTON", 192, by, 18, 14);
        w.ctl(pdf_).icon = "pdf.ico";
        w.ctl(pdf_).tip = "View PDF Image of Check";
        w.ctl(pdf_).hide = true;
        ok_ = at(w.button("OK"), "?OK", 266, by, 46, 14);
        closeAll_ = at(w.button("Close &All"), "?CLOSEALL", 316, by, 50, 14);
        close_ = at(w.button("Close"), "?CANCEL", 370, by, 46, 14);
        help_ = at(w.button("Help"), "?HELP", 420, by, 46, 14);
        w.ctl(close_).isCancel = true;
        helpButton = help_;
        for (int f : {amountMasked_, taxMasked_, employeeMasked_})
            w.ctl(f).hide = true;
    }

    void prime()
    {
        crv::Window& w = window();
        if (!findProcedure("PRINTOVERVIEW"))
            w.ctl(print_).disable = true;
        vendor_ = partyText(line_.VendorID, APVENDOR, [&](std::string& n) {
            APV.VendorID = line_.VendorID;
            const bool f = APVENDOR.fetch(APVENDOR.KeyVendorID) == 0;
            n = std::string(APV.VendorName.clip());
            return f;
        });
        customer_ = partyText(line_.CustomerID, ARCUST, [&](std::string& n) {
            ARC.CustomerID = line_.CustomerID;
            const bool f = ARCUST.fetch(ARCUST.KeyCustomerID) == 0;
            n = std::string(ARC.CustomerName.clip());
            return f;
        });
        employeeText_ = partyText(line_.EmployeeID, PREMP, [&](std::string& n) {
            PRE.EmployeeID = decltype(PRE.EmployeeID)(line_.EmployeeID);
            const bool f = PREMP.fetch(PREMP.KeyEmployeeID) == 0;
            n = std::string(PRE.FullName.clip());
            return f;
        });
        crvmisc::GLTRANSDESCRIPTION();
        if (crv::clipView(GLTRANSDESC.view()) == crv::clipView(line_.Description.view()))
            GLTRANSDESC = "";
        findVoucher();
        // A payroll line's amounts are the employee's pay: without the right, none of them shows.
        if (!seesLine(readPayRights(), line_)) {
            for (auto [shown, masked] : {std::pair{employee_, employeeMasked_}, {amount_, amountMasked_}, {tax_, taxMasked_}}) {
                w.ctl(shown).hide = true;
                w.ctl(masked).hide = false;
            }
            w.ctl(quantity_).hide = true;
            maskedQuantity_ = true;
            // The journal's posting shows the same amounts.
            w.ctl(posting_).disable = true;
        }
        side_ = line_.CreditDebit == "C" ? " Credit" : " Debit";
        subsidiary();
        voidMessage_ = balance::voidMessage(line_.VoidLinkID, line_.RecordID, line_.VoidReason.view());
        readAccount();
    }

    void readAccount()
    {
        GLMASTER.clear();
        if (GLMASTER.open() == 0) {
            GLM.AccountNumber = line_.AccountNumber;
            if (GLMASTER.fetch(GLMASTER.KeyAccount) != 0) {
                GLMASTER.clear();
                GLM.AccountNumber = line_.AccountNumber;
            }
            GLMASTER.close();
        }
    }

    void subsidiary()
    {
        crv::Window& w = window();
        const char kind = line_.SubsidiaryID.view().empty() ? ' ' : line_.SubsidiaryID.view()[0];
        auto showAll = [&](const std::vector<int>& fs, bool on) {
            for (int f : fs)
                w.ctl(f).hide = !on;
        };
        showAll(both_, kind == 'J' || kind == 'E');
        showAll(job_, kind == 'J');
        showAll(equipment_, kind == 'E');
        w.ctl(subGroup_).hide = kind != 'J' && kind != 'E';
        if (maskedQuantity_)
            w.ctl(quantity_).hide = true;
        sub1_ = "";
        sub2_ = "";
        if (kind == 'J') {
            if (JCHEADER.open() == 0) {
                JCH.JobID = line_.JobID;
                if (JCHEADER.fetch(JCHEADER.KeyJobID) == 0)
                    sub1_ = JCH.JobName.view().substr(0, 30);
                JCHEADER.close();
            }
            if (line_.CostCode == "0000000000") {
                sub2_ = "Job Billing";
            } else if (JCCOST.open() == 0) {
                JCC.JobEntryMask = line_.SubsidiaryCode;
                if (JCCOST.fetch(JCCOST.KeyRecordID) == 0)
                    sub2_ = JCC.Description.view().substr(0, 30);
                JCCOST.close();
            }
        } else if (kind == 'E') {
            if (EQHEADER.open() == 0) {
                EQH.EquipmentID = line_.EquipmentID;
                if (EQHEADER.fetch(EQHEADER.KeyEquipmentID) == 0)
                    sub1_ = EQH.Description.view().substr(0, 30);
                EQHEADER.close();
            }
            if (line_.CostCategory == ".I") {
                sub2_ = "Internal Income";
            } else if (line_.CostCategory == ".R") {
                sub2_ = "Rental Income";
            } else if (EQCODE.open() == 0) {
                EQD.CategoryID = line_.CostCategory;
                if (EQCODE.fetch(EQCODE.KeyCategoryID) == 0)
                    sub2_ = EQD.Description.view();
                EQCODE.close();
            }
        }
    }

    void findVoucher()
    {
        crv::Window& w = window();
        if (IMAGES.open() != 0)
            return;
        IMAGES.clear();
        IMG.Type = "GLTrans";
        IMG.NumericID = int32_t(line_.RecordID);
        IMAGES.set(IMAGES.KeyTypeNumericID, IMAGES.KeyTypeNumericID);
        if (IMAGES.next() == 0 && crv::upper(std::string(IMG.Type.clip())) == "GLTRANS" &&
            IMG.NumericID == int32_t(line_.RecordID)) {
            image_ = IMG;
            hasImage_ = true;
            w.ctl(pdf_).tip = balance::voucherTip(line_.Description.view(), line_.CheckNo.view());
            w.ctl(pdf_).hide = false;
        }
        IMAGES.close();
    }

    void openVoucher()
    {
        if (!hasImage_)
            return;
        IMG = image_;
        crvmisc::EXTRACTIMAGEFILE();
        const std::string path(PDFFILENAME.clip());
        if (GLOBALRESPONSE != Response::Completed || path.empty())
            return;
        voucher_ = path;
        OpenDocumentName = path;
        OpenDocument(0, path);
    }

    void openInvoice(bool payables)
    {
        const uint32_t id = payables ? line_.APInvoiceID : line_.ARInvoiceID;
        if (id == 0) {
            if (payables)
                crv::message("No Accounts Payable Invoice is associated with this transaction.", "No AP Invoice",
                             crv::Icon::Exclamation);
            else
                crv::message("No Accounts Receivable Invoice is associated with this transaction.", "No AR Invoice",
                             crv::Icon::Exclamation);
            return;
        }
        crv::data::File& file = payables ? static_cast<crv::data::File&>(APINV) : ARINV;
        if (file.open() == 0) {
            if (payables) {
                API.InvoiceID = id;
                APINV.fetch(APINV.KeyInvoiceID);
            } else {
                ARI.InvoiceID = id;
                ARINV.fetch(ARINV.KeyInvoiceID);
            }
            file.close();
        }
        GLOBALREQUEST = Request::Change;
        if (Procedure p = findProcedure(payables ? "OVVIEWAPINV" : "OVVIEWARINV"))
            p();
        GLT = line_;
        readAccount();
        window().display();
    }

    GLTRANS_Record line_{};
    IMAGES_Record image_{};
    bool hasImage_ = false, maskedQuantity_ = false;
    std::string voucher_;
    crv::Str<50> vendor_, customer_, employeeText_;
    crv::Str<30> voidMessage_, sub1_, sub2_;
    crv::Str<7> side_;
    std::vector<int> both_, job_, equipment_;
    int amount_ = 0, amountMasked_ = 0, tax_ = 0, taxMasked_ = 0, employee_ = 0, employeeMasked_ = 0, quantity_ = 0;
    int apRegion_ = 0, arRegion_ = 0, subGroup_ = 0;
    int posting_ = 0, print_ = 0, notes_ = 0, pdf_ = 0;
};

} // namespace

void OVViewTransaction()
{
    TransactionView w;
    w.run();
}

} // namespace crvm2
