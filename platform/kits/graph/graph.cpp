#include "platform/kits/graph/graph.h"

#include <algorithm>

#include "platform/runtime/values/str.h"

namespace crv::graph {
namespace {

size_t fieldNumber(const RowSource& rows, std::string_view name)
{
    for (size_t f = 1; f <= 1024; ++f) {
        const std::string n = rows.fieldName(f);
        if (n.empty())
            return 0;
        if (n.size() == name.size() &&
            std::equal(n.begin(), n.end(), name.begin(), [](char a, char b) { return (a | 0x20) == (b | 0x20); }))
            return f;
    }
    return 0;
}

} // namespace

Kind kindOfType(int type)
{
    switch (type) {
    case 4: return Kind::Pie;
    case 2: return Kind::Line;
    default: return Kind::Bar;
    }
}

void applyDefaults(Graph& g)
{
    g.textPoints = 8;
    g.titlePoints = 12;
}

bool addSetFromRows(Graph& g, size_t set, const RowSource& rows, std::string_view label, std::string_view number,
                    std::string_view value)
{
    const size_t fl = label.empty() ? 0 : fieldNumber(rows, label);
    const size_t fn = fieldNumber(rows, number), fv = fieldNumber(rows, value);
    if ((!label.empty() && !fl) || !fn || !fv)
        return false;
    if (g.sets.size() <= set)
        g.sets.resize(set + 1);
    std::vector<Point>& pts = g.sets[set].points;
    pts.clear();
    for (size_t r = 1; r <= rows.rowCount(); ++r)
        pts.push_back({fl ? std::string(clipView(rows.cell(r, fl).text())) : std::string(),
                       rows.cell(r, fn).real(), rows.cell(r, fv).real()});
    std::stable_sort(pts.begin(), pts.end(), [](const Point& a, const Point& b) { return a.number < b.number; });
    return true;
}

} // namespace crv::graph
