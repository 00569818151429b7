#include "crvdata/GLLIMITS.h"
#include "platform/siblings/crvgl/crvgl.h"
#include "platform/siblings/crvmisc/limits_form.h"

namespace crvgl {

using namespace crvdata;

namespace {

// The next free limits id: GLLIMITS numbers its records itself.
int numberLimits()
{
    const GLLIMITS_Record r = GLL;
    uint32_t last = 0;
    GLLIMITS.set(GLLIMITS.KeyLimitID);
    while (GLLIMITS.next() == 0)
        last = std::max(last, GLL.LimitID);
    GLL = r;
    GLL.LimitID = last + 1;
    return 0;
}

void limits(const char* procedure, const char* title)
{
    crvmisc::limitsForm(GLLIMITS, procedure, title,
                        {{"Fiscal Period", crv::ref(GLL.FiscalPeriodFrom), crv::ref(GLL.FiscalPeriodTo), "@n4b"},
                         {"Account", crv::ref(GLL.AccountFrom), crv::ref(GLL.AccountTo), "@s12"},
                         {"Job", crv::ref(GLL.JobFrom), crv::ref(GLL.JobTo), "@s10"},
                         {"Cost Code", crv::ref(GLL.CostCodeFrom), crv::ref(GLL.CostCodeTo), "@s14"}},
                        numberLimits);
}

} // namespace

void UPDATEGLTRANSLIMITS() { limits("UpdateGLTransLimits", "Transaction Report Limits"); }
void UPDATEGLDETAILLIMITS() { limits("UpdateGLDetailLimits", "Detail Report Limits"); }

} // namespace crvgl
