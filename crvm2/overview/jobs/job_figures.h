#pragma once
// One job's figures for the job overview: contract, billing, cost by type, commitments,
// projections, profit and cash, the cost-code rows of its graph and its billing/cost timeline.
// Everything is computed into one window's JobFigures, so two open windows never share them.
#include <array>
#include <string>
#include <vector>

#include "platform/runtime/values/date.h"
#include "platform/runtime/values/decimal.h"

namespace crvm2::jobs {

using Money = crv::Decimal<15, 2>;

// The six cost types in the order the lists show them.
inline constexpr char kCostTypes[6] = {'L', 'M', 'S', 'E', 'G', 'B'};
int costTypeIndex(char letter); // -1 for a letter of none of the six

struct CostCodeRow {
    unsigned record = 0;
    std::string costCode, description, unitName;
    Money budget, cost, projected, unitBudget, unitsToDate;
    crv::Decimal<7, 2> percent;
    // Against a small budget these run far past 100,000 %: wide enough never to overflow.
    crv::Decimal<15, 2> costPercent, projectedPercent;
    uint8_t budgetPercent = 100;
};

struct TimelineRow {
    crv::Date date = 0;
    Money cost, billing, receipt, costTotal, billingTotal, receiptTotal;
};

struct CostInfoRow { // the Summary tab's list
    std::string type;
    Money budget, committed, actual, remaining;
    crv::Decimal<9, 1> percent;
    Money projected, variance;
};

struct BreakdownRow { // the Breakdown tab's list
    std::string type;
    crv::Decimal<7, 1> perCom, perBudget;
    Money original, current, costs, projected, curVar;
    crv::Decimal<7, 1> curVarPer;
    Money projVar;
    crv::Decimal<7, 1> projVarPer;
};

struct JobFigures {
    // The job's own record values, copied in when the figures are built.
    std::string jobId, jobName;
    Money currentContract, originalContract, billed, received, retained, priorYearsCost, priorYearsProfit,
        priorYearsBillings, estimatedTotalCost;

    Money TOTALBUDGET, TOTALORIGBUDGET, TOTALCOST, LATESTCOSTEST, TOTALVAR;
    crv::Decimal<15, 4> TOTALPERCENT;
    Money ESTIMATEDFINALPROFIT, GROSSPROFITTODATE;
    crv::Decimal<15, 2> PROFITRATE; // a loss on a small contract runs far past -999.99 %
    double GROSSMARGINPERCENT = 0;
    Money CAPITALCONTRIBUTION, REQUIREDCAPITAL, EARNEDTODATE, OVERBILLINGS, UNDERBILLINGS, TOTALCOSTREMAINING,
        REMAININGTOBILL, BILLEDNOTRECEIVED, CASHMARGIN;
    crv::Decimal<15, 2> PERCENTMARKUP; // so does a markup over a small budget
    Money CURRENTYEARCOST, CURRENTYEARPROFIT, CURRENTYEARBILLINGS, COSTTOCOMPLETE, EARNEDPRIORYEARS,
        EARNEDCURRENTYEAR, PAIDOUT, POSITIVECASHFLOW, NEGATIVECASHFLOW, CONTRACTCHANGEORDERS, ORIGINALLATESTCOSTEST;

    // By cost type, indexed as kCostTypes.
    std::array<Money, 6> BUDGETBYTYPE{}, ORIGBUDGETBYTYPE{}, COSTBYTYPE{}, REMAININGBYTYPE{}, COMMITTEDBYTYPE{},
        PROJECTEDBYTYPE{}, CURVARBYTYPE{}, PROJVARBYTYPE{};
    std::array<double, 6> PCTCOMPLETEBYTYPE{};
    std::array<int, 6> BUDGETSHAREBYTYPE{}, CURVARPCTBYTYPE{}, PROJVARPCTBYTYPE{};
    Money MANHOURBUDGET, MANHOURSTODATE, MANHOURSREMAINING;
    crv::Decimal<15, 4> MANHOURSCOMMITTED;
    crv::Decimal<7, 2> MANHOURPERCENT;
    Money TOTALREMAINING, TOTALPROJECTED, TOTALCOMMITTED, TOTALPROJVAR;

    std::vector<CostInfoRow> CIQ;
    std::vector<BreakdownRow> BQ;
    std::vector<CostCodeRow> CQ;
    std::vector<TimelineRow> DQ;
    // The largest amount and percent of any cost code, rounded up, for the graphs' scales.
    Money graphAmountMax, graphPercentMax;
};

// Copies the job in the JCHEADER buffer into f.
void takeJob(JobFigures& f);
// Rebuilds every figure but the timeline from the job's cost lines and JCCALCQUEUE, then runs
// calcJobFigures. The JCHEADER, JCCOST, SYSTEMS, ... files are opened and closed here.
void buildCostTypeQueue(JobFigures& f, const std::string& userCostType);
// The figures derived from the totals, paid out, commitments and change orders.
void calcJobFigures(JobFigures& f);
// The billing/cost/receipt timeline of the job's ledger lines, with running totals.
void buildTimelineQueue(JobFigures& f, crv::Date start, crv::Date today);
// The start date of the timeline from the job in the JCHEADER buffer (its ledger when none).
crv::Date timelineStart(const std::string& jobId);
// The cost-code figure "remaining" with the projected-costs box set or clear.
Money costRemaining(const JobFigures& f, bool projected);

// Rounds a graph maximum up to a multiple of step.
Money roundUpTo(const Money& v, int step);

} // namespace crvm2::jobs
