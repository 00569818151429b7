#pragma once
// The job-cost calculation: twelve figures of one cost line, and the rows of one job's cost
// lines for the job overview.
//
// The twelve figures (counting from 1, as callers name them):
//   1 percent complete          the field report's percent when field reports are current and
//                               one is given; else cost to date over the projected cost
//   2 projected cost            field reports current: cost to date / percent reported x 100,
//                               or cost to date + reported cost to complete + additional cost to
//                               complete when only those are reported; otherwise the current
//                               budget, or the cost to date where that is higher
//   3 cost to date              JCC:CostToDate
//   4 current budget            JCC:CurrentBudget (original budget with change orders)
//   5 original budget           JCC:OriginalBudget
//   6 change orders             JCC:ChangeOrders, the budget change orders brought
//   7 committed costs           JCC:CommittedCosts
//   8 projected variance        current budget - projected cost (below zero: over budget)
//   9 current variance          earned budget - cost to date
//  10 cost to complete          projected cost - cost to date
//  11 earned budget             percent complete / 100 x current budget
//  12 budget spent              cost to date / current budget x 100 (0 without a budget)
#include <array>
#include <string_view>

#include "crvdata/JCCOST.h"

namespace crvmisc {

using JobCostFigures = std::array<double, 12>;

// The figures of a cost line record.
JobCostFigures costLineFigures(const crvdata::JCCOST_Record& line, bool fieldReportsCurrent);

// fieldReports: "1" when the field reports are current. jobEntryMask: the cost line's key
// (job, code and type, 24 characters). False, with result cleared, when there is no such line.
// mode and option are accepted as callers pass them; they change nothing here.
bool JCCALC(std::string_view fieldReports, std::string_view jobEntryMask, JobCostFigures& result,
            std::string_view mode = {}, int option = 0);

// Fills JCCALCQUEUE with one row per cost line of the job and result with the job's totals
// (figures 2 to 11 summed; 1 and 12 recomputed from the sums). The filter is the caller's
// text naming the same job; the job id decides. False when the job has no cost lines.
bool JCCALCVIEW(std::string_view filter, std::string_view fieldReports, std::string_view jobId,
                std::string_view mode, JobCostFigures& result);

} // namespace crvmisc
