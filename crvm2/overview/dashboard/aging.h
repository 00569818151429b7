#pragma once
// The receivables aging buckets of a date: current, then 1 to 5 by the company's day counts.
// Each test stands alone, as the company's counts need not rise.
#include <array>
#include <cstdint>

#include "platform/runtime/values/date.h"

namespace crvm2::ov {

struct ArBuckets {
    int32_t today;
    std::array<int32_t, 4> days; // the first four aging periods

    // in[0] current ... in[5] oldest; a date may fall in none or in several.
    void classify(crv::Date due, std::array<bool, 6>& in) const
    {
        const int32_t d = due, t = today;
        const auto [d1, d2, d3, d4] = days;
        in[0] = d >= t;
        in[1] = d >= t - d1 && d < t;
        in[2] = d >= t - d2 && d < t - d1;
        in[3] = d >= t - d3 && d < t - d2;
        in[4] = d >= t - d4 && d < t - d3;
        in[5] = d < t - d4;
    }
};

} // namespace crvm2::ov
