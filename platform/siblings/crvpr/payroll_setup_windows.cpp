#include "platform/siblings/crvpr/payroll_setup_windows.h"

#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "crvdata/PRDED.h"
#include "crvdata/PREMP.h"
#include "crvdata/PREMPDEP.h"
#include "crvdata/PRFRINGE.h"
#include "crvdata/PRSHIFT.h"
#include "crvdata/PRSTATE.h"
#include "crvdata/PRUNHD.h"
#include "crvdata/SYSTEMS.h"
#include "platform/crvdata/globals/globals.h"
#include "platform/framework/browse/browse_class.h"
#include "platform/framework/data/file_manager.h"
#include "platform/framework/window/form_manager.h"
#include "platform/siblings/crvar/check_alignment.h"
#include "platform/siblings/crvmisc/least_list.h"
#include "platform/siblings/crvpr/routing_number.h"
#include "platform/runtime/data/errors.h"
#include "platform/runtime/window/dialogs.h"

namespace crvpr {

using namespace crvdata;
using crv::ref;

void PRINTALIGNMENTPRCHECK()
{
    crvar::CheckAlignment a;
    a.payables = false;
    a.format = std::string(SYS.PRCHECKFORMAT.clip());
    a.title = "PR Check Alignment";
    a.checkNumber = SYS.PRPRINTCHECKNUMBER == 1;
    a.amount = "Net Pay";
    a.addressLines = 3;
    a.stub.push_back({"Pay Period", "XX/XX/XXXX - XX/XX/XXXX"});
    for (const char* s : {"Regular", "Overtime", "Federal Tax", "Social Security", "Medicare", "State Tax", "Deductions"})
        a.stub.push_back({s, "XXX.XX  ***,***.**  ***,***.**"});
    if (SYS.PRVACATIONONSTUB == 1)
        a.stub.push_back({"Vacation Hours", "XXX.XX"});
    if (SYS.PRSICKPAYONSTUB == 1)
        a.stub.push_back({"Sick Hours", "XXX.XX"});
    crvar::printCheckAlignment(a);
}

namespace {

// A window over one switch of a record the caller stores: OK keeps what was set, Cancel puts
// the switch back. declare adds the controls shown above the switch.
void switchWindow(const char* procedure, const char* title, uint8_t& flag, crv::Use use, const char* caption,
                  const std::function<void(crv::Window&)>& declare)
{
    struct Window : crv::WindowManager {
        using WindowManager::WindowManager;
        uint8_t* flag = nullptr;
        uint8_t atOpen = 0;
        int ok = 0, cancel = 0;
        int takeAccepted() override
        {
            if (field() == ok || field() == cancel) {
                window().update();
                if (field() == cancel)
                    *flag = atOpen;
                response = field() == ok ? Response::Completed : Response::Cancelled;
                close();
                return crv::level::Notify;
            }
            return WindowManager::takeAccepted();
        }
    } w(procedure, title);
    w.flag = &flag;
    w.atOpen = flag;
    crv::Window& win = w.window();
    win.icon = "pr.ico";
    declare(win);
    win.check(caption, std::move(use));
    w.ok = win.button("OK");
    win.ctl(w.ok).isDefault = true;
    w.cancel = win.button("Cancel");
    win.ctl(w.cancel).isCancel = true;
    w.run();
}

} // namespace

void APINVOICESETUP()
{
    switchWindow("APInvoiceSetup", "Accrual Invoice Settings", SYS.CREATEAPINVOICE,
                 {ref(SYS.CREATEAPINVOICE), "SYS:CREATEAPINVOICE"}, "Create Payables Invoices for Payroll Liabilities",
                 [](crv::Window& w) { w.string("Each payroll posting makes a payables invoice of the liabilities it accrues."); });
}

namespace {

using crvmisc::Holds;
using crvmisc::LeastField;
using crvmisc::LeastList;

LeastList shiftList()
{
    LeastList l;
    l.file = []() -> crv::data::File& { return PRSHIFT; };
    l.browse = "BrowsePRShift", l.title = "Shift Differentials";
    l.form = "UpdatePRShift", l.one = "Shift Differential";
    l.key = PRSHIFT.KeyShiftID;
    l.icon = "pr.ico";
    l.fields = {{"Shift ID", ref(PRSH.ShiftID), "PRSH:ShiftID", "s10", 48, 'L', Holds::Key},
                {"Description", ref(PRSH.Description), "PRSH:Description", "s30", 130},
                {"Added per Hour", ref(PRSH.HourlyAmount), "PRSH:HourlyAmount", "n-10.4", 56, 'R'}};
    return l;
}

} // namespace

void UPDATEPRSHIFT() { crvmisc::leastForm(shiftList()); }

void BROWSEPRSHIFT() { crvmisc::leastList(shiftList()); }

namespace {

const char* const kLimitBases = "None|#|Per Pay Period|#Period|Monthly|#Monthly|Quarterly|#Quarterly|Annual|#Annual";

LeastField flag(const char* caption, uint8_t& v, const char* name)
{
    LeastField f{caption, ref(v), name, "n1", 0};
    f.flag = true;
    return f;
}

} // namespace

void BROWSEPRDED()
{
    LeastList l;
    l.file = []() -> crv::data::File& { return PRDED; };
    l.browse = "BrowsePRDed", l.title = "Standard Deductions", l.form = "UpdatePRDed", l.one = "Deduction";
    l.key = PRDED.KeyDedNumber;
    l.icon = "pr.ico";
    LeastField type{"Method", ref(PRD.Type), "PRD:Type", "s16", 70, 'L', Holds::Required};
    type.choices = "Fixed Amount|#Fixed Amount|Percent of Gross|#Percent of Gross|Percent of Net|#Percent of Net|"
                   "Per Hour|#Per Hour";
    LeastField base{"Limit Base", ref(PRD.LimitBase), "PRD:LimitBase", "s10", 0};
    base.choices = kLimitBases;
    l.fields = {{"Number", ref(PRD.DedNumber), "PRD:DedNumber", "n3", 30, 'R', Holds::Key},
                {"Description", ref(PRD.Description), "PRD:Description", "s25", 110, 'L', Holds::Required},
                {"Abbreviation", ref(PRD.Abbreviation), "PRD:Abbreviation", "s6", 48},
                {"Account", ref(PRD.GLAccount), "PRD:GLAccount", "s12", 56, 'L', Holds::Account},
                type,
                {"Limit", ref(PRD.Limit), "PRD:Limit", "n-15.2", 50, 'R'},
                base,
                {"Vendor", ref(PRD.VendorID), "PRD:VendorID", "n_10b", 0, 'L', Holds::Vendor},
                flag("Exempt from Federal Tax", PRD.ExemptFedTax, "PRD:ExemptFedTax"),
                flag("Exempt from Social Security", PRD.ExemptSS, "PRD:ExemptSS"),
                flag("Exempt from Medicare", PRD.ExemptMC, "PRD:ExemptMC"),
                flag("Exempt from Federal Unemployment", PRD.ExemptFedUnemp, "PRD:ExemptFedUnemp"),
                flag("Exempt from State Tax", PRD.ExemptStateTax, "PRD:ExemptStateTax"),
                flag("Exempt from State Unemployment", PRD.ExemptStateUnemp, "PRD:ExemptStateUnemp"),
                flag("Exempt from Workers Comp", PRD.ExemptWorkComp, "PRD:ExemptWorkComp"),
                flag("Exempt from Liability", PRD.ExemptLiability, "PRD:ExemptLiability"),
                flag("Exempt from Local Tax", PRD.ExemptLocalTax, "PRD:ExemptLocalTax"),
                flag("Exempt from State Disability", PRD.ExemptDisability, "PRD:ExemptDisability"),
                flag("Certified Payroll Assessment", PRD.CertPRAssessment, "PRD:CertPRAssessment"),
                flag("Direct Deposit", PRD.DirectDeposit, "PRD:DirectDeposit"),
                flag("Employer Match", PRD.EmployerMatch, "PRD:EmployerMatch"),
                {"Match Amount", ref(PRD.MatchAmount), "PRD:MatchAmount", "n-15.2", 0, 'R'},
                {"Match Limit", ref(PRD.MatchLimit), "PRD:MatchLimit", "n-15.2", 0, 'R'},
                {"Match Account", ref(PRD.MatchGLAccount), "PRD:MatchGLAccount", "s12", 0, 'L', Holds::Account},
                {"Match Vendor", ref(PRD.MatchVendorID), "PRD:MatchVendorID", "n_10b", 0, 'L', Holds::Vendor}};
    l.prime = [] { PRD.Type = "Fixed Amount"; };
    // A limit needs the span it is counted over; a match needs the account it is booked to.
    l.checkRecord = [] {
        if (!PRD.Limit.isZero() && PRD.LimitBase.blank())
            return std::string("A deduction with a limit needs its Limit Base.");
        if (PRD.EmployerMatch == 1 && PRD.MatchGLAccount.blank())
            return std::string("An employer match needs its Match Account.");
        return std::string();
    };
    crvmisc::leastList(l);
}

void BROWSEPRFRINGE()
{
    LeastList l;
    l.file = []() -> crv::data::File& { return PRFRINGE; };
    l.browse = "BrowsePRFringe", l.title = "Fringe Benefit Dictionary", l.form = "UpdatePRFringe";
    l.one = "Fringe Benefit";
    l.key = PRFRINGE.KeyFringeID;
    l.icon = "pr.ico";
    LeastField paid{"Paid By", ref(PRF.PaidBy), "PRF:PaidBy", "s8", 40, 'L', Holds::Required};
    paid.choices = "Employer|#Employer|Employee|#Employee";
    l.fields = {{"Fringe ID", ref(PRF.FringeID), "PRF:FringeID", "n6", 36, 'R', Holds::Key},
                {"Description", ref(PRF.Description), "PRF:Description", "s20", 100, 'L', Holds::Required},
                {"Account", ref(PRF.Account), "PRF:Account", "s12", 56, 'L', Holds::Account},
                paid,
                flag("Paid to the Employee", PRF.PaidToEmployee, "PRF:PaidToEmployee"),
                flag("Taxable", PRF.Taxable, "PRF:Taxable"),
                flag("Subject to Workers Comp", PRF.WorkersComp, "PRF:WorkersComp"),
                {"Deduction Number", ref(PRF.DedNumber), "PRF:DedNumber", "n_3b", 0, 'R'}};
    l.fields.back().check = [] {
        if (PRF.DedNumber == 0)
            return std::string();
        PRDED.clear();
        PRD.DedNumber = PRF.DedNumber;
        const bool opened = PRDED.open() == 0;
        const PRDED_Record kept = PRD;
        const bool found = PRDED.fetch(PRDED.KeyDedNumber) == 0;
        PRD = kept;
        if (opened)
            PRDED.close();
        return found ? std::string()
                     : "Deduction " + std::to_string(PRF.DedNumber) + " is not one of the standard deductions.";
    };
    l.prime = [] { PRF.PaidBy = "Employer"; };
    l.checkRecord = [] {
        return PRF.Account.blank() ? std::string("A fringe benefit needs the account it is booked to.") : std::string();
    };
    crvmisc::leastList(l);
}

void BROWSEPRUNHD()
{
    LeastList l;
    l.file = []() -> crv::data::File& { return PRUNHD; };
    l.browse = "BrowsePRUnHd", l.title = "Unions", l.form = "UpdatePRUnHd", l.one = "Union";
    l.key = PRUNHD.KeyUnionID;
    l.icon = "pr.ico";
    l.fields = {{"Union ID", ref(PRUH.UnionID), "PRUH:UnionID", "n5", 36, 'R', Holds::Key},
                {"Description", ref(PRUH.Description), "PRUH:Description", "s30", 120, 'L', Holds::Required},
                {"Address", ref(PRUH.Address1), "PRUH:Address1", "s40", 0},
                {"Address 2", ref(PRUH.Address2), "PRUH:Address2", "s40", 0},
                {"City", ref(PRUH.City), "PRUH:City", "s20", 80},
                {"State", ref(PRUH.State), "PRUH:State", "s2", 24, 'L', Holds::State},
                {"Zip", ref(PRUH.Zip), "PRUH:Zip", "s10", 0},
                {"Phone", ref(PRUH.Phone), "PRUH:Phone", "s20", 80},
                {"Fax", ref(PRUH.Fax), "PRUH:Fax", "s20", 0},
                {"Contact", ref(PRUH.Contact), "PRUH:Contact", "s30", 0}};
    crvmisc::leastList(l);
}

void BROWSEPRSTATE()
{
    LeastList l;
    l.file = []() -> crv::data::File& { return PRSTATE; };
    l.browse = "BrowsePRState", l.title = "State & Local Taxes", l.form = "UpdatePRState", l.one = "State";
    l.key = PRSTATE.KeyStateID;
    l.icon = "pr.ico";
    LeastField id{"State", ref(PRS.StateID), "PRS:StateID", "s2", 24, 'L', Holds::Key};
    id.check = [] { return crvmisc::stateMissing(std::string(PRS.StateID.clip())); };
    l.fields = {id,
                {"Name", ref(PRS.StateName), "PRS:StateName", "s20", 90, 'L', Holds::Required},
                {"Tax ID", ref(PRS.TaxID), "PRS:TaxID", "s15", 70},
                {"Withholding Account", ref(PRS.WithholdingAccount), "PRS:WithholdingAccount", "s12", 72, 'L', Holds::Account},
                {"Unemployment Account (Employer)", ref(PRS.UnempEmployerAcct), "PRS:UnempEmployerAcct", "s12", 0, 'L', Holds::Account},
                {"Unemployment Account (Employee)", ref(PRS.UnemEmployeeAcct), "PRS:UnemEmployeeAcct", "s12", 0, 'L', Holds::Account},
                {"Unemployment Rate (Employer)", ref(PRS.UnempEmployerRate), "PRS:UnempEmployerRate", "n-9.4", 0, 'R'},
                {"Unemployment Rate (Employee)", ref(PRS.UnempEmployeeRate), "PRS:UnempEmployeeRate", "n-9.4", 0, 'R'},
                {"Unemployment Wage Limit", ref(PRS.UnempWageLimit), "PRS:UnempWageLimit", "n-15.2", 0, 'R'},
                {"Disability Account", ref(PRS.SDIAccount), "PRS:SDIAccount", "s12", 0, 'L', Holds::Account},
                {"Disability Rate", ref(PRS.SDIRate), "PRS:SDIRate", "n-6.2", 0, 'R'},
                {"Disability Wage Limit", ref(PRS.SDIWageLimit), "PRS:SDIWageLimit", "n-15.2", 0, 'R'},
                {"Workers Comp Account (Employer)", ref(PRS.WCEmployerAcct), "PRS:WCEmployerAcct", "s12", 0, 'L', Holds::Account},
                {"Workers Comp Account (Employee)", ref(PRS.WCEmployeeAcct), "PRS:WCEmployeeAcct", "s12", 0, 'L', Holds::Account},
                {"Workers Comp Wage Limit", ref(PRS.WCWageLimit), "PRS:WCWageLimit", "n-15.2", 0, 'R'}};
    crvmisc::leastList(l);
}

namespace {

std::string depositProblem()
{
    const std::string routing(PREDP.RoutingNumber.clip()), account(PREDP.BankAccount.clip());
    if (!routing.empty() && !routingNumberChecks(routing))
        return "Routing number " + routing +
               (routing.size() == 9 && routing.find_first_not_of("0123456789") == std::string::npos
                    ? " fails its check digit."
                    : " is not nine digits.") +
               "|Check the number against the employee's bank: the ACH export refuses it.";
    if (account.find_first_not_of("0123456789- ") != std::string::npos)
        return "Account number " + account + " holds characters an ACH entry does not carry.|Enter digits only.";
    return {};
}

} // namespace

void UPDATEDIRECTDEPOSIT()
{
    struct Window : crv::WindowManager {
        using WindowManager::WindowManager;
        uint8_t atOpen = 0;
        bool stored = false; // the employee has a deposit record
        int ok = 0, cancel = 0, routing = 0;
        int takeAccepted() override
        {
            if (field() == cancel) {
                PRE.DirectDeposit = atOpen;
                response = Response::Cancelled;
                close();
                return crv::level::Notify;
            }
            if (field() != ok)
                return WindowManager::takeAccepted();
            window().update();
            if (const std::string why = depositProblem(); !why.empty()) {
                crv::message(why, window().title, crv::Icon::Exclamation);
                return refuse(routing);
            }
            if (!save())
                return crv::level::Notify;
            response = Response::Completed;
            close();
            return crv::level::Notify;
        }
        bool save()
        {
            PREDP.EmployeeID = PRE.EmployeeID;
            const bool blank = PREDP.BankName.blank() && PREDP.RoutingNumber.blank() && PREDP.BankAccount.blank();
            const int e = stored ? PREMPDEP.put() : blank ? 0 : PREMPDEP.add();
            if (e != 0) {
                crv::message(crv::data::error() + " Saving the employee's bank account", window().title,
                             crv::Icon::Exclamation);
                return false;
            }
            return true;
        }
    } w("UpdateDirectDeposit", "Employee Direct Deposit");
    if (PREMPDEP.open() != 0) {
        crv::message(crv::data::error() + " Opening PREmpDep", "Employee Direct Deposit", crv::Icon::Exclamation);
        GLOBALRESPONSE = Response::Cancelled;
        return;
    }
    const PREMPDEP_Record kept = PREDP;
    PREMPDEP.clear();
    PREDP.EmployeeID = PRE.EmployeeID;
    w.stored = PREMPDEP.fetch(PREMPDEP.KeyEmployeeID) == 0;
    if (!w.stored) {
        PREMPDEP.clear();
        PREDP.AccountType = "C";
    }
    w.atOpen = PRE.DirectDeposit;
    crv::Window& win = w.window();
    win.icon = "pr.ico";
    win.prompt("Employee:");
    win.string({ref(PRE.EmployeeID), "PRE:EmployeeID"}, "@n6");
    win.string({ref(PRE.FullName), "PRE:FullName"}, "@s50");
    win.check("Paid by Direct Deposit", {ref(PRE.DirectDeposit), "PRE:DirectDeposit"});
    w.entry("Bank Name:", {ref(PREDP.BankName), "PREDP:BankName"}, "@s40");
    w.routing = w.entry("Routing Number:", {ref(PREDP.RoutingNumber), "PREDP:RoutingNumber"}, "@s9");
    w.entry("Account Number:", {ref(PREDP.BankAccount), "PREDP:BankAccount"}, "@s17");
    win.prompt("Account Type:");
    const int type = win.dropList({ref(PREDP.AccountType), "PREDP:AccountType"}, "Checking|#C|Savings|#S");
    win.ctl(type).valueField = 2;
    w.ok = win.button("&OK");
    win.ctl(w.ok).isDefault = true;
    w.cancel = win.button("&Cancel");
    win.ctl(w.cancel).isCancel = true;
    w.run();
    PREDP = kept;
    PREMPDEP.close();
}

} // namespace crvpr
