// The job overview's figures handed to the job-cost reports: one job's contract, billing,
// cost, projection and profit, and its cost lines as the job-cost calculation gives them.
#include "crvm2/overview/jobs/job_report_source.h"

#include "crvm2/overview/jobs/job_figures.h"

#include "crvdata/APDETAIL.h"
#include "crvdata/APDETPMT.h"
#include "crvdata/APINV.h"
#include "crvdata/APINVPMT.h"
#include "crvdata/JCCOH.h"
#include "crvdata/JCCOST.h"
#include "crvdata/JCHEADER.h"
#include "crvdata/PODETAIL.h"
#include "crvdata/PRDETAIL.h"
#include "crvdata/PRTRANS.h"
#include "crvdata/SYSTEMS.h"
#include "platform/crvdata/globals/globals.h"
#include "platform/framework/data/keep_buffers.h"
#include "platform/siblings/crvjc/job_report_figures.h"
#include "platform/siblings/crvmisc/jccalc/jccalc.h"
#include "platform/runtime/values/text.h"

namespace crvm2::jobs {
namespace {

using namespace crvdata;

bool reportFigures(const std::string& jobId, bool fieldReportsCurrent, crvjc::JobReportFigures& r)
{
    // The overview on view keeps its job, its calculation rows and every record it read.
    crv::KeepBuffers kept(JCH, JCC, JCCALCQUEUE, SYS, API, APIP, APD, APDP, PRDET, PRTR, POD, JCCOH_);
    if (JCHEADER.open() != 0)
        return false;
    JCHEADER.clear();
    JCH.JobID = jobId;
    const bool found = JCHEADER.fetch(JCHEADER.KeyJobID) == 0;
    JCHEADER.close();
    if (!found)
        return false;
    JobFigures f;
    takeJob(f);
    const std::string flag = fieldReportsCurrent ? "1" : "0";
    crvmisc::JobCostFigures totals{};
    crvmisc::JCCALCVIEW("", flag, jobId, "V", totals);
    buildCostTypeQueue(f, std::string(UDCOSTTYPE.clip()));

    r = {};
    r.jobId = f.jobId;
    r.jobName = f.jobName;
    r.originalContract = f.originalContract;
    r.changeOrders = f.CONTRACTCHANGEORDERS;
    r.currentContract = f.currentContract;
    r.billed = f.billed;
    r.received = f.received;
    r.retained = f.retained;
    r.budget = f.TOTALBUDGET;
    r.cost = f.TOTALCOST;
    r.committed = f.TOTALCOMMITTED;
    r.estimatedCost = f.LATESTCOSTEST;
    r.costToComplete = f.COSTTOCOMPLETE;
    r.estimatedProfit = f.ESTIMATEDFINALPROFIT;
    r.profitToDate = f.GROSSPROFITTODATE;
    r.earned = f.EARNEDTODATE;
    r.backlog = f.currentContract - f.EARNEDTODATE;
    r.overbilled = f.OVERBILLINGS;
    r.underbilled = f.UNDERBILLINGS;
    r.percentComplete = f.TOTALPERCENT.toDouble();

    if (JCCOST.open() == 0) {
        JCCOST.clear();
        JCC.JobID = jobId;
        JCCOST.set(JCCOST.KeyJobCodeType, JCCOST.KeyJobCodeType);
        while (JCCOST.next() == 0 && crv::upper(JCC.JobID.clip()) == crv::upper(crv::clip(jobId))) {
            const JCCalcRow* row = JCCALCQUEUE.find(JCC.JobEntryMask.view());
            crvjc::JobReportLine l;
            l.code = std::string(JCC.CostCode.clip());
            l.type = std::string(JCC.CostType.clip());
            l.description = std::string(JCC.Description.clip());
            l.original = JCC.OriginalBudget;
            l.changes = JCC.ChangeOrders;
            l.budget = JCC.CurrentBudget;
            l.cost = JCC.CostToDate;
            l.committed = JCC.CommittedCosts;
            if (row) {
                l.projected = row->ProjectedCost;
                l.percent = row->PercentComplete;
            }
            l.variance = l.budget - l.projected;
            r.lines.push_back(std::move(l));
        }
        JCCOST.close();
    }
    return true;
}

} // namespace

void useJobReportSource() { crvjc::setJobFiguresSource(reportFigures); }

// Job figures are linked wherever the overview is; the reports find their source from here.
extern const bool reportSourceSet;
const bool reportSourceSet = (useJobReportSource(), true);

} // namespace crvm2::jobs
