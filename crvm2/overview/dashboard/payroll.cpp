// Payroll of the year, per quarter and in total, from the employees' prior-earnings records.
#include "crvdata/PRPRIOR.h"
#include "crvm2/overview/dashboard/figures.h"
#include "crvm2/overview/dashboard/sections.h"

namespace crvm2::ov {

void payroll(OverviewFigures& f, uint32_t asOf)
{
    using namespace crvdata;
    Money* q[4] = {&f.Q1PAYROLL, &f.Q2PAYROLL, &f.Q3PAYROLL, &f.Q4PAYROLL};
    for (Money* m : q)
        *m = Money();
    f.YTDPAYROLL = Money();
    const int y = crv::year(asOf ? periodEnd(asOf) : crv::today());
    PRPRIOR.set();
    while (PRPRIOR.next() == 0) {
        if (PRP.EarningsYear.raw() != y)
            continue;
        const Money gross[4] = {PRP.Q1FedGrossUser, PRP.Q2FedGrossUser, PRP.Q3FedGrossUser, PRP.Q4FedGrossUser};
        const Money other[4] = {PRP.Q1OtherPayUser, PRP.Q2OtherPayUser, PRP.Q3OtherPayUser, PRP.Q4OtherPayUser};
        for (size_t i = 0; i < 4; ++i)
            q[i]->setRaw(q[i]->raw() + gross[i].raw() + other[i].raw());
        add(f.YTDPAYROLL, PRP.YTDFedGrossUser);
        add(f.YTDPAYROLL, PRP.YTDOtherPayUser);
    }
}

} // namespace crvm2::ov
