#pragma once
// A small company for the ledger and equipment drill-downs, in a temporary data folder: three
// fiscal periods (the current one ends 31 March 2026), accounts (one with a quote in its
// number), the period balances of one account, postings of period 2 (one unposted line, one
// payroll posting out of balance, one of eleven digits), users with and without the pay
// rights, and two pieces of equipment with their year and month records.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "crvdata/EQCODE.h"
#include "crvdata/EQCOST.h"
#include "crvdata/EQHEADER.h"
#include "crvdata/EQPRIOR.h"
#include "crvdata/EQPRIORC.h"
#include "crvdata/EQPRIORCM.h"
#include "crvdata/GLBAL.h"
#include "crvdata/GLFISCAL.h"
#include "crvdata/GLMASTER.h"
#include "crvdata/GLTRANS.h"
#include "crvdata/PREMP.h"
#include "crvdata/USERFILE.h"
#include "crvdata/catalog.h"
#include "crvm2/frame/module_files.h"
#include "platform/crvdata/globals/globals.h"
#include "platform/runtime/data/errors.h"
#include "platform/runtime/values/date.h"
#include "sql.h"
#include "tests/platform/crvdata/open_company.h"
#include "tests/platform/runtime/data/fixture.h"

namespace baltest {

using namespace crvdata;

constexpr const char* kQuoted = "1200'X"; // an account number with a quote in it

inline void post(uint32_t journal, const char* journalId, const char* account, const char* side, double amount,
                 uint16_t period = 2, uint8_t posted = 1)
{
    GLTRANS.clear();
    GLTRANS.primeAutoInc();
    GLT.JournalNo = double(journal);
    GLT.JournalID = journalId;
    GLT.AccountNumber = account;
    GLT.CreditDebit = side;
    GLT.Amount = amount;
    GLT.FiscalPeriod = double(period);
    GLT.FiscalPeriodLabel = "P" + std::to_string(period);
    GLT.TransDate = crv::date(period, 10, 2026);
    GLT.Posted = posted;
    GLT.SubsidiaryID = "N";
    GLT.Description = std::string("Line of ") + journalId;
    ASSERT_EQ(GLTRANS.add(), 0) << crv::data::error();
}

inline void writeBalanceCompany()
{
    ASSERT_EQ(GLFISCAL.open(), 0);
    for (uint16_t p = 1; p <= 3; ++p) {
        GLFISCAL.clear();
        GLF.FiscalPeriod = p;
        GLF.FPLabel = "P" + std::to_string(p);
        GLF.Description = p == 1 ? "January 2026" : p == 2 ? "February 2026" : "March 2026";
        GLF.EndDate = crv::date(p + 1, 1, 2026) - 1;
        ASSERT_EQ(GLFISCAL.add(), 0);
    }
    GLFISCAL.close();
    crv::test::writeSettings([](SYSTEMS_Record& r) { r.CURRENTFISCALPERIOD = 3; });

    ASSERT_EQ(GLMASTER.open(), 0);
    for (auto [number, description, type] : {std::tuple{"1000", "Cash in Bank", "A"}, {"4000", "Contract Sales", "S"},
                                             {"5000", "Job Costs", "E"}, {"6000", "Office Wages", "E"},
                                             {kQuoted, "Retainage O'Brien", "A"}}) {
        GLMASTER.clear();
        GLM.AccountNumber = number;
        GLM.Description = description;
        GLM.AccountType = type;
        ASSERT_EQ(GLMASTER.add(), 0);
    }
    GLMASTER.close();

    ASSERT_EQ(GLBAL.open(), 0);
    for (auto [account, period, change, running] : {std::tuple{"1000", 1, 1000.0, 1000.0}, {"1000", 2, -630.0, 370.0},
                                                    {kQuoted, 2, 12345678901.23, 12345678901.23}}) {
        GLBAL.clear();
        GLBAL_.AccountNumber = account;
        GLBAL_.FiscalPeriod = uint16_t(period);
        GLBAL_.Balance = change;
        GLBAL_.RunningBalance = running;
        ASSERT_EQ(GLBAL.add(), 0);
    }
    GLBAL.close();

    ASSERT_EQ(GLTRANS.open(), 0);
    post(101, "GJ", "1000", "D", 500);
    post(101, "GJ", "4000", "C", 500);
    post(102, "CD", "5000", "D", 200);
    post(102, "CD", "1000", "C", 200);
    post(103, "GJ", "1000", "D", 50, 2, 0); // not posted
    post(104, "PR", "6000", "D", 1000);
    GLT.EmployeeID = 7;
    GLT.Tax = 76.5;
    GLT.Description = "Payroll";
    ASSERT_EQ(GLTRANS.put(), 0);
    post(104, "PR", "1000", "C", 930); // out of balance by 70
    post(105, "GJ", kQuoted, "D", 12345678901.23);
    post(105, "GJ", "4000", "C", 12345678901.23);
    post(106, "GJ", "1000", "D", 80, 3);
    post(106, "GJ", "4000", "C", 80, 3);
    GLTRANS.close();

    ASSERT_EQ(USERFILE.open(), 0);
    for (auto [id, amounts, executive] : {std::tuple{"ADM", 1, 1}, {"CLK", 0, 0}, {"MGR", 1, 0}}) {
        USERFILE.clear();
        USR.UserID = id;
        USR.PRAmounts = uint8_t(amounts);
        USR.PRExecutive = uint8_t(executive);
        ASSERT_EQ(USERFILE.add(), 0);
    }
    USERFILE.close();
    ASSERT_EQ(PREMP.open(), 0);
    PREMP.clear();
    PRE.EmployeeID = 7;
    PRE.FullName = "Dana Executive";
    PRE.Executive = 1;
    ASSERT_EQ(PREMP.add(), 0);
    PREMP.close();

    ASSERT_EQ(EQCODE.open(), 0);
    for (auto [id, description] : {std::pair{"FUEL", "Fuel and Oil"}, {"REPAIR", "Repairs"}}) {
        EQCODE.clear();
        EQD.CategoryID = id;
        EQD.Description = description;
        ASSERT_EQ(EQCODE.add(), 0);
    }
    EQCODE.close();
    ASSERT_EQ(EQHEADER.open(), 0);
    for (auto [id, description] : {std::pair{"EX-1", "Excavator"}, {"TR'2", "O'Neil Truck"}, {"ZZ-9", "Idle Trailer"}}) {
        EQHEADER.clear();
        EQH.EquipmentID = id;
        EQH.Description = description;
        EQH.CumulativeInternalIncome = 9000;
        EQH.CumulativeInternalUnits = 90;
        ASSERT_EQ(EQHEADER.add(), 0);
    }
    EQHEADER.close();
    ASSERT_EQ(EQCOST.open(), 0);
    for (auto [equipment, category, record, cumulative] :
         {std::tuple{"EX-1", "FUEL", "EX-1FUEL", 5000.0}, {"EX-1", "REPAIR", "EX-1REPAIR", 2500.0}, {"TR'2", "FUEL", "TR'2FUEL", 800.0}}) {
        EQCOST.clear();
        EQC.EquipmentID = equipment;
        EQC.CostCategory = category;
        EQC.RecordID = record;
        EQC.CumulativeAmount = cumulative;
        ASSERT_EQ(EQCOST.add(), 0);
    }
    EQCOST.close();
    ASSERT_EQ(EQPRIORC.open(), 0);
    // The year's costs; REPAIR of TR'2 has no year record, and 2025 never counts for 2026.
    for (auto [equipment, category, year, amount] : {std::tuple{"EX-1", "FUEL", 2026, 1200.0}, {"EX-1", "REPAIR", 2026, 300.0},
                                                     {"EX-1", "FUEL", 2025, 999.0}, {"TR'2", "FUEL", 2026, 450.0}}) {
        EQPRIORC.clear();
        EQPC.EquipmentID = equipment;
        EQPC.Category = category;
        EQPC.Year = year;
        EQPC.Amount = amount;
        EQPC.Units = 10;
        ASSERT_EQ(EQPRIORC.add(), 0);
    }
    EQPRIORC.close();
    ASSERT_EQ(EQPRIORCM.open(), 0);
    EQPRIORCM.clear();
    EQPCM.EquipmentID = "EX-1";
    EQPCM.Category = "FUEL";
    EQPCM.Year = 2026;
    EQPCM.FiscalPeriod = 3;
    EQPCM.Amount = 400;
    EQPCM.Units = 4;
    ASSERT_EQ(EQPRIORCM.add(), 0);
    EQPRIORCM.close();
    ASSERT_EQ(EQPRIOR.open(), 0);
    // EX-1 earns in 2026 and (not counted) 2025; TR'2 has no year record.
    for (auto [year, internal, rental] : {std::tuple{2026, 1000.0, 250.0}, {2025, 7777.0, 0.0}}) {
        EQPRIOR.clear();
        EQP.EquipmentID = "EX-1";
        EQP.Year = year;
        EQP.InternalIncome = internal;
        EQP.RentalIncome = rental;
        ASSERT_EQ(EQPRIOR.add(), 0);
    }
    EQPRIOR.close();
}

class BalanceCompanyTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        crvdata::registerAllFiles();
        company_ = std::make_unique<crv::test::TempCompany>();
        crvdata::resetGlobals();
        crv::test::openAsProgram(company_->path());
        crvdata::USERID = "ADM";
        ASSERT_NO_FATAL_FAILURE(writeBalanceCompany());
    }
    void TearDown() override
    {
        for (crv::FileManager* m : crvm2::moduleFileManagers())
            while (m->file().isOpen())
                m->file().close();
        company_.reset();
    }
    int64_t q(const std::string& s) const { return ovtest::Sql(company_->database()).one(s); }
    std::unique_ptr<crv::test::TempCompany> company_;
};

// The first line of a window's reading that holds start, from there on; "" when none.
inline std::string line(const std::string& reading, const std::string& start)
{
    const size_t at = reading.find(start);
    return at == std::string::npos ? std::string() : reading.substr(at, reading.find('\n', at) - at);
}

} // namespace baltest
