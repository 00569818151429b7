#pragma once
// The ledger module's transaction and detail listings and their saved
// limits, in the least form other modules call.
#include "platform/siblings/crvgl/browse_glfiscal.h" // BROWSEGLFISCAL, the period pick list

namespace crvgl {

// Print the listing of the GLLIMITS record whose id is in REPORTFILTER: its fiscal-period and
// account ranges (each applied when its select flag is set), from the ledger lines.
void PRINTGLTRANS();
void PRINTGLDETAIL();
// The saved limits of each, from which the user prints one.
void BROWSEGLTRANSLIMITS();
void BROWSEGLDETAILLIMITS();

} // namespace crvgl
