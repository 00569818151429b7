#include "crvm2/overview/statements/financial/graphs.h"

#include "crvm2/overview/statements/financial/financial_values.h"

namespace crvm2::financial {

crv::graph::Graph overviewGraph(int n)
{
    struct Spec {
        const char* title;
        const crv::RowSource* rows;
        bool pie;
    };
    const Spec specs[6] = {{"Distribution of Assets", &AQ, true},
                           {"Anticipated Costs & Profit", &JPQ, true},
                           {"Distribution of Liabilities & Equity", &LQ, true},
                           {"Income Statement Distribution", &PLQ, false},
                           {"Total Job Cost Distribution by Cost Type", &TQ, true},
                           {"Totals As A Percentage Of Revenue", &RPQ, true}};
    const Spec& s = specs[(n >= 1 && n <= 6 ? n : 1) - 1];
    crv::graph::Graph g;
    crv::graph::applyDefaults(g);
    g.background = 0xC0C0C0;
    g.titlePoints = 9;
    g.title = s.title;
    if (s.pie) {
        g.kind = crv::graph::Kind::Pie;
        g.legend = crv::graph::LegendPosition::Right;
        g.legendText = true;
        g.legendValue = false;
        g.legendPercent = true;
    } else {
        g.kind = crv::graph::Kind::Bar;
        g.legend = crv::graph::LegendPosition::None;
        g.showYLabels = false;
        g.dataLabels = true;
        g.dataLabelPicture = "n-14";
    }
    crv::graph::addSetFromRows(g, 0, *s.rows, "LABEL", "NUMBER", "VALUE");
    return g;
}

} // namespace crvm2::financial
