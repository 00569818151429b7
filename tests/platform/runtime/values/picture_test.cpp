#include <gtest/gtest.h>

#include <malloc.h>

#include <chrono>
#include <thread>

#include "platform/runtime/values/date.h"
#include "platform/runtime/values/picture.h"

using namespace crv;

namespace {

Value N(const char* s) { return Value(*Number::parse(s)); }
Value D(int m, int d, int y) { return Value(int(date(m, d, y))); }
Value T(int h, int m, int s = 0) { return Value(int(timeOf(h, m, s))); }

struct ValuesPicture : ::testing::Test {
    void SetUp() override { setTestClock(date(6, 15, 2026), timeOf(12, 0)); }
    void TearDown() override { clearTestClock(); }
};

// What a value shows as, and what reading the shown text back gives.
const Value SAME("="), NONE("");
struct Case {
    Value value;
    const char* picture;
    const char* shown;
    Value back; // SAME: the value itself; NONE: not read back
};

const Case kCases[] = {
    // money: sign forms, separators, rounding, blank when zero
    {N("1234.5"), "n-19.2", "           1,234.50", SAME},
    {N("-1234.5"), "@N-19.2", "          -1,234.50", SAME},
    {N("0"), "n-19.2", "               0.00", SAME},
    {N("0"), "n-19.2b", "                   ", N("0")},
    {N("-0.004"), "n-19.2b", "                   ", N("0")},
    {N("-5"), "n19.2", "               5.00", N("5")},
    {N("-1234.5"), "n(10.2)", "(1,234.50)", SAME},
    {N("1234.5"), "n(10.2)", "  1,234.50", SAME},
    {N("-1234.5"), "n10.2-", " 1,234.50-", SAME},
    {N("-1234.5"), "@n$-21.2", "           $-1,234.50", SAME},
    {N("-1234.5"), "@N-$12.2", "  -$1,234.50", SAME},
    {N("-1234.5"), "@N$-15_.2B", "      $-1234.50", SAME},
    {N("0"), "@N$-15_.2B", "               ", N("0")},
    {N("-100"), "n(~\xE2\x82\xAC ~10.2)", "(\xE2\x82\xAC 100.00)", SAME},
    {N("1234567.891"), "n-21.2", "         1,234,567.89", N("1234567.89")},
    {N("-1234567.5"), "n-19_.2", "        -1234567.50", SAME},
    {N("1234567.891"), "n12..2", "1.234.567,89", N("1234567.89")},
    {N("1234567.5"), "n12-.2", "1-234-567.50", SAME},
    {N("2.345"), "n-10.2", "      2.35", N("2.35")},
    {N("-2.345"), "n-10.2", "     -2.35", N("-2.35")},
    {N("2.3449"), "n-10.2", "      2.34", N("2.34")},
    {N("-0.04"), "n-6.1", "   0.0", N("0")},
    {N("999"), "n-6", "   999", SAME},
    {N("1000"), "n-6", " 1,000", SAME},
    {N("-100000"), "n-7", "#######", NONE}, // "-100,000" is 8 wide
    // fills
    {N("1234"), "n08", "00001234", SAME},
    {N("-12"), "n-08", "-0000012", SAME},
    {N("1234"), "n_6", "  1234", SAME},
    {N("42"), "N_05", "   42", SAME},
    {N("1234.5"), "n*10.2", "**1,234.50", SAME},
    {N("0"), "n_6b", "      ", N("0")},
    // too wide for the picture
    {N("1234"), "n3", "###", NONE},
    {N("1234567"), "n6_", "######", NONE},
    {N("12345.678"), "n-7.2", "#######", NONE},
    {N("-10"), "n-2", "##", NONE},
    {N("99999999999999999999999999999999999999"), "n-21.2", "#####################", NONE},
    // currency texts
    {N("12.5"), "n7.2~%~", " 12.50%", SAME},
    {N("100"), "n4~%~", "100%", SAME},
    {N("8.25"), "n8.2~%)~", "  8.25%)", SAME},
    {N("-7.5"), "@n-9~%~", "      -8%", N("-8")},
    {N("0"), "n9.4~%~b", "         ", N("0")},
    {N("1234.5"), "@n", "1,235", N("1235")},
    // text values that hold numbers
    {Value("1234.5"), "n10.2", "  1,234.50", N("1234.5")},
    {Value("abc"), "n5", "    0", N("0")},
    // dates, every style, leading zeros and separators
    {D(1, 5, 2026), "d1", " 1/ 5/26", SAME},
    {D(1, 5, 2026), "@D01", "01/05/26", SAME},
    {D(1, 5, 2026), "d2", " 1/ 5/2026", SAME},
    {D(1, 5, 2026), "d3", "Jan  5, 2026", SAME},
    {D(1, 5, 2026), "d4", "January  5, 2026", SAME},
    {D(1, 5, 2026), "d5", " 5/ 1/26", SAME},
    {D(1, 5, 2026), "d6", " 5/ 1/2026", SAME},
    {D(1, 5, 2026), "d7", " 5 Jan 26", SAME},
    {D(1, 5, 2026), "d8", " 5 Jan 2026", SAME},
    {D(1, 5, 2026), "d9", "26/ 1/ 5", SAME},
    {D(1, 5, 2026), "d10", "2026/ 1/ 5", SAME},
    {D(1, 5, 2026), "d11", "260105", SAME},
    {D(1, 5, 2026), "d12", "20260105", SAME},
    {D(1, 5, 2026), "d13", " 1/26", D(1, 1, 2026)},
    {D(1, 5, 2026), "d14", " 1/2026", D(1, 1, 2026)},
    {D(1, 5, 2026), "d15", "26/ 1", D(1, 1, 2026)},
    {D(1, 5, 2026), "d16", "2026/ 1", D(1, 1, 2026)},
    {D(1, 5, 2026), "d17", "1/5/2026", SAME},
    {D(1, 5, 2026), "d18", "Monday, January 5, 2026", SAME},
    {D(1, 5, 2026), "d1-", " 1- 5-26", SAME},
    {D(1, 5, 2026), "d01.", "01.05.26", SAME},
    {D(1, 5, 2026), "d2_", " 1  5 2026", SAME},
    {D(1, 5, 2026), "d01'", "01,05,26", SAME},
    {D(12, 31, 2026), "d1b", "12/31/26", SAME},
    {Value(0), "d1b", "        ", N("0")},
    {Value(0), "d1", "        ", N("0")},
    {Value(0), "@d2b", "          ", N("0")},
    // leap years and centuries
    {D(2, 29, 2000), "d02", "02/29/2000", SAME},
    {D(2, 29, 2024), "d6", "29/ 2/2024", SAME},
    {D(2, 29, 1900), "d02", "03/01/1900", SAME},
    {D(12, 31, 1899), "d10", "1899/12/31", SAME},
    {D(1, 1, 1801), "d02", "01/01/1801", SAME},
    {D(12, 31, 1999), "d1", "12/31/99", SAME},
    {D(1, 1, 2000), "d01", "01/01/00", SAME},
    {D(1, 1, 1946), "d01", "01/01/46", SAME},
    {D(1, 1, 2045), "d01", "01/01/45", SAME},
    // times
    {T(14, 5, 9), "t1", "14:05", T(14, 5)}, // the seconds are not shown
    {T(9, 5), "t1", " 9:05", SAME},
    {T(9, 5), "t01", "09:05", SAME},
    {T(9, 5), "t2", "0905", SAME},
    {T(9, 5), "t3", " 9:05AM", SAME},
    {T(14, 5), "@T3", " 2:05PM", SAME},
    {T(14, 5), "t03", "02:05PM", SAME},
    {T(0, 0), "t3", "12:00AM", SAME},
    {T(12, 0), "t3", "12:00PM", SAME},
    {T(14, 5, 9), "t4", "14:05:09", SAME},
    {T(14, 5, 9), "t5", "140509", SAME},
    {T(14, 5, 9), "t6", " 2:05:09PM", SAME},
    {T(14, 5), "t7", "2:05 PM", SAME},
    {T(14, 5, 9), "t8", "2:05:09 PM", SAME},
    {T(14, 5), "t1.", "14.05", SAME},
    {T(14, 5), "T3-", " 2-05PM", SAME},
    {Value(0), "T3B", "       ", N("0")},
    // text
    {Value("abc"), "s5", "abc  ", Value("abc")},
    {Value("abcdef"), "@S3", "abc", Value("abc")},
    {Value("h\xC3\xA9llo"), "s2", "h ", Value("h")},
    {N("12.5"), "s6", "12.5  ", Value("12.5")},
    {Value("abc"), "", "abc", Value("abc")},
    // patterns
    {N("123456789"), "p###-##-####p", "123-45-6789", Value("123456789")},
    {N("10526"), "@P<#/##/##P", " 1/05/26", Value("10526")},
    {Value("5551234567"), "p(###) ###-####p", "(555) 123-4567", Value("5551234567")},
    {N("5"), "@P##P", "05", Value("05")},
    {N("123"), "@P##P", "##", NONE},
    {N("0"), "p###pb", "   ", NONE},
    {Value("AB123"), "k@@-###k", "AB-123", Value("AB123")},
    // exponent
    {N("1234.5"), "e12.2", "    1.23e+03", NONE},
    {N("-0.00012"), "@E10.1", "  -1.2e-04", NONE},
};

} // namespace

TEST_F(ValuesPicture, FormatAndReadBackEveryPictureKind)
{
    for (const Case& c : kCases) {
        SCOPED_TRACE(std::string(c.picture) + " of " + c.value.text());
        const std::string shown = format(c.value, c.picture);
        EXPECT_EQ(shown, c.shown);
        if (c.back.isText() && c.back.text() == "")
            continue;
        const Value back = deformat(shown, c.picture);
        const Value& want = c.back.isText() && c.back.text() == "=" ? c.value : c.back;
        if (parsePicture(c.picture).kind == PictureKind::Text || !want.isNumber())
            EXPECT_EQ(back.text(), want.text());
        else
            EXPECT_EQ(back.number(), want.number());
    }
}

TEST_F(ValuesPicture, DeformatReadsWhatPeopleType)
{
    struct Typed {
        const char* text;
        const char* picture;
        Value expect;
    } cases[] = {
        {"1,234.50", "n-19.2", N("1234.5")},
        {"-1234.5", "n-19.2", N("-1234.5")},
        {"1234.5-", "n-19.2", N("-1234.5")},
        {"(1234.5)", "n-19.2", N("-1234.5")},
        {"  $1,234 ", "@n$-21.2", N("1234")},
        {"12.5%", "n7.2~%~", N("12.5")},
        {"12.5", "n7.2~%~", N("12.5")},
        {"1.234,5", "n12..2", N("1234.5")},
        {"-5", "n12-.2", N("-5")},
        {"007", "N_05", N("7")},
        {"", "n-19.2", N("0")},
        {"   ", "n-19.2", N("0")},
        {"1.5e3", "e12.2", N("1500")},
        {"1/5/26", "d1", D(1, 5, 2026)},
        {"01-05-2026", "d2", D(1, 5, 2026)},
        {"010526", "d1", D(1, 5, 2026)},
        {"01052026", "d2", D(1, 5, 2026)},
        {"5/1/2026", "d6", D(1, 5, 2026)},
        {"jan 5 2026", "d3", D(1, 5, 2026)},
        {"5 JAN 26", "d8", D(1, 5, 2026)},
        {"20260105", "d12", D(1, 5, 2026)},
        {"1/5", "d1", D(1, 5, 2026)}, // this year
        {"1/1/46", "d1", D(1, 1, 1946)},
        {"1/1/45", "d1", D(1, 1, 2045)},
        {"2/29/1900", "d2", Value(0)},
        {"2/29/2000", "d2", D(2, 29, 2000)},
        {"13/1/26", "d1", Value(0)},
        {"1/32/26", "d1", Value(0)},
        {"", "d1", Value(0)},
        {"2:05pm", "t3", T(14, 5)},
        {"12:00 am", "t3", T(0, 0)},
        {"1405", "t1", T(14, 5)},
        {"140509", "t4", T(14, 5, 9)},
        {"9", "t1", T(9, 0)},
        {"25:00", "t1", Value(0)},
        {"9:60", "t1", Value(0)},
        {"", "t1", Value(0)},
        {"123456789", "p###-##-####p", Value("123456789")},
        {"123-45-6789", "p###-##-####p", Value("123456789")},
        {"abc  ", "s10", Value("abc")},
        {"1/26", "d13", D(1, 1, 2026)},
        {"2026/1", "d16", D(1, 1, 2026)},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(std::string(c.picture) + " reading \"" + c.text + "\"");
        const Value got = deformat(c.text, c.picture);
        if (c.expect.isNumber())
            EXPECT_EQ(got.number(), c.expect.number());
        else
            EXPECT_EQ(got.text(), c.expect.text());
    }
}

TEST(ValuesPictureParse, ParsesWidthsAndKinds)
{
    struct Case {
        const char* picture;
        PictureKind kind;
        int width;
    } cases[] = {{"n-19.2", PictureKind::Number, 19}, {"@N$-21.2b", PictureKind::Number, 21}, {"d1b", PictureKind::Date, 8},
                 {"@d18", PictureKind::Date, 29},     {"t3", PictureKind::Time, 7},           {"@s30", PictureKind::Text, 30},
                 {"p###-##p", PictureKind::Pattern, 6}, {"@K@@-##K", PictureKind::KeyIn, 5}, {"e12.3", PictureKind::Exponent, 12},
                 {"", PictureKind::Plain, 0},          {"x12", PictureKind::Plain, 0},         {"d19", PictureKind::Plain, 0},
                 {"n-19.2q", PictureKind::Plain, 0}};
    for (auto& c : cases) {
        const Picture& p = parsePicture(c.picture);
        EXPECT_EQ(int(p.kind), int(c.kind)) << c.picture;
        EXPECT_EQ(pictureWidth(c.picture), c.width) << c.picture;
    }
    EXPECT_FALSE(parsePicture("x12").valid);
    EXPECT_EQ(pictureWidth("@n-12.2     "), 12); // as held in a STRING(12) field
    EXPECT_EQ(format(Value("as is"), "x12"), "as is");
}

TEST(ValuesPictureParse, FormattingAMillionAmountsIsCheap)
{
    const Number amount = *Number::parse("-1234567.891");
    const Value v(amount);
    const auto start = std::chrono::steady_clock::now();
    size_t total = 0;
    for (int i = 0; i < 1000000; ++i)
        total += format(v, "n-19.2").size();
    const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start).count();
    EXPECT_EQ(total, 19000000u);
    EXPECT_LT(ms, 3000) << "a million formats took " << ms << " ms";
}

TEST(ValuesPictureParse, DistinctPicturesFromDataKeepTheCacheBounded)
{
    // Run on a thread of its own, so its cache starts empty and goes with it.
    std::thread([] {
        const Picture& held = parsePicture("n-19.2");
        const size_t before = mallinfo2().uordblks;
        for (int i = 0; i < 200000; ++i)
            parsePicture("n" + std::to_string(i % 90 + 10) + "." + std::to_string(i / 90 % 10) + "~" + std::to_string(i) + "~");
        const size_t grown = mallinfo2().uordblks - before;
        EXPECT_LT(grown, 4u * 1024 * 1024) << "200,000 distinct pictures kept " << grown << " bytes";
        EXPECT_EQ(format(Value(Number(5)), "n-19.2").size(), 19u);
        const Picture& again = parsePicture("s7");
        EXPECT_EQ(&parsePicture("s7"), &again);
        EXPECT_EQ(again.width, 7);
        for (int i = 0; i < int(kPicturesKept) - 1; ++i) // a reference held stays good this long
            parsePicture("@s" + std::to_string(i + 1));
        EXPECT_EQ(again.width, 7);
        (void)held;
    }).join();
}

TEST_F(ValuesPicture, FieldsFormatWithoutConversions)
{
    const Decimal<11, 2> amount = *Number::parse("-1234.5");
    const Str<8> code("AB");
    const Date d = date(2, 29, 2024);
    const Time t = timeOf(9, 30);
    const int64_t id = 42;
    EXPECT_EQ(format(amount, "n-12.2"), "   -1,234.50");
    EXPECT_EQ(format(code, "s4"), "AB  ");
    EXPECT_EQ(format(d, "d02"), "02/29/2024");
    EXPECT_EQ(format(t, "t1"), " 9:30");
    EXPECT_EQ(format(id, "n_5"), "   42");
}
