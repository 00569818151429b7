#pragma once
// The overview assignment block: 25 words, each the GLG:GROUPID of the statement line that
// gives one category of the financial overview (0: none). The company's block lies in SYSTEMS,
// each format's in GLS:OVAssignment.
#include <array>
#include <cstdint>

#include "crvdata/GLSTMT.h"
#include "crvdata/SYSTEMS.h"

namespace crvm2::financial {

using Block = std::array<uint16_t, 25>;

enum Word : int {
    CurrentAssets = 0, TotalAssets = 3, CurrentLiabilities = 4, Equity = 8, TotalEquity = 9,
    Sales = 10, Costs = 11, IndirectCosts = 12, GenAdmin = 13, OtherIncome = 14, OtherExpense = 15,
    PreTaxProfit = 16, NetProfit = 18, Labor = 19, Material = 20, Subcontract = 21, Equipment = 22,
    General = 23, Burden = 24,
};

Block blockOf(const crvdata::SYSTEMS_Record& s);
Block blockOf(const crvdata::GLSTMT_Record& s);
void setBlock(crvdata::SYSTEMS_Record& s, const Block& b);
void setBlock(crvdata::GLSTMT_Record& s, const Block& b);

// A format counts as assigned when Total Assets, Total Liabilities & Equity or Net Profit is.
inline bool assigned(const Block& b) { return b[TotalAssets] || b[TotalEquity] || b[NetProfit]; }

struct Category {
    int word;
    int tab; // 0 balance sheet, 1 income statement, 2 job costing
    const char* caption;
    const char* name; // the control's use name, the SYSTEMS field
};
// The 19 categories in index order.
const std::array<Category, 19>& categories();

} // namespace crvm2::financial
