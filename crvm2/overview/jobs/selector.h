#pragma once
// The report format choices before a job-cost report is printed: the letter of the chosen
// format in OvReportFormat, "X" for the saved limits, blank for none.
#include <cstdint>

#include "platform/runtime/values/str.h"

namespace crvm2 {

// In: "C" offers the limits button. Out: the choice.
inline crv::Str<1> OvReportFormat;
// Which summary button has the focus at opening: 2 the first, 3 the second, else the third.
inline int32_t OvSummaryTab = 0;

void OVSummarySelector();
void OVReportSelector();

} // namespace crvm2
