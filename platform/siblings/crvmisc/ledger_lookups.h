#pragma once
// The general ledger's look-ups that other modules open, in their least form: a select list
// over the file. Opened with the select request (4) the chosen record is left in the file's
// buffer with GLOBALRESPONSE 1; Close leaves 2 and the buffer as it was.
namespace crvmisc {

void LOOKUPGLMASTER(); // the chart of accounts (GLMASTER), by account number
void LOOKUPGLFISCAL(); // the fiscal periods (GLFISCAL), latest first

} // namespace crvmisc
