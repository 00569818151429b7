#include "platform/runtime/report/paper.h"

#include "platform/runtime/values/text.h"

namespace crv::report {
namespace {

struct PaperRow {
    Paper paper;
    const char* name;
    PageSize size;
};

// Metric sizes rounded to the nearest thousandth of an inch.
constexpr PaperRow Papers[] = {
    {Paper::Letter, "Letter", {8500, 11000}},
    {Paper::Legal, "Legal", {8500, 14000}},
    {Paper::Ledger, "Ledger", {11000, 17000}},
    {Paper::Executive, "Executive", {7250, 10500}},
    {Paper::A3, "A3", {11693, 16535}},
    {Paper::A4, "A4", {8268, 11693}},
    {Paper::A5, "A5", {5827, 8268}},
    {Paper::Custom, "Custom", {0, 0}},
};

bool sameText(std::string_view a, std::string_view b) { return crv::upper(a) == crv::upper(b); }

} // namespace

PageSize paperSize(Paper paper)
{
    for (const PaperRow& row : Papers)
        if (row.paper == paper)
            return row.size;
    return {};
}

PageSize pageSize(Paper paper, Orientation orientation)
{
    PageSize s = paperSize(paper);
    if (orientation == Orientation::Landscape)
        return {s.height, s.width};
    return s;
}

const char* paperName(Paper paper)
{
    for (const PaperRow& row : Papers)
        if (row.paper == paper)
            return row.name;
    return "Custom";
}

std::optional<Paper> paperFromName(std::string_view name)
{
    while (!name.empty() && name.back() == ' ')
        name.remove_suffix(1);
    for (const PaperRow& row : Papers)
        if (sameText(name, row.name))
            return row.paper;
    if (sameText(name, "Tabloid"))
        return Paper::Ledger;
    return std::nullopt;
}

} // namespace crv::report
