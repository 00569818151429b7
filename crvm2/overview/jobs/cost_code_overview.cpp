// One cost line of a job, read only: its budget in money and units, its cost and projection,
// its unit figures, its subcontractor and every ledger line posted to it with totals.
#include <cmath>

#include "crvdata/APINV.h"
#include "crvdata/APVENDOR.h"
#include "crvdata/EQHEADER.h"
#include "crvdata/GLTRANS.h"
#include "crvdata/JCCOST.h"
#include "crvdata/JCHEADER.h"
#include "crvdata/PREMP.h"
#include "crvdata/USERFILE.h"
#include "crvm2/frame/column_fit.h"
#include "crvm2/frame/header_sort.h"
#include "crvm2/frame/module_files.h"
#include "crvm2/frame/procedure_registry.h"
#include "crvm2/overview/jobs/job_layout.h"
#include "crvm2/overview/jobs/job_module_values.h"
#include "crvm2/overview/jobs/job_overview.h"
#include "crvm2/overview/jobs/job_prints.h"
#include "platform/crvdata/globals/globals.h"
#include "platform/framework/browse/browse_class.h"
#include "platform/runtime/data/layout.h"
#include "platform/runtime/values/text.h"
#include "platform/runtime/window/dialogs.h"
#include "platform/runtime/window/threads.h"
#include "platform/siblings/crvmisc/jccalc/jccalc.h"
#include "platform/siblings/crvmisc/notes.h"

namespace crvm2 {
namespace {

using namespace crvdata;
using crv::Use;
using crv::ref;
using Money = crv::Decimal<15, 2>;

std::string number(uint32_t n) { return std::to_string(n); }

class CostCodeOverview : public crv::WindowManager {
public:
    CostCodeOverview() : WindowManager("OVViewJCCost", "Cost Code Overview"), fit_(window()), list_(*this, *moduleFile("GLTRANS"))
    {
        line_ = JCC;
        declare();
    }

    int init() override
    {
        const int level = WindowManager::init();
        if (level != crv::level::Benign || request == Request::Insert || request == Request::Delete)
            return level;
        computeOnce();
        readRights();
        return level;
    }

    void open() override
    {
        crv::Window& w = window();
        const std::string suffix = ("Job " + std::string(line_.JobID.clip()) + ", Cost Code " +
                                    std::string(line_.EntryMask.clip()) + " - " + std::string(line_.Description.view()))
                                       .substr(0, 60);
        w.title = request == Request::View ? "View Record"
                                           : "Cost Code Overview  (" + std::string(crv::clipView(suffix)) + ")";
        if (CloseAllHidden == 1)
            w.ctl(closeAll_).hide = true;
        WindowManager::open();
        refreshVendor();
        totals();
    }

    void ask() override
    {
        if (request == Request::Insert || request == Request::Delete) {
            crv::message(request == Request::Insert
                             ? "This procedure was called to insert a record, however inserts are not allowed for this procedure.  Press OK to return to the calling procedure"
                             : "This procedure was called to delete a record, however deletions are not allowed for this procedure.  Press OK to return to the calling procedure",
                         "Invalid Request", crv::Icon::Exclamation);
            return;
        }
        WindowManager::ask();
    }

    int takeAccepted() override
    {
        crv::Window& w = window();
        const int f = field();
        if (f == ok_ || f == cancel_) {
            response = f == ok_ ? Response::Completed : Response::Cancelled;
            w.post(crv::event::CloseWindow);
        } else if (f == help_) {
            w.pressKey(crv::key::F1);
        } else if (f == closeAll_) {
            if (Procedure p = findProcedure("CLOSEALL"))
                crv::start(p, 25000);
        } else if (f == moreSub_) {
            subInfo();
        } else if (f == printDetail_) {
            printDetail();
        } else if (f == notes_) {
            // The owner key is the whole job id and entry mask (the cost line's key), so two long
            // codes of one job never share their notes.
            JOBFIELD = "JCCost";
            REPORTFILTER = std::string(line_.JobEntryMask.view()) + "Notes for Cost Code " +
                           std::string(line_.EntryMask.clip()) + " on Job " + std::string(line_.JobID.view());
            crvmisc::BROWSENOTE();
        }
        return WindowManager::takeAccepted();
    }

    const Money& totalAmount() const { return totalAmount_; }

private:
    int at(int feq, const std::string& label, int x, int y, int wd, int ht)
    {
        return place(window(), feq, label, x, y, wd, ht);
    }
    int show(const char* prompt, crv::VarRef v, const std::string& name, const char* picture, int x, int y, int wd = 70,
             int pw = 70)
    {
        crv::Window& w = window();
        if (prompt)
            at(w.prompt(prompt), "", x, y, pw, 8);
        return at(w.string(Use{v, name}, picture), "?" + name, x + (prompt ? pw + 2 : 0), y, wd, 8);
    }

    void declare()
    {
        crv::Window& w = window();
        w.width = 520;
        w.height = 330;
        w.icon = "mtools.ico";
        at(w.group("  Cost Code Information"), "", 4, 4, 252, 60);
        show("Cost Code:", ref(line_.CostCode), "JCC:CostCode", "s10", 10, 16, 60, 50);
        show("Cost Type:", ref(line_.CostType), "JCC:CostType", "s1", 130, 16, 20, 44);
        show("Group Code:", ref(line_.GroupCode), "JCC:GroupCode", "s3", 10, 28, 30, 50);
        show("Description:", ref(line_.Description), "JCC:Description", "s100", 10, 40, 186, 50);
        at(w.check("Cost Code has been marked Inactive", Use{ref(line_.Inactive), "JCC:Inactive"}), "?JCC:Inactive",
           10, 52, 200, 10);
        w.ctl(w.controls().back().feq).disable = true;
        at(w.group("  Budget Information"), "", 260, 4, 256, 60);
        at(w.string(Use{ref(unitName_), "UNITNAME"}, "s10"), "?UNITNAME", 320, 14, 70, 8);
        at(w.prompt("Amount"), "", 420, 14, 80, 8);
        const std::tuple<const char*, crv::Decimal<15, 2>*, crv::Decimal<15, 2>*, const char*, const char*> rows[] = {
            {"Original:", &line_.OriginalUnitBudget, &line_.OriginalBudget, "JCC:OriginalUnitBudget", "JCC:OriginalBudget"},
            {"Changes:", &line_.ChangeOrderUnits, &line_.ChangeOrders, "JCC:ChangeOrderUnits", "JCC:ChangeOrders"},
            {"Current:", &line_.CurrentUnitBudget, &line_.CurrentBudget, "JCC:CurrentUnitBudget", "JCC:CurrentBudget"}};
        int y = 24;
        for (const auto& [label, units, amount, un, an] : rows) {
            at(w.prompt(label), "", 266, y, 50, 8);
            at(w.string(Use{ref(*units), un}, "n-19.2"), std::string("?") + un, 320, y, 80, 8);
            at(w.string(Use{ref(*amount), an}, "n-19.2"), std::string("?") + an, 420, y, 80, 8);
            y += 11;
        }
        at(w.group("  Cost Information"), "", 4, 68, 252, 46);
        show("Cost to Date:", ref(line_.CostToDate), "JCC:CostToDate", "n-19.2", 10, 80, 80, 80);
        show("Percent Complete:", ref(line_.PercentComplete), "JCC:PercentComplete", "n7.2", 10, 91, 80, 80);
        show("Projected Cost:", ref(projected_), "PROJECTEDCOST", "n-19.2", 10, 102, 80, 80);
        at(w.group("  Unit Information"), "", 260, 68, 256, 46);
        at(w.string(Use{ref(utdPrompt_), "UTDPROMPT"}, "s30"), "?UTDPROMPT", 266, 80, 110, 8);
        at(w.string(Use{ref(line_.UnitsToDate), "JCC:UnitsToDate"}, "n-19.2"), "?JCC:UnitsToDate", 380, 80, 80, 8);
        at(w.string(Use{ref(bcpuPrompt_), "BCPUPROMPT"}, "s30"), "?BCPUPROMPT", 266, 91, 110, 8);
        at(w.string(Use{ref(bcpu_), "BCPU"}, "n-19.2"), "?BCPU", 380, 91, 80, 8);
        at(w.string(Use{ref(uctdPrompt_), "UCTDPROMPT"}, "s30"), "?UCTDPROMPT", 266, 102, 110, 8);
        at(w.string(Use{ref(uctd_), "UCTD"}, "n-19.2"), "?UCTD", 380, 102, 80, 8);
        at(w.prompt("Difference:"), "", 464, 80, 48, 8);
        at(w.string(Use{ref(udiff_), "UDIFF"}, "n-19.2"), "?UDIFF", 464, 91, 48, 8);
        at(w.group("  Subcontractor"), "", 4, 118, 512, 24);
        noSub_ = at(w.prompt("No subcontractor associated with this code"), "?NOSUB", 10, 128, 200, 8);
        vendorNo_ = at(w.string(Use{ref(line_.VendorNo), "JCC:VendorNo"}, "n_6"), "?JCC:VendorNo", 10, 128, 30, 8);
        vendorName_ = at(w.string(Use{ref(APV.VendorName), "APV:VendorName"}, "s35"), "?APV:VendorName", 44, 128, 200, 8);
        moreSub_ = at(w.button("&More Sub Info"), "?SUBINFOBUTTON", 440, 125, 70, 13);
        // One of the two lines shows, once the cost line is read.
        for (int f : {noSub_, vendorNo_, vendorName_, moreSub_})
            w.ctl(f).hide = true;
        at(w.group("  Transactions to this Cost Code"), "", 4, 146, 512, 148);
        at(list_.list({{"Rec #", ref(GLT.RecordID), "n13", 40, 'R'},
                       {"Date", ref(GLT.TransDate), "d1", 40, 'R'},
                       {"FP", ref(GLT.FiscalPeriodLabel), "s5", 24},
                       {"Description", ref(description_), "s50", 200},
                       {"Quantity", ref(quantity_), "n-19.2", 60, 'R'},
                       {"Unit", ref(line_.UnitName), "s8", 30},
                       {"Amount", ref(amount_), "n-19.2", 70, 'R'}}),
           "?List", 8, 156, 504, 120);
        list_.sortOrders({{"", GLTRANS.KeySubsidiaryCode, {}}});
        list_.range(ref(GLT.SubsidiaryCode), ref(line_.JobEntryMask));
        list_.row = [this] { transactionRow(); };
        list_.refilled = [this] { totals(); };
        list_.updateForm([] {
            if (Procedure p = findProcedure("OVVIEWTRANSACTION"))
                p();
        });
        list_.changeButton = at(w.button("&View Transaction"), "?CHANGE", 8, 278, 70, 13);
        sort_.init(list_);
        addService(sort_);
        fit_.addListBox(list_.listFeq(), list_.rows());
        addService(fit_);
        // Under the quantity column (after record, date, period and description) and the amount
        // column, which runs to the list's edge.
        at(w.prompt("Totals"), "", 270, 280, 30, 8);
        at(w.string(Use{ref(totalUnits_), "TOTALUNITS"}, "n-12.2"), "?TOTALUNITS", 8 + 40 + 40 + 24 + 200, 280, 60, 8);
        at(w.string(Use{ref(totalAmount_), "TOTALAMOUNT"}, "n-19.2"), "?TOTALAMOUNT", 8 + 504 - 78, 280, 78, 8);
        const int by = 310;
        printDetail_ = at(w.button("Print Detail Listing"), "?PRINTDETAIL", 4, by, 80, 14);
        notes_ = at(w.button("Notes"), "?NOTES", 88, by, 50, 14);
        ok_ = at(w.button("OK"), "?OK", 306, by, 50, 14);
        closeAll_ = at(w.button("Close &All"), "?CLOSEALL", 360, by, 50, 14);
        cancel_ = at(w.button("Close"), "?CANCEL", 414, by, 50, 14);
        help_ = at(w.button("Help"), "?HELP", 468, by, 48, 14);
        w.ctl(cancel_).isCancel = true;
        helpButton = help_;
        helpPage = "html/OV_Active_Job_Cost.htm#ov_view_cost_code_button";
    }

    void computeOnce()
    {
        const double pct = line_.PercentComplete.toDouble();
        projected_ = pct <= 0 ? line_.CurrentBudget.toDouble() : line_.CostToDate.toDouble() / pct * 100;
        crvmisc::JobCostFigures r{};
        if (crvmisc::JCCALC(std::to_string(OvFieldReportsCurrent), line_.JobEntryMask.view(), r, "D"))
            projected_ = r[1];
        bcpu_ = line_.CurrentUnitBudget == 0 ? crv::Number(0) : line_.CurrentBudget / line_.CurrentUnitBudget;
        uctd_ = line_.UnitsToDate == 0 ? crv::Number(0) : line_.CostToDate / line_.UnitsToDate;
        udiff_ = bcpu_ - uctd_;
        const std::string u(line_.UnitName.clip());
        utdPrompt_ = u.empty() ? "Units to Date" : u + " to Date";
        bcpuPrompt_ = u.empty() ? "Bgt. Cost per Unit" : "Bgt. Cost per " + u;
        uctdPrompt_ = u.empty() ? "Per Unit Cost to Date" : "Per " + u + " Cost to Date";
        unitName_ = u.empty() ? std::string("Units") : std::string(line_.UnitName.view());
    }

    void readRights()
    {
        if (USERFILE.open() != 0)
            return;
        USR.UserID = USERID;
        if (USERFILE.fetch(USERFILE.KeyUserID) == 0) {
            seesPay_ = USR.PRAmounts == 1;
            seesExecutives_ = USR.PRExecutive == 1;
        }
        USERFILE.close();
    }

    void refreshVendor()
    {
        crv::Window& w = window();
        const bool none = line_.VendorNo == 0;
        w.ctl(noSub_).hide = !none;
        for (int f : {vendorNo_, vendorName_, moreSub_})
            w.ctl(f).hide = none;
        APVENDOR.clear();
        if (!none && APVENDOR.open() == 0) {
            APV.VendorID = line_.VendorNo;
            if (APVENDOR.fetch(APVENDOR.KeyVendorID) != 0)
                APVENDOR.clear();
            APVENDOR.close();
        }
        w.display();
    }

    void subInfo()
    {
        std::string t = std::string(APV.VendorName.view()) + "|" + std::string(APV.Address.view());
        auto clipped = [&] { return std::string(crv::clipView(t)); };
        if (!APV.Address2.blank())
            t = clipped() + "|" + std::string(APV.Address2.view());
        t = clipped() + "|" + std::string(APV.City.clip()) + ", " + std::string(APV.State.view()) + "  " +
            std::string(APV.Zip.view()) + "|";
        if (!APV.Phone.blank())
            t = clipped() + "|Phone: " + std::string(APV.Phone.view());
        if (!APV.Fax.blank())
            t = clipped() + "|Fax:      " + std::string(APV.Fax.view()) + "|";
        if (!APV.Contact.blank())
            t = clipped() + "|Contact: " + std::string(APV.Contact.view()) + "|";
        crv::message(t.substr(0, 512), "Subcontractor Info.", crv::Icon::None);
    }

    void transactionRow()
    {
        const bool credit = GLT.CreditDebit == "C";
        amount_ = credit ? -crv::Number(GLT.Amount) : crv::Number(GLT.Amount);
        quantity_ = credit ? -crv::Number(GLT.SubsidiaryQuantity) : crv::Number(GLT.SubsidiaryQuantity);
        const char type = line_.CostType[0];
        std::string d(GLT.Description.clip());
        if (type == 'L') {
            if (GLT.EmployeeID != 0 && seesPay_ && PREMP.open() == 0) {
                PRE.EmployeeID = uint16_t(GLT.EmployeeID);
                const bool found = PREMP.fetch(PREMP.KeyEmployeeID) == 0;
                if (found && (seesExecutives_ || PRE.Executive != 1))
                    d = "(" + number(GLT.EmployeeID) + ") " + std::string(PRE.FullName.clip()) + " - " + d;
                PREMP.close();
            }
        } else if ((type == 'M' || type == 'S' || type == 'G') && GLT.APInvoiceID != 0) {
            if (APINV.open() == 0) {
                API.InvoiceID = GLT.APInvoiceID;
                if (APINV.fetch(APINV.KeyInvoiceID) == 0) {
                    std::string name;
                    if (APVENDOR.open() == 0) {
                        APV.VendorID = API.VendorID;
                        if (APVENDOR.fetch(APVENDOR.KeyVendorID) == 0)
                            name = std::string(APV.VendorName.clip());
                        APVENDOR.close();
                    }
                    d = "(" + number(API.VendorID) + ") " + name;
                    if (!API.InvoiceNo.blank())
                        d += "   Inv# " + std::string(API.InvoiceNo.clip());
                }
                APINV.close();
            }
        } else if (type == 'E' && !GLT.EquipmentID.blank()) {
            if (EQHEADER.open() == 0) {
                EQH.EquipmentID = GLT.EquipmentID;
                if (EQHEADER.fetch(EQHEADER.KeyEquipmentID) == 0)
                    d = "(" + std::string(GLT.EquipmentID.clip()) + ") " + std::string(EQH.Description.view());
                EQHEADER.close();
            }
        }
        description_ = d.substr(0, 50);
    }

    // Every ledger line of the cost line, not only those on screen.
    void totals()
    {
        if (GLTRANS.open() != 0)
            return;
        crv::Decimal<7, 2> debitUnits, creditUnits;
        Money debit, credit;
        GLT.SubsidiaryCode = line_.JobEntryMask;
        GLTRANS.set(GLTRANS.KeySubsidiaryCode, GLTRANS.KeySubsidiaryCode);
        int e;
        while ((e = GLTRANS.next()) == 0 && crv::data::equalNoCase(GLT.SubsidiaryCode.clip(), line_.JobEntryMask.clip())) {
            if (GLT.CreditDebit == "D")
                debitUnits += GLT.SubsidiaryQuantity, debit += GLT.Amount;
            else if (GLT.CreditDebit == "C")
                creditUnits += GLT.SubsidiaryQuantity, credit += GLT.Amount;
        }
        GLTRANS.close();
        if (e != 0 && e != 33)
            return;
        totalUnits_ = debitUnits - creditUnits;
        totalAmount_ = debit - credit;
        window().display();
    }

    void printDetail()
    {
        const std::string job(line_.JobID.clip()), code(line_.EntryMask.clip());
        const int answer = crv::message("Please indicate whether you wish to print a Job Cost Detail |Listing for Job " +
                                            job + ", Cost Code " + code + " or select from a list of |" +
                                            "Job Cost Detail Listing limits.",
                                        "Select a Printing Procedure", crv::Icon::Printer, "&Print Now|&View Limits|&Cancel");
        if (answer == 1) {
            JobPrintContext c;
            c.jobId = job;
            c.costCode = line_.CostCode.view();
            c.costType = line_.CostType[0];
            printThroughLimits(JobPrint::DetailListing, c, true);
        } else if (answer == 2) {
            if (Procedure p = findProcedure("BROWSEJCDETAILLIMITS"))
                p();
        }
        if (answer == 1 || answer == 2) {
            // Both read again by their keys: the job by its id, the cost line by its record id.
            if (JCHEADER.open() == 0) {
                JCH.JobID = line_.JobID;
                JCHEADER.fetch(JCHEADER.KeyJobID);
                JCHEADER.close();
            }
            if (JCCOST.open() == 0) {
                JCC.JobEntryMask = line_.JobEntryMask;
                if (JCCOST.fetch(JCCOST.KeyRecordID) == 0)
                    line_ = JCC;
                JCCOST.close();
            }
            list_.reset();
            refreshVendor();
        }
        if (GLO_PRINTPREVIEW == 0)
            GLO_PRINTPREVIEW = 1;
    }

    struct Lines : crv::BrowseClass {
        using BrowseClass::BrowseClass;
        std::function<void()> row, refilled;
        void setQueueRecord() override { row(); }
        void resetFromView() override { refilled(); }
    };

    ColumnFitClass fit_;
    HeaderSortClass sort_{window()};
    Lines list_;
    JCCOST_Record line_{};
    Money projected_, bcpu_, uctd_, udiff_, amount_, totalAmount_;
    crv::Decimal<7, 2> quantity_;
    crv::Decimal<9, 2> totalUnits_;
    crv::Str<10> unitName_;
    crv::Str<30> utdPrompt_, bcpuPrompt_, uctdPrompt_;
    crv::Str<50> description_;
    bool seesPay_ = false, seesExecutives_ = false;
    int noSub_ = 0, vendorNo_ = 0, vendorName_ = 0, moreSub_ = 0, printDetail_ = 0, notes_ = 0, ok_ = 0, closeAll_ = 0,
        cancel_ = 0, help_ = 0;
};

} // namespace

void OVViewJCCost()
{
    CostCodeOverview w;
    w.run();
}

} // namespace crvm2
