#include "platform/siblings/crvgl/limits_lists.h"

#include "crvdata/GLLIMITS.h"
#include "platform/siblings/crvmisc/saved_limits.h"

namespace crvgl {

void BROWSEGLACCOUNTLISTLIMITS()
{
    crvmisc::savedLimitsList(crvdata::GLLIMITS,
        {"BrowseGLAccountListLimits", "Chart of Accounts Listing Limits", "G/L Chart of Accounts Listing", "Title", "Description"});
}
void BROWSEGLCASHDISBURSEMENTLIMITS()
{
    crvmisc::savedLimitsList(crvdata::GLLIMITS,
        {"BrowseGLCashDisbursementLimits", "Cash Disbursement Report Limits", "G/L Cash Disbursement Report", "Title", "Description"});
}
void BROWSEGLBUDGETPROOFLIMITS()
{
    crvmisc::savedLimitsList(crvdata::GLLIMITS,
        {"BrowseGLBudgetProofLimits", "Budget Proof List Limits", "G/L Budget Proof List", "Title", "Description"});
}

} // namespace crvgl
