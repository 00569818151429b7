#include "platform/siblings/crvin/limits_lists.h"

#include "crvdata/POLIMITS.h"
#include "platform/siblings/crvmisc/saved_limits.h"

namespace crvin {

void BROWSEINMASTERLISTLIMITS()
{
    crvmisc::savedLimitsList(crvdata::POLIMITS,
        {"BrowseINMasterListLimits", "Item Master Listing Limits", "I/N Item Master Listing"});
}
void BROWSEINPRICELISTLIMITS()
{
    crvmisc::savedLimitsList(crvdata::POLIMITS,
        {"BrowseINPriceListLimits", "Complete Item Price List Limits", "I/N Complete Item Price List"});
}
void BROWSEINSALESLISTLIMITS()
{
    crvmisc::savedLimitsList(crvdata::POLIMITS,
        {"BrowseINSalesListLimits", "Price List by Sales Level Limits", "I/N Price List by Sales Level"});
}
void BROWSEINPURCHASELISTLIMITS()
{
    crvmisc::savedLimitsList(crvdata::POLIMITS,
        {"BrowseINPurchaseListLimits", "Purchase Price Listing Limits", "I/N Purchase Price Listing"});
}
void BROWSEINLOCLISTLIMITS()
{
    crvmisc::savedLimitsList(crvdata::POLIMITS,
        {"BrowseINLocListLimits", "Location Listing Limits", "I/N Location Listing"});
}
void BROWSEINSTOCKSTATLIMITS()
{
    crvmisc::savedLimitsList(crvdata::POLIMITS,
        {"BrowseINStockStatLimits", "Stock Status Report Limits", "I/N Stock Status Report"});
}
void BROWSEINVALUATIONLIMITS()
{
    crvmisc::savedLimitsList(crvdata::POLIMITS,
        {"BrowseINValuationLimits", "Valuation Report Limits", "I/N Valuation Report"});
}
void BROWSEINCOUNTLIMITS()
{
    crvmisc::savedLimitsList(crvdata::POLIMITS,
        {"BrowseINCountLimits", "Physical Count Worksheet Limits", "I/N Physical Count Worksheet"});
}
void BROWSEINREORDERLIMITS()
{
    crvmisc::savedLimitsList(crvdata::POLIMITS,
        {"BrowseINReorderLimits", "Reorder Report Limits", "I/N Reorder Report"});
}
void BROWSEINHISTORYLIMITS()
{
    crvmisc::savedLimitsList(crvdata::POLIMITS,
        {"BrowseINHistoryLimits", "History Report Limits", "I/N History Report"});
}

} // namespace crvin
