#include "host/offers.h"

#include <cstring>

#include "platform/crvdata/globals/globals.h"

namespace host {

std::vector<Offer> offersOf(const crvm2::ExportedProcedure& proc)
{
    if (std::strcmp(proc.name, "OVERVIEW") == 0)
        return {{"Company Overview", "O"}, {"AR Overview", "R"}, {"AP Overview", "P"}};
    return {{proc.name, ""}};
}

std::function<void()> callOf(const crvm2::ExportedProcedure& proc, const Offer& offer)
{
    return [run = proc.run, field = offer.accountField] {
        if (!field.empty()) crvdata::ACCOUNTFIELD = field;
        run();
    };
}

} // namespace host
