#include <gtest/gtest.h>

#include "platform/runtime/values/decimal.h"
#include "platform/runtime/values/number.h"
#include "platform/runtime/values/value.h"

using namespace crv;

namespace {
Number N(const char* s) { return *Number::parse(s); }
} // namespace

TEST(ValuesNumber, TextFormHasNoSeparatorsOrTrailingZeros)
{
    struct Case {
        const char* in;
        const char* out;
    } cases[] = {{"1234.50", "1234.5"}, {"100", "100"}, {"-12.750", "-12.75"}, {"0.05", "0.05"}, {"-0", "0"}, {"1e3", "1000"},
                 {" -.5 ", "-0.5"}, {"12.5e-2", "0.125"}};
    for (auto& c : cases)
        EXPECT_EQ(Number::parse(c.in)->toString(), c.out) << c.in;
    for (const char* bad : {"", ".", "1,234", "12abc", "--1", "1e"})
        EXPECT_FALSE(Number::parse(bad)) << bad;
}

TEST(ValuesNumber, ThirtyOneDigitDecimalsMultiplyAndDivideExactly)
{
    using D = Decimal<31, 16>;
    struct Case {
        const char* a;
        char op;
        const char* b;
        const char* result;
    } cases[] = {
        {"123456789012345.6789012345678901", '*', "0.0000001234567891", "15241578.764060357776406"},
        {"123456789012345.6789012345678901", '/', "98765.4321098765432109", "1249999988.6093750001434922"},
        {"12345678.1234567890123456", '*', "-87654.3210987654321098", "-1082152034415.4852482691287434"},
        {"12345678.1234567890123456", '/', "-87654.3210987654321098", "-140.8450601031541365"},
        {"-87654.3210987654321098", '/', "12345678.1234567890123456", "-0.0071000005202"},
        {"1", '/', "3", "0.3333333333333333"},
        {"2", '/', "3", "0.6666666666666667"},
        {"-2", '/', "3", "-0.6666666666666667"},
    };
    for (auto& c : cases) {
        const D a = N(c.a), b = N(c.b);
        const D r = c.op == '*' ? D(a * b) : D(a / b);
        EXPECT_EQ(r.toString(), c.result) << c.a << c.op << c.b;
    }
    EXPECT_THROW(D(N("1") / N("0")), std::domain_error);
}

TEST(ValuesNumber, AssignmentRoundsHalfAwayFromZeroAndDetectsOverflow)
{
    struct Case {
        const char* in;
        const char* out; // nullptr: does not fit DECIMAL(5,2)
    } cases[] = {{"2.345", "2.35"}, {"-2.345", "-2.35"}, {"2.3449999", "2.34"}, {"0.005", "0.01"}, {"-0.005", "-0.01"},
                 {"0.0049", "0"},   {"999.994", "999.99"}, {"999.995", nullptr}, {"-1000", nullptr}, {"123456789", nullptr}};
    for (auto& c : cases) {
        if (c.out)
            EXPECT_EQ((Decimal<5, 2>(N(c.in))).toString(), c.out) << c.in;
        else
            EXPECT_THROW((Decimal<5, 2>(N(c.in))), DecimalOverflow) << c.in;
    }
}

TEST(ValuesNumber, ArithmeticRoundsOnceAndNeverWraps)
{
    // 4.5e-32 is below half of the last place kept (1e-31): two dropped digits, one rounding.
    EXPECT_TRUE((N("0.000000000000000015") * N("0.000000000000003")).isZero());
    EXPECT_EQ((N("0.000000000000000015") * N("0.00000000000003")).toString(), "0.0000000000000000000000000000005");

    const Number big = N("99999999999999999999999999999999999999"); // 38 digits
    EXPECT_THROW(big * big, DecimalOverflow);
    EXPECT_THROW(big + big, DecimalOverflow);
    EXPECT_THROW(big / N("0.001"), DecimalOverflow);
    EXPECT_THROW(N("1e30") % N("0.0000000001"), DecimalOverflow);
    EXPECT_FALSE(Number::parse("1e40"));

    // Sums keep every place of both sides.
    EXPECT_EQ((N("0.1") + N("0.2")).toString(), "0.3");
    EXPECT_EQ((N("1234567890123456789.25") - N("0.0000000001")).toString(), "1234567890123456789.2499999999");
    EXPECT_EQ((N("-7") % N("3")).toString(), "-1");
    EXPECT_EQ(N("-2.5").rounded(0).toString(), "-3");
    EXPECT_EQ(N("-2.59").truncated(1).toString(), "-2.5");
    EXPECT_LT(N("-0.001"), N("0"));
    EXPECT_EQ(N("1.50"), N("1.5"));
}

TEST(ValuesNumber, VariablesAssignAsTheRuntimeDoes)
{
    Decimal<5, 2> amount;
    Str<4> code;
    int32_t count = 0;
    ref(amount).set(Value("2.345"));
    EXPECT_EQ(amount.toString(), "2.35");
    EXPECT_THROW(ref(amount).set(Value(1000)), DecimalOverflow);
    EXPECT_EQ(amount.toString(), "2.35"); // a failed assignment leaves the field as it was
    ref(code).set(Value("abcdef"));
    EXPECT_EQ(code.view(), "abcd");
    ref(code).set(N("1.50"));
    EXPECT_EQ(code.view(), "1.5 ");
    ref(count).set(N("-2.7"));
    EXPECT_EQ(count, -2);
    EXPECT_EQ(ref(count).text(), "-2");

    amount += Decimal<9, 4>(N("0.0051"));
    EXPECT_EQ(amount.toString(), "2.36");
    EXPECT_LT(amount, (Decimal<5, 2>(3)));
    EXPECT_EQ(amount, N("2.36"));
}
