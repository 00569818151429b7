#pragma once
// The ledger module's financial statement and subsidiary schedule reports and their limits
// lists, in the least form other modules call: the report prints from the GLLIMITS record
// whose id is in REPORTFILTER.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/runtime/values/decimal.h"

namespace crvgl {

// One printed line of a statement as the module's statement tree builds it: a heading, an
// account or master line, or a total, with its month and year to date on its natural side.
struct StatementPrintLine {
    enum Kind { Heading, Line, Total } kind = Line;
    std::string account, caption;
    int indent = 0;
    crv::Decimal<15, 2> month, year;
};
// Builds the format's statement for the fiscal period; false when it cannot be built.
using StatementSource = bool (*)(uint16_t format, uint16_t period, std::vector<StatementPrintLine>& lines);
void setStatementSource(StatementSource source);

// The statement format the financial statement prints: the limits record has no field that
// holds a format id whole, so the caller sets it before the call.
inline uint16_t StatementFormatToPrint = 1;

void PRINTGLFINDEPTBUDGET();     // the format's lines and accounts for the limits' period
void PRINTGLSUBSIDIARY();        // the master lines' accounts for the limits' period
void BROWSEGLFINANCIALLIMITS();  // the saved financial statement limits, each printable
void BROWSEGLSUBSIDIARYLIMITS(); // the saved subsidiary schedule limits, each printable

} // namespace crvgl
