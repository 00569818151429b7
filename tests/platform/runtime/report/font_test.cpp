#include <gtest/gtest.h>

#include "platform/runtime/report/font.h"

using namespace crv::report;

TEST(ReportFont, WidthsFollowTheFontShapeSizeAndWeight)
{
    const Font arial{"Arial", 10};
    // Digits are 556/1000 em in the sans: four of them at 10 points are 4*556*10/72.
    EXPECT_EQ(textWidth("0000", arial), 309);
    EXPECT_EQ(textWidth("0000", Font{"Arial", 20}), 618);
    EXPECT_GT(textWidth("Total", Font{"Arial", 10, Black, 700}), textWidth("Total", arial));
    EXPECT_LT(textWidth("Total", Font{"Arial Narrow", 10}), textWidth("Total", arial));
    // Fixed pitch: every character 600/1000 em.
    EXPECT_EQ(textWidth("il", Font{"Courier New", 12}), textWidth("MW", Font{"Courier New", 12}));
    EXPECT_NE(textWidth("Times", Font{"Times New Roman", 10}), textWidth("Times", arial));
    // A UTF-8 character counts once, not per byte.
    EXPECT_EQ(textWidth("\xc3\xa9", arial), textWidth("n", arial));
    EXPECT_EQ(lineHeight(Font{"Arial", 12}), 200);
}

TEST(ReportFont, WrapBreaksAtBlanksAndEveryLineFits)
{
    const Font f{"Arial", 10};
    const std::string text = "The quick brown fox jumps over the lazy dog and keeps on running";
    const int width = textWidth("The quick brown fox", f);
    const auto lines = wrapText(text, f, width);
    ASSERT_GT(lines.size(), 2u);
    EXPECT_EQ(lines[0], "The quick brown fox");
    std::string joined;
    for (const auto& l : lines) {
        EXPECT_LE(textWidth(l, f), width) << l;
        EXPECT_FALSE(l.empty());
        EXPECT_NE(l.front(), ' ') << "a wrapped line starts with the next word";
        joined += (joined.empty() ? "" : " ") + l;
    }
    EXPECT_EQ(joined, text);
}

TEST(ReportFont, WrapCases)
{
    const Font f{"Arial", 10};
    struct Case {
        std::string text;
        int width;
        std::vector<std::string> lines;
    } cases[] = {
        {"", 1000, {""}},
        {"short", 1000, {"short"}},
        {"one\ntwo", 5000, {"one", "two"}},
        {"one\r\n\r\ntwo", 5000, {"one", "", "two"}},
        {"  indented", 5000, {"  indented"}},
        // A word wider than the line is cut where it stops fitting.
        {"WWWWWWWWWW", textWidth("WWWW", f), {"WWWW", "WWWW", "WW"}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(wrapText(c.text, f, c.width), c.lines) << c.text;
}
