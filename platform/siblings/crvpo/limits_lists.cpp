#include "platform/siblings/crvpo/limits_lists.h"

#include "crvdata/POLIMITS.h"
#include "platform/siblings/crvmisc/saved_limits.h"

namespace crvpo {

void BROWSEPOLISTLIMITS()
{
    crvmisc::savedLimitsList(crvdata::POLIMITS,
        {"BrowsePOListLimits", "Purchase Order Listing Limits", "Purchase Order Listing"});
}

} // namespace crvpo
