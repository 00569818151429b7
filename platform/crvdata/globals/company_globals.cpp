#include "platform/crvdata/globals/company_globals.h"

#include "crvdata/SYSTEMS.h"
#include "platform/crvdata/globals/globals.h"

namespace crvdata {

int loadCompanyGlobals()
{
    COMPANYNAME.clear();
    CURRENTFISCALPERIOD = 0;
    if (int err = SYSTEMS.open())
        return err;
    SYSTEMS.set();
    int err = SYSTEMS.next();
    if (err == 0) {
        COMPANYNAME = SYS.CompanyName;
        CURRENTFISCALPERIOD = uint32_t(SYS.CURRENTFISCALPERIOD.number().toInt());
    }
    SYSTEMS.close();
    return err == 33 ? 0 : err; // an empty file is a company not set up yet
}

} // namespace crvdata
