#pragma once
// The text export of a built view's rows: the lines of the comma-delimited, fixed-length and
// tab-delimited formats, built from UsedQueue and DataQueue.
#include <string>
#include <string_view>
#include <vector>

#include "crvm2/lensgrid/engine/working_data.h"

namespace crvm2::lensgrid {

enum class ExportFormat : char { Comma = 'C', Fixed = 'F', Tab = 'T' };

// A column's width in characters: UQWIDTH / 3.5, halves upward.
int exportCellWidth(uint32_t listWidth);
// A number as plain text: rounded to two places, no separators, decimals only when there is
// a fraction (1234.5, 100, -12.75).
std::string plainNumber(double value);
// A CSV field: quoted when it holds a comma, a quote or a line break (or always), quotes doubled.
std::string csvField(std::string_view value, bool alwaysQuote = false);

// Whether the column gets a cell: text and numeric slots do; the memo and unused slots do not,
// and have no heading either, so that every cell stands under its own heading.
bool exportsColumn(const UsedRow& column);

struct ExportLines {
    std::vector<std::string> lines; // without line endings
    std::string refused;            // why the rows cannot be written in the format; lines are then empty
};

// The heading line (when asked for) and one line per row; the last row, the view's totals row,
// only when withTotals or when no column totals.
ExportLines buildExportLines(ExportFormat format, bool withHeadings, bool withTotals);

} // namespace crvm2::lensgrid
