#include <algorithm>

#include "crvdata/GLLIMITS.h"
#include "platform/siblings/crvgl/crvgl.h"
#include "platform/siblings/crvmisc/limits_form.h"

namespace crvgl {

using namespace crvdata;

uint32_t nextLimitID()
{
    const GLLIMITS_Record kept = GLL;
    uint32_t last = 0;
    GLLIMITS.set(GLLIMITS.KeyLimitID);
    while (GLLIMITS.next() == 0)
        last = std::max(last, GLL.LimitID);
    GLL = kept;
    return last + 1;
}

namespace {

// Numbers a new limits record: the next id after the highest.
int numberLimits()
{
    GLL.LimitID = nextLimitID();
    return 0;
}

void limits(const char* procedure, const char* title)
{
    crvmisc::limitsForm(GLLIMITS, procedure, title,
                        {{"Fiscal Period", crv::ref(GLL.FiscalPeriodFrom), crv::ref(GLL.FiscalPeriodTo), "@n4b",
                          crv::ref(GLL.FiscalPeriodSelect)},
                         {"Account", crv::ref(GLL.AccountFrom), crv::ref(GLL.AccountTo), "@s12", crv::ref(GLL.AccountSelect)},
                         {"Job", crv::ref(GLL.JobFrom), crv::ref(GLL.JobTo), "@s10", crv::ref(GLL.SubsidiarySelect)},
                         {"Cost Code", crv::ref(GLL.CostCodeFrom), crv::ref(GLL.CostCodeTo), "@s14",
                          crv::ref(GLL.SubsidiarySelect)}},
                        numberLimits);
}

} // namespace

void UPDATEGLTRANSLIMITS() { limits("UpdateGLTransLimits", "Transaction Report Limits"); }
void UPDATEGLDETAILLIMITS() { limits("UpdateGLDetailLimits", "Detail Report Limits"); }


} // namespace crvgl
