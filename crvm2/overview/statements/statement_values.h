#pragma once
// Module-wide values of the statement windows: one copy shared by every runtime thread.
#include <cstdint>

#include "platform/runtime/values/decimal.h"

namespace crvm2 {

// The export's confirmation: set by the statement tree right before ConfirmFinancialExport,
// read right after it.
inline uint8_t ExportConfirmed = 0;
inline uint8_t ExportExpandMasters = 1; // each master account line with its accounts and a total row
inline uint8_t ExportFormulas = 1;      // totals as formulas over their members' cells

// The current year's earnings of the statement last built by the tree, debit-positive (a profit
// is negative), handed to OVOverUnder.
inline crv::Decimal<15, 2> MOD_YTDPROFIT;

} // namespace crvm2
