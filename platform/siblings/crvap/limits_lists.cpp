#include "platform/siblings/crvap/limits_lists.h"

#include "crvdata/APLIMITS.h"
#include "crvdata/GLLIMITS.h"
#include "platform/siblings/crvmisc/saved_limits.h"

namespace crvap {

void BROWSEAPSUBLIMITS()
{
    crvmisc::savedLimitsList(crvdata::APLIMITS,
        {"BrowseAPSubLimits", "Subcontract Report Limits", "A/P Subcontract Report"});
}
void BROWSEAPVENDORLISTLIMITS()
{
    crvmisc::savedLimitsList(crvdata::APLIMITS,
        {"BrowseAPVendorListLimits", "Vendor Listing Limits", "A/P Vendor Listing"});
}
void BROWSEAPASOFLIMITS()
{
    crvmisc::savedLimitsList(crvdata::APLIMITS,
        {"BrowseAPAsOfLimits", "Open As Of Invoice Analysis Limits", "A/P Open As Of Invoice Analysi"});
}
void BROWSEAPCHECKREGISTERLIMITS()
{
    crvmisc::savedLimitsList(crvdata::GLLIMITS,
        {"BrowseAPCheckRegisterLimits", "A/P Check Register Limits", "A/P Check Register", "Title", "Description"});
}

} // namespace crvap
