#include "platform/siblings/crveq/limits_lists.h"

#include "crvdata/EQLIMITS.h"
#include "platform/siblings/crvmisc/saved_limits.h"

namespace crveq {

void BROWSEEQANALYSISLIMITS()
{
    crvmisc::savedLimitsList(crvdata::EQLIMITS,
        {"BrowseEQAnalysisLimits", "Equipment Analysis Report Limits", "E/Q Analysis Report"});
}
void BROWSEEQDETAILLIMITS()
{
    crvmisc::savedLimitsList(crvdata::EQLIMITS,
        {"BrowseEQDetailLimits", "Equipment Detail Report Limits", "E/Q Detail Report"});
}
void BROWSEEQLISTINGLIMITS()
{
    crvmisc::savedLimitsList(crvdata::EQLIMITS,
        {"BrowseEQListingLimits", "Equipment Listing Limits", "E/Q Equipment Listing"});
}
void BROWSEEQCATEGORYLISTLIMITS()
{
    crvmisc::savedLimitsList(crvdata::EQLIMITS,
        {"BrowseEQCategoryListLimits", "Cost Category Listing Limits", "E/Q Cost Category Listing"});
}

} // namespace crveq
