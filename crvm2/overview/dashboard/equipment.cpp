// Equipment costs of the year: of the "as of" year up to its period, or of the current
// period's whole year.
#include "crvdata/EQPRIORC.h"
#include "crvdata/EQPRIORCM.h"
#include "crvm2/overview/dashboard/figures.h"
#include "crvm2/overview/dashboard/sections.h"
#include "platform/crvdata/globals/globals.h"

namespace crvm2::ov {

void equipment(OverviewFigures& f, uint32_t asOf)
{
    using namespace crvdata;
    Money& total = f.EQUIPMENTCOSTS;
    total = Money();
    if (asOf != 0) {
        const int32_t y = crv::year(periodEnd(asOf));
        EQPCM.Year = y;
        EQPRIORCM.set(EQPRIORCM.KeyYear, EQPRIORCM.KeyYear);
        while (EQPRIORCM.next() == 0 && EQPCM.Year == y)
            if (EQPCM.FiscalPeriod <= asOf)
                add(total, EQPCM.Amount);
        return;
    }
    const int32_t y = crv::year(periodEnd(CURRENTFISCALPERIOD));
    EQPC.Year = y;
    EQPRIORC.set(EQPRIORC.KeyYear, EQPRIORC.KeyYear);
    while (EQPRIORC.next() == 0 && EQPC.Year == y)
        add(total, EQPC.Amount);
}

} // namespace crvm2::ov
