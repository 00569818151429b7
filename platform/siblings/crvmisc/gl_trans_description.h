#pragma once
// The ledger line's long description, as the line lists show it.
namespace crvmisc {

// GLTRANSDESC = the long description of the ledger line in the GLTRANS buffer.
void GLTRANSDESCRIPTION();

} // namespace crvmisc
