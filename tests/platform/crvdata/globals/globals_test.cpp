#include "platform/crvdata/globals/globals.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>

using namespace crvdata;

namespace {

struct GlobalsTest : ::testing::Test {
    void SetUp() override { resetGlobals(); }
    void TearDown() override { resetGlobals(); }
};

TEST_F(GlobalsTest, RequestAndResponseCodesAreTheOnesWindowsExchange)
{
    EXPECT_EQ(Request::Insert, 1);
    EXPECT_EQ(Request::Change, 2);
    EXPECT_EQ(Request::Delete, 3);
    EXPECT_EQ(Request::Select, 4);
    EXPECT_EQ(Request::View, 6);
    EXPECT_EQ(Response::Completed, 1);
    EXPECT_EQ(Response::Cancelled, 2);
}

TEST_F(GlobalsTest, FavouriteLimitIdAbove16BitsSurvives)
{
    GLOBALREPORTLIMIT = 70000;
    EXPECT_EQ(GLOBALREPORTLIMIT, 70000);
}

TEST_F(GlobalsTest, LinesAreCutAt2000BytesWithoutSplittingACharacter)
{
    RXQUEUE.add(std::string(2100, 'x'));
    RXQUEUE.add(std::string(1999, 'a') + "\xC3\xA9" + "tail"); // é straddles the limit
    RXQUEUE.add("short   ");

    ASSERT_EQ(RXQUEUE.size(), 3u);
    EXPECT_EQ(RXQUEUE[0], std::string(2000, 'x'));
    EXPECT_EQ(RXQUEUE[1], std::string(1999, 'a'));
    EXPECT_EQ(RXQUEUE[2], "short");
}

TEST_F(GlobalsTest, GetLoadsTheBufferAndLeavesItAloneWhenOutOfRange)
{
    RXQUEUE.add("J-100     Main Street Job");
    RXQUEUE.add("J-200     Harbour Job");

    ASSERT_TRUE(RXQUEUE.get(1));
    EXPECT_EQ(RXQUEUE.line, "J-200     Harbour Job");
    EXPECT_FALSE(RXQUEUE.get(2));
    EXPECT_EQ(RXQUEUE.line, "J-200     Harbour Job");

    RXQUEUE.line = "from the buffer";
    RXQUEUE.add();
    EXPECT_EQ(RXQUEUE[2], "from the buffer");
}

TEST_F(GlobalsTest, CalculationRowIsFoundByMaskIgnoringTrailingBlanks)
{
    JCCalcRow row;
    row.JobEntryMask = "J-100     0100L";
    row.ProjectedCost = 12000;
    JCCALCQUEUE.add(row);

    const JCCalcRow* found = JCCALCQUEUE.find("J-100     0100L         ");
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(found->ProjectedCost.number(), crv::Number(12000));
    EXPECT_EQ(JCCALCQUEUE.find("J-100     0100M"), nullptr);
}

TEST_F(GlobalsTest, ResetBlanksEveryKindOfGlobal)
{
    GLOBALREQUEST = Request::Change;
    REPORTFILTER = "Trial Balance";
    DECIMALVARIABLE = 9898989.99;
    ACCNUMLEN = {4, 3, 3};
    RXQUEUE.add("line");
    TAGQUE.insert(42);
    JOBLISTQ.push_back("J-100");
    JCCALCQUEUE.add(JCCalcRow{});
    GLO_PRINTPREVIEW = 0; // a print-direct command's
    AnyFont_FontName = "Sans";

    resetGlobals();

    EXPECT_EQ(GLOBALREQUEST, 0);
    EXPECT_TRUE(REPORTFILTER.blank());
    EXPECT_EQ(DECIMALVARIABLE.number(), crv::Number(0));
    EXPECT_EQ(ACCNUMLEN, (std::array<uint8_t, 3>{0, 0, 0}));
    EXPECT_TRUE(RXQUEUE.empty());
    EXPECT_TRUE(RXQUEUE.line.blank());
    EXPECT_TRUE(TAGQUE.empty());
    EXPECT_TRUE(JOBLISTQ.empty());
    EXPECT_TRUE(JCCALCQUEUE.empty());
    EXPECT_EQ(GLO_PRINTPREVIEW, 1) << "a session starts previewing";
    EXPECT_TRUE(AnyFont_FontName.blank());
}

// A procedure started on its own thread must not see the request of the window that started
// it, while everything else is one copy for all threads.
TEST_F(GlobalsTest, RequestIsPerThreadAndOtherGlobalsAreShared)
{
    GLOBALREQUEST = Request::View;
    uint8_t seenRequest = 99;
    std::thread([&] {
        seenRequest = GLOBALREQUEST;
        GLOBALRESPONSE = Response::Cancelled;
        REPORTFILTER = "set by the other thread";
    }).join();

    EXPECT_EQ(seenRequest, 0);
    EXPECT_EQ(GLOBALREQUEST, Request::View);
    EXPECT_EQ(GLOBALRESPONSE, 0);
    EXPECT_EQ(REPORTFILTER, "set by the other thread");
}

} // namespace
