#pragma once
// The inventory module's item pick list, in the least form other modules call: GLOBALREQUEST 4,
// the chosen item in the INMASTER buffer and GLOBALRESPONSE 1.
namespace crvin {

void BROWSEINMASTER();

} // namespace crvin
