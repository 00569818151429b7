#include "crvdata/JCLIMITS.h"
#include "platform/siblings/crvjc/crvjc.h"
#include "platform/siblings/crvmisc/limits_form.h"

namespace crvjc {

using namespace crvdata;

void UPDATEJCDETAILLIMITS()
{
    crvmisc::limitsForm(JCLIMITS, "UpdateJCDetailLimits", "Job Cost Detail Limits",
                        {{"Job", crv::ref(JCL.JobFrom), crv::ref(JCL.JobTo), "@s10", crv::ref(JCL.SELECTEDJOBS)},
                         {"Cost Code", crv::ref(JCL.CodeFrom), crv::ref(JCL.CodeTo), "@s10", crv::ref(JCL.SELECTEDCODES)}},
                        [] { return JCLIMITS.primeAutoInc(); });
}

} // namespace crvjc
