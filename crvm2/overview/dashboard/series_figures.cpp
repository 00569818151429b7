// The series copied from the overview's figures.
#include "crvm2/overview/dashboard/figures.h"
#include "crvm2/overview/dashboard/series_point.h"

namespace crvm2 {

void fillARGraphQueue(const OverviewFigures& f)
{
    auto& q = ARGraphQueue;
    q.free();
    const std::pair<std::string_view, const Money*> pts[] = {
        {"Current", &f.ARAGINGCURRENT}, {f.AGING1DESC.clip(), &f.ARAGING1}, {f.AGING2DESC.clip(), &f.ARAGING2},
        {f.AGING3DESC.clip(), &f.ARAGING3}, {f.AGING4DESC.clip(), &f.ARAGING4}, {f.AGING5DESC.clip(), &f.ARAGING5}};
    for (auto& [label, v] : pts) {
        q.RQSORT = uint8_t(q.records() + 1);
        q.RQLABEL = label;
        q.RQAMOUNT1 = *v;
        q.add();
    }
}

void buildARAgingSeries()
{
    const OverviewFigures& f = figuresInUse();
    auto& q = ARAgingGraphQueue;
    q.free();
    using R = ARAgingGraphRow;
    point(q, &R::ARQNUMBER, &R::ARQVALUE, &R::ARQLABEL, "Current", f.ARAGINGCURRENT);
    point(q, &R::ARQNUMBER, &R::ARQVALUE, &R::ARQLABEL, f.AGING1DESC.clip(), f.ARAGING1);
    point(q, &R::ARQNUMBER, &R::ARQVALUE, &R::ARQLABEL, f.AGING2DESC.clip(), f.ARAGING2);
    point(q, &R::ARQNUMBER, &R::ARQVALUE, &R::ARQLABEL, f.AGING3DESC.clip(), f.ARAGING3);
    point(q, &R::ARQNUMBER, &R::ARQVALUE, &R::ARQLABEL, f.AGING4DESC.clip(), f.ARAGING4);
    point(q, &R::ARQNUMBER, &R::ARQVALUE, &R::ARQLABEL, f.AGING5DESC.clip(), f.ARAGING5);
}

void buildAPSeries()
{
    const OverviewFigures& f = figuresInUse();
    auto& q = APGraphQueue;
    q.free();
    using R = APGraphRow;
    // "Current" is what comes due in the next weeks, not the current-payables figure.
    point(q, &R::APQNUMBER, &R::APQVALUE, &R::APQLABEL, "Current", plus(plus(f.AP1WEEK, f.AP2WEEKS), f.AP3WEEKS));
    point(q, &R::APQNUMBER, &R::APQVALUE, &R::APQLABEL, "1-30 Days", f.APAGING1);
    point(q, &R::APQNUMBER, &R::APQVALUE, &R::APQLABEL, "31-60 Days", f.APAGING2);
    point(q, &R::APQNUMBER, &R::APQVALUE, &R::APQLABEL, "61-90 Days", f.APAGING3);
    point(q, &R::APQNUMBER, &R::APQVALUE, &R::APQLABEL, "91-120 Days", f.APAGING4);
    point(q, &R::APQNUMBER, &R::APQVALUE, &R::APQLABEL, "121+ Days", f.APAGING5);
}

void buildJobSeries()
{
    const OverviewFigures& f = figuresInUse();
    auto& q = JobGraphQueue;
    q.free();
    using R = JobGraphRow;
    point(q, &R::JQNUMBER, &R::JQVALUE, &R::JQLABEL, "Total Contracts", f.TOTALJOBCONTRACTS);
    point(q, &R::JQNUMBER, &R::JQVALUE, &R::JQLABEL, "Billed to Date", f.TOTALBILLED);
    point(q, &R::JQNUMBER, &R::JQVALUE, &R::JQLABEL, "Received to Date", f.TOTALRECEIVED);
    point(q, &R::JQNUMBER, &R::JQVALUE, &R::JQLABEL, "Retained to Date", f.RETAINEDTODATE);
    point(q, &R::JQNUMBER, &R::JQVALUE, &R::JQLABEL, "To Be Billed", f.TOBEBILLED);
    point(q, &R::JQNUMBER, &R::JQVALUE, &R::JQLABEL, "Total Job Costs", f.TOTALJOBCOSTS);
}

} // namespace crvm2
