#pragma once
// The figures the job-cost reports print of one job. The module computes them (its job
// overview's own figures) and hands its source here when it loads, so a report and the overview
// never compute a figure two ways.
#include <string>
#include <vector>

#include "platform/runtime/values/decimal.h"

namespace crvjc {

using Money = crv::Decimal<15, 2>;

struct JobReportLine {        // one cost line: its code and type
    std::string code, type, description;
    Money original, changes, budget, cost, committed, projected, variance; // variance: budget - projected
    double percent = 0;       // complete
};

struct JobReportFigures {
    std::string jobId, jobName;
    Money originalContract, changeOrders, currentContract, billed, received, retained;
    Money budget, cost, committed, estimatedCost, costToComplete, estimatedProfit, profitToDate, earned, backlog,
        overbilled, underbilled;
    double percentComplete = 0;
    std::vector<JobReportLine> lines; // in code and type order
};

// Fills f for the job (its record read from JCHEADER); false when there is no such job.
using JobFiguresSource = bool (*)(const std::string& jobId, bool fieldReportsCurrent, JobReportFigures& f);
void setJobFiguresSource(JobFiguresSource source);
JobFiguresSource jobFiguresSource();

} // namespace crvjc
