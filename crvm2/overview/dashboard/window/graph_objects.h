#pragma once
// The overview's eight graph objects, shared by the graph window and the report: each names
// its series list and how the graph kit draws it. A graph is rebuilt from its list whenever the
// object is reset, so it shows the list as it stands.
#include <string>
#include <string_view>

#include "platform/kits/graph/graph.h"

namespace crvm2 {

enum class GraphPlace { Window, Report };

struct GraphObject {
    const char* name;   // "ThisGraph1": the prefix of its clicked-point names
    const char* kind;   // the graph kind of OvGraphKind ("AR" ...), "Cash" for cash and cards
    const char* title;  // fixed title; the cash graph takes the caller's
    int type;           // the kit's type number: 4 pie, 2 lines, 1 and 10 bars
};

// The window's objects in order ThisGraph1 to ThisGraph8.
const GraphObject& windowGraphObject(int number);
// The report's objects in order ThisGraph1 to ThisGraph8 (their numbering differs).
const GraphObject& reportGraphObject(int number);

// Fills the series list of a graph kind ("AR" ... "PO", "Credit" too); false for another kind.
bool buildSeries(std::string_view kind, GraphPlace place);

// The graph of an object from its series list as it stands now. cashTitle names the cash graph
// ("Cash Distribution" or "Credit Card Distribution").
crv::graph::Graph resetGraph(const GraphObject& object, GraphPlace place, std::string_view cashTitle = {});

} // namespace crvm2
