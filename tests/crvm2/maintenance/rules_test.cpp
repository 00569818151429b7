#include <gtest/gtest.h>

#include "crvm2/maintenance/force_jc_defaults.h"
#include "crvm2/maintenance/rules.h"

namespace crvm2::maint {
namespace {

TEST(AccountRule, AddsAtEitherEndUnlessAnExceptionMatches)
{
    const std::vector<AccountException> none, nines = {{"9", "90"}}, overlapping = {{"15", "150"}, {"5", "50"}},
                                              blank = {{"", "7"}};
    struct Case {
        const char* account;
        const char* digits;
        Location at;
        const std::vector<AccountException>* exceptions;
        const char* expected;
    } cases[] = {
        {"1000", "05", AtEnd, &none, "100005"},
        {"1000", "05", AtBeginning, &none, "051000"},
        {"1009", "5", AtEnd, &nines, "10090"},      // the ending 9 becomes 90, nothing added
        {"1000", "5", AtEnd, &nines, "10005"},
        {"1009", "5", AtBeginning, &nines, "10090"}, // exceptions ignore where digits would go
        {"1015", "0", AtEnd, &overlapping, "10150"}, // the first in order wins, not the longest
        {"1025", "0", AtEnd, &overlapping, "10250"},
        {"1000", "5", AtEnd, &blank, "10007"},      // a blank ending matches every account
    };
    for (const Case& c : cases) {
        AccountChange change{4, c.digits, c.at, c.exceptions};
        EXPECT_EQ(changeAccount(c.account, change), c.expected) << c.account << " + " << c.digits;
    }
}

TEST(AccountRule, ConvertsOnlyFieldsOfTheOldLengthThatPassTheirTest)
{
    const std::vector<AccountException> none;
    const AccountChange change{6, "0", AtEnd, &none};
    struct Case {
        const char* value;
        size_t width;
        AccountTest test;
        bool converted;
        const char* expected;
    } cases[] = {
        {"100000", 12, AccountTest::OldLength, true, "1000000"},
        {"1000000", 12, AccountTest::OldLength, false, "1000000"}, // already the new length
        {"10000", 12, AccountTest::OldLength, false, "10000"},
        {"", 12, AccountTest::OldLength, false, ""},
        {"01000L", 14, AccountTest::NotCostCode, false, "01000L"}, // code 01000 with type L (code length 5)
        {"100000", 14, AccountTest::NotCostCode, true, "1000000"},
        {"Distribute", 14, AccountTest::NotDistribute, false, "Distribute"},
        {"01000G", 12, AccountTest::LastNotCostType, false, "01000G"},
        {"100000", 10, AccountTest::OldLength, true, "1000000"},
    };
    for (const Case& c : cases) {
        std::string v = c.value;
        v.resize(c.width, ' ');
        EXPECT_EQ(convertAccountField(v, c.width, c.test, change, 5), c.converted) << c.value;
        EXPECT_EQ(clipped(v), c.expected) << c.value;
        EXPECT_EQ(v.size(), c.width);
    }
}

TEST(JobRules, EachStoredFormGetsTheCharactersInItsPlace)
{
    JobChange end{5, 5, "00", "00", AtEnd, AtEnd};
    JobChange begin{5, 5, "00", "00", AtBeginning, AtBeginning};
    JobChange jobOnly{5, 5, "00", "", AtEnd, AtEnd};
    struct Case {
        const JobChange* change;
        CodeRule rule;
        const char* value;
        size_t width;
        const char* expected;
    } cases[] = {
        {&end, CodeRule::Job, "J1234", 10, "J123400"},
        {&begin, CodeRule::Job, "J1234", 10, "00J1234"},
        {&end, CodeRule::Job, "J12", 10, "J12"},       // other lengths stay
        {&end, CodeRule::Job, "J12345", 10, "J12345"},
        {&end, CodeRule::CodeWithType, "12345L", 14, "1234500L"},
        {&begin, CodeRule::CodeWithType, "12345L", 14, "0012345L"},
        {&end, CodeRule::CodeWithType, "12345Lxyz", 14, "1234500Lxyz"},
        {&end, CodeRule::CodeWithTypeWhole, "12345", 30, "1234500"},
        {&end, CodeRule::CodeWithTypeWhole, "12345L", 30, "1234500L"},
        {&end, CodeRule::BareCodeOldLength, "1234", 10, "1234"},
        {&end, CodeRule::BareCodeNotIncome, "0000000000", 10, "0000000000"},
        {&end, CodeRule::BareCodeNotIncome, "12345", 10, "1234500"},
        {&end, CodeRule::CodeInTen, "12345     L", 14, "1234500   L"},
        {&begin, CodeRule::CodeInTen, "12345     L", 14, "0012345   L"},
        {&end, CodeRule::CodeInTen, "12345L", 14, "1234500L"}, // written with the type after the code
        {&begin, CodeRule::CodeInTen, "12345L", 14, "0012345L"},
        {&end, CodeRule::SettingsCode, "12345L", 14, "1234500L"},
        {&end, CodeRule::SettingsCode, "Distribute", 14, "Distribute"},
        {&end, CodeRule::SettingsCode, "100000", 14, "100000"}, // an account number
        {&jobOnly, CodeRule::CodeWithType, "12345L", 14, "12345L"}, // no code change: codes stay
        {&end, CodeRule::CodeRange, "", 14, ""},
    };
    for (const Case& c : cases) {
        std::string v = c.value;
        v.resize(c.width, ' ');
        convertCode(v, c.width, c.rule, *c.change);
        EXPECT_EQ(clipped(v), c.expected) << c.value << " rule " << int(c.rule);
    }
}

TEST(JobRules, AJobRangeMovesWhenItsUpperBoundHasTheOldLength)
{
    const JobChange c{5, 5, "00", "", AtEnd, AtEnd};
    std::string from = "A0001", to = "Z9999";
    EXPECT_TRUE(convertJobPair(from, to, 10, c));
    EXPECT_EQ(from, "A000100");
    EXPECT_EQ(to, "Z999900");
    from = "A0001", to = "Z999";
    EXPECT_FALSE(convertJobPair(from, to, 10, c));
    EXPECT_EQ(from, "A0001");
}

TEST(DepartmentDigits, ReplaceTheDepartmentSegmentOnly)
{
    EXPECT_EQ(withDepartment("400000100", "15", 4, 2, 3, 2), "400015100");
    EXPECT_EQ(withDepartment("40000", "7", 4, 0, 1, 3), "40007");
    EXPECT_EQ(withDepartment("400000100", "", 4, 2, 3, 2), "400000100");
    EXPECT_EQ(withDepartment("400000100", "15", 4, 2, 3, 1), "400000100");
}

} // namespace
} // namespace crvm2::maint
