#include "platform/siblings/crvgl/browse_glfiscal.h"

#include "crvdata/GLFISCAL.h"
#include "platform/siblings/crvmisc/pick_record.h"

namespace crvgl {

using namespace crvdata;

void BROWSEGLFISCAL()
{
    crvmisc::pickRecord(GLFISCAL, "BrowseGLFiscal", "Select a Fiscal Period",
                        {{"Period", crv::ref(GLF.FiscalPeriod), "n5", 30},
                         {"Label", crv::ref(GLF.FPLabel), "s5", 30},
                         {"Description", crv::ref(GLF.Description), "s15", 70},
                         {"Ending", crv::ref(GLF.EndDate), "d1", 44}},
                        GLFISCAL.KeyFiscalPeriodDown);
}

} // namespace crvgl
