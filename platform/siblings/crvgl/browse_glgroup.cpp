#include "crvdata/GLGROUP.h"
#include "platform/siblings/crvgl/crvgl.h"
#include "platform/siblings/crvmisc/pick_record.h"

namespace crvgl {

using namespace crvdata;

void BROWSEGLGROUP()
{
    crvmisc::pickRecord(GLGROUP, "BrowseGLGroup", "Financial Statement Design",
                        {{"Statement", crv::ref(GLG.StatementID), "n5", 36},
                         {"Line", crv::ref(GLG.Description), "s40", 160},
                         {"Account", crv::ref(GLG.AccountNumber), "s12", 56}},
                        GLGROUP.KeySortID);
}

} // namespace crvgl
