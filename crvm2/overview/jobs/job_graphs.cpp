#include "crvm2/overview/jobs/job_graphs.h"

#include <algorithm>

#include "platform/runtime/values/picture.h"

namespace crvm2::jobs {
namespace {

constexpr int32_t kOrange = kCostColour, kBlue = kBudgetColour, kGreen = kProjectedColour;

std::string jobTitle(const std::string& head, const JobFigures& f)
{
    return head + " (Job " + f.jobId + " - " + f.jobName + ")";
}

crv::graph::Graph bars(const std::string& title, const std::string& picture)
{
    crv::graph::Graph g;
    crv::graph::applyDefaults(g);
    g.kind = crv::graph::Kind::Bar;
    g.title = title;
    g.yAxisPicture = picture;
    return g;
}

int32_t overrun(bool over) { return over ? kOverrunColour : -1; }

void threeSets(crv::graph::Graph& g)
{
    g.sets = {{"Cost", {}, kOrange}, {"Budget", {}, kBlue}, {"Projected", {}, kGreen}};
}

} // namespace

std::vector<CostTypeRow> costTypeRows(const JobFigures& f)
{
    static const char* labels[6] = {"Labor", "Material", "Subcontract", "Equipment", "General", "Burden"};
    std::vector<CostTypeRow> rows;
    for (int t = 0; t < 6; ++t) {
        CostTypeRow r;
        r.number = t + 1;
        r.costType = kCostTypes[t];
        r.label = labels[t];
        r.budget = f.BUDGETBYTYPE[t];
        r.cost = f.COSTBYTYPE[t];
        r.projected = f.PROJECTEDBYTYPE[t];
        if (!(r.budget == 0)) {
            r.costPercent = r.cost.toDouble() / r.budget.toDouble() * 100;
            r.projectedPercent = r.projected.toDouble() / r.budget.toDouble() * 100;
        }
        rows.push_back(r);
    }
    return rows;
}

bool CostCodeGraphPage::move(const std::string& command, size_t n)
{
    const size_t p = size;
    if (command == "Build") {
        first = n ? 1 : 0;
        last = std::min(n, p);
        return true;
    }
    if (n == 0)
        return false;
    if (command == "Down" && last < n) {
        ++first, ++last;
        return true;
    }
    if (command == "Up" && first > 1) {
        --first, --last;
        return true;
    }
    if (command == "PageUp" && first > 1) {
        first = first > p - 1 ? first - (p - 1) : 1;
        if (first < 1)
            first = 1;
        last = std::min(first + p - 1, n);
        return true;
    }
    if (command == "PageDown" && last < n) {
        last = std::min(last + (p - 1), n);
        first = last >= p ? last - p + 1 : 1;
        return true;
    }
    return false;
}

crv::graph::Graph totalsGraph(const JobFigures& f)
{
    crv::graph::Graph g = bars(jobTitle("Job Totals for Billings and Costs", f), "@n$-20.2");
    g.legend = crv::graph::LegendPosition::None;
    const std::pair<const char*, Money> rows[] = {
        {"Current Contract", f.currentContract}, {"Billed to Date", f.billed},  {"Received to Date", f.received},
        {"Total Budget", f.TOTALBUDGET},         {"Cost to Date", f.TOTALCOST}, {"Projected Cost", f.TOTALPROJECTED}};
    // Contract and budget in the budget's blue, received and cost in the cost's orange; billed,
    // and a projection within the budget, keep the series' green.
    const bool overrun = f.TOTALPROJECTED > f.TOTALBUDGET;
    const int32_t colours[] = {kBlue, -1, kOrange, kBlue, kOrange, overrun ? kOverrunColour : -1};
    crv::graph::Set s{"Amount", {}, kGreen};
    double i = 0;
    for (const auto& [label, amount] : rows) {
        s.points.push_back({label, i + 1, amount.toDouble(), colours[size_t(i)]});
        ++i;
    }
    g.sets = {s};
    return g;
}

crv::graph::Graph timelineGraph(const JobFigures& f, int widthPx, double dpi)
{
    crv::graph::Graph g;
    crv::graph::applyDefaults(g);
    g.kind = crv::graph::Kind::Line;
    g.title = jobTitle("Billing/Cost Timeline", f);
    g.sets = {{"Costs", {}, -1}, {"Billings", {}, -1}, {"Receipts", {}, -1}};
    // The dates are named at a step that leaves each name room to read: a "d01" date is eight
    // characters of about 0.6 of the text's size each, and two more keep neighbours apart; the
    // value axis takes a tenth of the width.
    const double each = 10 * 0.6 * g.textPoints * dpi / 72;
    const size_t room = widthPx > 0 ? std::max<size_t>(2, size_t(0.9 * widthPx / each)) : 0;
    const size_t n = f.DQ.size();
    const size_t step = room == 0 || n <= room ? 1 : (n + room - 1) / room;
    // Every date keeps a point in each series, so each line stands over its own dates (the kit
    // places a set's points by their order): a series that has not begun runs along zero.
    for (size_t i = 0; i < n; ++i) {
        const TimelineRow& r = f.DQ[i];
        const std::string label = i % step == 0 ? crv::format(crv::Value(r.date), "d01") : std::string();
        const Money* totals[3] = {&r.costTotal, &r.billingTotal, &r.receiptTotal};
        for (size_t s = 0; s < 3; ++s)
            g.sets[s].points.push_back({label, double(i + 1), totals[s]->toDouble()});
    }
    return g;
}

crv::graph::Graph costTypeAmountGraph(const JobFigures& f, const std::vector<CostTypeRow>& rows)
{
    crv::graph::Graph g = bars(jobTitle("Analysis by Cost Type", f), "@n$-20.2");
    threeSets(g);
    for (const CostTypeRow& r : rows) {
        g.sets[0].points.push_back({r.label, double(r.number), r.cost.toDouble()});
        g.sets[1].points.push_back({r.label, double(r.number), r.budget.toDouble()});
        g.sets[2].points.push_back({r.label, double(r.number), r.projected.toDouble(), overrun(r.projected > r.budget)});
    }
    return g;
}

crv::graph::Graph costTypePercentGraph(const JobFigures& f, const std::vector<CostTypeRow>& rows)
{
    crv::graph::Graph g = bars(jobTitle("Analysis by Cost Type (by percent)", f), "@n-9~%~");
    threeSets(g);
    for (const CostTypeRow& r : rows) {
        g.sets[0].points.push_back({r.label, double(r.number), r.costPercent});
        g.sets[1].points.push_back({r.label, double(r.number), double(r.budgetPercent)});
        g.sets[2].points.push_back({r.label, double(r.number), r.projectedPercent, overrun(r.projectedPercent > 100)});
    }
    return g;
}

crv::graph::Graph costCodeGraph(const JobFigures& f, const CostCodeGraphPage& page, bool flatten)
{
    crv::graph::Graph g = bars(jobTitle("Cost Projections by Cost Code", f), flatten ? "@n-9~%~" : "@n$-20.2");
    g.sets = {{"Costs", {}, kOrange}, {"Budget", {}, kBlue}, {"Projected", {}, kGreen}};
    for (size_t i = page.first; i && i <= page.last && i <= f.CQ.size(); ++i) {
        const CostCodeRow& c = f.CQ[i - 1];
        const std::string code(crv::clipView(std::string_view(c.costCode).substr(0, 14)));
        const std::string label = code + " - " + std::string(crv::clipView(std::string_view(c.description).substr(0, 15)));
        const double n = double(c.record);
        // Red when the drawn projection stands above the drawn budget (100 when flattened).
        const int32_t projected = overrun(flatten ? c.projectedPercent > 100 : c.projected > c.budget);
        if (flatten) {
            g.sets[0].points.push_back({label, n, c.costPercent.toDouble()});
            g.sets[1].points.push_back({label, n, 100});
            g.sets[2].points.push_back({label, n, c.projectedPercent.toDouble(), projected});
        } else {
            g.sets[0].points.push_back({label, n, c.cost.toDouble()});
            g.sets[1].points.push_back({label, n, c.budget.toDouble()});
            g.sets[2].points.push_back({label, n, c.projected.toDouble(), projected});
        }
    }
    return g;
}

} // namespace crvm2::jobs
