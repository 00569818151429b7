#include "crvm2/overview/jobs/all_jobs_build.h"

#include <algorithm>
#include <set>

#include "crvdata/JCCOST.h"
#include "crvdata/JCHEADER.h"
#include "crvdata/JCLIMITS.h"
#include "crvdata/JCMANAGER.h"
#include "crvdata/LIMLIST.h"
#include "crvm2/overview/jobs/sign_in_values.h"
#include "platform/crvdata/globals/globals.h"
#include "platform/runtime/expr/binder.h"
#include "platform/runtime/expr/expression.h"
#include "platform/runtime/values/text.h"

namespace crvm2::jobs {

using namespace crvdata;
using crv::Number;

crv::QueueFields queueFields(JobRow& r)
{
    using crv::ref;
    return {{"JTQJOBID", ref(r.JTQJOBID)},
            {"JTQJOBNAME", ref(r.JTQJOBNAME)},
            {"JTQCONTRACT", ref(r.JTQCONTRACT)},
            {"JTQBILLED", ref(r.JTQBILLED)},
            {"JTQRECEIVED", ref(r.JTQRECEIVED)},
            {"JTQBUDGET", ref(r.JTQBUDGET)},
            {"JTQCOSTS", ref(r.JTQCOSTS)},
            {"JTQLABOR", ref(r.JTQLABOR)},
            {"JTQMANHOURS", ref(r.JTQMANHOURS)},
            {"JTQMATERIAL", ref(r.JTQMATERIAL)},
            {"JTQSUBCONTRACT", ref(r.JTQSUBCONTRACT)},
            {"JTQEQUIPMENT", ref(r.JTQEQUIPMENT)},
            {"JTQGENERAL", ref(r.JTQGENERAL)},
            {"JTQBURDEN", ref(r.JTQBURDEN)},
            {"JTQORIGINALCONTRACT", ref(r.JTQORIGINALCONTRACT)},
            {"JTQRETAINED", ref(r.JTQRETAINED)},
            {"JTQREMAININGTORECEIVE", ref(r.JTQREMAININGTORECEIVE)},
            {"JTQREMAININGTOBILL", ref(r.JTQREMAININGTOBILL)},
            {"JTQBILLEDNOTRECEIVED", ref(r.JTQBILLEDNOTRECEIVED)},
            {"JTQCASHMARGIN", ref(r.JTQCASHMARGIN)},
            {"JTQPERCENTMARKUP", ref(r.JTQPERCENTMARKUP)},
            {"JTQPRIORYEARSCOST", ref(r.JTQPRIORYEARSCOST)},
            {"JTQCOLUMN3", ref(r.JTQCOLUMN3)},
            {"JTQCOLUMN4", ref(r.JTQCOLUMN4)},
            {"JTQCOLUMN5", ref(r.JTQCOLUMN5)},
            {"JTQCOLUMN6", ref(r.JTQCOLUMN6)},
            {"JTQCOLUMN7", ref(r.JTQCOLUMN7)},
            {"JTQCOLUMN8", ref(r.JTQCOLUMN8)},
            {"JTQCOLUMN9", ref(r.JTQCOLUMN9)},
            {"JTQCOLUMN10", ref(r.JTQCOLUMN10)},
            {"JTQCOLUMN11", ref(r.JTQCOLUMN11)},
            {"JTQCOLUMN12", ref(r.JTQCOLUMN12)},
            {"JTQCOLUMN13", ref(r.JTQCOLUMN13)},
            {"JTQCOLUMN15", ref(r.JTQCOLUMN15)},
            {"JTQCOLUMN16", ref(r.JTQCOLUMN16)},
            {"JTQCOLUMN17", ref(r.JTQCOLUMN17)},
            {"JTQCOLUMN18", ref(r.JTQCOLUMN18)},
            {"JTQCOLUMN19", ref(r.JTQCOLUMN19)},
            {"JTQCOLUMN20", ref(r.JTQCOLUMN20)},
            {"JTQCOLUMN21", ref(r.JTQCOLUMN21)},
            {"JTQESTIMATEDTOTALCOST", ref(r.JTQESTIMATEDTOTALCOST)},
            {"JTQPRIORYEARSPROFIT", ref(r.JTQPRIORYEARSPROFIT)},
            {"JTQPRIORYEARSBILLINGS", ref(r.JTQPRIORYEARSBILLINGS)}};
}

namespace {

constexpr const char* kReport = "Job Overview";

// Every quotient with a zero divisor is 0.
Number over(const Number& a, const Number& b) { return b.isZero() ? Number(0) : a / b; }

void startJobEntry(JobRow& r)
{
    r = JobRow{};
    r.JTQJOBID = JCH.JobID;
    r.JTQJOBNAME = JCH.JobName;
    r.JTQCONTRACT = JCH.CurrentContract;
    r.JTQBILLED = JCH.Billed;
    r.JTQRECEIVED = JCH.Received;
    r.JTQORIGINALCONTRACT = JCH.OriginalContract;
    r.JTQRETAINED = JCH.Retained;
    r.JTQREMAININGTORECEIVE = JCH.CurrentContract - JCH.Received;
    r.JTQREMAININGTOBILL = JCH.CurrentContract - JCH.Billed;
    r.JTQBILLEDNOTRECEIVED = JCH.Billed - JCH.Received;
    r.JTQPRIORYEARSCOST = JCH.PriorYearsCost;
    r.JTQESTIMATEDTOTALCOST = JCH.EstimatedTotalCost;
    r.JTQPRIORYEARSPROFIT = JCH.PriorYearsProfit;
    r.JTQPRIORYEARSBILLINGS = JCH.PriorYearsBillings;
}

void addCostLine(JobRow& r)
{
    r.JTQBUDGET += JCC.CurrentBudget;
    r.JTQCOSTS += JCC.CostToDate;
    addByCostType(r.JTQLABOR, r.JTQMANHOURS, r.JTQMATERIAL, r.JTQSUBCONTRACT, r.JTQEQUIPMENT, r.JTQGENERAL, r.JTQBURDEN);
}

void addToTotals(JobList& list, const JobRow& r)
{
    list.totalOrigContract += r.JTQORIGINALCONTRACT;
    list.totalCurrContract += r.JTQCONTRACT;
    TOTALJOBCONTRACTS += r.JTQCONTRACT;
    list.totalBilled += r.JTQBILLED;
    TOTALBILLED += r.JTQBILLED;
    list.totalReceived += r.JTQRECEIVED;
    list.totalRetained += r.JTQRETAINED;
    TOTALJOBCOSTS += r.JTQCOSTS;
    GRANDTOTALCOSTS += r.JTQCOSTS;
    TOTALJOBBUDGETS += r.JTQBUDGET;
    TOTALLABOR += r.JTQLABOR;
    TOTALMATERIALS += r.JTQMATERIAL;
    TOTALSUBCONTRACT += r.JTQSUBCONTRACT;
    TOTALEQUIPMENT += r.JTQEQUIPMENT;
    TOTALGENERAL += r.JTQGENERAL;
    TOTALBURDEN += r.JTQBURDEN;
    list.totalManHours += r.JTQMANHOURS;
    list.totalRemaining = list.totalCurrContract - list.totalReceived;

    GraphRow& g = list.graph;
    g = GraphRow{};
    g.CQRECORD = uint32_t(list.graph.records() + 1);
    g.CQCOSTCODE = r.JTQJOBID;
    g.CQDESCRIPTION = r.JTQJOBNAME;
    g.CQBUDGET = r.JTQBUDGET;
    g.CQCOST = r.JTQCOSTS;
    g.CQCOSTPERCENT = over(g.CQCOST * Number(100), g.CQBUDGET);
    list.graph.add();
}

void finishRow(JobList& list)
{
    calcJobTotals(list.rows);
    list.rows.add();
    addToTotals(list, list.rows);
}

void clearTotals(JobList& list)
{
    for (JobMoney* m : {&TOTALJOBCONTRACTS, &TOTALBILLED, &TOTALJOBBUDGETS, &TOTALJOBCOSTS, &TOTALLABOR,
                        &TOTALMATERIALS, &TOTALSUBCONTRACT, &TOTALEQUIPMENT, &TOTALGENERAL, &TOTALBURDEN,
                        &GRANDTOTALCOSTS, &list.totalOrigContract, &list.totalCurrContract, &list.totalBilled,
                        &list.totalRetained, &list.totalReceived, &list.totalRemaining, &list.totalManHours})
        *m = 0;
}

// The job ids a manager or a superintendent holds by their job-manager rows, sorted, once each.
std::set<std::string> managedJobs(uint32_t managerId, uint32_t superId)
{
    std::set<std::string> jobs;
    auto collect = [&](uint32_t id, std::string_view role) {
        if (!id)
            return;
        JCMANAGER.clear();
        JCM.EmployeeID = uint16_t(id);
        JCMANAGER.set(JCMANAGER.KeyEmployeeID, JCMANAGER.KeyEmployeeID);
        while (JCMANAGER.next() == 0 && JCM.EmployeeID == id)
            if (JCM.Role.clip() == role)
                jobs.insert(JCM.JobID.str());
    };
    collect(managerId, "Project Manager");
    collect(superId, "Superintendent");
    return jobs;
}

} // namespace

bool readJobOverviewLimits()
{
    JCLIMITS.clear();
    JCL.Report = kReport;
    JCLIMITS.set(JCLIMITS.KeyReport, JCLIMITS.KeyReport);
    while (JCLIMITS.next() == 0 && crv::upper(JCL.Report.clip()) == crv::upper(kReport))
        if (JCL.UserID.clip() == USERID.clip())
            return true;
    JCLIMITS.clear();
    return false;
}

std::string selectionFilter()
{
    std::vector<std::string> clauses;
    if (JCL.SELECTEDJOBS == 1) {
        if (JCL.JobFrom.clip() == JCL.JobTo.clip())
            clauses.push_back("UPPER(JCH:JobID)=" + crv::expr::quote(JCL.JobFrom.clip()));
        else
            clauses.push_back("UPPER(JCH:JobID)>=" + crv::expr::quote(JCL.JobFrom.clip()) +
                              " AND UPPER(JCH:JobID)<=" + crv::expr::quote(JCL.JobTo.clip()));
    } else if (JCL.SELECTEDJOBS == 2) {
        std::string terms;
        const uint32_t id = JCL.LimitID;
        LIMLIST.clear();
        LL.LimitFile = "JCLimits";
        LL.LimitID = int32_t(id);
        LL.LimitType = "JobID";
        LIMLIST.set(LIMLIST.KeyLimit, LIMLIST.KeyLimit);
        while (LIMLIST.next() == 0 && LL.LimitFile.clip() == "JCLimits" && uint32_t(LL.LimitID) == id &&
               LL.LimitType.clip() == "JobID")
            terms += (terms.empty() ? "UPPER(JCH:JobID)=" : " OR UPPER(JCH:JobID)=") + crv::expr::quote(LL.LimitValue.clip());
        // A list that names no job selects none, rather than every job.
        clauses.push_back(terms.empty() ? "0=1" : "(" + terms + ")");
    }
    if (JCL.TYPEL != 1)
        clauses.push_back("JCH:Closed=0");
    if (JCL.TYPEE != 1)
        clauses.push_back("JCH:Active=1");
    if (JCL.SELECTEDREF == 1)
        clauses.push_back("JCH:DepartmentID=" + std::to_string(JCL.REFFROM));
    std::string filter;
    for (const std::string& c : clauses)
        filter += (filter.empty() ? " " : " AND ") + c;
    return filter;
}

void calcJobTotals(JobRow& r)
{
    r.JTQCOLUMN6 = r.JTQESTIMATEDTOTALCOST;
    r.JTQCOLUMN4 = r.JTQCOSTS - r.JTQPRIORYEARSCOST;
    r.JTQCOLUMN5 = r.JTQCOLUMN6 - r.JTQCOSTS;
    r.JTQCOLUMN7 = r.JTQCONTRACT - r.JTQCOLUMN6;
    r.JTQCOLUMN8 = over(r.JTQCOSTS, r.JTQCOLUMN6) * r.JTQCOLUMN7;
    r.JTQCOLUMN10 = r.JTQCOLUMN8 - r.JTQPRIORYEARSPROFIT;
    r.JTQCOLUMN11 = r.JTQCOSTS + r.JTQCOLUMN8;
    r.JTQCOLUMN12 = r.JTQPRIORYEARSCOST + r.JTQPRIORYEARSPROFIT;
    r.JTQCOLUMN13 = r.JTQCOLUMN11 - r.JTQCOLUMN12;
    r.JTQCOLUMN16 = r.JTQBILLED - r.JTQPRIORYEARSBILLINGS;
    r.JTQCOLUMN17 = 0;
    r.JTQCOLUMN18 = 0;
    if (r.JTQCOLUMN11 > r.JTQBILLED)
        r.JTQCOLUMN18 = r.JTQCOLUMN11 - r.JTQBILLED;
    else
        r.JTQCOLUMN17 = r.JTQBILLED - r.JTQCOLUMN11;
    r.JTQCOLUMN19 = r.JTQCONTRACT - r.JTQBILLED;
    r.JTQCOLUMN20 = over(r.JTQCOSTS, r.JTQCOLUMN6) * Number(100);
    r.JTQCOLUMN21 = over(r.JTQCOLUMN7, r.JTQCONTRACT) * Number(100);
    r.JTQCASHMARGIN = r.JTQRECEIVED - r.JTQCOSTS;
    r.JTQPERCENTMARKUP = (over(r.JTQCONTRACT, r.JTQBUDGET) - Number(1)).toDouble() * 100;
}

void buildJobList(JobList& list)
{
    const bool found = readJobOverviewLimits();
    (void)found; // a missing record works as a cleared one
    OvJobsLimited = (JCL.TYPEE == 0 || JCL.TYPEL == 1 || JCL.SELECTSUPERVISOR || JCL.SELECTMANAGER ||
                     JCL.SELECTEDJOBS != 0 || JCL.SELECTEDREF != 0)
                        ? 1
                        : 0;
    list.filter = selectionFilter();
    list.rows.free();
    list.graph.free();
    clearTotals(list);
    list.failedFilter = false;

    crv::expr::pushBind();
    crv::expr::bindRecord(JCHEADER.desc(), JCHEADER.record());
    crv::expr::Expression filter;
    const bool filtered = !crv::clip(list.filter).empty();
    if (filtered) {
        filter = crv::expr::compile(list.filter);
        list.failedFilter = !filter.ok();
    }
    auto passes = [&] { return !filtered || filter.isTrue(); };

    if (OvManagerEmployeeID != 0 || JCL.SELECTMANAGER || JCL.SELECTSUPERVISOR) {
        const uint32_t managerId = OvManagerEmployeeID ? OvManagerEmployeeID : JCL.SELECTMANAGER ? JCL.ManagerID : 0;
        const uint32_t superId = OvManagerEmployeeID ? 0 : JCL.SELECTSUPERVISOR ? JCL.SupervisorID : 0;
        for (const std::string& job : managedJobs(managerId, superId)) {
            JCHEADER.clear();
            JCH.JobID = job;
            if (JCHEADER.fetch(JCHEADER.KeyJobID) != 0 || !passes())
                continue;
            startJobEntry(list.rows);
            JCCOST.clear();
            JCC.JobID = JCH.JobID;
            JCCOST.set(JCCOST.KeyJobID, JCCOST.KeyJobID);
            while (JCCOST.next() == 0 && JCC.JobID == JCH.JobID)
                addCostLine(list.rows);
            finishRow(list);
        }
    } else {
        // The cost lines in job order, each job read once; a job is listed when its lines end.
        JCCOST.clear();
        JCCOST.set(JCCOST.KeyJobCodeType);
        crv::Str<10> current;
        bool open = false, listed = false;
        while (JCCOST.next() == 0) {
            if (!open || JCC.JobID != current) {
                if (listed)
                    finishRow(list);
                current = JCC.JobID;
                open = true;
                JCHEADER.clear();
                JCH.JobID = JCC.JobID;
                listed = JCHEADER.fetch(JCHEADER.KeyJobID) == 0 && passes();
                if (listed)
                    startJobEntry(list.rows);
            }
            if (listed)
                addCostLine(list.rows);
        }
        if (listed)
            finishRow(list);
    }
    crv::expr::popBind();
}

void addByCostType(JobMoney& labor, JobMoney& manHours, JobMoney& material, JobMoney& subcontract, JobMoney& equipment,
                   JobMoney& general, JobMoney& burden)
{
    switch (JCC.CostType.view()[0]) {
    case 'L':
        labor += JCC.CostToDate;
        manHours += JCC.UnitsToDate;
        break;
    case 'M': material += JCC.CostToDate; break;
    case 'S': subcontract += JCC.CostToDate; break;
    case 'E': equipment += JCC.CostToDate; break;
    case 'G': general += JCC.CostToDate; break;
    case 'B': burden += JCC.CostToDate; break;
    default: break;
    }
}

} // namespace crvm2::jobs
