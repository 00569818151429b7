#include "platform/kits/graph/clicked.h"

#include "platform/runtime/expr/binder.h"

namespace crv::graph {

void Clicked::bind(const std::string& object)
{
    crv::expr::bind(object + ":ClickedOnPointNumber", ClickedOnPointNumber);
    crv::expr::bind(object + ":ClickedOnPointName", ClickedOnPointName);
    crv::expr::bind(object + ":ClickedOnSetNumber", ClickedOnSetNumber);
}

bool Clicked::click(const Graph& g, int widthPx, int heightPx, double x, double y, double dpi)
{
    const std::optional<Hit> h = hitTest(g, widthPx, heightPx, x, y, dpi);
    ClickedOnSetNumber = h ? h->set : 0;
    ClickedOnPointNumber = h ? h->point : 0;
    if (h)
        ClickedOnPointName = h->name;
    return h.has_value();
}

} // namespace crv::graph
