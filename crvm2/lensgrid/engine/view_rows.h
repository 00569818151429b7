#pragma once
// What the report view does with the built rows: sorting by the view's levels, running totals
// in display order, the totals row, and the break lines (headings and subtotals) that the
// window, the clipboard and the spreadsheet show around the rows.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace crvm2::lensgrid {

struct UsedRow;

// The UsedQueue position of the column with that heading, 0 when there is none.
size_t columnByHeading(std::string_view heading);

// Numeric slots that every row keeps even when 0 (bit k: slot 21+k): the running totals'.
uint32_t reservedNumericSlots();

// The last row is the totals row (its natural order is 0; built rows count from 1).
bool hasTotalsRow();
void removeTotalsRow();
// Sums the detail rows into one last row, when some numeric column totals.
void addTotalsRow();

// Stable sort by SortQueue (outermost first), ties in natural order; the totals row stays last.
void SortDataQueue();
// Fills every running-total column with the running sum of its source column in display order.
void ComputeRunningTotals();
// After a build or a re-sort: the totals row off, sorted, running totals, totals row on.
void FinishViewRows();

// A line the report view shows: a built row, or a break line around the rows.
struct ViewLine {
    enum Kind : uint8_t { Detail, Heading, Subtotal, Total } kind = Detail;
    uint32_t row = 0;       // DataQueue position: the row (Detail, Total) or the group's last row
    uint8_t level = 0;      // SortQueue position of a break line
    std::string caption;    // "Account: 1000" / "Account 1000 Total:"
    std::vector<double> sums; // by numeric slot 21-40 (index 0-19): a subtotal line's totals
};
// The lines in display order; in subtotals-only mode no detail rows and no headings.
std::vector<ViewLine> viewLines(bool subtotalsOnly);

// The column that carries a break line's caption: the widest text column (the first column when
// the view has none), so "Account 1000 Total:" is not cut.
size_t captionColumn();

// A column's cell of a row as shown (its display picture; "Check" columns "X" or blank).
std::string cellText(size_t column, size_t row);
// The one rule every output of a view shows a text cell by: its text cut to the width of its
// picture ("@s20"), a true/false column's words whole ("@s5" "False", "@s3" "Yes"), a "Check"
// column "X" or blank.
std::string textPicture(const UsedRow& u);
std::string shownText(const UsedRow& u, std::string_view text);
// A column's value on a break line (a subtotal's sum), as shown; blank when it has none.
std::string lineCellText(size_t column, const ViewLine& line);
// The value a totalled column shows for sums by slot: UQTOTAL 1 the column's own sum, 2 its
// formula over the sums of the columns it names.
double columnTotal(size_t column, const std::vector<double>& sums);

} // namespace crvm2::lensgrid
