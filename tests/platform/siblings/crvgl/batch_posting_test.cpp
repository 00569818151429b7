// The ledger's batches as the reconciliation uses them: an entry written into a batch, and the
// batch posted to the ledger with its balances, or refused whole.
#include <gtest/gtest.h>

#include <memory>

#include "crvdata/GLBAL.h"
#include "crvdata/GLBATCH.h"
#include "crvdata/GLFISCAL.h"
#include "crvdata/GLMASTER.h"
#include "crvdata/GLRECDET.h"
#include "crvdata/GLTRANS.h"
#include "crvdata/GLTRANSB.h"
#include "crvdata/GLTRANSGROUP.h"
#include "crvdata/files.h"
#include "platform/crvdata/globals/globals.h"
#include "platform/siblings/crvgl/gl_batches.h"
#include "tests/platform/crvdata/open_company.h"
#include "tests/platform/runtime/data/fixture.h"

namespace {

using namespace crvdata;
using Money = crv::Decimal<15, 2>;

Money money(double v)
{
    Money m;
    m = v;
    return m;
}

class Batches : public ::testing::Test {
protected:
    void SetUp() override
    {
        registerAllFiles();
        company_ = std::make_unique<crv::test::TempCompany>();
        resetGlobals();
        crv::test::openAsProgram(company_->path());
        USERID = "ADM";
        for (crv::data::File* f : files())
            ASSERT_EQ(f->open(), 0);
        // Two periods of one year and one of the next.
        period(1, crv::date(11, 30, 2026), "11/26");
        period(2, crv::date(12, 31, 2026), "12/26");
        period(3, crv::date(1, 31, 2027), "01/27");
        account("100000", "Operating Cash", "C");
        account("630000", "Bank Charges", "X");
        balance("100000", 1, 1000, 1000);
        balance("100000", 2, 50, 1050);
        balance("100000", 3, 0, 1050);
        balance("630000", 1, 20, 20);
        GLBATCH.clear();
        GLB.BatchID = "2";
        GLB.Description = "December";
        ASSERT_EQ(GLBATCH.add(), 0);
    }
    void TearDown() override
    {
        for (crv::data::File* f : files())
            while (f->isOpen())
                f->close();
        company_.reset();
    }
    static std::initializer_list<crv::data::File*> files()
    {
        static const std::initializer_list<crv::data::File*> f{&GLFISCAL, &GLMASTER, &GLBAL,    &GLBATCH,
                                                                 &GLTRANS,  &GLTRANSB, &GLTRANSGROUP, &GLRECDET};
        return f;
    }
    void period(uint16_t n, crv::Date end, const char* label)
    {
        GLFISCAL.clear();
        GLF.FiscalPeriod = n;
        GLF.EndDate = end;
        GLF.FPLabel = label;
        ASSERT_EQ(GLFISCAL.add(), 0);
    }
    void account(const char* n, const char* name, const char* type)
    {
        GLMASTER.clear();
        GLM.AccountNumber = n;
        GLM.Description = name;
        GLM.AccountType = type;
        ASSERT_EQ(GLMASTER.add(), 0);
    }
    void balance(const char* a, uint16_t p, double activity, double running)
    {
        GLBAL.clear();
        GLBAL_.AccountNumber = a;
        GLBAL_.FiscalPeriod = p;
        GLBAL_.Balance = money(activity);
        GLBAL_.RunningBalance = money(running);
        ASSERT_EQ(GLBAL.add(), 0);
    }
    std::pair<Money, Money> stored(const char* a, uint16_t p)
    {
        GLBAL.clear();
        GLBAL_.AccountNumber = a;
        GLBAL_.FiscalPeriod = p;
        EXPECT_EQ(GLBAL.fetch(GLBAL.KeyAccountFP), 0) << a << " " << p;
        return {GLBAL_.Balance, GLBAL_.RunningBalance};
    }
    crvgl::JournalEntry entry(double amount, const char* description)
    {
        crvgl::JournalEntry e;
        e.batchId = "2";
        e.fiscalPeriod = 2;
        e.date = crv::date(12, 15, 2026);
        e.account = "100000";
        e.offsetAccount = "630000";
        e.description = description;
        e.amount = money(amount);
        return e;
    }
    std::unique_ptr<crv::test::TempCompany> company_;
};

TEST_F(Batches, APostedBatchBecomesLedgerLinesMovesTheBalancesAndFreesItsStatementLine)
{
    std::string why;
    ASSERT_TRUE(crvgl::addJournalEntry(entry(-25, "Outgoing wire fee"), why)) << why;
    ASSERT_TRUE(crvgl::addJournalEntry(entry(3.17, "Interest earned"), why)) << why;
    // The fee's bank line records a statement line that waits for the batch.
    GLRECDET.clear();
    ASSERT_EQ(GLRECDET.primeAutoInc(), 0);
    GLRD.GLAccount = "100000";
    GLRD.Amount = money(-25);
    ASSERT_EQ(GLRECDET.add(), 0);
    const uint32_t statementLine = GLRD.RecordID;
    GLTRANSB.clear();
    GLTRANSB.set();
    ASSERT_EQ(GLTRANSB.next(), 0);
    ASSERT_EQ(GLTB.AccountNumber, "100000");
    GLTB.BankRecID = statementLine;
    ASSERT_EQ(GLTRANSB.put(), 0);
    GLRECDET.clear();
    GLRD.RecordID = statementLine;
    ASSERT_EQ(GLRECDET.fetch(GLRECDET.KeyRecordID), 0);
    GLRD.GLTransBID = GLTB.RecordID;
    ASSERT_EQ(GLRECDET.put(), 0);

    crvgl::PostedBatch posted;
    ASSERT_TRUE(crvgl::postGLBatch("2", posted, why)) << why;
    EXPECT_EQ(posted.entries, 2);
    EXPECT_EQ(posted.lines, 4);
    EXPECT_EQ(GLTRANSB.records(), 0);
    EXPECT_EQ(GLTRANSGROUP.records(), 0);
    EXPECT_EQ(GLBATCH.records(), 1) << "the batch itself stays, empty";
    ASSERT_EQ(GLTRANS.records(), 4);
    int64_t journal = 0;
    GLTRANS.clear();
    GLTRANS.set(GLTRANS.KeyRecordID);
    while (GLTRANS.next() == 0) {
        EXPECT_EQ(GLT.Posted, 1);
        EXPECT_EQ(GLT.UserID, "ADM");
        EXPECT_EQ(GLT.ClearedStatus, "N");
        EXPECT_EQ(GLT.FiscalPeriodLabel, "12/26");
        EXPECT_GT(crv::Number(GLT.JournalNo).toInt(), journal - 1);
        journal = crv::Number(GLT.JournalNo).toInt();
    }
    // The cash account: the period's activity and its running balance and the next year's.
    EXPECT_EQ(stored("100000", 2), std::make_pair(money(50 - 25 + 3.17), money(1050 - 25 + 3.17)));
    EXPECT_EQ(stored("100000", 3).second, money(1050 - 25 + 3.17));
    EXPECT_EQ(stored("100000", 1).second, money(1000)) << "an earlier period keeps its balance";
    // The expense account had no December: its record is made from November's running balance.
    EXPECT_EQ(stored("630000", 2), std::make_pair(money(25 - 3.17), money(20 + 25 - 3.17)));
    GLRECDET.clear();
    GLRD.RecordID = statementLine;
    ASSERT_EQ(GLRECDET.fetch(GLRECDET.KeyRecordID), 0);
    EXPECT_EQ(GLRD.GLTransBID, 0u);
    EXPECT_NE(GLRD.GLTransID, 0u);
}

TEST_F(Batches, ABatchThatCannotBePostedWholeIsNotPostedAtAll)
{
    std::string why;
    ASSERT_TRUE(crvgl::addJournalEntry(entry(-25, "Outgoing wire fee"), why)) << why;
    // A line of the batch names an account the chart lacks.
    GLTRANSB.clear();
    GLTRANSB.set();
    ASSERT_EQ(GLTRANSB.next(), 0);
    GLTB.AccountNumber = "999999";
    ASSERT_EQ(GLTRANSB.put(), 0);
    crvgl::PostedBatch posted;
    EXPECT_FALSE(crvgl::postGLBatch("2", posted, why));
    EXPECT_NE(why.find("names the account \"999999\""), std::string::npos) << why;
    // Out of balance.
    GLTRANSB.clear();
    GLTRANSB.set();
    ASSERT_EQ(GLTRANSB.next(), 0);
    GLTB.AccountNumber = "100000";
    GLTB.Amount = money(26);
    ASSERT_EQ(GLTRANSB.put(), 0);
    EXPECT_FALSE(crvgl::postGLBatch("2", posted, why));
    EXPECT_NE(why.find("does not balance: debits 25.00, credits 26.00"), std::string::npos) << why;
    EXPECT_EQ(GLTRANS.records(), 0);
    EXPECT_EQ(GLTRANSB.records(), 2);
    EXPECT_EQ(stored("100000", 2).second, money(1050));
    // A batch with nothing in it, and entries refused before anything is written.
    EXPECT_FALSE(crvgl::postGLBatch("7", posted, why));
    EXPECT_EQ(why, "Batch 7 holds no entries to post.");
    for (auto [e, says] : {std::pair{entry(0, "x"), "Please give the amount."}, std::pair{entry(5, "x"), ""}}) {
        if (!*says)
            e.offsetAccount = "777";
        EXPECT_FALSE(crvgl::addJournalEntry(e, why));
        EXPECT_EQ(why, *says ? says : "There is no account 777.");
    }
    EXPECT_EQ(GLTRANSB.records(), 2);
}

} // namespace
