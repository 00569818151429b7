#pragma once
// The simple filter: a view's filter elements (CRLIMITS, with their LIMLIST value lists)
// compiled into filter text in caption form. The report view uses it when it opens a view with
// a simple filter, the designer after every change of the element list, so both agree.
#include <cstdint>
#include <string>

namespace crvm2::lensgrid {

// The filter of the view reportId's elements, in element order (up to 2000 characters). Text
// values have their quotes doubled, so a value such as O'Brien stays one literal.
std::string LimitsToFilter(uint32_t reportId);

} // namespace crvm2::lensgrid
