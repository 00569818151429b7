#pragma once
// The payables vendors' look-up that other modules' forms open, in its least form: opened with
// GLOBALREQUEST 4, it leaves the chosen vendor in the APVENDOR buffer and answers
// GLOBALRESPONSE 1; Close answers 2.
namespace crvmisc {

void LOOKUPAPVENDOR();

} // namespace crvmisc
