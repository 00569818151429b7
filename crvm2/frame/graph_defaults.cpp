#include "crvm2/frame/graph_defaults.h"

#include <initializer_list>

namespace crvm2 {

int GraphDefaults(GraphSetup& g, long window, long control, double kind)
{
    const GraphDefaultsData& d = kGraphDefaults;
    const int result = g.init(window, control, kind);
    g.setTextSize(GraphText::Legend, d.textSize);
    g.setLegendAngle(d.legendAngle);
    g.setLegendStacked(d.legendStacked);
    for (const auto& s : d.styles) g.setStyle(s[0], s[1]);
    g.setTextSize(GraphText::Title, d.titleSize);
    for (GraphText t : {GraphText::XAxis, GraphText::XAxisName, GraphText::YAxis, GraphText::YAxisName, GraphText::DataLabel})
        g.setTextSize(t, d.textSize);
    return result;
}

} // namespace crvm2
