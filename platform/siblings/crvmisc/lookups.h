#pragma once
// The utility module's look-up lists over the chart of accounts and the cost-code dictionary,
// in the least form other modules call: opened with GLOBALREQUEST 4, they leave the chosen
// record in its buffer and answer GLOBALRESPONSE 1 (2 when closed).
namespace crvmisc {

// Accounts by number; the list opens with the GLMASTER buffer as it was.
void LOOKUPGLMASTER();
// The cost codes of the dictionary, in file order.
void LOOKUPJCCODE();

} // namespace crvmisc
