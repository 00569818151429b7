#include "platform/siblings/crvgl/crvgl.h"
#include "platform/siblings/crvmisc/ledger_lookups.h"

namespace crvgl {

void BROWSEGLMASTER() { crvmisc::chartOfAccounts("BrowseGLMaster", "Select an Account"); }

} // namespace crvgl
