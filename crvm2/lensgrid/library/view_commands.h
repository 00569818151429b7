#pragma once
// The commands the view library and the views-of-one-type browse share, so that both windows
// behave alike: opening the report view, the lock test, delete, favourites and duplicate.
// Each acts on the view whose header is in the CRHEADER buffer.
#include <string>

namespace crvm2::lensgrid {

// Letters "V", "II" or "CC": the report view's request (and the designer's); View leaves the
// designer's letter as it was. Builds the catalog of REPORTFILTER's type, empties the built
// rows and runs the report view.
void runReportView(const char* letters);

// The access check every command that shows, changes or copies a view runs first: false (the
// refusal shown) when the user may not work with the report type.
bool mayWorkWith(const std::string& reportType);

// A locked view of another user who still exists: the refusal shown, true. `deleting` picks
// the title ("View Cannot Be Deleted" or "View Cannot Be Changed").
bool lockRefuses(bool deleting);

// Asks, then deletes the view with the records that depend on it; true when it was deleted.
bool deleteHighlightedView();
void addHighlightedToFavourites();
// true when the copy was made.
bool duplicateHighlightedView();
void playTraining();

} // namespace crvm2::lensgrid
