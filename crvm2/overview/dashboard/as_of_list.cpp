#include "crvm2/overview/dashboard/as_of_list.h"

#include "crvdata/GLFISCAL.h"

namespace crvm2 {

crv::QueueFields queueFields(AsOfRow& r)
{
    return {{"FPQDESCRIPTION", crv::ref(r.FPQDESCRIPTION)}, {"FPQPERIOD", crv::ref(r.FPQPERIOD)}};
}

void buildAsOfList(crv::Queue<AsOfRow>& list)
{
    using namespace crvdata;
    list.free();
    list.FPQDESCRIPTION = "Current Figures";
    list.FPQPERIOD = 0;
    list.add();
    if (GLFISCAL.open() != 0)
        return;
    const crv::Date today = crv::today();
    GLFISCAL.set(GLFISCAL.KeyFiscalPeriodDown);
    while (GLFISCAL.next() == 0) {
        if (GLF.EndDate > today)
            continue;
        list.FPQDESCRIPTION = "Figures as of FP " + std::to_string(GLF.FiscalPeriod) + " (" +
                              std::string(GLF.Description.clip()) + ")";
        list.FPQPERIOD = GLF.FiscalPeriod;
        list.add();
    }
    GLFISCAL.close();
}

} // namespace crvm2
