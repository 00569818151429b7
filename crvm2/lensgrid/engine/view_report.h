#pragma once
// The report view of one Lensgrid view. Until the view builders and the designer join it, it
// loads the view into the working data, shows its definition and saves it.
#include <string>

namespace crvm2::lensgrid {

// VIEWREPORT: reads ViewRequest's first letter ('V' view, 'C' change, 'I' new view of the
// report type in REPORTFILTER) and, for 'V' and 'C', the view's header in the CRHEADER buffer.
// A new view is inserted at once and kept only when the user saves it.
void ViewReport();

// The view whose header is in the CRHEADER buffer into LocalReportTitle, LOCALFILTER,
// UsedQueue and SortQueue; its columns leave AvailableQueue. "" or the failure's text.
std::string loadViewDefinition();
// Writes LocalReportTitle, LOCALFILTER and today's date into the view's header and replaces
// its columns by UsedQueue with the sort levels of SortQueue, in one transaction.
std::string saveViewDefinition();

} // namespace crvm2::lensgrid
