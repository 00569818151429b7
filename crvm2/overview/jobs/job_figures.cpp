#include "crvm2/overview/jobs/job_figures.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "crvdata/APDETAIL.h"
#include "crvdata/APDETPMT.h"
#include "crvdata/APINV.h"
#include "crvdata/APINVPMT.h"
#include "crvdata/GLTRANS.h"
#include "crvdata/JCCOH.h"
#include "crvdata/JCCOST.h"
#include "crvdata/JCHEADER.h"
#include "crvdata/PODETAIL.h"
#include "crvdata/PRDETAIL.h"
#include "crvdata/PRTRANS.h"
#include "crvdata/SYSTEMS.h"
#include "platform/crvdata/globals/globals.h"
#include "platform/runtime/data/layout.h"

namespace crvm2::jobs {
namespace {

using namespace crvdata;
using crv::Number;

// A file open for one build, closed again after it.
struct Opened {
    crv::data::File& file;
    bool ok;
    explicit Opened(crv::data::File& f) : file(f), ok(f.open() == 0) {}
    ~Opened()
    {
        if (ok)
            file.close();
    }
};

bool sameJob(std::string_view a, std::string_view b)
{
    return crv::data::equalNoCase(crv::clipView(a), crv::clipView(b));
}

double ratio(double part, double whole) { return whole != 0 ? part / whole * 100 : 0; }

// The employer costs of a paid payroll line whose posting setting is not "G".
Money employerCosts()
{
    Number n(0);
    auto onJob = [](const auto& setting) { return !(setting == "G"); };
    if (onJob(SYS.SocialSecurityDistribution))
        n = n + PRDET.SSAccrual + PRDET.MCAccrual;
    if (onJob(SYS.UnemploymentDistribution))
        n = n + PRDET.FedUnempAccr + PRDET.StateUnempAccr;
    if (onJob(SYS.WorkersCompDistribution))
        n = n + PRDET.WCEmplr;
    if (onJob(SYS.LiabilityDistribution))
        n = n + PRDET.LBEmplr;
    if (onJob(SYS.FringeDistribution))
        n = n + PRDET.FRTotal;
    Money m;
    m = n;
    return m;
}

} // namespace

int costTypeIndex(char letter)
{
    for (int i = 0; i < 6; ++i)
        if (kCostTypes[i] == letter)
            return i;
    return -1;
}

Money roundUpTo(const Money& v, int step)
{
    const Number s(step);
    const Number near = (Number(v) / s).rounded(0) * s;
    Money r;
    r = near < Number(v) ? ((Number(v) + s) / s).rounded(0) * s : near;
    return r;
}

void takeJob(JobFigures& f)
{
    f.jobId = std::string(JCH.JobID.clip());
    f.jobName = std::string(JCH.JobName.clip());
    f.currentContract = JCH.CurrentContract;
    f.originalContract = JCH.OriginalContract;
    f.billed = JCH.Billed;
    f.received = JCH.Received;
    f.retained = JCH.Retained;
    f.priorYearsCost = JCH.PriorYearsCost;
    f.priorYearsProfit = JCH.PriorYearsProfit;
    f.priorYearsBillings = JCH.PriorYearsBillings;
    f.estimatedTotalCost = JCH.EstimatedTotalCost;
}

void buildCostTypeQueue(JobFigures& f, const std::string& userCostType)
{
    f.CQ.clear();
    f.graphPercentMax = 100;
    f.graphAmountMax = 0;
    for (auto* a : {&f.BUDGETBYTYPE, &f.ORIGBUDGETBYTYPE, &f.COSTBYTYPE, &f.REMAININGBYTYPE, &f.COMMITTEDBYTYPE,
                    &f.PROJECTEDBYTYPE, &f.CURVARBYTYPE, &f.PROJVARBYTYPE})
        a->fill(Money());
    f.PCTCOMPLETEBYTYPE.fill(0);
    f.MANHOURBUDGET = f.MANHOURSTODATE = f.MANHOURSREMAINING = 0;
    f.MANHOURSCOMMITTED = 0;
    f.LATESTCOSTEST = f.TOTALCOST = f.TOTALVAR = f.TOTALPROJVAR = f.TOTALBUDGET = f.TOTALORIGBUDGET = 0;
    f.TOTALPROJECTED = f.TOTALREMAINING = f.CONTRACTCHANGEORDERS = 0;
    f.TOTALPERCENT = 0;

    {
        Opened sys(SYSTEMS);
        SYSTEMS.clear();
        if (sys.ok) {
            SYSTEMS.set();
            if (SYSTEMS.next() != 0)
                SYSTEMS.clear();
        }
    }
    const bool subsCommitted = SYS.INCLUDESUBCONTRACTSINCOMMITTED == 1;
    Opened cost(JCCOST);
    if (cost.ok) {
        JCC.JobID = f.jobId;
        JCCOST.set(JCCOST.KeyJobID, JCCOST.KeyJobID);
        while (JCCOST.next() == 0 && sameJob(JCC.JobID.view(), f.jobId)) {
            const int t = costTypeIndex(JCC.CostType[0]);
            const Number remaining = JCC.CurrentBudget - JCC.CostToDate;
            if (t >= 0) {
                f.BUDGETBYTYPE[t] += JCC.CurrentBudget;
                f.ORIGBUDGETBYTYPE[t] += JCC.OriginalBudget;
                f.COSTBYTYPE[t] += JCC.CostToDate;
                f.REMAININGBYTYPE[t] += remaining;
                if (t == 0) {
                    f.MANHOURBUDGET += JCC.CurrentUnitBudget;
                    f.MANHOURSTODATE += JCC.UnitsToDate;
                    f.MANHOURSREMAINING += JCC.CurrentUnitBudget - JCC.UnitsToDate;
                }
                if (t == 2 && subsCommitted)
                    f.COMMITTEDBYTYPE[2] += remaining;
            }
            JCCalcRow zero;
            const JCCalcRow* row = JCCALCQUEUE.find(JCC.JobEntryMask.view());
            if (!row)
                row = &zero;
            if (t >= 0) {
                f.PROJECTEDBYTYPE[t] += row->ProjectedCost;
                f.CURVARBYTYPE[t] += row->CurrentVariance;
                f.PROJVARBYTYPE[t] += row->ProjectedVariance;
            }
            f.LATESTCOSTEST += row->ProjectedCost;
            f.TOTALCOST += row->CostToDate;
            f.TOTALVAR += row->CurrentVariance;
            f.TOTALPROJVAR += row->ProjectedVariance;
            f.TOTALBUDGET += JCC.CurrentBudget;
            f.TOTALORIGBUDGET += JCC.OriginalBudget;

            CostCodeRow c;
            c.record = unsigned(f.CQ.size() + 1);
            c.costCode = std::string(JCC.EntryMask.view());
            c.description = std::string(JCC.Description.view().substr(0, 50));
            c.budget = JCC.CurrentBudget;
            c.cost = JCC.CostToDate;
            c.projected = row->ProjectedCost;
            c.percent = row->PercentComplete;
            c.unitBudget = JCC.CurrentUnitBudget;
            c.unitsToDate = JCC.UnitsToDate;
            c.unitName = std::string(JCC.UnitName.view());
            if (!(c.budget == 0)) {
                c.costPercent = c.cost / c.budget * Number(100);
                c.projectedPercent = c.projected / c.budget * Number(100);
            }
            for (const Money* m : {&c.budget, &c.cost, &c.projected})
                if (*m > f.graphAmountMax)
                    f.graphAmountMax = *m;
            for (const auto* p : {&c.costPercent, &c.projectedPercent})
                if (Number(*p) > Number(f.graphPercentMax))
                    f.graphPercentMax = Number(*p);
            f.CQ.push_back(std::move(c));
        }
    }
    f.graphAmountMax = roundUpTo(f.graphAmountMax, 100);
    f.graphPercentMax = roundUpTo(f.graphPercentMax, 10);
    if (!(f.estimatedTotalCost == 0))
        f.LATESTCOSTEST = f.estimatedTotalCost;

    calcJobFigures(f);

    static const char* infoLabels[6] = {"Labor", "Material", "Subcontract", "Equipment", "General", nullptr};
    static const char* breakdownLabels[6] = {"Labor", "Material", "Sub", "Equip", "General", nullptr};
    f.CIQ.clear();
    for (int t = 0; t < 6; ++t) {
        CostInfoRow r{infoLabels[t] ? infoLabels[t] : userCostType, f.BUDGETBYTYPE[t], f.COMMITTEDBYTYPE[t],
                      f.COSTBYTYPE[t], f.REMAININGBYTYPE[t], {}, f.PROJECTEDBYTYPE[t], f.CURVARBYTYPE[t]};
        r.percent = f.PCTCOMPLETEBYTYPE[t];
        f.CIQ.push_back(r);
        if (t == 0) {
            CostInfoRow h{"Man Hours", f.MANHOURBUDGET, {}, f.MANHOURSTODATE, f.MANHOURSREMAINING, {}, {}, {}};
            h.committed = Number(f.MANHOURSCOMMITTED);
            h.percent = Number(f.MANHOURPERCENT);
            f.CIQ.push_back(h);
        }
    }
    CostInfoRow total{"      Totals:", f.TOTALBUDGET, f.TOTALCOMMITTED, f.TOTALCOST, f.TOTALREMAINING, {},
                      f.TOTALPROJECTED, f.TOTALVAR};
    total.percent = Number(f.TOTALPERCENT);
    f.CIQ.push_back(total);

    f.BQ.clear();
    for (int t = 0; t < 6; ++t) {
        BreakdownRow b;
        b.type = breakdownLabels[t] ? breakdownLabels[t] : userCostType;
        b.perCom = f.PCTCOMPLETEBYTYPE[t];
        b.perBudget = f.BUDGETSHAREBYTYPE[t];
        b.original = f.ORIGBUDGETBYTYPE[t];
        b.current = f.BUDGETBYTYPE[t];
        b.costs = f.COSTBYTYPE[t];
        b.projected = f.PROJECTEDBYTYPE[t];
        b.curVar = f.CURVARBYTYPE[t];
        b.curVarPer = f.CURVARPCTBYTYPE[t];
        b.projVar = f.PROJVARBYTYPE[t];
        b.projVarPer = f.PROJVARPCTBYTYPE[t];
        f.BQ.push_back(b);
    }
    BreakdownRow bt;
    bt.type = "      Totals:";
    bt.original = f.TOTALORIGBUDGET;
    bt.current = f.TOTALBUDGET;
    bt.costs = f.TOTALCOST;
    bt.projected = f.TOTALPROJECTED;
    bt.curVar = f.TOTALVAR;
    bt.projVar = f.TOTALPROJVAR;
    f.BQ.push_back(bt);
}

void calcJobFigures(JobFigures& f)
{
    f.PAIDOUT = 0;
    f.TOTALREMAINING = 0;
    f.TOTALPROJECTED = 0;
    for (int t = 0; t < 6; ++t) {
        f.TOTALREMAINING += f.REMAININGBYTYPE[t];
        f.TOTALPROJECTED += f.PROJECTEDBYTYPE[t];
    }
    const bool lce = !(f.LATESTCOSTEST == 0);
    f.TOTALPERCENT = lce ? Number(100) * f.TOTALCOST / f.LATESTCOSTEST : Number(0);
    f.ESTIMATEDFINALPROFIT = f.currentContract - f.LATESTCOSTEST;
    if (f.ESTIMATEDFINALPROFIT > 0)
        f.GROSSPROFITTODATE = lce ? f.TOTALPERCENT / Number(100) * f.ESTIMATEDFINALPROFIT : Number(0);
    else
        f.GROSSPROFITTODATE = f.ESTIMATEDFINALPROFIT;
    if (lce && !(f.currentContract == 0)) {
        f.GROSSMARGINPERCENT = 100 * f.ESTIMATEDFINALPROFIT.toDouble() / f.currentContract.toDouble();
        f.PROFITRATE = Number(100) * f.ESTIMATEDFINALPROFIT / f.currentContract;
    } else {
        f.GROSSMARGINPERCENT = 0;
        f.PROFITRATE = 0;
    }
    auto atLeastZero = [](Money& m) {
        if (m < 0)
            m = 0;
    };
    f.CAPITALCONTRIBUTION = f.billed - f.TOTALCOST;
    f.REQUIREDCAPITAL = f.TOTALCOST - f.billed;
    atLeastZero(f.CAPITALCONTRIBUTION);
    atLeastZero(f.REQUIREDCAPITAL);
    f.EARNEDTODATE = f.TOTALCOST + f.GROSSPROFITTODATE;
    f.OVERBILLINGS = f.billed - f.EARNEDTODATE;
    f.UNDERBILLINGS = f.EARNEDTODATE - f.billed;
    atLeastZero(f.OVERBILLINGS);
    atLeastZero(f.UNDERBILLINGS);
    for (int t = 0; t < 6; ++t) {
        f.PCTCOMPLETEBYTYPE[t] = ratio(f.COSTBYTYPE[t].toDouble(), f.PROJECTEDBYTYPE[t].toDouble());
        f.BUDGETSHAREBYTYPE[t] = int(ratio(f.BUDGETBYTYPE[t].toDouble(), f.TOTALBUDGET.toDouble()));
        f.PROJVARPCTBYTYPE[t] = int(ratio(f.PROJVARBYTYPE[t].toDouble(), f.BUDGETBYTYPE[t].toDouble()));
        const double earned = f.PCTCOMPLETEBYTYPE[t] / 100 * f.BUDGETBYTYPE[t].toDouble();
        f.CURVARPCTBYTYPE[t] = int(ratio(f.CURVARBYTYPE[t].toDouble(), earned));
    }
    f.TOTALCOSTREMAINING = f.TOTALBUDGET - f.TOTALCOST;
    f.REMAININGTOBILL = f.currentContract - f.billed;
    f.BILLEDNOTRECEIVED = f.billed - f.received;
    f.CASHMARGIN = f.received - f.TOTALCOST;
    f.PERCENTMARKUP = f.TOTALBUDGET == 0 ? Number(0) : f.currentContract / f.TOTALBUDGET * Number(100) - Number(100);
    f.MANHOURPERCENT = f.MANHOURBUDGET == 0 ? Number(0) : f.MANHOURSTODATE / f.MANHOURBUDGET * Number(100);
    f.CURRENTYEARCOST = f.TOTALCOST - f.priorYearsCost;
    f.COSTTOCOMPLETE = f.LATESTCOSTEST - f.TOTALCOST;
    f.EARNEDPRIORYEARS = f.priorYearsCost + f.priorYearsProfit;
    f.EARNEDCURRENTYEAR = f.EARNEDTODATE - f.EARNEDPRIORYEARS;
    f.CURRENTYEARPROFIT = f.GROSSPROFITTODATE - f.priorYearsProfit;
    f.CURRENTYEARBILLINGS = f.billed - f.priorYearsBillings;
    if (f.EARNEDTODATE < 0)
        f.EARNEDTODATE = f.GROSSPROFITTODATE;

    // Paid out: subcontract invoices' payments and the job's paid payroll.
    {
        Opened inv(APINV), pmt(APINVPMT);
        if (inv.ok && pmt.ok) {
            API.JobID = f.jobId;
            APINV.set(APINV.KeyJobID, APINV.KeyJobID);
            while (APINV.next() == 0 && sameJob(API.JobID.view(), f.jobId)) {
                if (!(API.Type == "S"))
                    continue;
                const uint32_t id = API.InvoiceID;
                APIP.InvoiceID = id;
                APINVPMT.set(APINVPMT.KeyInvoiceID, APINVPMT.KeyInvoiceID);
                while (APINVPMT.next() == 0 && APIP.InvoiceID == id)
                    f.PAIDOUT += APIP.AmountPaid;
            }
        }
    }
    // Payments of the job's invoice lines, those of the payment kind 1.
    {
        Opened det(APDETAIL), pmt(APDETPMT);
        if (det.ok && pmt.ok) {
            APD.JobID = f.jobId;
            APDETAIL.set(APDETAIL.KeyJobID, APDETAIL.KeyJobID);
            while (APDETAIL.next() == 0 && sameJob(APD.JobID.view(), f.jobId)) {
                const uint32_t line = APD.DetailID;
                if (line == 0)
                    continue; // a line no payment can name
                APDP.DetailID = line;
                APDETPMT.set(APDETPMT.KeyDetailID, APDETPMT.KeyDetailID);
                while (APDETPMT.next() == 0 && APDP.DetailID == line)
                    if (APDP.PaymentKind == 1)
                        f.PAIDOUT += APDP.AmountPaid;
            }
        }
    }
    {
        Opened det(PRDETAIL), trans(PRTRANS);
        if (det.ok && trans.ok) {
            PRDET.JobID = f.jobId;
            PRDETAIL.set(PRDETAIL.KeyJobID, PRDETAIL.KeyJobID);
            while (PRDETAIL.next() == 0 && sameJob(PRDET.JobID.view(), f.jobId)) {
                PRTR.TransID = PRDET.TransID;
                if (PRTRANS.fetch(PRTRANS.KeyTransID) != 0 || PRTR.Paid != 1)
                    continue;
                f.PAIDOUT += PRDET.Amount;
                f.PAIDOUT += employerCosts();
            }
        }
    }
    // Committed: open purchase-order lines of the job.
    {
        Opened pod(PODETAIL);
        if (pod.ok) {
            PODETAIL.set(PODETAIL.KeyReconciliation);
            while (PODETAIL.next() == 0) {
                if (!(Number::fromDouble(std::atof(std::string(POD.Reconciliation.clip()).c_str())) < Number(2)) ||
                    !(POD.DetailType == "Job") || !sameJob(POD.JobID.view(), f.jobId))
                    continue;
                const size_t at = COSTCODELEN;
                const char letter = at < POD.CostCode.size() ? POD.CostCode[at] : ' ';
                const int t = costTypeIndex(letter);
                if (t < 0)
                    continue;
                f.COMMITTEDBYTYPE[t] += POD.TotalAmount - POD.AmountReconciled;
                if (t == 0)
                    f.MANHOURSCOMMITTED += POD.QtyOrdered - POD.QtyInvoiced;
            }
        }
    }
    // Approved change orders.
    {
        Opened coh(JCCOH);
        if (coh.ok) {
            JCCOH_.JobID = f.jobId;
            JCCOH.set(JCCOH.KeyJobID, JCCOH.KeyJobID);
            while (JCCOH.next() == 0 && sameJob(JCCOH_.JobID.view(), f.jobId))
                if (JCCOH_.Status == "Approved")
                    f.CONTRACTCHANGEORDERS += JCCOH_.ApprovedAmt;
        }
    }
    f.TOTALCOMMITTED = 0;
    for (const Money& m : f.COMMITTEDBYTYPE)
        f.TOTALCOMMITTED += m;
    if (f.received > f.PAIDOUT) {
        f.POSITIVECASHFLOW = f.received - f.PAIDOUT;
        f.NEGATIVECASHFLOW = 0;
    } else {
        f.NEGATIVECASHFLOW = f.PAIDOUT - f.received;
        f.POSITIVECASHFLOW = 0;
    }
}

Money costRemaining(const JobFigures& f, bool projected)
{
    Money total;
    Opened cost(JCCOST);
    if (!cost.ok)
        return total;
    JCC.JobID = f.jobId;
    JCCOST.set(JCCOST.KeyJobID, JCCOST.KeyJobID);
    while (JCCOST.next() == 0 && sameJob(JCC.JobID.view(), f.jobId)) {
        if (!projected) {
            total += JCC.CurrentBudget - JCC.CostToDate;
            continue;
        }
        const JCCalcRow* row = JCCALCQUEUE.find(JCC.JobEntryMask.view());
        const Money p = row ? row->ProjectedCost : Money();
        total += p > 0 ? Number(p - JCC.CostToDate) : Number(JCC.CurrentBudget);
    }
    return total;
}

crv::Date timelineStart(const std::string& jobId)
{
    for (crv::Date d : {JCH.ContractDate, JCH.AltStartDate, JCH.BeginConstDate, JCH.CreationDate})
        if (d != 0)
            return d;
    Opened gl(GLTRANS);
    if (!gl.ok)
        return 0;
    GLT.JobID = jobId;
    GLTRANS.set(GLTRANS.KeyJobID, GLTRANS.KeyJobID);
    if (GLTRANS.next() == 0 && sameJob(GLT.JobID.view(), jobId))
        return GLT.TransDate;
    return 0;
}

void buildTimelineQueue(JobFigures& f, crv::Date start, crv::Date today)
{
    f.DQ.clear();
    if (start == 0)
        return;
    std::map<crv::Date, TimelineRow> rows;
    {
        Opened gl(GLTRANS);
        if (gl.ok) {
            GLT.JobID = f.jobId;
            GLTRANS.set(GLTRANS.KeyJobID, GLTRANS.KeyJobID);
            while (GLTRANS.next() == 0 && sameJob(GLT.JobID.view(), f.jobId)) {
                if (!(GLT.SubsidiaryID == "J") || GLT.CostCode.blank())
                    continue;
                TimelineRow& r = rows[GLT.TransDate];
                r.date = GLT.TransDate;
                const bool credit = GLT.CreditDebit == "C", debit = GLT.CreditDebit == "D";
                Money* into = GLT.JournalID == "S/J" ? &r.billing : GLT.JournalID == "C/R" ? &r.receipt : &r.cost;
                const bool adds = into == &r.cost ? debit : credit;
                if (adds)
                    *into += GLT.Amount;
                else
                    *into -= GLT.Amount;
            }
        }
    }
    crv::Date opening = start;
    if (!rows.empty() && start >= rows.begin()->first)
        opening = rows.begin()->first - 1;
    TimelineRow& o = rows[opening];
    o.date = opening;
    o.cost += Number::fromScaled(10, 2);
    o.billing += Number::fromScaled(10, 2);
    o.receipt += Number::fromScaled(10, 2);
    rows[today].date = today;
    double c = 0, b = 0, r = 0;
    for (auto& [d, row] : rows) {
        c += row.cost.toDouble();
        b += row.billing.toDouble();
        r += row.receipt.toDouble();
        row.costTotal = c;
        row.billingTotal = b;
        row.receiptTotal = r;
        f.DQ.push_back(row);
    }
}

} // namespace crvm2::jobs

namespace crvm2::jobs {
// The job-cost reports' source (job_report_source.cpp) is linked wherever these figures are.
extern const bool reportSourceSet;
extern const bool* const reportSourceLinked;
const bool* const reportSourceLinked = &reportSourceSet;
} // namespace crvm2::jobs
