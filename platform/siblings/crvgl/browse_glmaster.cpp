#include "crvdata/GLMASTER.h"
#include "platform/siblings/crvgl/crvgl.h"
#include "platform/siblings/crvmisc/pick_record.h"

namespace crvgl {

using namespace crvdata;

void BROWSEGLMASTER()
{
    crvmisc::pickRecord(GLMASTER, "BrowseGLMaster", "Select an Account",
                        {{"Account", crv::ref(GLM.AccountNumber), "s12", 56}, {"Description", crv::ref(GLM.Description), "s40", 160}},
                        GLMASTER.KeyAccount);
}

} // namespace crvgl
