// The payroll transaction view: one posted paycheck read-only, with its employee, timesheet
// lines, the taxes and deductions withheld, notes, attachments and the check's image.
#include <algorithm>

#include "crvdata/GLTRANS.h"
#include "crvdata/IMAGES.h"
#include "crvdata/PRDED.h"
#include "crvdata/PRDETAIL.h"
#include "crvdata/PREMP.h"
#include "crvdata/PRTDED.h"
#include "crvdata/PRTRANS.h"
#include "crvdata/SYSTEMS.h"
#include "crvm2/frame/open_document.h"
#include "crvm2/frame/procedure_registry.h"
#include "crvm2/frame/stock_warning.h"
#include "crvm2/overview/activity/payroll/pay_rights.h"
#include "crvm2/overview/activity/payroll/payroll.h"
#include "crvm2/overview/activity/payroll/payroll_files.h"
#include "crvm2/overview/activity/payroll/tab_layout.h"
#include "crvm2/overview/activity/payroll/view_parts.h"
#include "crvm2/overview/dashboard/opened_files.h"
#include "crvm2/overview/ledgers/ar_invoice_view.h"
#include "crvm2/overview/ledgers/drill_tabs.h"
#include "crvm2/overview/ledgers/layout.h"
#include "platform/crvdata/globals/globals.h"
#include "platform/framework/browse/browse_class.h"
#include "platform/framework/window/form_manager.h"
#include "platform/runtime/files/file_ops.h"
#include "platform/runtime/queue/queue.h"
#include "platform/runtime/values/text.h"
#include "platform/runtime/window/dialogs.h"
#include "platform/siblings/crvmisc/image_files.h"
#include "platform/siblings/crvmisc/notes_forms.h"

namespace crvm2 {

using namespace crvdata;
using namespace crvm2::payroll;
using crv::ref;
using ledgers::at;

namespace {

std::string timesheetText()
{
    const std::string first(PRE.FirstName.clip());
    return "Timesheet for Emp. (" + std::to_string(PRE.EmployeeID) + ") " +
           (first.empty() ? std::string() : first.substr(0, 1)) + ". " + std::string(PRE.LastName.clip());
}

struct DeductionRow {
    crv::Str<30> DQDESCRIPTION;
    Money DQAMOUNT;
};
crv::QueueFields queueFields(DeductionRow& r)
{
    return {{"DQDESCRIPTION", ref(r.DQDESCRIPTION)}, {"DQAMOUNT", ref(r.DQAMOUNT)}};
}

struct TimesheetList : crv::BrowseClass {
    using BrowseClass::BrowseClass;
    crv::Decimal<15, 2> totalHours;
    crv::Str<40> distribution;
    void setQueueRecord() override
    {
        totalHours = crv::Number(PRDET.RegHours) + PRDET.OvtHours + PRDET.PremiumHours;
        const std::string type(PRDET.DetailType.clip());
        // The payroll module writes the ledger type both spelled out and as "G/L".
        if (type == "G/L Account" || type == "G/L") {
            distribution = "Account " + std::string(PRDET.GLAccount.view());
        } else if (type == "Job") {
            const std::string code(PRDET.CostCode.view());
            const size_t len = std::min<size_t>(COSTCODELEN, code.size());
            std::string costType = code.size() > 10 ? crv::clip(code.substr(10, 4)) : std::string();
            // A code kept as typed carries its type straight after it.
            if (costType.empty() && code.find_first_not_of(' ', len) != std::string::npos)
                costType = crv::clip(code.substr(code.find_first_not_of(' ', len)));
            distribution = "Job " + std::string(PRDET.JobID.clip()) + " " + code.substr(0, len) + costType;
        } else if (type == "Equipment") {
            distribution = "Equipment " + std::string(PRDET.EquipmentID.clip()) + " " + std::string(PRDET.CostCategory.view());
        } else {
            distribution.clear();
        }
    }
};

struct PrTransView : crv::FormManager {
    PayRights rights = readPayRights();
    bool sees = false;
    crv::Str<18> masked = kMasked;
    crv::Str<50> employeeName, address[3];
    crv::Queue<DeductionRow> deductions;
    std::string checkCopy;
    int map = 0, email = 0, postingReports = 0, viewCheck = 0;
    std::unique_ptr<OpenedFiles> files;
    ledgers::DrillTabs tabs;

    PrTransView()
        : FormManager("OVViewPRTrans", "Viewing a Payroll Transaction", PRTRANSFiles()),
          tabs(*this, {"PRTrans", [] { return uint32_t(PRTR.TransID); }, timesheetText, "PRTrans", "to this Posted Timesheet?"})
    {
        cancelAsks = false;
        changeTitle = "Viewing a Payroll Transaction";
        viewTitle = "View Record";
        addFile(crvmisc::imagesFiles());
        addFile(crvmisc::notesFiles());
        procedure(1, crvmisc::UPDATEIMAGES);
        procedure(2, crvmisc::UPDATENOTES);
    }

    int init() override
    {
        if (refusedRequest())
            return crv::level::Fatal;
        files = std::make_unique<OpenedFiles>(
            std::initializer_list<crv::data::File*>{&PREMP, &PRDETAIL, &PRTDED, &PRDED, &SYSTEMS, &GLTRANS});
        readEmployee();
        sees = rights.seesPayOf(PRE.Executive);
        build();
        return FormManager::init();
    }

    void readEmployee()
    {
        PREMP.clear();
        PRE.EmployeeID = PRTR.EmployeeID;
        if (PREMP.fetch(PREMP.KeyEmployeeID) != 0)
            PREMP.clear();
    }

    void build()
    {
        employeeName = lastNameFirst();
        for (auto& a : address)
            a.clear();
        size_t n = 0;
        if (!PRE.Address1.blank())
            address[n++] = PRE.Address1.str();
        if (!PRE.Address2.blank())
            address[n++] = PRE.Address2.str();
        address[n] = std::string(PRE.City.clip()) + ", " + std::string(PRE.State.clip()) + "  " + std::string(PRE.Zip.clip());

        if (PRTR.VoidTransID == 0)
            VOIDMESSAGE.clear();
        else if (PRTR.VoidTransID < uint32_t(PRTR.TransID))
            VOIDMESSAGE = PRTR.VoidReason.blank() ? std::string("Voids a Prior Timesheet") : PRTR.VoidReason.str();
        else
            VOIDMESSAGE = PRTR.VoidReason.blank() ? std::string("Voided") : "Voided - " + PRTR.VoidReason.str();

        deductions.free();
        SYSTEMS.set();
        const bool tiers = SYSTEMS.next() == 0 && SYS.PRTWOTIERSS == 1;
        auto row = [&](const std::string& d, const Money& amount) {
            deductions.DQDESCRIPTION = d;
            deductions.DQAMOUNT = amount;
            deductions.add();
        };
        if (!PRTR.Federal.isZero())
            row("Federal Tax", PRTR.Federal);
        if (tiers) {
            if (!PRTR.SSWithheld.isZero())
                row("Tier I", PRTR.SSWithheld);
            if (!PRTR.TierIIWithheld.isZero())
                row("Tier II", PRTR.TierIIWithheld);
        } else if (!PRTR.SSWithheld.isZero()) {
            row("Social Security", PRTR.SSWithheld);
        }
        row("Medicare", PRTR.MCWithheld);
        // A line's taxes join the row of the same description, in the order they first appear.
        auto merge = [&](const std::string& d, const Money& amount) {
            for (size_t i = 1; i <= deductions.records(); ++i)
                if (deductions.get(i) == 0 && deductions.DQDESCRIPTION.clip() == d) {
                    add(deductions.DQAMOUNT, amount);
                    deductions.put();
                    return;
                }
            row(d, amount);
        };
        const int32_t trans = PRTR.TransID;
        PRDETAIL.clear();
        PRDET.TransID = trans;
        PRDETAIL.set(PRDETAIL.KeyTransID, PRDETAIL.KeyTransID);
        while (PRDETAIL.next() == 0 && PRDET.TransID == trans) {
            const std::string state(PRDET.State.view());
            if (!PRDET.StateWith.isZero())
                merge("State Tax (" + state + ")", PRDET.StateWith);
            if (!PRDET.StateUnempWith.isZero())
                merge("State Unemployment (" + state + ")", PRDET.StateUnempWith);
            if (!PRDET.WCEmple.isZero() || !PRDET.AddWCEmple.isZero()) {
                Money wc = PRDET.WCEmple;
                add(wc, Money(PRDET.AddWCEmple));
                merge("Workers Comp (" + std::string(PRDET.WCState.view()) + ")", wc);
            }
            if (!PRDET.LBEmple.isZero())
                merge("Gen Liablitiy (" + std::string(PRDET.LBState.view()) + ")", PRDET.LBEmple);
            if (!PRDET.LocWith.isZero())
                merge("Local Tax (" + std::string(PRDET.Locality.clip()) + ")", PRDET.LocWith);
        }
        PRTDED.clear();
        PRTRD.TransID = trans;
        PRTDED.set(PRTDED.KeyTransID, PRTDED.KeyTransID);
        while (PRTDED.next() == 0 && PRTRD.TransID == trans) {
            PRDED.clear();
            PRD.DedNumber = PRTRD.DedNumber;
            // A deduction no longer on file shows no name rather than the one read last.
            const std::string name = PRDED.fetch(PRDED.KeyDedNumber) == 0 ? PRD.Description.str() : std::string();
            row(name, PRTRD.Amount);
        }
    }

    void open() override
    {
        crv::Window& w = window();
        if (std::string(PRTR.CheckNo.view()).rfind("DD", 0) == 0)
            w.ctl(viewCheck).tip = "View Direct Deposit Voucher";
        if (viewOnly())
            for (int f : {map, email, postingReports, viewCheck})
                w.ctl(f).disable = true;
        FormManager::open();
        w.display();
    }

    int kill() override
    {
        // The copy of the check this window extracted, and nothing else.
        if (!checkCopy.empty())
            crv::removeFile(checkCopy);
        files.reset();
        return FormManager::kill();
    }

    void showCheck()
    {
        std::string path;
        GLTRANS.clear();
        GLT.CheckNo = PRTR.CheckNo;
        GLTRANS.set(GLTRANS.KeyCheckNo, GLTRANS.KeyCheckNo);
        while (GLTRANS.next() == 0 && GLT.CheckNo == PRTR.CheckNo) {
            if (GLT.EmployeeID != PRTR.EmployeeID)
                continue;
            IMAGES.clear();
            IMG.Type = "GLTrans";
            IMG.NumericID = int32_t(GLT.RecordID);
            IMAGES.set(IMAGES.KeyTypeNumericID, IMAGES.KeyTypeNumericID);
            if (IMAGES.next() == 0 && IMG.Type == "GLTrans" && IMG.NumericID == int32_t(GLT.RecordID) &&
                crvmisc::extractImage().ok())
                path = PDFFILENAME.str();
            break;
        }
        if (path.empty()) {
            crv::message("No image is available for viewing.", "Image Unavailable", crv::Icon::Information);
            return;
        }
        if (!checkCopy.empty() && checkCopy != path)
            crv::removeFile(checkCopy);
        checkCopy = path;
        OpenDocumentName = path;
        OpenDocument(0, path);
    }

    int takeAccepted() override
    {
        const int f = field();
        if (f == map) {
            if (!PRE.Address1.blank())
                ledgers::showMap("Employee");
            window().select(cancelButton);
            return crv::level::Benign;
        }
        if (f == email) {
            emailEmployee();
            return crv::level::Benign;
        }
        if (f == postingReports) {
            ledgers::viewPostingReports(crv::Number(PRTR.PostedJournalNo));
            return crv::level::Benign;
        }
        if (f == viewCheck) {
            showCheck();
            return crv::level::Benign;
        }
        return FormManager::takeAccepted();
    }

    // An amount, or the mask.
    int amount(crv::Use use)
    {
        return payString(window(), sees, std::move(use), "@n-19.2", masked);
    }
};

} // namespace

void OVViewPRTrans()
{
    PrTransView v;
    crv::Window& w = v.window();
    // The employee is known before the controls are made: whether pay shows depends on it.
    {
        OpenedFiles employees{&PREMP};
        v.readEmployee();
        v.sees = v.rights.seesPayOf(PRE.Executive);
    }
    w.width = 470;
    w.height = 300;
    auto line = [&](const char* prompt, int x, int y, int pw, crv::Use use, const char* picture, int vw) {
        at(w, w.prompt(prompt), x, y, pw - 3, 8);
        const int f = at(w, w.string(std::move(use), picture), x + pw, y, vw, 8);
        return f;
    };
    at(w, w.group("  Employee Information"), 4, 4, 228, 96);
    line("Employee ID:", 10, 16, 50, {ref(PRTR.EmployeeID), "PRTR:EmployeeID"}, "@n_5", 40);
    line("Name:", 10, 27, 50, {ref(v.employeeName), "EMPLOYEENAME"}, "@s50", 170);
    line("Address:", 10, 38, 50, {ref(v.address[0]), "ADDRESS1"}, "@s50", 170);
    at(w, w.string({ref(v.address[1]), "ADDRESS2"}, "@s50"), 60, 48, 170, 8);
    at(w, w.string({ref(v.address[2]), "ADDRESS3"}, "@s50"), 60, 58, 170, 8);
    line("Phone", 10, 70, 50, {ref(PRE.Phone), "PRE:Phone"}, "@s14", 80);
    const int emailField = line("Email:", 10, 81, 50, {ref(PRE.Email), "PRE:Email"}, "@s40", 130);
    v.map = at(w, w.button(""), 192, 68, 16, 12);
    w.ctl(v.map).icon = "map.ico";
    w.ctl(v.map).tip = "View Map of Address";
    w.ctl(v.map).serves = emailField;
    v.email = at(w, w.button(""), 212, 68, 16, 12);
    w.ctl(v.email).icon = "eml.ico";
    w.ctl(v.email).tip = "Send an Email Message";
    w.ctl(v.email).serves = emailField;

    at(w, w.group("  Pay Information"), 236, 4, 230, 96);
    line("Period End Date:", 240, 16, 70, {ref(PRTR.PeriodEndDate), "PRTR:PeriodEndDate"}, "@d1b", 50);
    line("Fiscal Period Posted:", 240, 26, 70, {ref(PRTR.FPPostedLabel), "PRTR:FPPostedLabel"}, "@s5", 50);
    line("Posted Journal No:", 240, 36, 70, {ref(PRTR.PostedJournalNo), "PRTR:PostedJournalNo"}, "@n_8", 50);
    line("Fiscal Period Paid:", 240, 46, 70, {ref(PRTR.FPPaidLabel), "PRTR:FPPaidLabel"}, "@s5", 50);
    line("Check Number:", 240, 56, 70, {ref(PRTR.CheckNo), "PRTR:CheckNo"}, "@s15", 52);
    line("Check Date:", 240, 66, 70, {ref(PRTR.CheckDate), "PRTR:CheckDate"}, "@d1b", 50);
    const std::pair<const char*, crv::Use> pay[] = {{"Gross Pay:", {ref(PRTR.GrossPay), "PRTR:GrossPay"}},
                                                    {"Net Pay:", {ref(PRTR.NetPay), "PRTR:NetPay"}},
                                                    {"Non Taxable Pay", {ref(PRTR.NonTaxPay), "PRTR:NonTaxPay"}}};
    for (size_t i = 0; i < 3; ++i) {
        at(w, w.prompt(pay[i].first), 364, 16 + int(i) * 10, 56, 8);
        at(w, v.amount(pay[i].second), 420, 16 + int(i) * 10, 44, 8);
    }
    const int voidNote = at(w, w.string({ref(VOIDMESSAGE), "VOIDMESSAGE"}, "@s50"), 240, 84, 120, 8);
    w.ctl(voidNote).label = "?VOIDMESSAGE";
    w.ctl(voidNote).font.colour = 0xFF0000;
    v.postingReports = at(w, w.button("View Posting Reports"), 364, 52, 98, 13);
    w.ctl(v.postingReports).icon = "PostingReport.ico";
    v.viewCheck = at(w, w.button("View Check"), 364, 68, 98, 13);
    w.ctl(v.viewCheck).icon = "viewcheck.ico";
    w.ctl(v.viewCheck).label = "?ViewCheck";
    w.ctl(v.viewCheck).tip = "View Check";

    const int sheet = at(w, w.sheet(), 4, 104, 462, 172);
    w.ctl(sheet).label = "?SHEET1";
    w.inside(sheet);
    const int timesheet = w.tab("Timesheet Detail");
    w.inside(timesheet);
    TimesheetList lines(v, PRDETAILFiles());
    std::vector<crv::BrowseColumn> cols = {{"Date", ref(PRDET.Date), "d1b", 44, 'R'},
                                           {"Hours", ref(lines.totalHours), "n-19.2b", 44, 'R'}};
    if (v.sees)
        cols.push_back({"Amount", ref(PRDET.Amount), "n-19.2b", 56, 'R'});
    cols.push_back({"Distribution", ref(lines.distribution), "s40", 140});
    cols.push_back({"Description", ref(PRDET.Description), "s30", 120});
    at(w, lines.list(cols), 8, 122, 454, 148);
    lines.sortOrders({{"", PRDETAIL.KeyTransID, {}, crv::Locator::None}});
    lines.range(ref(PRDET.TransID), ref(PRTR.TransID));
    w.inside(sheet);
    const int dedTab = w.tab("Deductions");
    w.inside(dedTab);
    const int dedList = at(w, w.list({ref(v.deductions.DQDESCRIPTION), "DQDESCRIPTION"},
                                     v.sees ? "160L(2)~Description~@s30@80R(2)~Amount~@n-19.2@" : "160L(2)~Description~@s30@",
                                     &v.deductions),
                           8, 122, 300, 148);
    w.ctl(dedList).label = "?DeductionList";
    w.inside(sheet);
    v.tabs.declare(sheet, 1, 2);
    w.ctl(v.tabs.printNotes).hide = true; // a paycheck's notes have no printout of their own
    payroll::placeDrillTabs(w, v.tabs, 4, 118, 462, 158, 136, 78);
    w.inside(0);

    v.okButton = at(w, w.button("&OK"), 340, 282, 56, 14);
    w.ctl(v.okButton).hide = true;
    w.ctl(v.okButton).tip = "Accept data and close the window";
    v.cancelButton = at(w, w.button("&Close"), 404, 282, 56, 14);
    w.ctl(v.cancelButton).isCancel = true;
    w.ctl(v.cancelButton).tip = "Cancel operation";
    v.helpTopic = "OVViewPRTrans";
    v.run();
}

} // namespace crvm2
