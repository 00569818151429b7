#pragma once
// The payroll module's employee pick list, in the least form other modules call: GLOBALREQUEST
// 4, the chosen employee in the PREMP buffer and GLOBALRESPONSE 1.
namespace crvpr {

void BROWSEPREMP();

} // namespace crvpr
