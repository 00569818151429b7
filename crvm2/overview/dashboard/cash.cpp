// Cash and credit-card balances, and the ratio of what comes in to what goes out.
#include "crvdata/GLBAL.h"
#include "crvdata/GLMASTER.h"
#include "crvm2/overview/dashboard/figures.h"
#include "crvm2/overview/dashboard/sections.h"
#include "platform/runtime/values/picture.h"

namespace crvm2::ov {

void cash(OverviewFigures& f, uint32_t asOf)
{
    using namespace crvdata;
    f.CASHBALANCE = Money();
    f.CREDITCARDBALANCE = Money();
    // Current figures take the highest period on file, which may lie past the current one.
    const uint32_t period = asOf ? asOf : lastPeriod();
    GLMASTER.set();
    while (GLMASTER.next() == 0) {
        const char type = GLM.AccountType[0];
        if (type != 'C' && type != 'V')
            continue;
        GLBAL_.AccountNumber = GLM.AccountNumber;
        GLBAL_.FiscalPeriod = uint16_t(period);
        if (GLBAL.fetch(GLBAL.KeyAccountFP) != 0)
            continue;
        if (type == 'C')
            add(f.CASHBALANCE, GLBAL_.RunningBalance);
        else
            sub(f.CREDITCARDBALANCE, GLBAL_.RunningBalance);
    }
}

void ratio(OverviewFigures& f)
{
    const Money in = plus(f.CASHBALANCE, f.CURRENTARBALANCE);
    const Money out = plus(f.CURRENTAPBALANCE, f.CREDITCARDBALANCE);
    if (in == out) {
        f.RATIO = "1:1";
        return;
    }
    const crv::Number q = out.isZero() ? crv::Number(0) : in.number() / out.number();
    const std::string text = crv::format(crv::Value(q), "N8.1");
    const size_t b = text.find_first_not_of(' ');
    const std::string_view digits = b == std::string::npos ? std::string_view() : std::string_view(text).substr(b);
    f.RATIO = std::string(crv::clipView(digits)) + " : 1";
}

} // namespace crvm2::ov
