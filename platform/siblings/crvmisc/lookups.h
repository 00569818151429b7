#pragma once
// The look-ups of the chart of accounts and of the vendors that other modules' forms open, in
// their least form: opened with GLOBALREQUEST 4, each leaves the chosen record in its file's
// buffer (GLMASTER, APVENDOR) and answers GLOBALRESPONSE 1; Close answers 2.
namespace crvmisc {

void LOOKUPGLMASTER();
void LOOKUPAPVENDOR();

} // namespace crvmisc
