#include "platform/siblings/crveq/limits_lists.h"

#include "crvdata/EQLIMITS.h"
#include "platform/siblings/crveq/equipment_reports.h"
#include "platform/siblings/crvmisc/saved_limits.h"

namespace crveq {

void BROWSEEQANALYSISLIMITS()
{
    crvmisc::savedLimitsList(crvdata::EQLIMITS, {"BrowseEQAnalysisLimits", "Equipment Analysis Report Limits",
                                                 "E/Q Analysis Report", "Report", "ReportTitle", PRINTEQANALYSIS});
}
void BROWSEEQDETAILLIMITS()
{
    crvmisc::savedLimitsList(crvdata::EQLIMITS, {"BrowseEQDetailLimits", "Equipment Detail Report Limits",
                                                 "E/Q Detail Report", "Report", "ReportTitle", PRINTEQDETAIL});
}
void BROWSEEQLISTINGLIMITS()
{
    crvmisc::savedLimitsList(crvdata::EQLIMITS, {"BrowseEQListingLimits", "Equipment Listing Limits",
                                                 "E/Q Equipment Listing", "Report", "ReportTitle", PRINTEQLISTING});
}
void BROWSEEQCATEGORYLISTLIMITS()
{
    crvmisc::savedLimitsList(crvdata::EQLIMITS, {"BrowseEQCategoryListLimits", "Cost Category Listing Limits",
                                                 "E/Q Cost Category Listing", "Report", "ReportTitle",
                                                 PRINTEQCATEGORYLIST});
}

} // namespace crveq
