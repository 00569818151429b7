#include "crvm2/frame/procedure_registry.h"
#include "crvm2/overview/activity/cash/cash.h"

namespace crvm2 {

void registerCashWindows()
{
    registerProcedure("OVBROWSECASH", OVBrowseCash);
    registerProcedure("OVBROWSECREDIT", OVBrowseCredit);
}

namespace {
// At module load, so that the overview's cash and credit-card figures open them.
const bool registered = (registerCashWindows(), true);
} // namespace

} // namespace crvm2
