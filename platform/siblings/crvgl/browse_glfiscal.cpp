#include "platform/siblings/crvgl/browse_glfiscal.h"

#include "platform/siblings/crvmisc/ledger_lookups.h"

namespace crvgl {


void BROWSEGLFISCAL() { crvmisc::fiscalPeriods("BrowseGLFiscal", "Select a Fiscal Period"); }

} // namespace crvgl
