#include "platform/siblings/crvmisc/lookups.h"

#include "crvdata/GLMASTER.h"
#include "crvdata/JCCODE.h"
#include "platform/siblings/crvmisc/pick_record.h"

namespace crvmisc {

using namespace crvdata;

void LOOKUPGLMASTER()
{
    pickRecord(GLMASTER, "LookupGLMaster", "Select a G/L Account",
               {{"Account", crv::ref(GLM.AccountNumber), "s12", 60}, {"Description", crv::ref(GLM.Description), "s40", 160}},
               GLMASTER.KeyAccount);
}

void LOOKUPJCCODE()
{
    pickRecord(JCCODE, "LookupJCCode", "Cost Code Dictionary",
               {{"Cost Code", crv::ref(JCD.CostCode), "s10", 50}, {"Description", crv::ref(JCD.Description), "s60", 200}});
}

} // namespace crvmisc
