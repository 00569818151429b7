#pragma once
// The graph series as the tests read them: the series header cannot share a translation unit
// with the window headers (both name crv::key).
#include <string>
#include <utility>
#include <vector>

#include "crvm2/overview/dashboard/money.h"

namespace ovwtest {

// The receivables aging points the graph window last built: label and value, in order.
std::vector<std::pair<std::string, crvm2::Money>> arAgingPoints();

} // namespace ovwtest
