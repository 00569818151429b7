// The job-cost reports: the jobs and cost lines the limits record selects, with the figures the
// module's job overview computes for each job, printed as listings along the report road.
#include "platform/siblings/crvjc/print_servers.h"

#include <cstdlib>
#include <climits>
#include <functional>
#include <map>
#include <set>

#include "crvdata/GLTRANS.h"
#include "crvdata/JCHEADER.h"
#include "crvdata/JCLIMITS.h"
#include "crvdata/JCMANAGER.h"
#include "crvdata/LIMLIST.h"
#include "platform/crvdata/globals/globals.h"
#include "platform/framework/data/keep_buffers.h"
#include "platform/runtime/values/picture.h"
#include "platform/runtime/values/text.h"
#include "platform/runtime/window/dialogs.h"
#include "platform/siblings/crvar/listing.h"
#include "platform/siblings/crvjc/job_report_figures.h"
#include "platform/siblings/crvjc/job_reports.h"

namespace crvjc {
namespace {

using namespace crvdata;
using crvar::Column;
using crvar::Listing;

JobFiguresSource& source()
{
    static JobFiguresSource s = nullptr;
    return s;
}

std::string money(const Money& m) { return crv::format(crv::Value(m), "n-15.2"); }
std::string percent(double p)
{
    const crv::Decimal<9, 1> d = crv::Number::fromDouble(p);
    return crv::format(crv::Value(d), "n-9.1");
}

bool sameText(std::string_view a, std::string_view b) { return crv::upper(crv::clipView(a)) == crv::upper(crv::clipView(b)); }

// The jobs the limits in the JCL buffer select, in id order: a manager's or superintendent's
// jobs, a range, a list, or every job; inactive and closed ones only when asked for.
std::vector<std::string> selectedJobs()
{
    std::set<std::string> managed;
    const bool byPerson = (JCL.SELECTMANAGER && JCL.ManagerID) || (JCL.SELECTSUPERVISOR && JCL.SupervisorID);
    if (byPerson && JCMANAGER.open() == 0) {
        auto collect = [&](uint32_t id, std::string_view role) {
            JCMANAGER.clear();
            JCM.EmployeeID = uint16_t(id);
            JCMANAGER.set(JCMANAGER.KeyEmployeeID, JCMANAGER.KeyEmployeeID);
            while (JCMANAGER.next() == 0 && JCM.EmployeeID == id)
                if (JCM.Role.clip() == role)
                    managed.insert(crv::upper(JCM.JobID.clip()));
        };
        if (JCL.SELECTMANAGER)
            collect(JCL.ManagerID, "Project Manager");
        if (JCL.SELECTSUPERVISOR)
            collect(JCL.SupervisorID, "Superintendent");
        JCMANAGER.close();
    }
    std::set<std::string> listed;
    if (JCL.SELECTEDJOBS == 2 && LIMLIST.open() == 0) {
        LIMLIST.clear();
        LL.LimitFile = "JCLimits";
        LL.LimitID = int32_t(JCL.LimitID);
        LL.LimitType = "JobID";
        LIMLIST.set(LIMLIST.KeyString, LIMLIST.KeyString);
        while (LIMLIST.next() == 0 && sameText(LL.LimitFile.view(), "JCLimits") && LL.LimitID == int32_t(JCL.LimitID) &&
               sameText(LL.LimitType.view(), "JobID"))
            listed.insert(crv::upper(LL.LimitValue.clip()));
        LIMLIST.close();
    }
    const std::string from = crv::upper(JCL.JobFrom.clip()), to = crv::upper(JCL.JobTo.clip());
    std::vector<std::string> ids;
    if (JCHEADER.open() != 0)
        return ids;
    JCHEADER.clear();
    JCHEADER.set(JCHEADER.KeyJobID);
    while (JCHEADER.next() == 0) {
        const std::string id = crv::upper(JCH.JobID.clip());
        if (byPerson && !managed.count(id))
            continue;
        if (JCL.SELECTEDJOBS == 1 && (id < from || id > to))
            continue;
        if (JCL.SELECTEDJOBS == 2 && !listed.count(id))
            continue;
        if (!JCL.IncludeInactive && !JCH.Active && !(JCL.IncludeClosed && JCH.Closed))
            continue;
        if (!JCL.IncludeClosed && JCH.Closed)
            continue;
        ids.push_back(std::string(JCH.JobID.clip()));
    }
    JCHEADER.close();
    return ids;
}

// The cost lines the limits' cost types and code range take.
bool lineSelected(const JobReportLine& l)
{
    const std::pair<uint8_t, char> flags[] = {{JCL.TYPEL, 'L'}, {JCL.TYPEM, 'M'}, {JCL.TYPES, 'S'},
                                              {JCL.TYPEE, 'E'}, {JCL.TYPEG, 'G'}, {JCL.TYPEB, 'B'}};
    bool anyType = false, typeOn = false;
    for (auto [on, letter] : flags) {
        anyType = anyType || on;
        if (on && !l.type.empty() && std::toupper(static_cast<unsigned char>(l.type[0])) == letter)
            typeOn = true;
    }
    if (anyType && !typeOn)
        return false;
    if (JCL.SELECTEDCODES == 1) {
        const std::string code = crv::upper(l.code);
        if (code < crv::upper(JCL.CodeFrom.clip()) || (!JCL.CodeTo.blank() && code > crv::upper(JCL.CodeTo.clip())))
            return false;
    }
    return true;
}

// The limits' fiscal periods or transaction dates, when they name some: the costs, billings and
// receipts printed are then those posted within them.
struct Window {
    bool byPeriod = false, byDate = false;
    int32_t from = 0, to = 0;
    bool on() const { return byPeriod || byDate; }
    bool holds() const
    {
        const int32_t at = byPeriod ? int32_t(crv::Number(GLT.FiscalPeriod).toInt()) : int32_t(GLT.TransDate);
        return at >= from && at <= to;
    }
};

Window limitsWindow()
{
    Window w;
    if (JCL.SELECTEDFP == 1) {
        w.byPeriod = true;
        w.from = int32_t(crv::Number(JCL.FPFROM).toInt());
        w.to = int32_t(crv::Number(JCL.FPTO).toInt());
    } else if (JCL.DatesSelected == 1) {
        w.byDate = true;
        w.from = int32_t(JCL.DATEFROM);
        w.to = JCL.DATETO ? int32_t(JCL.DATETO) : INT32_MAX;
    }
    if (w.on() && w.to == 0)
        w.to = INT32_MAX;
    return w;
}

std::string windowText(const Window& w)
{
    auto day = [](int32_t d) { return std::string(crv::trimView(crv::format(crv::Value(crv::Date(d)), "@D02"))); };
    if (w.byPeriod)
        return "Periods " + std::to_string(w.from) + " to " + (w.to == INT32_MAX ? std::string("last") : std::to_string(w.to));
    if (w.byDate)
        return (w.from ? day(w.from) : std::string("first")) + " to " + (w.to == INT32_MAX ? std::string("last") : day(w.to));
    return {};
}

// The job's ledger lines within the window replace its costs (in total and by cost line), its
// billings and its receipts, as the job overview reads them from the ledger.
void narrowTo(const Window& w, JobReportFigures& f)
{
    crv::KeepBuffers kept(GLT);
    Money cost, billed, received;
    std::map<std::string, Money> byLine;
    if (GLTRANS.open() == 0) {
        GLTRANS.clear();
        GLT.JobID = f.jobId;
        GLTRANS.set(GLTRANS.KeyJobID, GLTRANS.KeyJobID);
        while (GLTRANS.next() == 0 && sameText(GLT.JobID.view(), f.jobId)) {
            if (!(GLT.SubsidiaryID == "J") || GLT.CostCode.blank() || !w.holds())
                continue;
            const bool credit = GLT.CreditDebit == "C", debit = GLT.CreditDebit == "D";
            if (GLT.JournalID == "S/J") {
                billed = credit ? billed + GLT.Amount : billed - GLT.Amount;
            } else if (GLT.JournalID == "C/R") {
                received = credit ? received + GLT.Amount : received - GLT.Amount;
            } else {
                const Money m = debit ? Money(GLT.Amount) : Money(Money() - GLT.Amount);
                cost = cost + m;
                Money& line = byLine[crv::upper(GLT.CostCode.clip()) + "|" + crv::upper(GLT.CostType.clip())];
                line = line + m;
            }
        }
        GLTRANS.close();
    }
    f.cost = cost;
    f.billed = billed;
    f.received = received;
    for (JobReportLine& l : f.lines) {
        const auto it = byLine.find(crv::upper(l.code) + "|" + crv::upper(l.type));
        l.cost = it == byLine.end() ? Money() : it->second;
    }
}

// Every selected job's figures, through the module's source.
std::vector<JobReportFigures> selectedFigures(const char* title)
{
    std::vector<JobReportFigures> out;
    if (!source()) {
        crv::message("The job figures cannot be computed here.", title, crv::Icon::Exclamation);
        return out;
    }
    const bool fieldReports = JCL.FieldReportsCurrent == 1;
    for (const std::string& id : selectedJobs()) {
        JobReportFigures f;
        if (!source()(id, fieldReports, f))
            continue;
        if (const Window w = limitsWindow(); w.on())
            narrowTo(w, f);
        out.push_back(std::move(f));
    }
    return out;
}

std::string titleOf(const std::string& report)
{
    const std::string own(JCL.ReportTitle.clip());
    std::string title = own.empty() ? report : own + " - " + report;
    if (const std::string within = windowText(limitsWindow()); !within.empty())
        title += " (" + within + ")";
    return title;
}

// Landscape pages when the limits ask for them, or when the columns need them.
bool landscape(bool wide) { return wide || JCL.ORIENTATION.clip() == "L"; }

void add(Money& to, const Money& m) { to = to + m; }

// One line per selected job: its id, name and figures (then the last cell, untotalled), and
// under them the figures' totals.
void jobLines(Listing& out, const char* name, const std::function<std::vector<Money>(const JobReportFigures&)>& figures,
              const std::function<std::string(const JobReportFigures&)>& last = {})
{
    std::vector<Money> totals;
    for (const JobReportFigures& f : selectedFigures(name)) {
        const std::vector<Money> row = figures(f);
        totals.resize(row.size());
        std::vector<std::string> cells{f.jobId, f.jobName};
        for (size_t i = 0; i < row.size(); ++i) {
            cells.push_back(money(row[i]));
            add(totals[i], row[i]);
        }
        if (last)
            cells.push_back(last(f));
        out.line(cells);
    }
    if (!out.lines())
        return;
    std::vector<std::string> cells{"", "Report Total:"};
    for (const Money& m : totals)
        cells.push_back(money(m));
    out.total(cells);
}

// The income ("B") and cost ("A") summaries: every selected job's earned income and billing,
// or its budget, costs and what is left to spend.
void printIncomeOrCostSummary(bool costs)
{
    const char* name = costs ? "Job Cost Summary" : "Job Income Summary";
    std::vector<Column> columns{{"Job", 650}, {"Name", 2350}};
    const char* heads[2][7] = {{"Contract", "Earned", "Billed", "Received", "Over Billed", "Under Billed", "Profit"},
                               {"Budget", "Cost to Date", "Committed", "Est. Cost", "To Complete", "Est. Profit", ""}};
    const int count = costs ? 6 : 7;
    for (int i = 0; i < count; ++i)
        columns.push_back({heads[costs][i], costs ? 1160 : 1000, true});
    Listing out(titleOf(name), std::move(columns), landscape(true));
    jobLines(out, name, [costs](const JobReportFigures& f) {
        return costs ? std::vector<Money>{f.budget, f.cost, f.committed, f.estimatedCost, f.costToComplete, f.estimatedProfit}
                     : std::vector<Money>{f.currentContract, f.earned, f.billed, f.received, f.overbilled, f.underbilled,
                                          f.profitToDate};
    });
    out.finish();
}

void printSummary()
{
    if (JCL.PrintOrder.clip() == "A" || JCL.PrintOrder.clip() == "B") {
        printIncomeOrCostSummary(JCL.PrintOrder.clip() == "A");
        return;
    }
    const char* name = "Job Summary Report";
    Listing out(titleOf(name), {{"Job", 650}, {"Name", 1850}, {"Contract", 1070, true}, {"Change Orders", 1070, true},
                                {"Billed", 1070, true}, {"Received", 1070, true}, {"Costs", 1070, true},
                                {"Est. Cost", 1070, true}, {"Profit", 1070, true}},
                landscape(true));
    jobLines(out, name, [](const JobReportFigures& f) {
        return std::vector<Money>{f.currentContract, f.changeOrders, f.billed, f.received, f.cost, f.estimatedCost,
                                  f.estimatedProfit};
    });
    out.finish();
}

void printBonding()
{
    const char* name = "Bonding Report";
    std::string title = titleOf(name);
    if (JCL.AsOfDate)
        title += " as of " + std::string(crv::trimView(crv::format(crv::Value(crv::Date(int32_t(JCL.AsOfDate))), "@D02")));
    Listing out(title, {{"Job", 650}, {"Name", 1750}, {"Contract", 1100, true}, {"Cost to Date", 1100, true},
                        {"Est. to Complete", 1100, true}, {"Backlog", 1100, true}, {"% Complete", 700, true}},
                landscape(false));
    jobLines(
        out, name, [](const JobReportFigures& f) { return std::vector<Money>{f.currentContract, f.cost, f.costToComplete, f.backlog}; },
        [](const JobReportFigures& f) { return percent(f.percentComplete); });
    out.finish();
}

// Budget against cost by cost code and type, a job at a time, with each job's total and the
// report's. analysis: the budget's parts, commitments and the projection; else the listing's
// budget, cost and what is left.
void printCostLines(bool analysis)
{
    const char* name = analysis ? "Job Cost Analysis Report" : "Job Cost Detail Listing";
    std::vector<Column> columns;
    if (analysis)
        columns = {{"Code", 850},          {"Type", 350},          {"Description", 1800},  {"Original", 900, true},
                   {"Changes", 900, true}, {"Budget", 900, true},  {"Cost", 900, true},    {"Committed", 900, true},
                   {"Projected", 900, true}, {"Variance", 900, true}, {"%", 600, true}};
    else
        columns = {{"Code", 850}, {"Type", 350}, {"Description", 2700}, {"Budget", 1200, true},
                   {"Cost to Date", 1200, true}, {"Remaining", 1200, true}};
    Listing out(titleOf(name), std::move(columns), landscape(analysis));
    const size_t figures = analysis ? 7 : 3;
    std::vector<Money> grand(figures);
    int jobs = 0;
    for (const JobReportFigures& f : selectedFigures(name)) {
        std::vector<Money> job(figures);
        bool headed = false;
        for (const JobReportLine& l : f.lines) {
            if (!lineSelected(l))
                continue;
            if (!headed) {
                out.heading("Job " + f.jobId + " - " + f.jobName);
                headed = true;
            }
            std::vector<Money> row;
            if (analysis)
                row = {l.original, l.changes, l.budget, l.cost, l.committed, l.projected, l.variance};
            else
                row = {l.budget, l.cost, l.budget - l.cost};
            std::vector<std::string> cells{l.code, l.type, l.description};
            for (size_t i = 0; i < figures; ++i) {
                cells.push_back(money(row[i]));
                add(job[i], row[i]);
                add(grand[i], row[i]);
            }
            if (analysis)
                cells.push_back(percent(l.percent));
            out.line(cells);
        }
        if (!headed)
            continue;
        ++jobs;
        std::vector<std::string> totals{"", "", "Job " + f.jobId + " Total:"};
        for (const Money& m : job)
            totals.push_back(money(m));
        out.total(totals);
    }
    if (jobs > 1) {
        std::vector<std::string> totals{"", "", "Report Total:"};
        for (const Money& m : grand)
            totals.push_back(money(m));
        out.total(totals);
    }
    out.finish();
}

void serve(const char* name, long id, void (*print)())
{
    ServedReport s;
    s.server = name;
    s.limitId = id;
    if (JCLIMITS.open() == 0) {
        JCL.LimitID = uint32_t(id);
        s.limitsFound = JCLIMITS.fetch(JCLIMITS.KeyLimitID) == 0;
        JCLIMITS.close();
    }
    if (s.limitsFound) {
        s.report = crv::clip(JCL.Report);
        s.managerId = JCL.ManagerID;
        s.supervisorId = JCL.SupervisorID;
        s.jobFrom = crv::clip(JCL.JobFrom);
        s.jobTo = crv::clip(JCL.JobTo);
        s.codeFrom = crv::clip(JCL.CodeFrom);
        s.reportFormat = crv::clip(JCL.ReportFormat);
        s.summaryFormat = crv::clip(JCL.SummaryFormat);
        s.summaryOption = crv::clip(JCL.SummaryOption);
        s.fieldReportsCurrent = JCL.FieldReportsCurrent;
        s.includeInactive = JCL.IncludeInactive;
        s.includeClosed = JCL.IncludeClosed;
        s.asOfDate = int32_t(JCL.AsOfDate);
        s.selectedFp = JCL.SELECTEDFP;
        s.fpFrom = int(crv::Number(JCL.FPFROM).toInt());
        s.fpTo = int(crv::Number(JCL.FPTO).toInt());
        s.datesSelected = JCL.DatesSelected;
        s.dateFrom = int32_t(JCL.DATEFROM);
        s.dateTo = int32_t(JCL.DATETO);
        s.orientation = crv::clip(JCL.ORIENTATION);
        const std::pair<uint8_t, const char*> options[] = {{JCL.UnpostedAR, "AR"}, {JCL.ChangeOrderDetail, "CO"},
                                                           {JCL.ExtendedHeaders, "EH"}, {JCL.UnpostedPR, "PR"},
                                                           {JCL.UnpostedAP, "AP"}};
        for (auto [on, name] : options)
            if (on)
                s.options += s.options.empty() ? name : std::string(" ") + name;
        const std::pair<uint8_t, char> flags[] = {{JCL.TYPEL, 'L'}, {JCL.TYPEM, 'M'}, {JCL.TYPES, 'S'},
                                                  {JCL.TYPEE, 'E'}, {JCL.TYPEG, 'G'}, {JCL.TYPEB, 'B'}};
        for (auto [on, letter] : flags)
            if (on)
                s.types += letter;
    }
    servedReports().push_back(s);
    lastPrinted() = PrintedLimits{s.server, s.limitId, s.limitsFound, s.report, s.managerId, s.supervisorId};
    if (!s.limitsFound) {
        if (UNIVERSALREPORT == 1)
            PDFFILENAME = "";
        else
            crv::message("The report limits could not be found.", name, crv::Icon::Exclamation);
        return;
    }
    print();
}

long limitsFromFilter() { return std::atol(crv::clip(REPORTFILTER).c_str()); }

} // namespace

void setJobFiguresSource(JobFiguresSource s) { source() = s; }
JobFiguresSource jobFiguresSource() { return source(); }

std::vector<ServedReport>& servedReports()
{
    static std::vector<ServedReport> s;
    return s;
}

// The servers that take the limits id in REPORTFILTER leave it there for the caller.
void PRINTJCDETAILBUILD() { serve("PRINTJCDETAILBUILD", limitsFromFilter(), [] { printCostLines(false); }); }
void PRINTJOBSUMMARYSERVER() { serve("PRINTJOBSUMMARYSERVER", limitsFromFilter(), printSummary); }
void PRINTJCBONDSERVER() { serve("PRINTJCBONDSERVER", limitsFromFilter(), printBonding); }
void JCANALYSISSERVER() { serve("JCANALYSISSERVER", long(JCLIMITID), [] { printCostLines(true); }); }
void JCANALYSISSERVER2() { serve("JCANALYSISSERVER2", long(JCLIMITID), [] { printCostLines(true); }); }

} // namespace crvjc
