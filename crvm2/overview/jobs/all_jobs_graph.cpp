#include "crvm2/overview/jobs/all_jobs_graph.h"

#include <algorithm>

#include "crvdata/JCCOST.h"
#include "crvdata/JCHEADER.h"
#include "crvm2/overview/jobs/job_graphs.h"
#include "platform/crvdata/globals/globals.h"
#include "platform/runtime/values/text.h"
#include "platform/siblings/crvmisc/jccalc/jccalc.h"

namespace crvm2::jobs {

using namespace crvdata;
using crv::Number;

namespace {

Number over(const Number& a, const Number& b) { return b.isZero() ? Number(0) : a / b; }

// A row of the graph rows, its projection worked out the first time it is shown.
bool shownRow(JobList& list, size_t position)
{
    if (list.graph.get(position) != 0)
        return false;
    if (list.graph.CQPROJECTED.isZero()) {
        calcProjectedCost(list.graph);
        list.graph.put();
    }
    return true;
}

PageRow pageRowOf(const GraphRow& g, bool flatten)
{
    PageRow r;
    r.CDQRECORD = g.CQRECORD;
    r.CDQCOSTCODE = g.CQCOSTCODE.clip();
    r.CDQDESCRIPTION = g.CQDESCRIPTION.clip();
    if (flatten) {
        r.CDQBUDGET = g.CQBUDGETPERCENT;
        r.CDQCOST = g.CQCOSTPERCENT;
        r.CDQPROJECTED = g.CQPROJECTEDPERCENT;
    } else {
        r.CDQBUDGET = g.CQBUDGET;
        r.CDQCOST = g.CQCOST;
        r.CDQPROJECTED = g.CQPROJECTED;
    }
    return r;
}

void addFillers(GraphPage& page)
{
    for (size_t k = 1; page.rows.records() < 10; ++k) {
        page.rows.buffer() = PageRow{};
        page.rows.CDQEMPTY = 1;
        page.rows.CDQDESCRIPTION = std::string(k, '-');
        page.rows.add();
    }
}

// The page as shown, without its filler rows.
void dropFillers(GraphPage& page)
{
    for (size_t r = page.rows.records(); r >= 1; --r)
        if (page.rows.get(r) == 0 && page.rows.CDQEMPTY)
            page.rows.remove();
}

} // namespace

void sortGraphQueue(JobList& list, GraphPage& page, const std::string& choice)
{
    crv::Queue<GraphRow>& q = list.graph;
    if (choice == "JobName")
        q.sort(crv::asc(q.CQDESCRIPTION));
    else if (choice == "Budget+")
        q.sort(crv::asc(q.CQBUDGET));
    else if (choice == "Budget-")
        q.sort(crv::desc(q.CQBUDGET));
    else if (choice == "Cost+")
        q.sort(crv::asc(q.CQCOST));
    else if (choice == "Cost-")
        q.sort(crv::desc(q.CQCOST));
    else
        q.sort(crv::asc(q.CQCOSTCODE));
    for (size_t r = 1; q.get(r) == 0; ++r) {
        q.CQRECORD = uint32_t(r);
        q.put();
    }
    fillGraphPage(list, page, 1, std::min(kGraphPage, q.records()));
}

void calcProjectedCost(GraphRow& row)
{
    JCHEADER.clear();
    JCH.JobID = row.CQCOSTCODE.clip();
    const bool job = JCHEADER.fetch(JCHEADER.KeyJobID) == 0;
    JobMoney projected;
    JCCOST.clear();
    JCC.JobID = JCH.JobID;
    JCCOST.set(JCCOST.KeyJobID, JCCOST.KeyJobID);
    while (job && JCCOST.next() == 0 && JCC.JobID == JCH.JobID) {
        crvmisc::JobCostFigures f{};
        const crv::Str<24> mask = JCC.JobEntryMask;
        if (crvmisc::JCCALC("0", mask.view(), f, "D", 1))
            projected += Number::fromDouble(f[1]);
    }
    if (job && !JCH.EstimatedTotalCost.isZero())
        projected = JCH.EstimatedTotalCost;
    row.CQPROJECTED = projected;
    if (!row.CQBUDGET.isZero()) {
        if (row.CQPROJECTED > row.CQBUDGET * Number(2))
            row.CQPROJECTED = row.CQBUDGET; // the projection is capped for the graph
        row.CQCOSTPERCENT = over(row.CQCOST * Number(100), row.CQBUDGET);
        row.CQPROJECTEDPERCENT = over(row.CQPROJECTED * Number(100), row.CQBUDGET);
    } else {
        row.CQPROJECTED = row.CQCOST;
        row.CQCOSTPERCENT = 0;
        row.CQPROJECTEDPERCENT = 0;
    }
}

void fillGraphPage(JobList& list, GraphPage& page, size_t first, size_t last)
{
    page.rows.free();
    page.first = page.last = 0;
    for (size_t p = first; p >= 1 && p <= last; ++p)
        if (shownRow(list, p)) {
            page.rows.buffer() = pageRowOf(list.graph, page.flatten);
            page.rows.add();
            page.first = page.first ? page.first : p;
            page.last = p;
        }
    addFillers(page);
}

void moveDown(JobList& list, GraphPage& page)
{
    if (!page.last || page.last >= list.graph.records() || !shownRow(list, page.last + 1))
        return;
    const PageRow next = pageRowOf(list.graph, page.flatten);
    dropFillers(page);
    page.rows.buffer() = next;
    page.rows.add();
    if (page.rows.records() > kGraphPage && page.rows.get(1) == 0) {
        page.rows.remove();
        ++page.first;
    }
    ++page.last;
    addFillers(page);
}

void moveUp(JobList& list, GraphPage& page)
{
    if (page.first <= 1 || !shownRow(list, page.first - 1))
        return;
    const PageRow before = pageRowOf(list.graph, page.flatten);
    dropFillers(page);
    if (page.rows.records() >= kGraphPage && page.rows.get(page.rows.records()) == 0) {
        page.rows.remove();
        --page.last;
    }
    page.rows.buffer() = before;
    page.rows.add(crv::asc(page.rows.CDQRECORD));
    --page.first;
    addFillers(page);
}

void pageDown(JobList& list, GraphPage& page)
{
    const size_t n = list.graph.records();
    if (!page.last || page.last >= n)
        return;
    const size_t last = std::min(page.last + kGraphPage, n);
    const size_t first = last > kGraphPage - 1 ? std::max<size_t>(1, last - (kGraphPage - 1)) : 1;
    fillGraphPage(list, page, first, last);
}

void pageUp(JobList& list, GraphPage& page)
{
    if (page.first <= 1)
        return;
    const size_t first = page.first > kGraphPage ? page.first - kGraphPage : 1;
    fillGraphPage(list, page, first, std::min(first + kGraphPage - 1, list.graph.records()));
}

crv::graph::Graph pageGraph(const GraphPage& page)
{
    crv::graph::Graph g;
    crv::graph::applyDefaults(g);
    g.kind = crv::graph::Kind::Bar;
    g.title = "Budget, Cost and Projected Cost Overview";
    g.background = 0xC0C0C0;
    g.legend = crv::graph::LegendPosition::None; // the window's own legend names the colours
    g.yAxisPicture = page.flatten ? "n-5~%~" : "n$-21.2";
    // Colours as the graph kit takes them (red, green, blue).
    g.sets = {{"Costs", {}, kCostColour}, {"Budget", {}, kBudgetColour}, {"Projected", {}, kProjectedColour}};
    auto& rows = const_cast<crv::Queue<PageRow>&>(page.rows);
    for (size_t r = 1; rows.get(r) == 0; ++r) {
        std::string label = std::string(rows.CDQCOSTCODE.clip());
        if (!rows.CDQEMPTY)
            label += " - ";
        std::string description(rows.CDQDESCRIPTION.view().substr(0, 20));
        description.erase(0, description.find_first_not_of(' '));
        label += crv::clip(description);
        const double values[3] = {rows.CDQCOST.toDouble(), rows.CDQBUDGET.toDouble(), rows.CDQPROJECTED.toDouble()};
        for (size_t s = 0; s < 3; ++s)
            g.sets[s].points.push_back({label, double(r), values[s]});
        if (rows.CDQPROJECTED > rows.CDQBUDGET)
            g.sets[2].points.back().color = kOverrunColour;
    }
    return g;
}

std::string labelledJob(std::string_view label)
{
    const size_t dash = label.find(" - ");
    if (dash == std::string_view::npos)
        label = label.substr(0, JOBIDLEN ? JOBIDLEN : 10);
    else
        label = label.substr(0, dash);
    return std::string(crv::clip(label));
}

} // namespace crvm2::jobs
