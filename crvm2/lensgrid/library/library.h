#pragma once
// The Lensgrid view library: the window of saved views by accounting module, the views of one
// report type, and the import of views from another company.
namespace crvm2::lensgrid {

void BrowseLensgrid();   // BROWSELENSGRID
void BrowseReportType(); // BROWSEREPORTTYPE: the views of REPORTFILTER's type, or the favourite in GLOBALREPORTLIMIT
void ImportViews();      // IMPORTVIEWS

} // namespace crvm2::lensgrid
