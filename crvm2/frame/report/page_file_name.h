#pragma once
// The module's own names for report page files: the report temporary folder, four digits of
// the clock and four of the page number, ".wmf".
#include <string>

#include "platform/runtime/report/report.h"

namespace crvm2 {

// The name of a new page file, created empty at once so that the name is taken. A name in use
// (another run in the same hundredth of a second) moves on to the next free clock digits.
std::string ReportPageFileName(int pageNo);
// The last name ReportPageFileName gave.
std::string lastReportPageFileName();
// Makes ReportPageFileName the report's page-file naming hook.
void UsePageFileNames(crv::report::Report& report);

} // namespace crvm2
