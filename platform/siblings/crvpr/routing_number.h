#pragma once
// A bank routing (transit) number: nine digits, the ninth a check digit over the first eight
// (weighted 3, 7, 1 in turn, the nine add up to a multiple of ten). The ACH export and the
// employee's direct-deposit form check it alike.
#include <string_view>

namespace crvpr {

inline bool routingNumberChecks(std::string_view nine)
{
    if (nine.size() != 9)
        return false;
    static const int weight[] = {3, 7, 1, 3, 7, 1, 3, 7, 1};
    int sum = 0;
    for (size_t i = 0; i < 9; ++i) {
        if (nine[i] < '0' || nine[i] > '9')
            return false;
        sum += weight[i] * (nine[i] - '0');
    }
    return sum % 10 == 0;
}

} // namespace crvpr
