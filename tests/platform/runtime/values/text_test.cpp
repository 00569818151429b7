#include <gtest/gtest.h>

#include <climits>

#include "platform/runtime/values/text.h"

using namespace crv;

TEST(ValuesText, SubTakesTheAvailablePartOfOneBasedPositions)
{
    struct Case {
        const char* s;
        long start, length;
        const char* out;
    } cases[] = {{"ABCDEF", 2, 3, "BCD"}, {"ABCDEF", 5, 10, "EF"}, {"ABCDEF", 7, 1, ""}, {"ABCDEF", 0, 2, "A"},
                 {"ABCDEF", -2, 2, "EF"}, {"ABCDEF", 2, 0, ""},   {"ABCDEF", 1, -1, ""}, {"", 1, 1, ""},
                 {"AB  ", 3, 2, "  "}, {"ABC", 2, LONG_MAX, "BC"}, {"ABC", LONG_MIN + 1, 2, ""}};
    for (auto& c : cases)
        EXPECT_EQ(sub(c.s, c.start, c.length), c.out) << c.s << " " << c.start << "," << c.length;
}

TEST(ValuesText, InstringFindsPositionsOrStepNumbers)
{
    struct Case {
        const char* needle;
        const char* s;
        long step, start, out;
    } cases[] = {{"C", "ABCABC", 1, 1, 3},      {"C", "ABCABC", 1, 4, 6},     {"C", "ABCABC", 1, 7, 0},
                 {"Feb", "JanFebMar", 3, 1, 2}, {"eb", "JanFebMar", 3, 1, 0}, {"Mar", "JanFebMar", 3, 1, 3},
                 {"", "ABC", 1, 1, 0},          {"X", "", 1, 1, 0},           {"ABCD", "ABC", 1, 1, 0},
                 {"C", "ABCABC", -1, 6, 6},     {"C", "ABCABC", -1, 5, 3},    {"Completed", "Job Completed", 1, 1, 5}};
    for (auto& c : cases)
        EXPECT_EQ(instring(c.needle, c.s, c.step, c.start), c.out) << c.needle << " in " << c.s;
}

TEST(ValuesText, JustifyRepeatAndCase)
{
    struct Case {
        std::string got;
        const char* want;
    } cases[] = {
        {left("  ab "), "ab   "},   {left("  ab", 6), "ab    "}, {left("abcdef", 3), "abc"}, {right("ab  "), "  ab"},
        {right("ab", 5), "   ab"},  {center("ab", 6), "  ab  "}, {center("ab", 5), " ab  "}, {center(" ab   "), "  ab  "},
        {left(""), ""},             {all("ab", 5), "ababa"},     {all("", 3), ""},          {all("-", 0), ""},
        {upper("héllo w"), "HéLLO W"}, {lower("ÀBC"), "Àbc"},   {clip("ab  "), "ab"},      {clip("   "), ""},
        {chr(65), "A"},             {toText(100.0), "100"},       {toText(-12.75), "-12.75"}, {toText(0.1 + 0.2), "0.3"},
        {toText(*Number::parse("1234.50")), "1234.5"},
    };
    for (auto& c : cases)
        EXPECT_EQ(c.got, c.want);
}

TEST(ValuesText, ListsNumbersAndLengths)
{
    EXPECT_EQ(inlist("B  ", {"A", "B", "C"}), 2);
    EXPECT_EQ(inlist("b", {"A", "B"}), 0);
    EXPECT_EQ(inlist("", {"A", "  "}), 2);
    for (const char* yes : {"12.5", " -3 ", "+7", "0.", ".5"})
        EXPECT_TRUE(numeric(yes)) << yes;
    for (const char* no : {"", " ", ".", "1,234", "1.2.3", "12a", "- 1"})
        EXPECT_FALSE(numeric(no)) << no;
    EXPECT_EQ(toNumber("12abc"), Number(12));
    EXPECT_EQ(toNumber("abc"), Number(0));
    EXPECT_EQ(toNumber(" -1.25"), *Number::parse("-1.25"));
    const Str<10> s("ab");
    EXPECT_EQ(len(s), 10u);
    EXPECT_EQ(len(s.clip()), 2u);
    EXPECT_EQ(val("A"), 65);
    EXPECT_EQ(val(""), 0);
    EXPECT_EQ(val("\xC3\xA9"), 0xC3);
}

TEST(ValuesText, FieldsWorkAsHeld)
{
    const Str<8> code("  AB-12");
    EXPECT_EQ(sub(code, 7, 5), "2 ");
    EXPECT_EQ(instring("-", code), 5);
    EXPECT_EQ(left(code), "AB-12   ");
    EXPECT_EQ(right(code), "   AB-12");
    EXPECT_EQ(upper(Str<3>("ab")), "AB ");
    EXPECT_EQ(inlist(Str<4>("B"), {"A", "B"}), 2);
    EXPECT_TRUE(numeric(Str<6>(" 12.5")));
}

// An empty view may point nowhere (a default string_view, a blank field from outside); copying from
// it is undefined behaviour that the sanitizer build stops on.
TEST(ValuesText, FieldsTakeEmptyAndOverlongText)
{
    Str<4> s("abcd");
    s = std::string_view();
    EXPECT_EQ(s.view(), "    ");
    s = static_cast<const char*>(nullptr);
    EXPECT_TRUE(s.blank());
    CStr<4> c("abc");
    c = std::string_view();
    EXPECT_EQ(c.view(), "");
    // Truncated at the width, never inside a character: "é" is two bytes.
    EXPECT_EQ(Str<4>("abc\xC3\xA9").view(), "abc ");
    EXPECT_EQ(CStr<5>("abc\xC3\xA9").view(), "abc");
    EXPECT_EQ(Str<5>("abc\xC3\xA9").view(), "abc\xC3\xA9");
}
