// The payroll report types: employees, checks and their lines, earnings by year, state and
// locality, deductions, unions and timesheets. Executives' records are left out for a user
// without the executive right in the types that walk employees, timesheets or union lines.
#include <algorithm>
#include <set>

#include "crvdata/CRHEADER.h"
#include "crvdata/EXPIRE.h"
#include "crvdata/PRDED.h"
#include "crvdata/PRDETAIL.h"
#include "crvdata/PREMP.h"
#include "crvdata/PREMPD.h"
#include "crvdata/PREMPHST.h"
#include "crvdata/PREMPL.h"
#include "crvdata/PREMPS.h"
#include "crvdata/PRFRINGE.h"
#include "crvdata/PRLOCAL.h"
#include "crvdata/PRPRIOR.h"
#include "crvdata/PRPRIORD.h"
#include "crvdata/PRPRIORL.h"
#include "crvdata/PRPRIORS.h"
#include "crvdata/PRSTATE.h"
#include "crvdata/PRTAXTBL.h"
#include "crvdata/PRTDED.h"
#include "crvdata/PRTIMDET.h"
#include "crvdata/PRTIMHD.h"
#include "crvdata/PRTRANS.h"
#include "crvdata/PRUNDET.h"
#include "crvdata/PRUNHD.h"
#include "crvdata/PRUNTABL.h"
#include "crvdata/PRUNTRAN.h"
#include "crvdata/USERFILE.h"
#include "crvm2/lensgrid/binding/bind_variables.h"
#include "crvm2/lensgrid/builders/row_values.h"
#include "crvm2/lensgrid/engine/working_data.h"
#include "platform/crvdata/globals/globals.h"
#include "platform/runtime/values/text.h"

namespace crvm2::lensgrid {

using namespace crvdata;

namespace {

std::string up(std::string_view s) { return crv::upper(crv::clip(s)); }

// Whether the signed-on user may see executives' records: only a user record that grants it.
thread_local bool executivesAllowed = false;
void readRights(Build&)
{
    executivesAllowed = false;
    if (USERFILE.open() != 0)
        return;
    USERFILE.clear();
    USR.UserID = USERID;
    executivesAllowed = USERFILE.fetch(USERFILE.KeyUserID) == 0 && USR.PRExecutive != 0;
    USERFILE.close();
}

// The employee in the buffer is left out; the view then says rows were withheld.
bool withheld()
{
    if (PRE.Executive == 0 || executivesAllowed)
        return false;
    PayrollRowsWithheld = 1;
    return true;
}

bool fetchEmployee(Build& b, uint16_t id)
{
    return b.fetch(PREMP, PREMP.KeyEmployeeID.index, id == 0, std::to_string(id), [id] { PRE.EmployeeID = id; });
}

int32_t viewYear() { return int32_t(CRH.EarningsYear.number().toDouble()); }

void fetchPriorYear(Build& b)
{
    b.fetch(PRPRIOR, PRPRIOR.KeyEmployeeYear.index, false, std::to_string(PRE.EmployeeID) + "|" + std::to_string(viewYear()),
            [] {
                PRP.EmployeeID = PRE.EmployeeID;
                PRP.EarningsYear = viewYear();
            });
}

// A type walking employees, in number order.
SourcePlan employees(const char* type, uint8_t source, int batch = 200)
{
    SourcePlan s;
    s.reportType = type;
    s.source = source;
    s.batch = batch;
    s.primary.file = LG_FILE(PREMP);
    s.primary.key = PREMP.KeyEmployeeID.index;
    s.primary.needs = {"PRE:EmployeeID", "PRE:Executive", "PRE:SSN"};
    s.beforePrepare = readRights;
    s.primary.skip = [](Build&) { return withheld(); };
    s.rowId = [] { return std::to_string(PRE.EmployeeID); };
    return s;
}

// Employee Listing ---------------------------------------------------------------------------

void employeePeriods(Build& b)
{
    if (!b.needs({"Months Worked", "Pay Periods"}, {"MOD:MonthsWorked", "MOD:PayPeriods"}))
        return;
    std::set<int32_t> ends, months;
    const uint16_t id = PRE.EmployeeID;
    PRTR.EmployeeID = id;
    if (PRTRANS.set(PRTRANS.KeyEmployeeID, PRTRANS.KeyEmployeeID, {&PRTR.PeriodEndDate}) == 0)
        while (PRTRANS.next() == 0 && PRTR.EmployeeID == id)
            if (PRTR.PeriodEndDate.days != 0) {
                ends.insert(PRTR.PeriodEndDate.days);
                months.insert(crv::year(PRTR.PeriodEndDate) * 100 + crv::month(PRTR.PeriodEndDate));
            }
    MOD_PayPeriods = uint32_t(ends.size());
    MOD_MonthsWorked = uint32_t(months.size());
}

// The code of the "Married" entry among the "US" tax-table records, read once a build; blank
// when there is none, and then every employee is "Single".
thread_local std::string marriedCode;

void readMarriedCode(Build&)
{
    marriedCode.clear();
    PRTAXTBL.clear();
    if (PRTAXTBL.set(PRTAXTBL.KeyRecordID) != 0)
        return;
    while (PRTAXTBL.next() == 0)
        if (crv::clip(PRTT.Country) == "US" && crv::clip(PRTT.Description) == "Married") {
            marriedCode = crv::clip(PRTT.StatusCode);
            break;
        }
    PRTAXTBL.clear();
}

void employeeStatus()
{
    const std::string code = crv::clip(PRE.MaritalCode);
    MOD_MaritalStatus = !marriedCode.empty() && code == marriedCode ? "Married" : "Single";
    LastFPPosted = std::max(PRE.LastPayFP, PRE.LastAdjustFP);
}

void employeeListingRecord(Build& b)
{
    // The walk reads narrowed, so these cleared amounts never reach the file.
    if (HidePayrollAmounts) {
        PRE.RegularRate = 0;
        PRE.OvertimeRate = 0;
        PRE.PremiumRate = 0;
        PRE.YearlySalary = 0;
        PRE.VacEarned = 0;
        PRE.SickEarned = 0;
        PRE.PenEarned = 0;
    }
    const uint16_t id = PRE.EmployeeID;
    bool walked = false;
    if (b.hasField("Document") || b.hasField("Policy Number") || b.hasField("Carrier") || b.hasField("Expiration Date")) {
        EXPIRE.clear();
        EXP.EmployeeID = id;
        if (EXPIRE.set(EXPIRE.KeyEmployeeID, EXPIRE.KeyEmployeeID) == 0)
            while (!b.stopped() && EXPIRE.next() == 0 && EXP.EmployeeID == id) {
                walked = true;
                b.offerRow();
            }
        EXPIRE.clear();
    }
    if (b.hasField("Emp Hst Date") || b.hasField("Emp Hst Type") || b.hasField("Emp Hst New Wage") ||
        b.hasField("Emp Hst Desc")) {
        PREMPHST.clear();
        PREH.EmployeeID = id;
        if (PREMPHST.set(PREMPHST.KeyEmployeeID, PREMPHST.KeyEmployeeID) == 0)
            while (!b.stopped() && PREMPHST.next() == 0 && PREH.EmployeeID == id) {
                if (HidePayrollAmounts)
                    PREH.NewWage = 0;
                walked = true;
                b.offerRow();
            }
        PREMPHST.clear();
    }
    if (!walked)
        b.offerRow();
}

SourcePlan employeeListing()
{
    SourcePlan s = employees("Employee Listing", 31, 50);
    s.primary.needs = {"*"};
    s.related = {LG_FILE(PRPRIOR), LG_FILE(EXPIRE), LG_FILE(PRTRANS), LG_FILE(PREMPHST), LG_FILE(PRTAXTBL)};
    s.begin = [](Build& b) {
        // Rates and salary columns are restricted whatever their headings say.
        if (HidePayrollAmounts && (b.hasField("Regular Rate") || b.hasField("Overtime Rate") ||
                                   b.hasField("Premium Rate") || b.hasField("Annual Salary")))
            PayrollInfoRestricted = 1;
        readMarriedCode(b);
        EXPIRE.clear();
        PREMPHST.clear();
    };
    s.primary.load = [](Build& b) {
        employeeStatus();
        fetchPriorYear(b);
        setSSNText();
        employeePeriods(b);
    };
    s.perRecord = employeeListingRecord;
    return s;
}

// Earnings Detail ----------------------------------------------------------------------------

bool allDigits(std::string_view s)
{
    return !s.empty() && s.find_first_not_of("0123456789") == std::string_view::npos;
}

// The payroll-title column rows carry the check's own hours or pay.
crv::Number titleAmount(std::string_view internal)
{
    if (internal == "Vacation Hours")
        return PRTR.VacationHours.number();
    if (internal == "Sick Hours")
        return PRTR.SickHours.number();
    if (internal == "Pension Hours")
        return PRTR.PensionHours.number();
    if (internal == "Vacation Pay")
        return PRTR.VacationPay.number();
    if (internal == "Sick Pay")
        return PRTR.SickPay.number();
    if (internal == "Pension Pay")
        return PRTR.PensionPay.number();
    return 0;
}

thread_local std::vector<std::string> deductionInternal; // by DQNUMBER - 1

void fillDeductionQueue(Build& b)
{
    readRights(b);
    DeductionQueue.free();
    deductionInternal.clear();
    uint8_t n = 0;
    for (size_t pos = 1; pos <= UsedQueue.records(); ++pos) {
        const UsedRow& u = UsedQueue.entry(pos);
        const std::string internal = crv::clip(u.UQUSERDEF);
        if (internal.empty() || internal.starts_with("User Defined"))
            continue;
        DeductionQueue.buffer() = DeductionRow{};
        DeductionQueue.DQLABEL = u.UQFIELDNAME;
        DeductionQueue.DQNUMBER = ++n;
        DeductionQueue.DQDEDUCTIONID = allDigits(internal) && internal.size() <= 5 ? uint16_t(std::stoul(internal)) : 0;
        DeductionQueue.add();
        deductionInternal.push_back(internal);
    }
}

void checkDeductions(Build& b)
{
    Amount401K = 0;
    Match401K = 0;
    const bool w401k = b.has("401K Amount") || b.has("401K Match");
    if (DeductionQueue.records() == 0 && !w401k)
        return;
    for (auto& d : DedAmt)
        d = 0;
    // Title rows show the check's own figure; only digit rows take deductions.
    for (size_t k = 0; k < deductionInternal.size() && k < 20; ++k)
        if (!allDigits(deductionInternal[k]))
            DedAmt[k] = titleAmount(deductionInternal[k]);
    const int32_t trans = PRTR.TransID;
    PRTRD.TransID = trans;
    if (PRTDED.set(PRTDED.KeyTransID, PRTDED.KeyTransID) == 0)
        while (PRTDED.next() == 0 && PRTRD.TransID == trans)
            for (size_t k = 0; k < deductionInternal.size(); ++k)
                if (allDigits(deductionInternal[k]) && DeductionQueue.entry(k + 1).DQDEDUCTIONID == PRTRD.DedNumber) {
                    if (k < 20)
                        DedAmt[k] = DedAmt[k].number() + PRTRD.Amount.number();
                    break;
                }
    // The deduction records carry no code that marks a 401K plan, so both stay 0.
}

SourcePlan earningsDetail()
{
    SourcePlan s;
    s.reportType = "Earnings Detail";
    s.source = 32;
    s.primary.file = LG_FILE(PRTRANS);
    s.primary.key = PRTRANS.KeyEmployeeID.index;
    s.primary.needs = {"*"};
    s.related = {LG_FILE(PREMP), LG_FILE(PRTDED), LG_FILE(PRDED)};
    s.beforePrepare = fillDeductionQueue;
    // Every check is a row, an executive's too: its amounts are masked like any other's.
    s.primary.skip = [](Build& b) {
        fetchEmployee(b, PRTR.EmployeeID);
        return false;
    };
    s.primary.load = [](Build& b) {
        setSSNText();
        checkDeductions(b);
    };
    s.madeCaption = [](const std::string& name, const std::string& caption) -> Getter {
        if (!allDigits(name))
            return {};
        for (size_t k = 1; k <= DeductionQueue.records(); ++k)
            if (crv::clip(DeductionQueue.entry(k).DQLABEL) == caption) {
                const uint8_t n = DeductionQueue.entry(k).DQNUMBER;
                if (n < 1 || n > 20)
                    return [] { return crv::Value(0); };
                return [n] { return crv::Value(DedAmt[n - 1]); };
            }
        return {};
    };
    s.madeCaptionsAreAmounts = true;
    s.rowId = [] { return std::to_string(PRTR.TransID); };
    return s;
}

// Earnings by year, state and locality ------------------------------------------------------

SourcePlan federalEarnings()
{
    SourcePlan s = employees("Federal Earnings", 33);
    s.related = {LG_FILE(PRPRIOR)};
    s.primary.load = [](Build& b) { fetchPriorYear(b); };
    return s;
}

SourcePlan stateEarnings()
{
    SourcePlan s = employees("State Earnings", 34);
    s.related = {LG_FILE(PRPRIORS)};
    s.primary.load = [](Build&) { setSSNText(); };
    Walk states;
    states.file = LG_FILE(PREMPS);
    states.key = PREMPS.KeyEmployeeID.index;
    states.from = [] { PRES.EmployeeID = PRE.EmployeeID; };
    states.inRange = [] { return PRES.EmployeeID == PRE.EmployeeID; };
    states.needs = {"PRES:EmployeeID", "PRES:StateID"};
    states.load = [](Build& b) {
        b.fetch(PRPRIORS, PRPRIORS.KeyEmployeeStateYear.index, false,
                std::to_string(PRE.EmployeeID) + "|" + up(PRES.StateID.view()) + "|" + std::to_string(viewYear()), [] {
                    PRPS.EmployeeID = PRE.EmployeeID;
                    PRPS.StateID = PRES.StateID;
                    PRPS.EarningsYear = viewYear();
                });
    };
    s.children.push_back(states);
    return s;
}

SourcePlan localEarnings()
{
    SourcePlan s = employees("Local Earnings", 35);
    s.related = {LG_FILE(PRPRIORL)};
    Walk localities;
    localities.file = LG_FILE(PREMPL);
    localities.key = PREMPL.KeyEmployeeID.index;
    localities.from = [] { PREL.EmployeeID = PRE.EmployeeID; };
    localities.inRange = [] { return PREL.EmployeeID == PRE.EmployeeID; };
    localities.needs = {"PREL:EmployeeID", "PREL:LocalityID"};
    localities.load = [](Build& b) {
        b.fetch(PRPRIORL, PRPRIORL.KeyEmployeeLocalityYear.index, false,
                std::to_string(PRE.EmployeeID) + "|" + up(PREL.LocalityID.view()) + "|" + std::to_string(viewYear()), [] {
                    PRPL.EmployeeID = PRE.EmployeeID;
                    PRPL.LocalityID = PREL.LocalityID;
                    PRPL.Year = viewYear();
                });
    };
    s.children.push_back(localities);
    return s;
}

SourcePlan setupFile(const char* type, uint8_t source, FileOf file, int key, std::function<std::string()> rowId,
                     int batch = 200)
{
    SourcePlan s;
    s.reportType = type;
    s.source = source;
    s.batch = batch;
    s.primary.file = file;
    s.primary.key = key;
    s.primary.needs = {"*"};
    s.rowId = std::move(rowId);
    return s;
}

// Buffers the type's binding names but the type never reads: blank for the whole build.
std::function<void(Build&)> clearing(std::vector<FileOf> files)
{
    return [files](Build&) {
        for (FileOf f : files)
            f().clear();
    };
}

// Unions and timesheets ----------------------------------------------------------------------

SourcePlan unionTransactions()
{
    SourcePlan s = setupFile("Union Transactions", 38, LG_FILE(PRTRANS), PRTRANS.KeyEmployeeID.index,
                             [] { return std::to_string(PRTR.TransID); }, 10);
    s.related = {LG_FILE(PREMP), LG_FILE(PRLOCAL)};
    s.beforePrepare = readRights;
    s.begin = clearing({LG_FILE(PRLOCAL)});
    s.primary.skip = [](Build& b) { return fetchEmployee(b, PRTR.EmployeeID) && withheld(); };
    s.primary.load = [](Build&) { setSSNText(); };
    Walk lines;
    lines.file = LG_FILE(PRUNTRAN);
    lines.key = PRUNTRAN.KeyTransID.index;
    lines.from = [] { PRUNTR.TransID = PRTR.TransID; };
    lines.inRange = [] { return PRUNTR.TransID == PRTR.TransID; };
    lines.needs = {"*"};
    s.children.push_back(lines);
    return s;
}

void timesheetEmployee(Build& b)
{
    const uint16_t id = PRE.EmployeeID;
    PRTR.EmployeeID = id;
    if (PRTRANS.set(PRTRANS.KeyEmployeeID, PRTRANS.KeyEmployeeID) != 0)
        return;
    while (!b.stopped() && PRTRANS.next() == 0 && PRTR.EmployeeID == id) {
        const int32_t trans = PRTR.TransID;
        PRDET.TransID = trans;
        if (PRDETAIL.set(PRDETAIL.KeyTransID, PRDETAIL.KeyTransID) != 0)
            continue;
        while (!b.stopped() && PRDETAIL.next() == 0 && PRDET.TransID == trans) {
            // The locality is read before the filter, so the filter sees this line's.
            if (b.needs({"Locality ID Number"}, {"PRLO:TaxID"}))
                b.fetch(PRLOCAL, PRLOCAL.KeyLocalID.index, PRDET.Locality.clip().empty(), up(PRDET.Locality.view()),
                        [] { PRLO.LocalID = PRDET.Locality.view(); });
            b.offerRow();
        }
    }
}

SourcePlan timesheetDetail()
{
    SourcePlan s = employees("Timesheet Detail", 40, 5);
    s.primary.needs = {"*"};
    s.related = {LG_FILE(PRTRANS), LG_FILE(PRDETAIL), LG_FILE(PRLOCAL)};
    s.primary.load = [](Build&) { setSSNText(); };
    s.perRecord = timesheetEmployee;
    s.rowId = [] { return std::to_string(PRTR.TransID); };
    return s;
}

SourcePlan unionTables()
{
    SourcePlan s = setupFile("Union Tables", 42, LG_FILE(PRUNTABL), PRUNTABL.KeyTableID.index,
                             [] { return std::to_string(PRUT.TableID); }, 50);
    s.related = {LG_FILE(PRUNHD), LG_FILE(PRFRINGE), LG_FILE(PREMP)};
    s.begin = clearing({LG_FILE(PREMP)});
    s.primary.load = [](Build& b) {
        const std::string id(PRUT.UnionID.clip());
        const bool numeric = !id.empty() && id.size() <= 5 && id.find_first_not_of("0123456789") == std::string::npos;
        if (!b.fetch(PRUNHD, PRUNHD.KeyUnionID.index, !numeric, id,
                     [&id] { PRUH.UnionID = uint16_t(std::stoul(id)); }))
            PRUH.UnionID = numeric ? uint16_t(std::stoul(id)) : 0;
    };
    Walk lines;
    lines.file = LG_FILE(PRUNDET);
    lines.key = PRUNDET.KeyTableID.index;
    lines.from = [] { PRUD.TableID = PRUT.TableID; };
    lines.inRange = [] { return PRUD.TableID == PRUT.TableID; };
    lines.needs = {"*"};
    lines.load = [](Build& b) {
        b.fetch(PRFRINGE, PRFRINGE.KeyFringeID.index, PRUD.FringeID == 0, std::to_string(PRUD.FringeID),
                [] { PRF.FringeID = PRUD.FringeID; });
    };
    s.children.push_back(lines);
    return s;
}

SourcePlan timesheetProof()
{
    SourcePlan s = setupFile("Timesheet Proof Listing", 43, LG_FILE(PRTIMHD), PRTIMHD.KeyBatchEmployee.index,
                             [] { return std::string(PRTH.TimesheetID.clip()); }, 20);
    s.related = {LG_FILE(PREMP)};
    s.beforePrepare = readRights;
    s.primary.skip = [](Build& b) { return fetchEmployee(b, PRTH.EmployeeID) && withheld(); };
    Walk lines;
    lines.file = LG_FILE(PRTIMDET);
    lines.key = PRTIMDET.KeyTimesheetID.index;
    lines.from = [] { PRTD.TimesheetID = PRTH.TimesheetID; };
    lines.inRange = [] { return up(PRTD.TimesheetID.view()) == up(PRTH.TimesheetID.view()); };
    lines.needs = {"*"};
    s.children.push_back(lines);
    return s;
}

SourcePlan standardDeductions()
{
    SourcePlan s = employees("Standard Deductions", 44);
    s.related = {LG_FILE(PRPRIORD)};
    s.begin = clearing({LG_FILE(PRPRIORD)});
    s.primary.load = [](Build&) { setSSNText(); };
    Walk deductions;
    deductions.file = LG_FILE(PREMPD);
    deductions.key = PREMPD.KeyEmployeeID.index;
    deductions.from = [] { PRED.EmployeeID = PRE.EmployeeID; };
    deductions.inRange = [] { return PRED.EmployeeID == PRE.EmployeeID; };
    deductions.needs = {"*"};
    // The deduction's history of the view's year, by the key on the year (cleared when none).
    deductions.load = [](Build& b) {
        b.fetch(PRPRIORD, PRPRIORD.KeyEmployeeDedEarningsYear.index, false,
                std::to_string(PRED.EmployeeID) + "|" + std::to_string(PRED.DedNumber) + "|" + std::to_string(viewYear()),
                [] {
                    PRPD.EmployeeID = PRED.EmployeeID;
                    PRPD.DedNumber = PRED.DedNumber;
                    PRPD.EarningsYear = viewYear();
                });
    };
    s.children.push_back(deductions);
    return s;
}

SourcePlan deductionDetail()
{
    SourcePlan s = setupFile("Deduction Detail", 45, LG_FILE(PRTDED), PRTDED.KeyTransID.index,
                             [] { return std::to_string(PRTRD.TransID); });
    s.related = {LG_FILE(PRTRANS), LG_FILE(PREMP), LG_FILE(PRDED)};
    s.beforePrepare = readRights;
    s.primary.skip = [](Build& b) {
        b.fetch(PRTRANS, PRTRANS.KeyTransID.index, false, std::to_string(PRTRD.TransID),
                [] { PRTR.TransID = PRTRD.TransID; });
        return fetchEmployee(b, PRTR.EmployeeID) && withheld();
    };
    s.primary.load = [](Build& b) {
        setSSNText();
        b.fetch(PRDED, PRDED.KeyDedNumber.index, false, std::to_string(PRTRD.DedNumber),
                [] { PRD.DedNumber = PRTRD.DedNumber; });
    };
    return s;
}

} // namespace

void addPayrollPlans(std::vector<SourcePlan>& out)
{
    out.push_back(employeeListing());
    out.push_back(earningsDetail());
    out.push_back(federalEarnings());
    out.push_back(stateEarnings());
    out.push_back(localEarnings());
    out.push_back(setupFile("State Setup", 36, LG_FILE(PRSTATE), PRSTATE.KeyStateID.index,
                            [] { return std::string(PRS.StateID.clip()); }));
    out.push_back(setupFile("Deduction Setup", 37, LG_FILE(PRDED), PRDED.KeyDedNumber.index,
                            [] { return std::to_string(PRD.DedNumber); }));
    out.push_back(unionTransactions());
    SourcePlan fringes = setupFile("Union Fringes", 39, LG_FILE(PRFRINGE), PRFRINGE.KeyFringeID.index,
                                   [] { return std::to_string(PRF.FringeID); });
    fringes.related = {LG_FILE(PREMP)};
    fringes.begin = clearing({LG_FILE(PREMP)});
    out.push_back(fringes);
    out.push_back(timesheetDetail());
    SourcePlan unions = setupFile("Union Listing", 41, LG_FILE(PRUNHD), PRUNHD.KeyUnionID.index,
                                  [] { return std::to_string(PRUH.UnionID); }, 100);
    unions.related = {LG_FILE(PREMP)};
    unions.begin = clearing({LG_FILE(PREMP)});
    out.push_back(unions);
    out.push_back(unionTables());
    out.push_back(timesheetProof());
    out.push_back(standardDeductions());
    out.push_back(deductionDetail());
}

} // namespace crvm2::lensgrid
