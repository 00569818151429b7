#pragma once
// The ledger module's account pick list and the standard limits windows of its reports, in the
// least form other modules call.
#include <cstdint>

namespace crvgl {

// The next free limits id (GLLIMITS numbers its records itself); the GLLIMITS buffer is kept.
uint32_t nextLimitID();

// GLOBALREQUEST 4: the chosen account in the GLMASTER buffer, GLOBALRESPONSE 1.
void BROWSEGLMASTER();
// The statement designer's least form: the lines of the statements, in statement order.
void BROWSEGLGROUP();
// GLOBALREQUEST 4: the chosen department in the GLDEP buffer, GLOBALRESPONSE 1.
void BROWSEGLDEP();
// The limits of the ledger's transaction and detail reports: the GLLIMITS record in its buffer
// (GLOBALREQUEST 1 insert, 2 change); GLOBALRESPONSE 1 saved, 2 cancelled.
void UPDATEGLTRANSLIMITS();
void UPDATEGLDETAILLIMITS();

} // namespace crvgl
