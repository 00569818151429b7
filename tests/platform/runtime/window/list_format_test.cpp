#include <gtest/gtest.h>

#include "platform/runtime/window/listformat.h"

using namespace crv;

TEST(WindowListFormat, ColumnsGroupsAndTheFieldsEachColumnUses)
{
    auto cols = parseListFormat("11L(2)|J@n3@[20R(2)@n_5@101L(2)|M*I@s35@](136)|~Vendor Name and Number~L(1)80R(2)Y~Amount~C(0)@n-15.2@");
    ASSERT_EQ(cols.size(), 4u);
    EXPECT_EQ(cols[0].width, 11);
    EXPECT_TRUE(cols[0].rightBorder);
    EXPECT_EQ(cols[0].picture, "n3");
    EXPECT_EQ(cols[1].align, 'R');
    EXPECT_EQ(cols[1].group, 1);
    EXPECT_EQ(cols[2].groupHeader, "Vendor Name and Number");
    EXPECT_EQ(cols[2].groupWidth, 136);
    EXPECT_TRUE(cols[2].resizable);
    // Colours (4) and an icon follow column 3's value, so column 4 reads field 3 + 1 + 4 + 1.
    EXPECT_EQ(cols[2].field, 3);
    EXPECT_EQ(cols[2].colourField(), 4);
    EXPECT_EQ(cols[2].iconField(), 8);
    EXPECT_EQ(cols[3].field, 9);
    EXPECT_EQ(cols[3].styleField(), 10);
    EXPECT_EQ(cols[3].header, "Amount");
    EXPECT_EQ(cols[3].headerAlign, 'C');
    EXPECT_EQ(cols[3].group, 0);
    EXPECT_THROW(parseListFormat("20L~open"), std::invalid_argument);
    EXPECT_THROW(parseListFormat("[20L"), std::invalid_argument);
}

TEST(WindowListFormat, RefusesNumbersOutOfRangeWithThePosition)
{
    struct Case {
        const char* format;
        const char* what;
    } cases[] = {
        {"99999999999L", "number too large at 1"},
        {"10L#99999999999#", "number too large at 5"},
        {"10L#-5#", "number expected at 5"},
        {"10L#0#", "field number from 1 expected"},
        {"10L(99999999999)", "number too large at 5"},
        {"[10L](4294967297)", "number too large at 7"},
    };
    for (const Case& c : cases) {
        try {
            parseListFormat(c.format);
            ADD_FAILURE() << c.format << " was taken";
        } catch (const std::invalid_argument& e) {
            EXPECT_NE(std::string(e.what()).find(c.what), std::string::npos) << c.format << ": " << e.what();
        }
    }
    EXPECT_EQ(parseListFormat("99999L#12#").at(0).width, 99999);
    EXPECT_EQ(parseListFormat("99999L#12#").at(0).field, 12);
}
