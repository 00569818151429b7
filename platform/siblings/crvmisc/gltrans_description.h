#pragma once
// GLTRANSDESCRIPTION in its least form: the long description of the ledger line in the GLT:
// buffer left in GLTRANSDESC. The line keeps no longer text of its own, so it is the
// description itself.
namespace crvmisc {

void GLTRANSDESCRIPTION();

} // namespace crvmisc
