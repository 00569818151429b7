#include "platform/siblings/crvpr/limits_lists.h"

#include "crvdata/GLLIMITS.h"
#include "crvdata/PRLIMITS.h"
#include "platform/siblings/crvmisc/saved_limits.h"

namespace crvpr {

void BROWSEPRCHECKREGISTERLIMITS()
{
    crvmisc::savedLimitsList(crvdata::GLLIMITS,
        {"BrowsePRCheckRegisterLimits", "P/R Check Register Limits", "P/R Check Register", "Title", "Description"});
}
void BROWSECERTIFIEDLIMITS()
{
    crvmisc::savedLimitsList(crvdata::PRLIMITS,
        {"BrowseCertifiedLimits", "Certification Report Limits", "P/R Certification Report"});
}
void BROWSEWCAUDITLIMITS()
{
    crvmisc::savedLimitsList(crvdata::PRLIMITS,
        {"BrowseWCAuditLimits", "Workers Comp Audit Report Limits", "P/R Workers Comp Audit Report"});
}
void BROWSELBAUDITLIMITS()
{
    crvmisc::savedLimitsList(crvdata::PRLIMITS,
        {"BrowseLBAuditLimits", "Gen Liability Audit Report Limits", "P/R Gen Liability Audit Report"});
}
void BROWSEQUARTERENDLIMITS()
{
    crvmisc::savedLimitsList(crvdata::PRLIMITS,
        {"BrowseQuarterEndLimits", "End of Quarter Report Limits", "P/R End of Quarter Report"});
}
void BROWSEEMPLOYEELISTLIMITS()
{
    crvmisc::savedLimitsList(crvdata::PRLIMITS,
        {"BrowseEmployeeListLimits", "Employee Listing Limits", "P/R Employee Listing"});
}
void BROWSEEARNINGSDETAILLIMITS()
{
    crvmisc::savedLimitsList(crvdata::PRLIMITS,
        {"BrowseEarningsDetailLimits", "Earnings Detail Report Limits", "P/R Earnings Detail Report"});
}
void BROWSEEEOLIMITS()
{
    crvmisc::savedLimitsList(crvdata::PRLIMITS,
        {"BrowseEEOLimits", "Utilization Report Limits", "P/R Utilization Report"});
}
void BROWSEUNEMPLIMITS()
{
    crvmisc::savedLimitsList(crvdata::PRLIMITS,
        {"BrowseUnempLimits", "Unemployment Report Limits", "P/R Unemployment Report"});
}
void BROWSEW2LIMITS()
{
    crvmisc::savedLimitsList(crvdata::PRLIMITS, {"BrowseW2Limits", "W2 Report Limits", "P/R W2 Report"});
}
void BROWSEPRUNIONREPORTLIMITS()
{
    crvmisc::savedLimitsList(crvdata::PRLIMITS,
        {"BrowsePRUnionReportLimits", "Month End Union Report Limits", "P/R Month End Union Report"});
}
void BROWSEPRUNTRANSLISTLIMITS()
{
    crvmisc::savedLimitsList(crvdata::PRLIMITS,
        {"BrowsePRUnTransListLimits", "Union Transaction Listing Limits", "P/R Union Transaction Listing"});
}

} // namespace crvpr
