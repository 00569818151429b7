#pragma once
// The utility module's chart-of-accounts look-up, in its least form: a select list over
// GLMASTER by account. Opened with GLOBALREQUEST 4, it leaves the chosen account in the
// GLMASTER buffer and answers GLOBALRESPONSE 1; Close answers 2.
namespace crvmisc {

void LOOKUPGLMASTER();

} // namespace crvmisc
