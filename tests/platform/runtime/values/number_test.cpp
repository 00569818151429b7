#include <gtest/gtest.h>

#include "platform/runtime/values/decimal.h"
#include "platform/runtime/values/number.h"

using namespace crv;

TEST(Number, TextFormHasNoSeparatorsOrTrailingZeros)
{
    struct Case {
        const char* in;
        const char* out;
    } cases[] = {{"1234.50", "1234.5"}, {"100", "100"}, {"-12.750", "-12.75"}, {"0.05", "0.05"}, {"-0", "0"}, {"1e3", "1000"}};
    for (auto& c : cases)
        EXPECT_EQ(Number::parse(c.in)->toString(), c.out) << c.in;
}
