#pragma once
// The financial overview's computation: every figure of financial::MOD, the graph point tables,
// the current-year earnings and the job totals the company overview shares, for the current
// fiscal period from one statement format.
#include <cstdint>

#include "crvm2/overview/statements/financial/assignment.h"

namespace crvm2::financial {

// formatBlock: the chosen format's assignments, used when the company keeps several formats
// (otherwise the company's block in SYSTEMS decides). Reads SYSTEMS into its buffer and leaves
// the block used there. Opens and closes the files it reads.
void computeFigures(uint16_t format, const Block& formatBlock);

// What the figures are cleared to when the overview window closes: the balance sheet.
void clearBalanceSheet();

} // namespace crvm2::financial
