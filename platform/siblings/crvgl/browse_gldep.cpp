#include "crvdata/GLDEP.h"
#include "platform/siblings/crvgl/crvgl.h"
#include "platform/siblings/crvmisc/pick_record.h"

namespace crvgl {

using namespace crvdata;

void BROWSEGLDEP()
{
    crvmisc::pickRecord(GLDEP, "BrowseGLDep", "Select a Department",
                        {{"Department", crv::ref(GLD.DepartmentID), "s5", 40}, {"Description", crv::ref(GLD.Description), "s40", 160}},
                        GLDEP.KeyDepartmentID);
}

} // namespace crvgl
