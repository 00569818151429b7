#include "platform/siblings/crvmisc/ledger_lookups.h"

#include "crvdata/GLFISCAL.h"
#include "crvdata/GLMASTER.h"
#include "platform/siblings/crvmisc/pick_record.h"

namespace crvmisc {

using namespace crvdata;

void LOOKUPGLMASTER()
{
    pickRecord(GLMASTER, "LookupGLMaster", "Select an Account",
               {{"Account", crv::ref(GLM.AccountNumber), "s12", 56}, {"Description", crv::ref(GLM.Description), "s40", 160}},
               GLMASTER.KeyAccount);
}

void LOOKUPGLFISCAL()
{
    pickRecord(GLFISCAL, "LookupGLFiscal", "Select a Fiscal Period",
               {{"Period", crv::ref(GLF.FiscalPeriod), "n5", 30},
                {"Label", crv::ref(GLF.FPLabel), "s5", 30},
                {"Description", crv::ref(GLF.Description), "s15", 70},
                {"Ending", crv::ref(GLF.EndDate), "d1", 44}},
               GLFISCAL.KeyFiscalPeriodDown);
}

} // namespace crvmisc
