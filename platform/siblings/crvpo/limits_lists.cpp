#include "platform/siblings/crvpo/limits_lists.h"

#include "crvdata/POLIMITS.h"
#include <cstdlib>

#include "platform/crvdata/globals/globals.h"
#include "platform/siblings/crvmisc/saved_limits.h"
#include "platform/siblings/crvpo/print_purchase_order.h"

namespace crvpo {
namespace {

// The listing of the highlighted limits (REPORTFILTER), or of every order without one.
void printListing()
{
    using namespace crvdata;
    const uint32_t id = uint32_t(std::strtoul(std::string(REPORTFILTER.clip()).c_str(), nullptr, 10));
    POLIMITS.clear();
    if (id) {
        POL.LimitID = id;
        if (POLIMITS.open() == 0) {
            if (POLIMITS.fetch(POLIMITS.KeyLimitID) != 0)
                POLIMITS.clear();
            POLIMITS.close();
        }
    }
    PRINTPOLISTING();
}

} // namespace

void BROWSEPOLISTLIMITS()
{
    crvmisc::savedLimitsList(crvdata::POLIMITS, {"BrowsePOListLimits", "Purchase Order Listing Limits",
                                                 "Purchase Order Listing", "Report", "ReportTitle", printListing});
}

} // namespace crvpo
