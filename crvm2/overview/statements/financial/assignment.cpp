#include "crvm2/overview/statements/financial/assignment.h"

#include <cstddef>
#include <cstring>

namespace crvm2::financial {

using crvdata::GLSTMT_Record;
using crvdata::SYSTEMS_Record;

// The 25 words lie together in SYSTEMS, in index order.
static_assert(offsetof(SYSTEMS_Record, OVBURDEN) - offsetof(SYSTEMS_Record, OVCURRENTASSETS) == 24 * sizeof(uint16_t));

Block blockOf(const SYSTEMS_Record& s)
{
    Block b;
    std::memcpy(b.data(), &s.OVCURRENTASSETS, sizeof b);
    return b;
}
Block blockOf(const GLSTMT_Record& s)
{
    Block b;
    std::memcpy(b.data(), s.OVAssignment, sizeof b);
    return b;
}
void setBlock(SYSTEMS_Record& s, const Block& b) { std::memcpy(&s.OVCURRENTASSETS, b.data(), sizeof b); }
void setBlock(GLSTMT_Record& s, const Block& b) { std::memcpy(s.OVAssignment, b.data(), sizeof b); }

const std::array<Category, 19>& categories()
{
    static const std::array<Category, 19> list{{
        {CurrentAssets, 0, "Current Assets", "SYS:OVCURRENTASSETS"},
        {TotalAssets, 0, "Total Assets", "SYS:OVTOTALASSETS"},
        {CurrentLiabilities, 0, "Current Liabilities", "SYS:OVCURRENTLIABILITIES"},
        {Equity, 0, "Equity", "SYS:OVEQUITY"},
        {TotalEquity, 0, "Total Liabilities && Equity", "SYS:OVTOTALEQUITY"},
        {Sales, 1, "Total Revenue", "SYS:OVSALES"},
        {Costs, 1, "Total Direct Costs", "SYS:OVCOSTS"},
        {IndirectCosts, 1, "Indirect Costs", "SYS:OVINDIRECTCOSTS"},
        {GenAdmin, 1, "General && Administrative", "SYS:OVGENADMIN"},
        {OtherIncome, 1, "Other Income", "SYS:OVOTHERINCOME"},
        {OtherExpense, 1, "Other Expenses", "SYS:OVOTHEREXPENSE"},
        {PreTaxProfit, 1, "Pre-Tax Profit", "SYS:OVPRETAXPROFIT"},
        {NetProfit, 1, "Net Profit", "SYS:OVNETPROFIT"},
        {Labor, 2, "YTD Labor Costs", "SYS:OVLABOR"},
        {Material, 2, "YTD Material Costs", "SYS:OVMATERIAL"},
        {Subcontract, 2, "YTD SubcontractCosts", "SYS:OVSUBCONTRACT"},
        {Equipment, 2, "YTD Equipment Costs", "SYS:OVEQUIPMENT"},
        {General, 2, "YTD General Costs", "SYS:OVGENERAL"},
        {Burden, 2, "YTD Burden Costs", "SYS:OVBURDEN"},
    }};
    return list;
}

} // namespace crvm2::financial
