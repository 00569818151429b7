#include "platform/siblings/crvmisc/jccalc/jccalc.h"

#include <algorithm>

#include "platform/crvdata/globals/globals.h"
#include "platform/runtime/data/layout.h"

namespace crvmisc {
namespace {

// JCCOST open for one call, closed again after it.
struct JobCostFile {
    bool open = crvdata::JCCOST.open() == 0;
    ~JobCostFile()
    {
        if (open)
            crvdata::JCCOST.close();
    }
};

bool on(std::string_view flag)
{
    const size_t b = flag.find_first_not_of(' ');
    return b != std::string_view::npos && flag[b] == '1';
}

double percentOf(double part, double whole) { return whole != 0 ? part / whole * 100 : 0; }

} // namespace

JobCostFigures costLineFigures(const crvdata::JCCOST_Record& l, bool fieldReportsCurrent)
{
    const double cost = l.CostToDate.toDouble(), budget = l.CurrentBudget.toDouble();
    const double reported = l.PercentComplete.toDouble();
    const double toComplete = l.CostToCompleteReported.toDouble() + l.AddlCostToCompleteReported.toDouble();
    double percent = 0, projected = 0;
    if (fieldReportsCurrent && reported > 0) {
        percent = reported;
        projected = cost / reported * 100;
    } else if (fieldReportsCurrent && toComplete != 0) {
        projected = cost + toComplete;
        percent = percentOf(cost, projected);
    } else {
        projected = std::max(budget, cost);
        percent = percentOf(cost, projected);
    }
    const double earned = percent / 100 * budget;
    return {percent,
            projected,
            cost,
            budget,
            l.OriginalBudget.toDouble(),
            l.ChangeOrders.toDouble(),
            l.CommittedCosts.toDouble(),
            budget - projected,
            earned - cost,
            projected - cost,
            earned,
            percentOf(cost, budget)};
}

bool JCCALC(std::string_view fieldReports, std::string_view jobEntryMask, JobCostFigures& result,
            std::string_view, int)
{
    using namespace crvdata;
    result.fill(0);
    JobCostFile file;
    if (!file.open)
        return false;
    JCC.JobEntryMask = jobEntryMask;
    if (JCCOST.fetch(JCCOST.KeyRecordID) != 0)
        return false;
    result = costLineFigures(JCC, on(fieldReports));
    return true;
}

bool JCCALCVIEW(std::string_view, std::string_view fieldReports, std::string_view jobId, std::string_view,
                JobCostFigures& result)
{
    using namespace crvdata;
    result.fill(0);
    JCCALCQUEUE.clear();
    JobCostFile file;
    if (!file.open)
        return false;
    const crv::Str<10> job = jobId;
    JCC.JobID = job;
    JCCOST.set(JCCOST.KeyJobID, JCCOST.KeyJobID);
    bool any = false;
    while (JCCOST.next() == 0 && crv::data::equalNoCase(JCC.JobID.clip(), job.clip())) {
        const JobCostFigures f = costLineFigures(JCC, on(fieldReports));
        JCCalcRow row;
        row.JobEntryMask = JCC.JobEntryMask;
        row.PercentComplete = f[0];
        row.PercentShown = f[11];
        row.ProjectedCost = f[1];
        row.CostToDate = f[2];
        row.ProjectedVariance = f[7];
        row.CurrentVariance = f[8];
        JCCALCQUEUE.add(row);
        for (size_t i = 1; i <= 10; ++i)
            result[i] += f[i];
        any = true;
    }
    result[0] = percentOf(result[2], result[1]);
    result[11] = percentOf(result[2], result[3]);
    return any;
}

} // namespace crvmisc
