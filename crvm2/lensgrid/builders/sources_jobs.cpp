// The job-costing report types: cost lines, jobs, job ledger lines, cost codes, change orders
// and billing phases.
#include <cmath>
#include <map>

#include "crvdata/APINV.h"
#include "crvdata/APVENDOR.h"
#include "crvdata/ARCUST.h"
#include "crvdata/ARINV.h"
#include "crvdata/GLTRANS.h"
#include "crvdata/JCCOD.h"
#include "crvdata/JCCODE.h"
#include "crvdata/JCCOH.h"
#include "crvdata/JCCOST.h"
#include "crvdata/JCHEADER.h"
#include "crvdata/JCPHASE.h"
#include "crvdata/PREMP.h"
#include "crvm2/lensgrid/builders/row_values.h"
#include "crvm2/lensgrid/engine/working_data.h"
#include "platform/runtime/values/text.h"
#include "platform/runtime/window/dialogs.h"
#include "platform/siblings/crvmisc/jccalc/jccalc.h"

namespace crvm2::lensgrid {

using namespace crvdata;

namespace {

std::string up(std::string_view s) { return crv::upper(crv::clip(s)); }

bool fetchJob(Build& b, const crv::Str<10>& job)
{
    return b.fetch(JCHEADER, JCHEADER.KeyJobID.index, job.clip().empty(), up(job.view()), [&job] { JCH.JobID = job; });
}

void fetchCustomer(Build& b, uint32_t id)
{
    b.fetch(ARCUST, ARCUST.KeyCustomerID.index, id == 0, std::to_string(id), [id] { ARC.CustomerID = id; });
}

// Only two names of the stored codes are known; the others show as stored.
crv::Value categoryName()
{
    if (JCH.Category == "C")
        return "Commercial";
    return std::string(JCH.Category.clip());
}
crv::Value billingTypeName()
{
    if (JCH.BillingType == "U")
        return "Unit Price";
    return std::string(JCH.BillingType.clip());
}
const std::vector<std::pair<std::string, Getter>> kJobCodeNames = {{"Job Category", categoryName},
                                                                   {"Billing Type", billingTypeName}};

// Asked once per build where a column shows the figures that depend on it.
thread_local bool fieldReportsCurrent = false;
void askFieldReports(Build& b)
{
    fieldReportsCurrent = false;
    if (b.has("Percent Complete") || b.has("Projected Costs"))
        fieldReportsCurrent =
            crv::message("Are field reports current?", "Question", crv::Icon::Question, "&Yes|&No", 1) == 1;
}

// Job Cost Analysis: subcontract retainage by the job's cost codes, read once per job.
struct SubRetainage {
    int build = -1;
    std::string job;
    std::map<std::string, std::pair<crv::Number, crv::Number>> byCode; // code -> retention, open
};
thread_local SubRetainage subRetainage;

void setSubRetainage(Build& b)
{
    MOD_SubRetainage = 0;
    MOD_OpenSubRetainage = 0;
    if (!b.needs({"Sub Retainage to Date", "Open Sub Retainage"}, {"MOD:SubRetainage", "MOD:OpenSubRetainage"}))
        return;
    const std::string job = up(JCC.JobID.view());
    if (subRetainage.build != b.id() || subRetainage.job != job) {
        subRetainage = {b.id(), job, {}};
        API.JobID = JCC.JobID;
        if (APINV.set(APINV.KeyJobID, APINV.KeyJobID, {&API.CostCode, &API.Type, &API.Retention,
                                                       &API.RetentionBillingsApplied}) == 0)
            while (APINV.next() == 0 && up(API.JobID.view()) == job)
                if (API.Type == "S") {
                    auto& [retention, open] = subRetainage.byCode[up(API.CostCode.view())];
                    retention += API.Retention.number();
                    open += API.Retention.number() - API.RetentionBillingsApplied.number();
                }
        b.forget(APINV);
    }
    const auto it = subRetainage.byCode.find(up(JCC.EntryMask.view()));
    if (it != subRetainage.byCode.end()) {
        MOD_SubRetainage = it->second.first;
        MOD_OpenSubRetainage = it->second.second;
    }
}

SourcePlan jobCostAnalysis()
{
    SourcePlan s;
    s.reportType = "Job Cost Analysis Report";
    s.source = 1;
    s.primary.file = LG_FILE(JCCOST);
    s.primary.key = JCCOST.KeyJobID.index;
    s.primary.needs = {"*"};
    s.related = {LG_FILE(JCHEADER), LG_FILE(ARCUST), LG_FILE(APVENDOR), LG_FILE(PREMP), LG_FILE(APINV)};
    s.begin = askFieldReports;
    s.primary.load = [](Build& b) {
        fetchJob(b, JCC.JobID);
        fetchCustomer(b, JCH.CustomerID);
        b.fetch(APVENDOR, APVENDOR.KeyVendorID.index, JCC.VendorNo == 0, std::to_string(JCC.VendorNo),
                [] { APV.VendorID = JCC.VendorNo; });
        setJobManagers(b);
        setOpenRetainage();
        // The walk reads narrowed, so the percent written here never reaches the file.
        JCC.PercentComplete = crvmisc::costLineFigures(JCC, fieldReportsCurrent)[0];
        setSubRetainage(b);
    };
    s.captions = kJobCodeNames;
    s.rowId = [] { return std::string(JCC.JobEntryMask.view()); };
    return s;
}

// Job Summary: the job's totals over its cost lines.
struct JobTotals {
    crv::Number projected;
};

void sumJob(Build& b)
{
    for (auto* v : {&SUMOrigBdgt, &SUMCurBdgt, &SUMCostToDate, &TLab, &TMat, &TSub, &TEqu, &TGen, &TBur, &BLab, &BMat,
                    &BSub, &BEqu, &BGen, &BBur, &Committed, &AddlCost, &CalcPercentComplete, &Projected})
        *v = 0;
    ManHours = 0;
    crv::Number projected = 0;
    const std::string job = up(JCH.JobID.view());
    JCC.JobID = JCH.JobID;
    if (JCCOST.set(JCCOST.KeyJobID, JCCOST.KeyJobID) == 0)
        while (JCCOST.next() == 0 && up(JCC.JobID.view()) == job) {
            SUMOrigBdgt = SUMOrigBdgt.number() + JCC.OriginalBudget.number();
            SUMCurBdgt = SUMCurBdgt.number() + JCC.CurrentBudget.number();
            const crvmisc::JobCostFigures f = crvmisc::costLineFigures(JCC, fieldReportsCurrent);
            SUMCostToDate = SUMCostToDate.number() + crv::Number::fromDouble(f[2]);
            projected += crv::Number::fromDouble(f[1]);
            struct ByType {
                char type;
                crv::Decimal<17, 2>*cost, *budget;
            };
            for (const ByType& t : {ByType{'L', &TLab, &BLab}, ByType{'M', &TMat, &BMat}, ByType{'S', &TSub, &BSub},
                                    ByType{'E', &TEqu, &BEqu}, ByType{'G', &TGen, &BGen}, ByType{'B', &TBur, &BBur}})
                if (JCC.CostType.view()[0] == t.type) {
                    *t.cost = t.cost->number() + JCC.CostToDate.number();
                    *t.budget = t.budget->number() + JCC.CurrentBudget.number();
                    if (t.type == 'L')
                        ManHours = ManHours.number() + JCC.UnitsToDate.number();
                }
            Committed = Committed.number() + JCC.CommittedCosts.number();
            AddlCost = AddlCost.number() + JCC.AddlCostToCompleteReported.number();
        }
    b.forget(JCCOST);
    const crv::Number latest = JCH.EstimatedTotalCost.number();
    const crv::Number est = latest != crv::Number(0) ? latest : projected;
    CalcPercentComplete = est == crv::Number(0)
                              ? 0.0
                              : std::round(SUMCostToDate.number().toDouble() / est.toDouble() * 10000.0) / 100.0;
    DeterminedValue = latest != crv::Number(0) ? latest : SUMCurBdgt.number();
    // The column and filter "Projected Costs" read the projected total of the cost lines.
    Projected = projected;
}

bool wantsLastInvoice(Build& b)
{
    for (const char* c : {"Last Invoice Date", "Last Invoice Number", "Last Invoice Amount"})
        if (b.has(c))
            return true;
    return b.needs({}, {"ARI:InvoiceDate", "ARI:InvoiceNo", "ARI:Amount"});
}

void lastInvoice(Build& b)
{
    ARINV.clear();
    if (!wantsLastInvoice(b))
        return;
    const std::string job = up(JCH.JobID.view());
    ARINV_Record best{};
    bool found = false;
    ARI.JobID = JCH.JobID;
    if (ARINV.set(ARINV.KeyJobID, ARINV.KeyJobID) == 0)
        while (ARINV.next() == 0 && up(ARI.JobID.view()) == job)
            if (ARI.InvoiceDate.days != 0 && (!found || ARI.InvoiceDate.days > best.InvoiceDate.days)) {
                best = ARI;
                found = true;
            }
    ARINV.clear();
    if (found)
        ARI = best;
}

void pendingChangeOrders(Build& b)
{
    MOD_PendingChangeOrders = 0;
    if (!b.needs({"Pending Change Orders"}, {"MOD:PendingChangeOrders"}))
        return;
    const std::string job = up(JCH.JobID.view());
    crv::Number sum = 0;
    JCCOH_.JobID = JCH.JobID;
    if (JCCOH.set(JCCOH.KeyJobID, JCCOH.KeyJobID, {&JCCOH_.Status, &JCCOH_.RequestedAmt}) == 0)
        while (JCCOH.next() == 0 && up(JCCOH_.JobID.view()) == job)
            if (JCCOH_.Status == "Pending")
                sum += JCCOH_.RequestedAmt.number();
    MOD_PendingChangeOrders = sum;
}

SourcePlan jobRecords(const char* type, uint8_t source)
{
    SourcePlan s;
    s.reportType = type;
    s.source = source;
    s.primary.file = LG_FILE(JCHEADER);
    s.primary.key = JCHEADER.KeyJobID.index;
    s.primary.needs = {"JCH:JobID", "JCH:CustomerID", "JCH:Retained", "JCH:RetainageBilled", "JCH:EstimatedTotalCost", "JCH:Category",
                       "JCH:BillingType"};
    s.related = {LG_FILE(ARCUST), LG_FILE(PREMP)};
    s.captions = kJobCodeNames;
    s.rowId = [] { return std::string(JCH.JobID.clip()); };
    return s;
}

SourcePlan jobSummary()
{
    SourcePlan s = jobRecords("Job Summary Report", 2);
    s.related.insert(s.related.end(), {LG_FILE(JCCOST), LG_FILE(ARINV), LG_FILE(JCCOH)});
    s.begin = askFieldReports;
    s.primary.load = [](Build& b) {
        fetchCustomer(b, JCH.CustomerID);
        setJobManagers(b);
        setOpenRetainage();
        sumJob(b);
        lastInvoice(b);
        pendingChangeOrders(b);
    };
    return s;
}

SourcePlan jobListing()
{
    SourcePlan s = jobRecords("Job Listing", 4);
    s.primary.load = [](Build& b) {
        fetchCustomer(b, JCH.CustomerID);
        setJobManagers(b);
        setOpenRetainage();
    };
    return s;
}

thread_local LedgerLimits jobLimits;

SourcePlan jobCostDetail()
{
    SourcePlan s;
    s.reportType = "Job Cost Detail Listing";
    s.source = 3;
    s.primary.file = LG_FILE(GLTRANS);
    s.primary.key = GLTRANS.KeyJobID.index;
    s.primary.needs = kLineNeeds;
    s.primary.needs.insert(s.primary.needs.end(),
                           {"GLT:SubsidiaryID", "GLT:SubsidiaryCode", "GLT:JobID", "GLT:CostCode", "GLT:CostType",
                            "GLT:FiscalPeriod", "GLT:AccountNumber", "GLT:CustomerID", "GLT:EmployeeID", "GLT:VendorID",
                            "GLT:ARInvoiceID", "GLT:APInvoiceID"});
    s.primary.moreNeeds = describeNeeds;
    s.beforePrepare = [](Build&) { jobLimits = readLedgerLimits(true); };
    // Job limits bound the walk by its key; the other limits are tested per line.
    s.primary.from = [] { GLT.JobID = jobLimits.jobs ? jobLimits.jobFrom : std::string(); };
    s.primary.inRange = [] { return !jobLimits.jobs || up(GLT.JobID.view()) <= jobLimits.jobTo; };
    s.primary.skip = [](Build&) { return GLT.SubsidiaryID != "J" || !jobLimits.admits(); };
    s.primary.load = [](Build& b) {
        setLineSign(false);
        fetchJob(b, GLT.JobID);
        const std::string_view code = GLT.CostCode.clip();
        const bool noLine = code.empty() || code == "0000000000";
        b.fetch(JCCOST, JCCOST.KeyRecordID.index, noLine, up(GLT.SubsidiaryCode.view()),
                [] { JCC.JobEntryMask = GLT.SubsidiaryCode; });
        if (code.empty()) {
            Str14 = "";
            Str30 = "";
        } else if (code == "0000000000") {
            Str14 = "0000000000";
            Str30 = "Income";
        } else {
            Str14 = JCC.EntryMask;
            Str30 = JCC.Description.view().substr(0, 30);
        }
        fetchCustomer(b, GLT.CustomerID);
        b.fetch(PREMP, PREMP.KeyEmployeeID.index, GLT.EmployeeID == 0, std::to_string(GLT.EmployeeID),
                [] { PRE.EmployeeID = uint16_t(GLT.EmployeeID); });
        b.fetch(APVENDOR, APVENDOR.KeyVendorID.index, GLT.VendorID == 0, std::to_string(GLT.VendorID),
                [] { APV.VendorID = GLT.VendorID; });
        b.fetch(ARINV, ARINV.KeyInvoiceID.index, GLT.ARInvoiceID == 0, std::to_string(GLT.ARInvoiceID),
                [] { ARI.InvoiceID = GLT.ARInvoiceID; });
        b.fetch(APINV, APINV.KeyInvoiceID.index, GLT.APInvoiceID == 0, std::to_string(GLT.APInvoiceID),
                [] { API.InvoiceID = GLT.APInvoiceID; });
        describeLine(b);
    };
    s.related = {LG_FILE(JCHEADER), LG_FILE(JCCOST), LG_FILE(ARCUST), LG_FILE(PREMP),
                 LG_FILE(APVENDOR), LG_FILE(ARINV),  LG_FILE(APINV)};
    s.captions = kJobCodeNames;
    s.captions.push_back({"Paid Check Number", [] { return crv::Value(std::string(API.CheckNo.clip())); }});
    s.rowId = [] { return std::to_string(GLT.RecordID); };
    return s;
}

SourcePlan costCodeListing()
{
    SourcePlan s;
    s.reportType = "Cost Code Listing";
    s.source = 5;
    s.primary.file = LG_FILE(JCCODE);
    s.primary.needs = {"JCD:CostCode"};
    s.rowId = [] { return std::string(JCD.CostCode.clip()); };
    return s;
}

SourcePlan changeOrders(const char* type, uint8_t source)
{
    SourcePlan s;
    s.reportType = type;
    s.source = source;
    s.primary.file = LG_FILE(JCCOH);
    s.primary.key = JCCOH.KeyJobID.index;
    s.primary.needs = {"JCCOH:COID", "JCCOH:JobID"};
    s.related = {LG_FILE(JCHEADER)};
    s.primary.load = [](Build& b) { fetchJob(b, JCCOH_.JobID); };
    s.captions = kJobCodeNames;
    s.rowId = [] { return std::string(JCCOH_.COID.clip()); };
    return s;
}

SourcePlan changeOrderDetail()
{
    SourcePlan s = changeOrders("Change Order Detail", 7);
    Walk lines;
    lines.file = LG_FILE(JCCOD);
    lines.key = JCCOD.KeyCOID.index;
    lines.from = [] { JCCOD_.COID = JCCOH_.COID; };
    lines.inRange = [] { return up(JCCOD_.COID.view()) == up(JCCOH_.COID.view()); };
    lines.needs = {"JCCOD:COID"};
    s.children.push_back(lines);
    return s;
}

SourcePlan jobBillingPhases()
{
    SourcePlan s;
    s.reportType = "Job Billing Phases";
    s.source = 8;
    s.primary.file = LG_FILE(JCPHASE);
    s.primary.needs = {"JCP:JobID", "JCP:PhaseNumber"};
    s.related = {LG_FILE(JCHEADER), LG_FILE(ARCUST), LG_FILE(PREMP)};
    s.primary.load = [](Build& b) {
        fetchJob(b, JCP.JobID);
        fetchCustomer(b, JCH.CustomerID);
        setJobManagers(b);
        setOpenRetainage();
    };
    s.captions = kJobCodeNames;
    s.rowId = [] { return std::string(JCP.JobID.clip()) + "/" + std::to_string(JCP.PhaseNumber); };
    return s;
}

} // namespace

void addJobPlans(std::vector<SourcePlan>& out)
{
    out.push_back(jobCostAnalysis());
    out.push_back(jobSummary());
    out.push_back(jobCostDetail());
    out.push_back(jobListing());
    out.push_back(costCodeListing());
    out.push_back(changeOrders("Change Order Listing", 6));
    out.push_back(changeOrderDetail());
    out.push_back(jobBillingPhases());
}

} // namespace crvm2::lensgrid
