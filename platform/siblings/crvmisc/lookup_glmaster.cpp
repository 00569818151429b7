#include "platform/siblings/crvmisc/lookup_glmaster.h"

#include "crvdata/GLMASTER.h"
#include "platform/siblings/crvmisc/pick_record.h"

namespace crvmisc {

using namespace crvdata;

void LOOKUPGLMASTER()
{
    pickRecord(GLMASTER, "LookupGLMaster", "Select an Account",
               {{"Account", crv::ref(GLM.AccountNumber), "s12", 56},
                {"Description", crv::ref(GLM.Description), "s40", 160},
                {"Type", crv::ref(GLM.AccountType), "s1", 24}},
               GLMASTER.KeyAccount);
}

} // namespace crvmisc
