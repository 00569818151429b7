#include "platform/siblings/crvar/limits_lists.h"

#include "crvdata/ARLIMITS.h"
#include "platform/siblings/crvmisc/saved_limits.h"

namespace crvar {

void BROWSEARASOFLIMITS()
{
    crvmisc::savedLimitsList(crvdata::ARLIMITS,
        {"BrowseARAsOfLimits", "Open As-Of Report Limits", "A/R Open AS-OF Report"});
}
void BROWSEARJOBSTATLIMITS()
{
    crvmisc::savedLimitsList(crvdata::ARLIMITS,
        {"BrowseARJobStatLimits", "Job Status Report Limits", "A/R Job Status Report"});
}
void BROWSEARCUSTOMERLISTLIMITS()
{
    crvmisc::savedLimitsList(crvdata::ARLIMITS,
        {"BrowseARCustomerListLimits", "Customer Listing Limits", "A/R Customer Listing"});
}
void BROWSEBACKORDERLISTLIMITS()
{
    crvmisc::savedLimitsList(crvdata::ARLIMITS,
        {"BrowseBackorderListLimits", "Backorder Listing Limits", "Backorder Listing"});
}
void BROWSEORDERLISTLIMITS()
{
    crvmisc::savedLimitsList(crvdata::ARLIMITS,
        {"BrowseOrderListLimits", "Sales Order Listing Limits", "Sales Order Listing"});
}
void BROWSEQUOTELISTLIMITS()
{
    crvmisc::savedLimitsList(crvdata::ARLIMITS,
        {"BrowseQuoteListLimits", "Price Quote Listing Limits", "Price Quote Listing"});
}
void BROWSECONTACTLISTING()
{
    crvmisc::savedLimitsList(crvdata::ARLIMITS, {"BrowseContactListing", "Contact Listing Limits", "Contact Listing"});
}

} // namespace crvar
