#include "payroll_company.h"

#include "crvdata/GLFISCAL.h"
#include "crvdata/PRDED.h"
#include "crvdata/PRDETAIL.h"
#include "crvdata/PREMP.h"
#include "crvdata/PREMPS.h"
#include "crvdata/PRPRIOR.h"
#include "crvdata/PRPRIORS.h"
#include "crvdata/PRSTATE.h"
#include "crvdata/PRTDED.h"
#include "crvdata/PRTRANS.h"
#include "crvdata/PRUNTRAN.h"
#include "crvdata/SYSTEMS.h"
#include "crvdata/USERFILE.h"
#include "platform/kits/previewer/print_preview.h"
#include "platform/runtime/report/report.h"
#include "platform/runtime/values/date.h"
#include "tests/crvm2/overview/dashboard/sql.h"

namespace prtest {

using namespace crvdata;

namespace {
crv::Number cents(int64_t c) { return crv::Number::fromScaled(c, 2); }

struct Check {
    int32_t id;
    uint16_t employee, period;
    int64_t reg, ovt, burdenEach;
    uint8_t paid = 1;
    uint32_t voidLink = 0;
};
} // namespace

void PayrollCompany::SetUp()
{
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    crv::setTestClock(crv::date(6, 15, 2026), 1);
    Company::SetUp();
    GLO_PRINTPREVIEW = 1;
    USERID = "ADM";
    crv::report::setReportTempFolder(std::filesystem::path(company_->path()) / "pages");

    for (uint16_t p = 1; p <= 24; ++p)
        add<GLFISCAL_File, GLFISCAL_Record>(GLFISCAL, GLF, [&](GLFISCAL_Record& r) {
            const int month = (p - 1) % 12 + 1, year = 2025 + (p - 1) / 12;
            r.FiscalPeriod = p;
            r.EndDate = crv::Date(crv::date(month % 12 + 1, 1, year + (month == 12)) - 1);
            r.Quarter = uint8_t((month - 1) / 3 + 1);
        });
    struct User {
        const char* id;
        uint8_t pay, executive;
    };
    for (const User& u : {User{"ADM", 1, 1}, User{"PAY", 1, 0}, User{"NOP", 0, 0}})
        add<USERFILE_File, USERFILE_Record>(USERFILE, USR, [&](USERFILE_Record& r) {
            r.UserID = u.id;
            r.PRAmounts = u.pay;
            r.PRExecutive = u.executive;
        });
    add<SYSTEMS_File, SYSTEMS_Record>(SYSTEMS, SYS, [](SYSTEMS_Record& r) {
        r.CompanyName = "Harbor Builders";
        r.CURRENTFISCALPERIOD = 18;
        r.VacationTitle = "Vacation";
        r.SickTitle = "Sick";
    });
    struct Emp {
        uint16_t id;
        const char *first, *middle, *last, *full;
        uint8_t status, executive;
        int terminated;
    };
    for (const Emp& e : {Emp{1, "John", "Quincy", "Adams", "John Q. Adams", 1, 0, 0},
                         Emp{2, "Mary", "", "Baker", "Mary Baker", 1, 1, 0},
                         Emp{3, "Carl", "", "Clark", "Dr. Carl Clark", 0, 0, 0},
                         Emp{4, "Dana", "", "Davis", "Dana Davis", 0, 0, 1}})
        add<PREMP_File, PREMP_Record>(PREMP, PRE, [&](PREMP_Record& r) {
            r.EmployeeID = e.id;
            r.FirstName = e.first;
            r.Middle = e.middle;
            r.LastName = e.last;
            r.FullName = e.full;
            r.Status = e.status;
            r.Executive = e.executive;
            r.TerminationDate = e.terminated ? crv::date(3, 1, 2026) : crv::Date();
            r.SSN = 123456789 + e.id;
            r.Address1 = "12 Dock St";
            r.City = "Tacoma";
            r.State = "WA";
            r.Zip = "98402";
            r.Email = "pay@example.com";
            r.MTDFEDGROSS = cents(150000 * e.id);
            r.MTDREGHOURS = cents(4000);
        });
    // History: each figure a distinct amount per employee and quarter; 2025 must never count.
    struct Hist {
        uint16_t employee;
        int year;
        int64_t base;
    };
    for (const Hist& h : {Hist{1, 2026, 100000}, Hist{2, 2026, 300000}, Hist{3, 2026, 50000}, Hist{1, 2025, 900000}})
        add<PRPRIOR_File, PRPRIOR_Record>(PRPRIOR, PRP, [&](PRPRIOR_Record& r) {
            r.EmployeeID = h.employee;
            r.EarningsYear = h.year;
            crv::Decimal<15, 2>* gross[5] = {&r.Q1FedGrossUser, &r.Q2FedGrossUser, &r.Q3FedGrossUser, &r.Q4FedGrossUser, &r.YTDFedGrossUser};
            crv::Decimal<15, 2>* other[5] = {&r.Q1OtherPayUser, &r.Q2OtherPayUser, &r.Q3OtherPayUser, &r.Q4OtherPayUser, &r.YTDOtherPayUser};
            crv::Decimal<15, 2>* reg[5] = {&r.Q1RegHoursUser, &r.Q2RegHoursUser, &r.Q3RegHoursUser, &r.Q4RegHoursUser, &r.YTDRegHoursUser};
            crv::Decimal<15, 2>* ovt[5] = {&r.Q1OvertimeHoursUser, &r.Q2OvertimeHoursUser, &r.Q3OvertimeHoursUser,
                             &r.Q4OvertimeHoursUser, &r.YTDOvertimeHoursUser};
            crv::Decimal<15, 2>* fed[5] = {&r.Q1FedTaxUser, &r.Q2FedTaxUser, &r.Q3FedTaxUser, &r.Q4FedTaxUser, &r.YTDFedTaxUser};
            crv::Decimal<15, 2>* mc[5] = {&r.Q1MedicareUser, &r.Q2MedicareUser, &r.Q3MedicareUser, &r.Q4MedicareUser, &r.YTDMedicareUser};
            for (int q = 0; q < 2; ++q) { // the year so far: two quarters
                *gross[q] = cents(h.base * (q + 1));
                *other[q] = cents(1000 * (q + 1));
                *reg[q] = cents(48000);
                *ovt[q] = cents(1000 * (q + 2));
                *fed[q] = cents(h.base / 10);
                *mc[q] = cents(h.base / 70);
            }
            for (crv::Decimal<15, 2>** f : {gross, other, reg, ovt, fed, mc})
                *f[4] = crv::Number(*f[0]) + *f[1];
        });
    add<PREMPS_File, PREMPS_Record>(PREMPS, PRES, [](PREMPS_Record& r) {
        r.EmployeeID = 1;
        r.StateID = "WA";
        r.MTDSTATEGROSS = cents(150000);
    });
    add<PRSTATE_File, PRSTATE_Record>(PRSTATE, PRS, [](PRSTATE_Record& r) {
        r.StateID = "WA";
        r.StateName = "Washington";
    });
    for (int year : {2026, 2025})
        add<PRPRIORS_File, PRPRIORS_Record>(PRPRIORS, PRPS, [&](PRPRIORS_Record& r) {
            r.EmployeeID = 1;
            r.StateID = "WA";
            r.EarningsYear = year;
            r.Q1StateGrossUser = cents(year == 2026 ? 100000 : 777700);
            r.Q1StateTaxUser = cents(4500);
            r.Q2StateGrossUser = cents(200000);
            r.YTDStateGrossUser = cents(300000);
            r.YTDStateTaxUser = cents(4500);
        });
    // Paychecks: 2025's fourth quarter falls before the fiscal year; Davis has no history.
    for (const Check& c : {Check{1, 1, 13, 90000, 0, 1000}, Check{2, 1, 16, 100000, 20000, 2000},
                           Check{3, 1, 18, 100000, 0, 3000}, Check{4, 1, 10, 500000, 0, 50000},
                           Check{5, 2, 14, 300000, 0, 7000}, Check{6, 4, 15, 80000, 0, 9000},
                           Check{7, 1, 17, 60000, 0, 400, 1, 8}, Check{8, 1, 17, -60000, 0, -400, 1, 7},
                           Check{9, 1, 17, 55000, 0, 300, 0}})
        add<PRTRANS_File, PRTRANS_Record>(PRTRANS, PRTR, [&](PRTRANS_Record& r) {
            r.TransID = c.id;
            r.EmployeeID = c.employee;
            r.FPPaid = c.period;
            r.Paid = c.paid;
            r.VoidTransID = c.voidLink;
            r.RegEarnings = cents(c.reg);
            r.OvtEarnings = cents(c.ovt);
            r.GrossPay = cents(c.reg + c.ovt);
            r.NetPay = cents((c.reg + c.ovt) * 8 / 10);
            r.SSWages = r.MCWages = r.FUTAWages = cents(c.reg + c.ovt);
            r.SSAccrued = cents(c.burdenEach);
            r.MCAccrued = cents(c.burdenEach / 2);
            r.FedUnemp = cents(c.burdenEach / 4);
            r.StateUnempAccr = cents(c.burdenEach / 5);
            r.WCAccrued = cents(c.burdenEach * 2);
            r.LiabAccrued = cents(c.burdenEach / 10);
            r.Federal = cents(c.reg / 10);
            r.SSWithheld = 0;
            r.MCWithheld = 0;
            r.CheckNo = "10" + std::to_string(c.id);
        });
    for (auto [trans, paidBy, amount] : {std::tuple{2, "Employer", 12500}, std::tuple{2, "Employee", 9900},
                                         std::tuple{5, "Employer", 3300}, std::tuple{7, "Employer", 100}})
        add<PRUNTRAN_File, PRUNTRAN_Record>(PRUNTRAN, PRUNTR, [&, trans = trans, paidBy = paidBy, amount = amount](PRUNTRAN_Record& r) {
            r.TransID = trans;
            r.PaidBy = paidBy;
            r.Amount = cents(amount);
        });
    // Paycheck 2's timesheet: two lines in one state, one in another, workers' comp from the
    // additional amount only; deductions: the same one twice and one no longer on file.
    struct Line {
        const char* state;
        int64_t stateWith;
        int64_t addWc;
    };
    for (const Line& l : {Line{"WA", 1200, 0}, Line{"OR", 700, 0}, Line{"WA", 300, 450}})
        add<PRDETAIL_File, PRDETAIL_Record>(PRDETAIL, PRDET, [&](PRDETAIL_Record& r) {
            r.TransID = 2;
            r.State = l.state;
            r.WCState = l.state;
            r.StateWith = cents(l.stateWith);
            r.AddWCEmple = cents(l.addWc);
            r.RegHours = cents(2000);
            r.Amount = cents(50000);
            r.DetailType = "Job";
            r.JobID = "J-1";
            r.CostCode = "0310      L";
        });
    add<PRDED_File, PRDED_Record>(PRDED, PRD, [](PRDED_Record& r) {
        r.DedNumber = 3;
        r.Description = "Union Dues";
    });
    for (auto [number, amount] : {std::pair{3, 2500}, std::pair{3, 2500}, std::pair{9, 100}})
        add<PRTDED_File, PRTDED_Record>(PRTDED, PRTRD, [&, number = number, amount = amount](PRTDED_Record& r) {
            r.TransID = 2;
            r.DedNumber = uint16_t(number);
            r.Amount = cents(amount);
        });
    crv::test::openAsProgram(company_->path());
}

void PayrollCompany::TearDown()
{
    for (crv::data::File* f : std::initializer_list<crv::data::File*>{
             &GLFISCAL, &PREMP, &PREMPS, &PRPRIOR, &PRPRIORS, &PRTRANS, &PRUNTRAN, &PRDETAIL, &PRTDED, &PRDED, &PRSTATE})
        while (f->isOpen())
            f->close();
    crv::report::setReportTempFolder({});
    Company::TearDown();
    crv::clearTestClock();
}

int64_t PayrollCompany::sql(const std::string& query) const
{
    ovtest::Sql db(company_->database());
    return db.one(query);
}

void PayrollCompany::loadPaycheck(int32_t transId)
{
    PRTRANS.open();
    PRTRANS.clear();
    PRTR.TransID = transId;
    PRTRANS.fetch(PRTRANS.KeyTransID);
    PRTRANS.close();
}

void PayrollCompany::loadEmployee(uint16_t id)
{
    PREMP.open();
    PREMP.clear();
    PRE.EmployeeID = id;
    PREMP.fetch(PREMP.KeyEmployeeID);
    PREMP.close();
}

} // namespace prtest
