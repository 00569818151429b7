// The general-ledger side of the balance back-up: which accounts make each figure, their
// descriptions, department sums and the as-of date.
#include "books_fixture.h"

namespace {

using namespace bbtest;
using crvm2::BalBack;
using crvm2::BalBackRows;

TEST_F(Books, LedgerFiguresCarryTheNormalBalanceSign)
{
    balance("1100", 2, 150000);
    balance("1110", 2, 20000);
    balance("2000", 2, -70000);
    balance("2010", 2, -30000);
    balance("2020", 2, -4000);
    balance("4000", 2, -900000);
    balance("5000", 2, 250000);
    compute(kCurrent);
    EXPECT_EQ(cents(BalBack.GLARTRADE), 150000);
    EXPECT_EQ(cents(BalBack.GLARRET), 20000);
    EXPECT_EQ(cents(BalBack.GLARTOTAL), 170000);
    EXPECT_EQ(cents(BalBack.GLAPTRADE), 70000);
    EXPECT_EQ(cents(BalBack.GLAPSUB), 30000);
    EXPECT_EQ(cents(BalBack.GLAPRET), 4000);
    EXPECT_EQ(cents(BalBack.GLAPTOTAL), 104000);
    EXPECT_EQ(cents(BalBack.GLJOBINCOME), 900000);
    EXPECT_EQ(cents(BalBack.GLLABOR), 250000);
    EXPECT_EQ(cents(BalBack.GLJCTOTAL), 250000);
    EXPECT_EQ(BalBack.ARTRADEDESC.str(), "(1100) Accounts Receivable");
    EXPECT_EQ(BalBack.APRETDESC.str(), "(2020) Retention Payable");
    EXPECT_EQ(crvm2::FPDESC.str(), "Period 10");
    ASSERT_EQ(crvm2::APQ.records(), 1u);
    EXPECT_EQ(cents(crvm2::APQ.entry(1).GLAmount), 70000);
    EXPECT_EQ(crvm2::APQ.entry(1).Account.str(), "(2000) Accounts Payable");
    EXPECT_TRUE(BalBackRows.ARRet && BalBackRows.APSub && BalBackRows.APRet && BalBackRows.Labor);
    EXPECT_FALSE(BalBackRows.ExpandAR || BalBackRows.ExpandAP || BalBackRows.ExpandSP);
    // A period not on file leaves its name blank.
    compute(30);
    EXPECT_TRUE(crvm2::FPDESC.blank());
}

TEST_F(Books, AnAsOfDateTakesThePreviousPeriodAndTheLinesDatedUpToIt)
{
    balance("1100", 4, 100000);
    const crv::Date d10 = crv::date(5, 10, 2026), d20 = crv::date(5, 20, 2026), d31 = crv::date(5, 31, 2026);
    auto line = [&](int fp, const char* side, int64_t amount, crv::Date on) {
        ledgerLine("1100", fp, side, amount);
        ASSERT_EQ(GLTRANS.open(), 0);
        GLTRANS.set(GLTRANS.KeyRecordID);
        int last = 0;
        while (GLTRANS.next() == 0)
            last = int(GLT.RecordID);
        GLT.RecordID = uint32_t(last);
        ASSERT_EQ(GLTRANS.fetch(GLTRANS.KeyRecordID), 0);
        GLT.TransDate = on;
        ASSERT_EQ(GLTRANS.put(), 0);
        GLTRANS.close();
    };
    line(5, "D", 20000, d10);
    line(5, "C", 5000, d20);
    line(5, "D", 7000, d31);
    line(6, "D", 500, crv::date(5, 15, 2026)); // a later period, dated before the date
    line(4, "D", 99900, d10);                  // an earlier period: in its running balance already
    compute(5, d20);
    EXPECT_EQ(cents(BalBack.GLARTRADE), 100000 + 20000 - 5000 + 500);
    compute(5);
    EXPECT_EQ(cents(BalBack.GLARTRADE), 100000); // the balances written hold no period-5 movement
}

class Departments : public Books {
    void systems(SYSTEMS_Record& s) override
    {
        s.IncomeStatementDepartments = 1;
        s.DepartmentSegment = 3;
        s.Segment1Digits = 4;
        s.Segment2Digits = 2;
        s.Segment3Digits = 2;
        s.LaborOpen = "50000010";
        s.JobIncome = "4000";
    }
};

TEST_F(Departments, JobCostFiguresSumTheDepartmentsOfTheirAccount)
{
    account("50000010", "Labor Field", "");
    account("50000020", "Labor Shop", "");
    account("50000110", "Labor Other", "");
    balance("50000010", 1, 10000);
    balance("50000020", 1, 20000);
    balance("50000110", 1, 40000);
    compute(kCurrent, crv::date(1, 1, 2020)); // the date plays no part here
    EXPECT_EQ(cents(BalBack.GLLABOR), 30000);
    EXPECT_EQ(BalBack.JCLABORDESC.str(), "(500000XX) Labor Field");
}

TEST_F(Departments, WithoutADepartmentSegmentAnAccountStandsAlone)
{
    crvdata::SYSTEMS.open();
    crvdata::SYSTEMS.set();
    crvdata::SYSTEMS.next();
    crvdata::SYS.DepartmentSegment = 0;
    ASSERT_EQ(crvdata::SYSTEMS.put(), 0);
    crvdata::SYSTEMS.close();
    account("50000010", "Labor Field", "");
    account("50000020", "Labor Shop", "");
    balance("50000010", 1, 10000);
    balance("50000020", 1, 20000);
    compute(kCurrent);
    EXPECT_EQ(cents(BalBack.GLLABOR), 10000);
    EXPECT_EQ(BalBack.JCLABORDESC.str(), "(50000010) Labor Field");
}

TEST_F(Books, TheProgressAdvancesInTwentyOneEqualSteps)
{
    std::vector<double> seen;
    crvm2::FPTo = uint16_t(kCurrent);
    crvm2::CalcBalanceBack(0, [&](double pct) { seen.push_back(pct); });
    ASSERT_EQ(seen.size(), 22u);
    EXPECT_EQ(seen.front(), 0);
    EXPECT_NEAR(seen[1], 100.0 / 21, 1e-9);
    EXPECT_NEAR(seen.back(), 100, 1e-9);
}

class SharedAccounts : public Books {
    void systems(SYSTEMS_Record& s) override
    {
        s.RetentionReceivable = "1100";
        s.SubcontractsPayable = "2000";
        s.RetentionPayable = "2000";
        s.BurdenOpen = "";
    }
};

TEST_F(SharedAccounts, AnAccountSharedByTwoRowsCountsOnceAndHidesTheOther)
{
    balance("1100", 2, 50000);
    arInvoice(1, 2, 30000, 10000);
    balance("2000", 2, -12000);
    apInvoice(1, 2, "S", "O", 10000, 2000);
    compute(kCurrent);
    EXPECT_FALSE(BalBackRows.ARRet);
    EXPECT_FALSE(BalBackRows.APSub);
    EXPECT_FALSE(BalBackRows.APRet);
    EXPECT_FALSE(BalBackRows.Burden); // not set up
    EXPECT_TRUE(BalBackRows.General);
    // 1110 is still of type 'R', so it is a second receivable account.
    ASSERT_EQ(crvm2::ARQ.records(), 2u);
    EXPECT_EQ(crvm2::ARQ.entry(1).AccountNumber.str(), "1100");
    EXPECT_EQ(crvm2::ARQ.entry(2).AccountNumber.str(), "1110");
    EXPECT_EQ(cents(BalBack.GLARRET), 0);
    // The retention sits in the trade account: 500.00 against 200.00 open plus 100.00 retention.
    EXPECT_EQ(cents(BalBack.ARTRADEDIFF), 20000);
    EXPECT_EQ(cents(BalBack.ARRETDIFF), 0);
    // Subcontracts and retention are part of the payables account's difference.
    EXPECT_EQ(cents(BalBack.APSUB), 8000);
    EXPECT_EQ(cents(BalBack.APRET), 2000);
    EXPECT_EQ(cents(BalBack.APTRADEDIFF), 12000 - 8000 - 2000);
    EXPECT_EQ(cents(BalBack.APSUBDIFF), 0);
}

} // namespace
