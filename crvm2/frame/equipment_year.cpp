#include "crvm2/frame/equipment_year.h"

#include "crvdata/GLFISCAL.h"
#include "platform/crvdata/globals/globals.h"
#include "platform/runtime/values/date.h"

namespace crvm2 {

int32_t equipmentYear()
{
    using namespace crvdata;
    int32_t year = 0;
    if (GLFISCAL.open() == 0) {
        GLF.FiscalPeriod = uint16_t(CURRENTFISCALPERIOD);
        if (GLFISCAL.fetch(GLFISCAL.KeyFiscalPeriodDown) == 0 && GLF.EndDate != 0)
            year = crv::year(GLF.EndDate);
        GLFISCAL.close();
    }
    return year;
}

} // namespace crvm2
