#include "crvdata/GLFISCAL.h"
#include "crvm2/overview/dashboard/sections.h"

namespace crvm2::ov {

crv::Date periodEnd(uint32_t period)
{
    using namespace crvdata;
    GLF.FiscalPeriod = uint16_t(period);
    if (GLFISCAL.fetch(GLFISCAL.KeyFiscalPeriodDown) != 0)
        return 0;
    return GLF.EndDate;
}

uint32_t lastPeriod()
{
    using namespace crvdata;
    GLFISCAL.set(GLFISCAL.KeyFiscalPeriodDown);
    if (GLFISCAL.next() != 0)
        return 0;
    return GLF.FiscalPeriod;
}

} // namespace crvm2::ov
