#include "crvm2/overview/dashboard/window/graph_objects.h"

#include <cctype>

#include "crvm2/frame/graph_defaults.h"
#include "crvm2/overview/dashboard/series.h"
#include "platform/runtime/values/text.h"

namespace crvm2 {
namespace {

const GraphObject kWindow[8] = {
    {"ThisGraph1", "AR", "Accounts Receivable Distribution", 4},
    {"ThisGraph2", "AP", "Accounts Payable Distribution", 4},
    {"ThisGraph3", "Cash", "", 4},
    {"ThisGraph4", "Profit", "Income (blue) / Profit (red) By Month", 2},
    {"ThisGraph5", "JC", "Totals for All Jobs", 10},
    {"ThisGraph6", "EQ", "Year to Date Equipment Analysis", 10},
    {"ThisGraph7", "PR", "Year to Date Payroll Distribution", 4},
    {"ThisGraph8", "PO", "Open Purchase Order Amounts by Issue Month", 1},
};

const GraphObject kReport[8] = {
    {"ThisGraph1", "AR", "Accounts Receivable Distribution", 4},
    {"ThisGraph2", "AP", "Accounts Payable Distribution", 4},
    {"ThisGraph3", "Cash", "", 4},
    {"ThisGraph4", "Profit", "Income/Profit by Month", 2},
    {"ThisGraph5", "JC", "Totals for All Jobs", 10},
    {"ThisGraph6", "PR", "Year to Date Payroll Distribution", 4},
    {"ThisGraph7", "PO", "Open Purchase Order Amounts by Issue Month", 1},
    {"ThisGraph8", "EQ", "Year to Date Equipment Analysis", 10},
};

constexpr int32_t kLightGrey = 0xC0C0C0, kWhite = 0xFFFFFF, kRed = 0xFF0000, kBlue = 0x0000FF;

// One set from a list; a pie's set is described by the label of the entry added last.
template <class R, class L>
void setFrom(crv::graph::Graph& g, const crv::Queue<R>& q, L R::*label, const char* labelName, const char* number,
             const char* value)
{
    crv::graph::addSetFromRows(g, 0, q, labelName, number, value);
    g.sets[0].description = std::string((q.*label).clip());
}

} // namespace

const GraphObject& windowGraphObject(int number) { return kWindow[(number - 1) & 7]; }
const GraphObject& reportGraphObject(int number) { return kReport[(number - 1) & 7]; }

bool buildSeries(std::string_view kind, GraphPlace place)
{
    return buildGraphSeries(kind, place == GraphPlace::Report ? SeriesFor::Report : SeriesFor::Window);
}

crv::graph::Graph resetGraph(const GraphObject& o, GraphPlace place, std::string_view cashTitle)
{
    using namespace crv::graph;
    Graph g;
    applyDefaults(g);
    g.textPoints = kGraphDefaults.textSize;
    g.titlePoints = 9; // the overview's graphs print their titles smaller than the defaults
    g.kind = kindOfType(o.type);
    g.title = o.kind == std::string_view("Cash") ? std::string(cashTitle) : o.title;
    g.background = place == GraphPlace::Report ? kWhite : kLightGrey;
    g.legend = LegendPosition::None;
    const std::string_view kind = o.kind;

    if (kind == "AR" && place == GraphPlace::Report) {
        setFrom(g, ARGraphQueue, &ARGraphRow::RQLABEL, "RQLABEL", "RQSORT", "RQAMOUNT1");
    } else if (kind == "AR") {
        setFrom(g, ARAgingGraphQueue, &ARAgingGraphRow::ARQLABEL, "ARQLABEL", "ARQNUMBER", "ARQVALUE");
    } else if (kind == "AP") {
        setFrom(g, APGraphQueue, &APGraphRow::APQLABEL, "APQLABEL", "APQNUMBER", "APQVALUE");
    } else if (kind == "Cash") {
        setFrom(g, CashGraphQueue, &CashGraphRow::CQLABEL, "CQLABEL", "CQNUMBER", "CQVALUE");
    } else if (kind == "PR") {
        setFrom(g, PayrollGraphQueue, &PayrollGraphRow::GQLABEL, "GQLABEL", "GQNUMBER", "GQAMOUNT");
    } else if (kind == "JC") {
        setFrom(g, JobGraphQueue, &JobGraphRow::JQLABEL, "JQLABEL", "JQNUMBER", "JQVALUE");
    } else if (kind == "EQ") {
        setFrom(g, EquipGraphQueue, &EquipGraphRow::EQLABEL, "EQLABEL", "EQNUMBER", "EQVALUE");
    } else if (kind == "PO") {
        setFrom(g, POGraphQueue, &POGraphRow::POQLABEL, "POQLABEL", "POQNUMBER", "POQVALUE");
    } else if (kind == "Profit") {
        addSetFromRows(g, 0, ProfitGraphQueue, "PQLABEL", "PQNUMBER", "PQVALUE");
        addSetFromRows(g, 1, ProfitGraphQueue, "PQLABEL", "PQNUMBER", "PQREVENUE");
        g.sets[0].description = "Profit";
        g.sets[1].description = "Gross Income";
        g.sets[0].color = kRed;
        g.sets[1].color = kBlue;
        // Each period is named by the first letter of its label ("J" for "Jan25"); labels that
        // begin with a digit ("10/26") keep the whole label, as their first digits name nothing.
        bool lettered = true;
        for (const Point& p : g.sets[0].points) {
            const size_t b = p.name.find_first_not_of(' ');
            lettered = lettered && (b == std::string::npos || std::isalpha(static_cast<unsigned char>(p.name[b])));
        }
        // Whole labels are named at a step that keeps them apart: seven fit across a graph.
        const size_t n = g.sets[0].points.size(), step = lettered || n <= 7 ? 1 : (n + 6) / 7;
        for (Set& s : g.sets)
            for (size_t i = 0; i < s.points.size(); ++i) {
                Point& p = s.points[i];
                const size_t b = p.name.find_first_not_of(' ');
                p.name = b == std::string::npos || i % step != 0 ? std::string()
                         : lettered                              ? p.name.substr(b, 1)
                                                                 : crv::clip(p.name.substr(b));
            }
        // The window's title names the colours; the printed graph says them in a legend.
        if (place == GraphPlace::Report)
            g.legend = LegendPosition::Bottom;
    }

    if (g.kind == Kind::Pie) {
        const bool aging = kind == "AR" || kind == "AP";
        g.legend = aging ? LegendPosition::Right : LegendPosition::Bottom;
        g.legendText = true;
        g.legendValue = !aging;
        g.legendPercent = true;
    } else {
        if (kind == "Profit")
            g.xAxisName = "Months";
        if (kind == "PO")
            g.xAxisName = "Recent Months";
        if (kind == "JC" || kind == "EQ") {
            g.dataLabels = true;
            g.dataLabelPicture = "n-14";
            g.showYLabels = false;
        }
        if (kind == "PO") {
            g.dataLabels = true;
            g.dataLabelPicture = "n15.2b"; // no label on an empty month
        }
    }
    return g;
}

} // namespace crvm2
