#pragma once
// A view's definition between its records (CRHEADER, CRDETAIL) and the working data.
#include <cstdint>
#include <string>

namespace crvm2::lensgrid {

// The view whose header is in the CRHEADER buffer into LocalReportTitle, LOCALFILTER, UsedQueue
// and SortQueue; its columns leave AvailableQueue. A simple filter is compiled from its
// elements. Columns whose slots cannot be trusted (an imported view) get slots again and
// DesignerStartsChanged is set. "" or the failure's text.
std::string loadViewDefinition();
// Writes LocalReportTitle, LOCALFILTER and today's date into the view's header and replaces its
// columns by UsedQueue with the sort levels of SortQueue, in one transaction (5 seconds' wait
// for the locks); nothing is written when any step fails. "" or the failure's text.
std::string saveViewDefinition();
// Formulas longer than a saved column keeps (255 characters): their headings, "|"-separated.
std::string formulasCutAtSave();

// A new view of the report type in REPORTFILTER: the CRHEADER buffer cleared, given its
// new-view values and inserted. "" or the failure's text.
std::string insertNewView();
// Deletes the new view in the buffer again with what was written for it: its columns, filter
// elements with their value lists, standard limits record and logo record. "" or the failure.
std::string deleteNewView();

// Slots by the designer's rule: text columns 1-20, others 21-40, "@s300" columns 42.
void assignSlots();
// Whether every column's slot fits its kind, none repeats and the counts are within 20 + 20.
bool slotsTrusted();

} // namespace crvm2::lensgrid
