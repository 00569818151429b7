#include "platform/siblings/crvjc/limits_lists.h"

#include "crvdata/JCLIMITS.h"
#include "platform/siblings/crvmisc/saved_limits.h"

namespace crvjc {

void BROWSECHANGEORDERLISTLIMITS()
{
    crvmisc::savedLimitsList(crvdata::JCLIMITS,
        {"BrowseChangeOrderListLimits", "Change Order Listing Limits", "J/C Change Order Listing"});
}
void BROWSEJCUNITLIMITS()
{
    crvmisc::savedLimitsList(crvdata::JCLIMITS,
        {"BrowseJCUnitLimits", "Unit Price Report Limits", "J/C Unit Price Report"});
}
void BROWSEJOBLISTLIMITS()
{
    crvmisc::savedLimitsList(crvdata::JCLIMITS, {"BrowseJobListLimits", "Job Listing Limits", "J/C Job Listing"});
}
void BROWSEFIELDREPORTLIMITS()
{
    crvmisc::savedLimitsList(crvdata::JCLIMITS, {"BrowseFieldReportLimits", "Field Report Limits", "J/C Field Report"});
}
void BROWSEJCCODELISTLIMITS()
{
    crvmisc::savedLimitsList(crvdata::JCLIMITS,
        {"BrowseJCCodeListLimits", "Cost Code Listing Limits", "J/C Cost Code Listing"});
}

} // namespace crvjc
