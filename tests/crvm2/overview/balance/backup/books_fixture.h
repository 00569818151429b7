#pragma once
// A small company for the balance back-up: its control accounts, twelve fiscal periods with
// the current one at 10, and writers for the rows each test sets up.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "crvdata/APDETAIL.h"
#include "crvdata/APINV.h"
#include "crvdata/APINVPMT.h"
#include "crvdata/ARINV.h"
#include "crvdata/ARINVREC.h"
#include "crvdata/ARRCPT.h"
#include "crvdata/ARRETREC.h"
#include "crvdata/GLBAL.h"
#include "crvdata/GLFISCAL.h"
#include "crvdata/GLMASTER.h"
#include "crvdata/GLTRANS.h"
#include "crvdata/JCCOST.h"
#include "crvdata/JCHEADER.h"
#include "crvdata/SYSTEMS.h"
#include "crvdata/catalog.h"
#include "crvm2/overview/balance/backup/backup_figures.h"
#include "crvm2/overview/balance/balance_values.h"
#include "platform/crvdata/globals/globals.h"
#include "tests/platform/crvdata/open_company.h"
#include "tests/platform/runtime/data/fixture.h"

namespace bbtest {

using namespace crvdata;
using crvm2::Money;

inline constexpr uint32_t kCurrent = 10;

template <class D>
D cents(int64_t c)
{
    D d;
    d.setRaw(c);
    return d;
}
inline Money money(int64_t c) { return cents<Money>(c); }
inline int64_t cents(const Money& m) { return int64_t(m.raw()); }

inline void row(crv::data::File& f, const std::function<void()>& fill)
{
    ASSERT_EQ(f.open(), 0) << f.name();
    f.clear();
    fill();
    ASSERT_EQ(f.add(), 0) << f.name();
    f.close();
}

class Books : public ::testing::Test {
protected:
    void SetUp() override
    {
        crvdata::registerAllFiles();
        company = std::make_unique<crv::test::TempCompany>();
        crvdata::resetGlobals();
        row(SYSTEMS, [&] {
            SYS.AccountsReceivableTrade = "1100";
            SYS.RetentionReceivable = "1110";
            SYS.AccountsPayable = "2000";
            SYS.SubcontractsPayable = "2010";
            SYS.RetentionPayable = "2020";
            SYS.JobIncome = "4000";
            SYS.LaborOpen = "5000";
            SYS.MaterialOpen = "5100";
            SYS.SubcontractOpen = "5200";
            SYS.EquipmentOpen = "5300";
            SYS.GeneralOpen = "5400";
            SYS.BurdenOpen = "5500";
            SYS.CURRENTFISCALPERIOD = int(kCurrent);
            systems(SYS);
        });
        crv::test::openAsProgram(company->path());
        for (int p = 1; p <= 12; ++p)
            row(GLFISCAL, [&] {
                GLF.FiscalPeriod = uint16_t(p);
                GLF.Description = "Period " + std::to_string(p);
            });
        struct A {
            const char* number;
            const char* description;
            const char* type;
        };
        for (const A& a : {A{"1100", "Accounts Receivable", "R"}, A{"1110", "Retention Receivable", "R"},
                           A{"2000", "Accounts Payable", "P"}, A{"2010", "Subcontracts Payable", "B"},
                           A{"2020", "Retention Payable", "P"}, A{"4000", "Job Income", ""},
                           A{"5000", "Labor Costs", ""}})
            account(a.number, a.description, a.type);
    }
    void TearDown() override { company.reset(); }

    // Changes to the settings before they are written.
    virtual void systems(SYSTEMS_Record&) {}

    void account(const char* number, const char* description, const char* type)
    {
        static uint32_t id = 0;
        row(GLMASTER, [&] {
            GLM.AccountNumber = number;
            GLM.Description = description;
            GLM.AccountType = type;
            GLM.RecordID = ++id;
        });
    }
    // The account's balance at the end of each period from `from` on.
    void balance(const char* number, int from, int64_t runningCents)
    {
        for (int p = from; p <= 12; ++p)
            row(GLBAL, [&] {
                GLBAL_.AccountNumber = number;
                GLBAL_.FiscalPeriod = uint16_t(p);
                GLBAL_.RunningBalance = money(runningCents);
                GLBAL_.Balance = money(p == from ? runningCents : 0);
            });
    }
    void arInvoice(uint32_t id, int fp, int64_t amount, int64_t retention, const char* status = "O",
                   const char* account = "1100", uint8_t type = 0)
    {
        row(ARINV, [&] {
            ARI.InvoiceID = id;
            ARI.FPPosted = fp;
            ARI.PayStatusFlag = status;
            ARI.Amount = money(amount);
            ARI.Retention = money(retention);
            ARI.ARAccount = account;
            ARI.Type = type;
        });
    }
    void arLine(uint32_t invoice, uint32_t receipt, int fp, int64_t received, int64_t retention)
    {
        row(ARINVREC, [&] {
            ARIR.InvoiceID = invoice;
            ARIR.ReceiptNumber = receipt;
            ARIR.FPPosted = uint16_t(fp);
            ARIR.AmountReceived = money(received);
            ARIR.RetentionReceived = money(retention);
        });
    }
    void receipt(uint32_t number, int fp, int64_t amount, int64_t retentionPaid, const char* account = "1100",
                 uint8_t misc = 0, uint32_t voidId = 0)
    {
        row(ARRCPT, [&] {
            ARR.ReceiptNumber = number;
            ARR.FPPosted = uint16_t(fp);
            ARR.Amount = money(amount);
            ARR.RetentionPaid = money(retentionPaid);
            ARR.ARAccount = account;
            ARR.MiscReceipt = misc;
            ARR.VoidID = voidId;
        });
    }
    void apInvoice(uint32_t id, int fp, const char* type, const char* status, int64_t approved, int64_t retention,
                   int64_t payments = 0, int64_t discount = 0, int64_t billed = 0, uint32_t vendor = 1,
                   const char* subAccount = "2010")
    {
        row(APINV, [&] {
            API.InvoiceID = id;
            API.VendorID = vendor;
            API.FPPosted = fp;
            API.Type = type;
            API.PayStatusFlag = status;
            API.ApprovedAmount = money(approved);
            API.Retention = money(retention);
            API.Payments = money(payments);
            API.DiscountTaken = money(discount);
            API.RetentionBillingsApplied = money(billed);
            API.APAccount = "2000";
            API.SubcontractAccount = subAccount;
        });
    }
    void apPayment(uint32_t invoice, int fpPaid, int64_t paid, int64_t discount, int64_t retentionPaid,
                   uint32_t posted = 1)
    {
        row(APINVPMT, [&] {
            APIP.InvoiceID = invoice;
            APIP.FPPaid = uint16_t(fpPaid);
            APIP.AmountPaid = money(paid);
            APIP.DiscountTaken = cents<crv::Decimal<17, 2>>(discount);
            APIP.RetentionPaid = money(retentionPaid);
            APIP.Posted = posted;
        });
    }
    void job(const char* id, int64_t billed, uint8_t closed = 0, uint8_t fpClosed = 0)
    {
        row(JCHEADER, [&] {
            JCH.JobID = id;
            JCH.Billed = money(billed);
            JCH.Closed = closed;
            JCH.FPClosed = fpClosed;
        });
    }
    void jobCost(const char* job, const char* code, const char* type, int64_t costToDate)
    {
        row(JCCOST, [&] {
            JCC.JobID = job;
            JCC.CostCode = code;
            JCC.CostType = type;
            JCC.CostToDate = money(costToDate);
            JCC.JobEntryMask = std::string(job) + "/" + code + "/" + type;
        });
    }
    void ledgerLine(const char* account, int fp, const char* side, int64_t amount, const char* jobId = "",
                    const char* costCode = "", const char* costType = "", uint32_t arInvoice = 0)
    {
        row(GLTRANS, [&] {
            GLT.RecordID = ++lineId_;
            GLT.AccountNumber = account;
            GLT.FiscalPeriod = fp;
            GLT.CreditDebit = side;
            GLT.Amount = money(amount);
            GLT.JobID = jobId;
            GLT.CostCode = costCode;
            GLT.CostType = costType;
            GLT.ARInvoiceID = arInvoice;
        });
    }

    void compute(int period, crv::Date asOf = 0)
    {
        crvm2::FPTo = uint16_t(period);
        EXPECT_FALSE(crvm2::CalcBalanceBack(asOf));
    }

    std::unique_ptr<crv::test::TempCompany> company;

private:
    uint32_t lineId_ = 0;
};

} // namespace bbtest
