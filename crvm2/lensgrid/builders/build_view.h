#pragma once
// The view builders: read the source records of the report type named in REPORTFILTER into
// DataQueue, one row per record that passes the view's filter, in natural order.
namespace crvm2::lensgrid {

enum class BuildOutcome { Built, Cancelled, Failed };

// Reads UsedQueue (columns and their slots), the CRHEADER buffer and LOCALFILTER; empties
// DataQueue, then appends rows to it. A cancelled build keeps the rows built before the cancel.
// Sorting, totals and running totals are the report view's.
BuildOutcome BuildView();

} // namespace crvm2::lensgrid
