#pragma once
// The ledger module's financial statement and subsidiary schedule reports and their limits
// lists, in the least form other modules call: the report prints from the GLLIMITS record
// whose id is in REPORTFILTER.
#include <cstdint>

namespace crvgl {

// The statement format the financial statement prints: the limits record has no field that
// holds a format id whole, so the caller sets it before the call.
inline uint16_t StatementFormatToPrint = 1;

void PRINTGLFINDEPTBUDGET();     // the format's lines and accounts for the limits' period
void PRINTGLSUBSIDIARY();        // the master lines' accounts for the limits' period
void BROWSEGLFINANCIALLIMITS();  // the saved financial statement limits, each printable
void BROWSEGLSUBSIDIARYLIMITS(); // the saved subsidiary schedule limits, each printable

} // namespace crvgl
