#include "crvm2/overview/activity/payroll/employee_cost.h"

#include "crvdata/GLFISCAL.h"
#include "crvdata/PREMP.h"
#include "crvdata/PRPRIOR.h"
#include "crvdata/PRTRANS.h"
#include "crvdata/PRUNTRAN.h"
#include "crvm2/overview/activity/payroll/payroll_figures.h"
#include "platform/crvdata/globals/globals.h"
#include "platform/runtime/values/date.h"

namespace crvm2::payroll {

using namespace crvdata;

namespace {

// The first period of the current fiscal year: back from the current period while the periods
// end in the same calendar year as it.
uint16_t firstPeriodOfYear()
{
    const uint16_t current = uint16_t(CURRENTFISCALPERIOD);
    uint16_t first = current;
    int year = 0;
    GLFISCAL.clear();
    GLF.FiscalPeriod = current;
    GLFISCAL.set(GLFISCAL.KeyFiscalPeriodDown, GLFISCAL.KeyFiscalPeriodDown);
    while (GLFISCAL.next() == 0) {
        if (GLF.FiscalPeriod == current)
            year = crv::year(GLF.EndDate);
        if (crv::year(GLF.EndDate) < year)
            break;
        first = GLF.FiscalPeriod;
    }
    return first;
}

// Employer-paid fringe lines of the paycheck in the PRTR: buffer.
Money fringeOf(int32_t trans)
{
    Money sum;
    PRUNTRAN.clear();
    PRUNTR.TransID = trans;
    PRUNTRAN.set(PRUNTRAN.KeyTransID, PRUNTRAN.KeyTransID);
    while (PRUNTRAN.next() == 0 && PRUNTR.TransID == trans)
        if (PRUNTR.PaidBy.clip() == "Employer")
            add(sum, PRUNTR.Amount);
    return sum;
}

} // namespace

void computeEmployeeCost()
{
    EmployeeCost& C = EmployeeCostSet;
    C = EmployeeCost();
    const uint16_t current = uint16_t(CURRENTFISCALPERIOD);
    const uint16_t first = firstPeriodOfYear();
    const uint16_t employee = PRE.EmployeeID;
    // The history record in the buffer stays as the caller read it.
    const PRPRIOR_Record history = PRP;
    PRTRANS.clear();
    PRTR.EmployeeID = employee;
    PRTRANS.set(PRTRANS.KeyEmployeeID, PRTRANS.KeyEmployeeID);
    while (PRTRANS.next() == 0 && PRTR.EmployeeID == employee) {
        if (PRTR.FPPaid < first)
            continue;
        // Only what was paid and stands: a voided paycheck and the one that voids it cancel out.
        if (PRTR.Paid != 1 || PRTR.VoidTransID != 0)
            continue;
        Money burden;
        for (const Money* m : {&PRTR.SSAccrued, &PRTR.MCAccrued, &PRTR.FedUnemp, &PRTR.WCAccrued, &PRTR.LiabAccrued,
                               &PRTR.StateUnempAccr})
            add(burden, *m);
        const Money fringe = fringeOf(PRTR.TransID);
        if (PRTR.FPPaid == current) {
            add(C.BURDEN[kMtd], burden);
            add(C.FRINGE[kMtd], fringe);
        }
        GLFISCAL.clear();
        GLF.FiscalPeriod = PRTR.FPPaid;
        const uint8_t q = GLFISCAL.fetch(GLFISCAL.KeyFiscalPeriodDown) == 0 ? GLF.Quarter : 0;
        if (q >= 1 && q <= 4) {
            add(C.BURDEN[q], burden);
            add(C.FRINGE[q], fringe);
        }
    }
    GLFISCAL.clear();
    PRP = history;
    for (size_t q = 1; q <= 4; ++q) {
        add(C.BURDEN[kCostYtd], C.BURDEN[q]);
        add(C.FRINGE[kCostYtd], C.FRINGE[q]);
    }
    const std::array<Money, 6> gross = {PRE.MTDFEDGROSS,    PRP.Q1FedGrossUser, PRP.Q2FedGrossUser,
                                        PRP.Q3FedGrossUser, PRP.Q4FedGrossUser, PRP.YTDFedGrossUser};
    C.HOURS[kMtd] = plus(plus(PRE.MTDREGHOURS, PRE.MTDOVERTIMEHOURS), PRE.MTDPREMIUMHOURS);
    C.HOURS[1] = plus(plus(PRP.Q1RegHoursUser, PRP.Q1OvertimeHoursUser), PRP.Q1PremiumHoursUser);
    C.HOURS[2] = plus(plus(PRP.Q2RegHoursUser, PRP.Q2OvertimeHoursUser), PRP.Q2PremiumHoursUser);
    C.HOURS[3] = plus(plus(PRP.Q3RegHoursUser, PRP.Q3OvertimeHoursUser), PRP.Q3PremiumHoursUser);
    C.HOURS[4] = plus(plus(PRP.Q4RegHoursUser, PRP.Q4OvertimeHoursUser), PRP.Q4PremiumHoursUser);
    C.HOURS[kCostYtd] = plus(plus(PRP.YTDRegHoursUser, PRP.YTDOvertimeHoursUser), PRP.YTDPremiumHoursUser);
    for (size_t i = 0; i < 6; ++i) {
        C.TOTAL[i] = plus(plus(gross[i], C.BURDEN[i]), C.FRINGE[i]);
        C.RATE[i] = ratio(gross[i], C.HOURS[i]);
        C.BRATE[i] = ratio(C.BURDEN[i], C.HOURS[i]);
        C.FRATE[i] = ratio(C.FRINGE[i], C.HOURS[i]);
        C.TRATE[i] = ratio(C.TOTAL[i], C.HOURS[i]);
    }
}

} // namespace crvm2::payroll
