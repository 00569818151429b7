#pragma once
// A company with one bank account, its ledger lines, a reconciliation and statement lines,
// opened as the program opens it.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "crvdata/GLBAL.h"
#include "crvdata/GLFISCAL.h"
#include "crvdata/GLMASTER.h"
#include "crvdata/GLREC.h"
#include "crvdata/GLRECDET.h"
#include "crvdata/GLRECTRN.h"
#include "crvdata/GLTRANS.h"
#include "crvdata/GLTRANSB.h"
#include "crvdata/GLTRANSGROUP.h"
#include "crvdata/USERLOG.h"
#include "crvdata/files.h"
#include "crvm2/bankrec/finish.h"
#include "crvm2/bankrec/rec_lists.h"
#include "platform/crvdata/globals/globals.h"
#include "platform/runtime/data/transaction.h"
#include "tests/platform/crvdata/open_company.h"
#include "tests/platform/runtime/data/fixture.h"

namespace rectest {

using namespace crvdata;
using Amount = crvm2::bankrec::Amount;

inline Amount money(double v)
{
    Amount a;
    a = v;
    return a;
}

class RecCompany : public ::testing::Test {
protected:
    void SetUp() override
    {
        registerAllFiles();
        company_ = std::make_unique<crv::test::TempCompany>();
        resetGlobals();
        crv::test::openAsProgram(company_->path());
        for (crv::data::File* f : files())
            ASSERT_EQ(f->open(), 0);
        GLFISCAL.clear();
        GLF.FiscalPeriod = 1;
        GLF.Description = "January";
        GLF.FPLabel = "01/27";
        GLF.EndDate = crv::date(1, 31, 2027);
        ASSERT_EQ(GLFISCAL.add(), 0);
        GLMASTER.clear();
        GLM.AccountNumber = account;
        GLM.Description = "Operating Cash";
        GLM.AccountType = "C";
        GLM.Active = 1;
        GLM.AutoReconcile = 1;
        ASSERT_EQ(GLMASTER.add(), 0);
    }
    void TearDown() override
    {
        for (crv::data::File* f : files())
            while (f->isOpen())
                f->close();
        crvm2::bankrec::LedgerQueue().free();
        crvm2::bankrec::UnrecQueue().free();
        company_.reset();
    }
    static std::initializer_list<crv::data::File*> files()
    {
        static const std::initializer_list<crv::data::File*> f{&GLFISCAL, &GLMASTER, &GLBAL, &GLTRANS, &GLREC, &GLRECDET,
                                                                 &GLRECTRN, &GLTRANSB, &GLTRANSGROUP, &USERLOG};
        return f;
    }
    void balance(double running)
    {
        GLBAL.clear();
        GLBAL_.AccountNumber = account;
        GLBAL_.FiscalPeriod = 1;
        GLBAL_.RunningBalance = running;
        ASSERT_EQ(GLBAL.add(), 0);
    }
    // Books reconciled by hand: cleared to 800, then check 1001 of 100, check 1002 of 200 and a
    // deposit of 500, all outstanding. A nextCheck other than 0 is stored as the account's.
    void outstandingBooks(int nextCheck = 0)
    {
        GLMASTER.clear();
        GLM.AccountNumber = account;
        ASSERT_EQ(GLMASTER.fetch(GLMASTER.KeyAccount), 0);
        GLM.AutoReconcile = 0;
        if (nextCheck)
            GLM.NextCheck = nextCheck;
        ASSERT_EQ(GLMASTER.put(), 0);
        balance(1000);
        check1 = line(-100, "N", jan10, "1001");
        check2 = line(-200, "N", jan10, "1002");
        deposit = line(500, "N", jan10);
    }
    // A posted ledger line of the account: signed amount (negative a credit).
    uint32_t line(double signedAmount, const char* status, crv::Date date, const char* checkNo = "", uint8_t posted = 1)
    {
        GLTRANS.clear();
        GLTRANS.primeAutoInc();
        GLT.AccountNumber = account;
        GLT.FiscalPeriod = 1;
        GLT.FiscalPeriodLabel = "01/27";
        GLT.JournalID = "G/J";
        GLT.TransDate = date;
        GLT.CheckNo = checkNo;
        GLT.ClearedStatus = status;
        GLT.CreditDebit = signedAmount < 0 ? "C" : "D";
        GLT.Amount = money(signedAmount < 0 ? -signedAmount : signedAmount);
        GLT.Description = "Line";
        GLT.Posted = posted;
        EXPECT_EQ(GLTRANS.add(), 0) << crv::data::errorWithCode();
        return GLT.RecordID;
    }
    uint32_t statementLine(uint8_t marked, double amount, crv::Date date, const char* checkNo = "n/a")
    {
        GLRECDET.clear();
        GLRECDET.primeAutoInc();
        GLRD.GLAccount = account;
        GLRD.FitID = "FIT" + std::to_string(GLRD.RecordID);
        GLRD.CheckNo = checkNo;
        GLRD.Date = date;
        GLRD.Amount = money(amount);
        GLRD.Marked = marked;
        EXPECT_EQ(GLRECDET.add(), 0);
        return GLRD.RecordID;
    }
    // The reconciliation in the buffer, new (not on file) with its number primed.
    void newReconciliation()
    {
        GLREC.clear();
        ASSERT_EQ(GLREC.primeAutoInc(), 0);
        GLR.AccountNumber = account;
        GLR.StatementEndDate = crv::date(1, 31, 2027);
        GLMASTER.clear();
        GLM.AccountNumber = account;
        ASSERT_EQ(GLMASTER.fetch(GLMASTER.KeyAccount), 0);
        crvm2::bankrec::rememberWorksheetRecords(false);
    }
    std::string status(uint32_t record)
    {
        GLTRANS.clear();
        GLT.RecordID = record;
        EXPECT_EQ(GLTRANS.fetch(GLTRANS.KeyRecordID), 0);
        return GLT.ClearedStatus.str();
    }
    int marked(uint32_t record)
    {
        GLRECDET.clear();
        GLRD.RecordID = record;
        return GLRECDET.fetch(GLRECDET.KeyRecordID) == 0 ? GLRD.Marked : -1;
    }
    uint32_t check1 = 0, check2 = 0, deposit = 0; // set by outstandingBooks
    const crv::Str<12> account{"1010"};
    const crv::Date jan10 = crv::date(1, 10, 2027), feb2 = crv::date(2, 2, 2027);
    std::unique_ptr<crv::test::TempCompany> company_;
};

} // namespace rectest
