#pragma once
// Prints through a temporary JCLIMITS record: numbered, filled, inserted, handed to the
// job-cost module's print server, then deleted. A record that could not be numbered or inserted
// is reported and neither printed nor deleted, so no other record is touched under its id.
#include <cstdint>
#include <functional>

namespace crvm2::jobs {

// fill sets the fields of the cleared, numbered record; print runs the server for its id.
// False when nothing was printed. JCLIMITS must be open.
bool printThroughTemporaryLimits(const std::function<void()>& fill, const std::function<void(uint32_t)>& print);

// The summary report in the format the summary selector asks for (OvReportFormat holds the
// offered one): "X" browses the saved summary limits; another letter calls limits, before the
// temporary record is cleared, for the filler of its fields and prints; no letter, nothing.
void printSummaryReport(const std::function<std::function<void()>()>& limits);

// The print servers' hand-over of a limits id in REPORTFILTER.
uint32_t limitIdInReportFilter();

// The previewer switch back on after a print, as every print command leaves it.
void previewBackOn();

} // namespace crvm2::jobs
