#pragma once
// The least form of a ledger report's saved-limits window, as the favourite reports reopen it:
// the limits records of one report in its module's limits file, by limit id, the favourite's
// (GLOBALREPORTLIMIT) highlighted, and Close. The modules' own windows print from their list;
// a report whose module is not here yet lists its saved limits and nothing more.
#include "platform/runtime/data/file.h"

namespace crvmisc {

struct SavedLimits {
    const char* procedure;       // "BrowseJobListLimits"
    const char* title;           // the window's title
    const char* report;          // the report's name as its limits records hold it
    const char* reportField = "Report";
    const char* titleField = "ReportTitle";
    // A module here prints its report from the list: "&Print" runs it with the highlighted
    // limits' id in REPORTFILTER (blank when the list is empty).
    void (*print)() = nullptr;
};

void savedLimitsList(crv::data::File& file, const SavedLimits& what);

} // namespace crvmisc
