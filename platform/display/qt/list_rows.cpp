#include "platform/display/qt/list_rows.h"

namespace crv::qt {
namespace {

std::string rtrim(std::string s)
{
    while (!s.empty() && s.back() == ' ') s.pop_back();
    return s;
}

// A right-aligned or decimal cell drops its picture's leading blanks too: the column aligns it,
// and the blanks would only push the figure out of its cell.
std::string cellShown(std::string s, const ListColumn* col)
{
    s = rtrim(std::move(s));
    if (col && (col->align == 'R' || col->align == 'D')) {
        size_t b = s.find_first_not_of(' ');
        s.erase(0, b == std::string::npos ? s.size() : b);
    }
    return s;
}

int32_t number(const RowSource& rs, size_t row, int field)
{
    return field > 0 ? int32_t(rs.cell(row, size_t(field)).number().toInt()) : 0;
}

} // namespace

ListRows readLists(const Window& w)
{
    ListRows out;
    for (const Control& c : w.controls()) {
        if (!c.isList()) continue;
        auto& rows = out[c.feq];
        const RowSource* rs = c.rows();
        size_t n = rs ? rs->rowCount() : 0;
        size_t ncols = c.type == CtlType::List ? std::max<size_t>(1, c.columns.size()) : 1;
        rows.resize(n);
        for (size_t r = 1; r <= n; ++r) {
            ListRow& row = rows[r - 1];
            for (size_t k = 1; k <= ncols; ++k) {
                const ListColumn* col = k <= c.columns.size() ? &c.columns[k - 1] : nullptr;
                row.cells.push_back(cellShown(c.cellText(r, k), col));
                row.fg.push_back(col && col->colours ? number(*rs, r, col->colourField()) : -1);
                row.bg.push_back(col && col->colours ? number(*rs, r, col->colourField() + 1) : -1);
                row.icons.push_back(col && col->icon ? number(*rs, r, col->iconField()) : 0);
            }
            row.level = c.isTree() ? c.treeLevel(r) : 1;
        }
    }
    return out;
}

} // namespace crv::qt
