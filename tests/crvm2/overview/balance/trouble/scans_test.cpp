// The trouble scans: which ledger lines each finds, with what type, in what order, and what
// they do when nothing is suspect or the user skips the pauses.
#include "trouble_fixture.h"

namespace {

using namespace suspecttest;
using Found = std::vector<std::pair<uint32_t, int>>;

TEST_F(SuspectsTest, EachScanFindsTheLinesThatReachedItsControlAccountsByAnotherRoad)
{
    // Receivables: only the sales journal and cash receipts post to the AR accounts.
    const uint32_t arSales = add({"1200", "S/J"});
    const uint32_t arCash = add({"1200", "C/R", 'C'});
    const uint32_t arJournal = add({"1200", "G/J"});
    const uint32_t retJournal = add({"1210", "G/J", 'C', "75.10"});
    // Payables: only the payables journal posts to the AP accounts.
    const uint32_t apInvoice = add({"2000", "A/P", 'C'});
    const uint32_t apJournal = add({"2000", "G/J"});
    const uint32_t subJournal = add({"2010", "C/D"});
    const uint32_t retApInvoice = add({"2020", "A/P"});
    const uint32_t retApJournal = add({"2020", "G/J"});
    // Job costs: control lines without a job, and job lines on another type's control.
    const uint32_t laborJob = add({"5000", "P/R", 'D', "100.00", "J-1", 'L', 'J'});
    const uint32_t laborNoJob = add({"5000", "G/J"});
    const uint32_t laborJobNotSubsidiary = add({"5000", "G/J", 'D', "1.00", "J-1", 'L', ' '});
    const uint32_t materialOnLabor = add({"5000", "A/P", 'D', "1.00", "J-1", 'M', 'J'});
    const uint32_t burdenNoJob = add({"5500", "G/J", 'C'});
    const uint32_t incomeJob = add({"4000", "S/J", 'C', "1.00", "J-1", 'I', 'J'});
    const uint32_t otherAccount = add({"6000", "G/J"});
    (void)arSales, (void)arCash, (void)apInvoice, (void)retApInvoice, (void)laborJob, (void)incomeJob, (void)otherAccount;

    struct Case {
        char kind;
        Found expected;
    };
    const Case cases[] = {
        {'R', {{arJournal, 3}, {retJournal, 3}}},
        {'P', {{apJournal, 4}, {subJournal, 4}, {retApJournal, 4}}},
        {'J', {{laborNoJob, 1}, {laborJobNotSubsidiary, 1}, {materialOnLabor, 2}, {burdenNoJob, 1}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(1, c.kind));
        scan(c.kind);
        EXPECT_EQ(found(), c.expected);
        EXPECT_EQ(crvm2::TroubleScanKind.clip(), std::string(1, c.kind));
    }
    // The receivables scan: a credit is listed negative, and the list shows the newest first.
    scan('R');
    const crvm2::TroubleQueueType& tq = crvm2::TroubleQueue();
    ASSERT_EQ(tq.records(), 2u);
    EXPECT_EQ(tq.entry(1).TRANSRECORDID, retJournal);
    EXPECT_EQ(tq.entry(1).TRANSAMOUNT, *crv::Number::parse("-75.10"));
    EXPECT_EQ(tq.entry(2).TRANSAMOUNT, *crv::Number::parse("100.00"));
    const std::string list = display->reading("list");
    ASSERT_NE(list.find("-75.10"), std::string::npos) << list;
    EXPECT_LT(list.find("-75.10"), list.find("100.00")) << list;
}

TEST_F(SuspectsTest, AnAccountNamedByTwoSettingsIsScannedTwiceAndABlankSettingFindsBlankAccounts)
{
    settings([](SYSTEMS_Record& s) {
        s.SubcontractsPayable = "2000";
        s.RetentionPayable = "";
    });
    const uint32_t twice = add({"2000", "G/J"});
    const uint32_t blank = add({"", "G/J"});
    scan('P');
    EXPECT_EQ(found(), (Found{{twice, 4}, {twice, 4}, {blank, 4}}));
}

TEST_F(SuspectsTest, DepartmentDigitsAreMaskedByTheFirstPassAlwaysAndByTheSecondOnlyForDepartmentalIncome)
{
    // Segments 4, 2, 2 with the department in segment 2: "5000" + "03" + "00" is labour of department 03.
    auto departmental = [this](bool income) {
        settings([income](SYSTEMS_Record& s) {
            s.Segment1Digits = 4, s.Segment2Digits = 2, s.Segment3Digits = 2;
            s.DepartmentSegment = 2;
            s.IncomeStatementDepartments = income;
            s.LaborOpen = "50000000";
        });
    };
    const uint32_t variantNoJob = add({"50000300", "G/J"});
    const uint32_t variantJob = add({"50000300", "P/R", 'D', "1.00", "J-1", 'L', 'J'});
    const uint32_t controlJob = add({"50000000", "P/R", 'D', "1.00", "J-1", 'L', 'J'});
    const uint32_t otherNoJob = add({"50010000", "G/J"}); // another account, not a department variant
    (void)controlJob, (void)otherNoJob;
    departmental(true);
    scan('J');
    EXPECT_EQ(found(), (Found{{variantNoJob, 1}}));
    departmental(false);
    scan('J');
    EXPECT_EQ(found(), (Found{{variantNoJob, 1}, {variantJob, 2}}));

    crvm2::AccountSegments seg{4, 2, 2, 2, true};
    EXPECT_TRUE(crvm2::onCostControl("50000300", "50000000", seg));
    EXPECT_FALSE(crvm2::onCostControl("50010000", "50000000", seg));
    EXPECT_EQ(crvm2::comparedCostAccount("50000312", seg), "50000012");
    seg.departmentSegment = 3;
    EXPECT_TRUE(crvm2::onCostControl("50000003", "50000000", seg));
    EXPECT_FALSE(crvm2::onCostControl("50000100", "50000000", seg));
    EXPECT_EQ(crvm2::comparedCostAccount("50000107", seg), "50000100");
    seg.departmentalIncome = false;
    EXPECT_EQ(crvm2::comparedCostAccount("50000107", seg), "50000107");
}

TEST_F(SuspectsTest, NothingSuspectSaysSoOpensNoListAndLeavesTheQueueEmpty)
{
    add({"1200", "S/J"});
    const uint32_t journal = add({"1200", "G/J"});
    scan('R');
    ASSERT_EQ(found(), (Found{{journal, 3}}));
    add({"2000", "A/P"});
    scan('P', false);
    EXPECT_EQ(crvm2::TroubleQueue().records(), 0u);
    EXPECT_NE(transcript().find("\"Not Found\""), std::string::npos) << transcript();
}

TEST_F(SuspectsTest, PausingShowsEachLineAndSkipToEndStillRecordsEveryLine)
{
    const uint32_t a = add({"2000", "G/J", 'C', "1234.50"});
    const uint32_t b = add({"2000", "C/D"});
    const uint32_t c = add({"2020", "G/J"});
    crv::Script s;
    s.outside.answer("&Yes", "Pause at each suspect transaction?")
        .answer("&Next", "Non A/P transaction posted to Accounts Payable Control Account (2000):")
        .answer("&Skip to End", "Rec #: " + std::to_string(b));
    s.window("Suspect GL Transactions").press("&Close");
    run(s, [] { crvm2::runTroubleScan('P'); });
    EXPECT_EQ(found(), (Found{{a, 4}, {b, 4}, {c, 4}}));
    const std::string t = transcript();
    EXPECT_NE(t.find("Amount: C 1234.50"), std::string::npos) << t;
    EXPECT_NE(t.find("FP: 14-02/27"), std::string::npos) << t;
    EXPECT_EQ(t.find("Retention Payable Control Account"), std::string::npos) << "paused after Skip to End\n" << t;
}

} // namespace
