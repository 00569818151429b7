#include "crvdata/JCLIMITS.h"
#include "platform/siblings/crvjc/crvjc.h"
#include "platform/siblings/crvmisc/limits_form.h"

namespace crvjc {

using namespace crvdata;

void UPDATEJCDETAILLIMITS()
{
    crvmisc::limitsForm(JCLIMITS, "UpdateJCDetailLimits", "Job Cost Detail Limits",
                        {{"Job", crv::ref(JCL.JobFrom), crv::ref(JCL.JobTo), "@s10"},
                         {"Cost Code", crv::ref(JCL.CostCodeFrom), crv::ref(JCL.CostCodeTo), "@s14"}},
                        [] { return JCLIMITS.primeAutoInc(); });
}

} // namespace crvjc
