#include "crvm2/overview/activity/payroll/payroll_figures.h"

#include "crvdata/GLFISCAL.h"
#include "crvdata/PREMP.h"
#include "crvdata/PREMPS.h"
#include "crvdata/PRPRIOR.h"
#include "crvdata/PRPRIORS.h"
#include "crvdata/PRTRANS.h"
#include "crvdata/PRUNTRAN.h"
#include "crvm2/overview/dashboard/series.h"
#include "platform/crvdata/globals/globals.h"
#include "platform/runtime/values/date.h"

namespace crvm2::payroll {

using namespace crvdata;
using crv::ref;

#define CRV_PERIODS(rec, measure) \
    { &rec.Q1##measure##User, &rec.Q2##measure##User, &rec.Q3##measure##User, &rec.Q4##measure##User, &rec.YTD##measure##User }

namespace {

using Fields = std::array<const Money*, 5>;

void addAll(Figure& to, const Fields& from, size_t count = 5)
{
    for (size_t i = 0; i < count; ++i)
        add(to[i], *from[i]);
}

Figure sumOfQuarters(const Figure& f)
{
    Figure r = f;
    r[kYtd] = Money();
    for (size_t i = 0; i < 4; ++i)
        add(r[kYtd], f[i]);
    return r;
}

// The quarter (1 to 4) of a paid period; 0 when it has no fiscal-period record.
uint8_t quarterOf(uint16_t period)
{
    GLFISCAL.clear();
    GLF.FiscalPeriod = period;
    if (GLFISCAL.fetch(GLFISCAL.KeyFiscalPeriodDown) != 0) {
        GLFISCAL.clear();
        return 0;
    }
    return GLF.Quarter;
}

} // namespace

Money ratio(const Money& a, const Money& b)
{
    Money r;
    if (!b.isZero())
        r = crv::Number(a) / crv::Number(b);
    return r;
}

crv::QueueFields queueFields(HoursRow& r)
{
    return {{"HQNUMBER", ref(r.HQNUMBER)}, {"HQAMOUNT", ref(r.HQAMOUNT)}, {"HQLABEL", ref(r.HQLABEL)}};
}
crv::QueueFields queueFields(FederalRow& r)
{
    return {{"FQNUMBER", ref(r.FQNUMBER)}, {"FQPERIOD", ref(r.FQPERIOD)}, {"FQTAX", ref(r.FQTAX)},
            {"FQSS", ref(r.FQSS)},         {"FQMC", ref(r.FQMC)},         {"FQUNEMP", ref(r.FQUNEMP)},
            {"FQLABEL", ref(r.FQLABEL)}};
}
crv::QueueFields queueFields(StateRow& r)
{
    return {{"SQNUMBER", ref(r.SQNUMBER)}, {"SQPERIOD", ref(r.SQPERIOD)}, {"SQTAX", ref(r.SQTAX)},
            {"SQSUTA", ref(r.SQSUTA)},     {"SQWC", ref(r.SQWC)},         {"SQGL", ref(r.SQGL)},
            {"SQSDI", ref(r.SQSDI)},       {"SQLABEL", ref(r.SQLABEL)}};
}

const std::vector<FigureGroup>& figureGroups()
{
    using P = PayrollFigures;
    static const std::vector<FigureGroup> groups = {
        {"Total Payroll",
         {{"Total Gross Pay", "PAYROLL", &P::PAYROLL},
          {"Total Hours", "HOURS", &P::HOURS},
          {"Average Rate", "RATE", &P::RATE},
          {"Total Burden Amount", "BURDEN", &P::BURDEN},
          {"Average Burden Rate", "BURDENRATE", &P::BURDENRATE},
          {"Total Fringes", "FRINGE", &P::FRINGE},
          {"Average Fringe Rate", "FRINGERATE", &P::FRINGERATE},
          {"Total Cost of Payroll", "TOTAL", &P::TOTAL},
          {"Average Rate", "TOTALRATE", &P::TOTALRATE}}},
        {"Federal Taxes && Accruals",
         {{"Federal Wages", "FEDWAGE", &P::FEDWAGE},
          {"Federal Withholding Tax", "FEDTAX", &P::FEDTAX},
          {"Social Security Wages", "SSWAGE", &P::SSWAGE},
          {"Social Security Tax", "SSTAX", &P::SSTAX},
          {"Medicare Wages", "MCWAGE", &P::MCWAGE},
          {"Medicare Tax", "MCTAX", &P::MCTAX},
          {"FUTA Wages", "FUTAWAGE", &P::FUTAWAGE},
          {"FUTA Tax", "FUTATAX", &P::FUTATAX}}},
        {"State Taxes && Accruals",
         {{"State Gross Wages", "STATEWAGE", &P::STATEWAGE},
          {"State Withholding Tax", "STATETAX", &P::STATETAX},
          {"SUTA Tax", "SUTA", &P::SUTA},
          {"State Disability (SDI)", "SDI", &P::SDI},
          {"Workers Compensation", "WC", &P::WC},
          {"General Liability", "GL", &P::GL}}},
        {"Hours && Rates",
         {{"Regular Hours", "REGHR", &P::REGHR},
          {"Regular Wages", "REGWAGE", &P::REGWAGE},
          {"Average Rate", "REGRATE", &P::REGRATE},
          {"Overtime Hours", "OVTHR", &P::OVTHR},
          {"Overtime Wages", "OVTWAGE", &P::OVTWAGE},
          {"Average Rate", "OVTRATE", &P::OVTRATE},
          {"Premium Hours", "PREMHR", &P::PREMHR},
          {"Premium Wages", "PREMWAGE", &P::PREMWAGE},
          {"Average Rate", "PREMRATE", &P::PREMRATE}}},
    };
    return groups;
}

PayrollYear payrollYear()
{
    PayrollYear y;
    const uint16_t current = uint16_t(CURRENTFISCALPERIOD);
    // Back from the current period to the first after the last fourth quarter before a first.
    bool metFirst = false;
    crv::Date currentEnd;
    GLFISCAL.clear();
    GLF.FiscalPeriod = current;
    GLFISCAL.set(GLFISCAL.KeyFiscalPeriodDown, GLFISCAL.KeyFiscalPeriodDown);
    while (GLFISCAL.next() == 0) {
        if (GLF.FiscalPeriod == current)
            currentEnd = GLF.EndDate;
        if (metFirst && GLF.Quarter == 4) {
            y.first = uint16_t(GLF.FiscalPeriod + 1);
            break;
        }
        metFirst = metFirst || GLF.Quarter == 1;
    }
    // Forward to the last before the next year's first quarter, so a later year's paychecks
    // do not join this one's history.
    bool metFourth = false;
    GLFISCAL.clear();
    GLF.FiscalPeriod = current;
    GLFISCAL.set(GLFISCAL.KeyFiscalPeriodUp, GLFISCAL.KeyFiscalPeriodUp);
    while (GLFISCAL.next() == 0) {
        if (metFourth && GLF.Quarter == 1) {
            y.last = uint16_t(GLF.FiscalPeriod - 1);
            break;
        }
        metFourth = metFourth || GLF.Quarter == 4;
    }
    GLFISCAL.clear();
    // The history of the year the current period ends in: the same year as the paychecks
    // whenever the fiscal year follows the calendar.
    y.earningsYear = crv::year(currentEnd.days ? currentEnd : crv::today());
    return y;
}

void computePayroll(GraphQueues& graphs)
{
    PayrollFigures& F = PayrollSet;
    F = PayrollFigures();
    const PayrollYear year = payrollYear();

    PREMP.set();
    while (PREMP.next() == 0) {
        const uint16_t employee = PRE.EmployeeID;
        PRPRIOR.clear();
        PRP.EmployeeID = employee;
        PRP.EarningsYear = year.earningsYear;
        if (PRPRIOR.fetch(PRPRIOR.KeyEmployeeYear) != 0)
            continue;
        addAll(F.REGHR, CRV_PERIODS(PRP, RegHours), 4);
        addAll(F.OVTHR, CRV_PERIODS(PRP, OvertimeHours), 4);
        addAll(F.PREMHR, CRV_PERIODS(PRP, PremiumHours), 4);
        addAll(F.FEDWAGE, CRV_PERIODS(PRP, FedGross));
        addAll(F.FEDTAX, CRV_PERIODS(PRP, FedTax));
        addAll(F.SSTAX, CRV_PERIODS(PRP, SocialSecurity));
        addAll(F.MCTAX, CRV_PERIODS(PRP, Medicare));
        addAll(F.OTHERPAY, CRV_PERIODS(PRP, OtherPay));

        PREMPS.clear();
        PRES.EmployeeID = employee;
        PREMPS.set(PREMPS.KeyEmployeeID, PREMPS.KeyEmployeeID);
        while (PREMPS.next() == 0 && PRES.EmployeeID == employee) {
            PRPRIORS.clear();
            PRPS.EmployeeID = employee;
            PRPS.StateID = PRES.StateID;
            PRPS.EarningsYear = year.earningsYear;
            if (PRPRIORS.fetch(PRPRIORS.KeyEmployeeStateYear) != 0)
                continue;
            addAll(F.STATEWAGE, CRV_PERIODS(PRPS, StateGross));
            addAll(F.STATETAX, CRV_PERIODS(PRPS, StateTax));
            addAll(F.SDI, CRV_PERIODS(PRPS, Disability));
        }

        uint16_t lookedUp = 0;
        uint8_t q = 0;
        bool any = false;
        PRTRANS.clear();
        PRTR.EmployeeID = employee;
        PRTRANS.set(PRTRANS.KeyEmployeeID, PRTRANS.KeyEmployeeID);
        while (PRTRANS.next() == 0 && PRTR.EmployeeID == employee) {
            if (PRTR.FPPaid < year.first || PRTR.FPPaid > year.last)
                continue;
            if (!any || PRTR.FPPaid != lookedUp) {
                q = quarterOf(PRTR.FPPaid);
                lookedUp = PRTR.FPPaid;
                any = true;
            }
            if (q < 1 || q > 4)
                continue;
            const size_t i = q - 1u;
            add(F.REGWAGE[i], PRTR.RegEarnings);
            add(F.OVTWAGE[i], PRTR.OvtEarnings);
            add(F.PREMWAGE[i], PRTR.PremiumEarnings);
            for (const Money* m : {&PRTR.FedUnemp, &PRTR.SSAccrued, &PRTR.MCAccrued, &PRTR.StateUnempAccr,
                                   &PRTR.WCAccrued, &PRTR.LiabAccrued})
                add(F.BURDEN[i], *m);
            add(F.SSWAGE[i], PRTR.SSWages);
            add(F.SSTAX[i], PRTR.SSAccrued);
            add(F.MCWAGE[i], PRTR.MCWages);
            add(F.MCTAX[i], PRTR.MCAccrued);
            add(F.FUTAWAGE[i], PRTR.FUTAWages);
            add(F.FUTATAX[i], PRTR.FedUnemp);
            add(F.SUTA[i], PRTR.StateUnempAccr);
            add(F.WC[i], PRTR.WCAccrued);
            add(F.GL[i], PRTR.LiabAccrued);
            const int32_t trans = PRTR.TransID;
            PRUNTRAN.clear();
            PRUNTR.TransID = trans;
            PRUNTRAN.set(PRUNTRAN.KeyTransID, PRUNTRAN.KeyTransID);
            while (PRUNTRAN.next() == 0 && PRUNTR.TransID == trans)
                if (PRUNTR.PaidBy.clip() == "Employer")
                    add(F.FRINGE[i], PRUNTR.Amount);
        }
    }

    for (Figure* f : {&F.FRINGE, &F.BURDEN, &F.SSWAGE, &F.SSTAX, &F.MCWAGE, &F.MCTAX, &F.FUTAWAGE, &F.FUTATAX,
                      &F.SUTA, &F.WC, &F.GL, &F.SDI, &F.REGHR, &F.OVTHR, &F.PREMHR, &F.REGWAGE, &F.OVTWAGE,
                      &F.PREMWAGE})
        *f = sumOfQuarters(*f);
    for (size_t i = 0; i < 5; ++i) {
        F.PAYROLL[i] = plus(F.FEDWAGE[i], F.OTHERPAY[i]);
        F.TOTAL[i] = plus(F.PAYROLL[i], F.BURDEN[i]);
        F.HOURS[i] = plus(plus(F.REGHR[i], F.OVTHR[i]), F.PREMHR[i]);
        F.RATE[i] = ratio(F.PAYROLL[i], F.HOURS[i]);
        F.BURDENRATE[i] = ratio(F.BURDEN[i], F.HOURS[i]);
        F.FRINGERATE[i] = ratio(F.FRINGE[i], F.HOURS[i]);
        F.TOTALRATE[i] = ratio(F.TOTAL[i], F.HOURS[i]);
        F.REGRATE[i] = ratio(F.REGWAGE[i], F.REGHR[i]);
        F.OVTRATE[i] = ratio(F.OVTWAGE[i], F.OVTHR[i]);
        F.PREMRATE[i] = ratio(F.PREMWAGE[i], F.PREMHR[i]);
    }

    auto& gq = PayrollGraphQueue;
    gq.free();
    for (auto [n, amount, label] : {std::tuple{1, F.FRINGE[kYtd], "Fringes"}, std::tuple{2, F.BURDEN[kYtd], "Burden"},
                                    std::tuple{3, F.PAYROLL[kYtd], "Gross Pay"}}) {
        gq.GQNUMBER = uint8_t(n);
        gq.GQAMOUNT = amount;
        gq.GQLABEL = label;
        gq.add();
    }
    auto& hq = graphs.HQ;
    hq.free();
    for (auto [n, amount, label] : {std::tuple{1, F.PREMHR[kYtd], "Premium Hours"},
                                    std::tuple{2, F.OVTHR[kYtd], "Overtime Hours"},
                                    std::tuple{3, F.REGHR[kYtd], "Regular Hours"}}) {
        hq.HQNUMBER = uint8_t(n);
        hq.HQAMOUNT = amount;
        hq.HQLABEL = label;
        hq.add();
    }
    auto& fq = graphs.FQ;
    fq.free();
    auto& sq = graphs.SQ;
    sq.free();
    for (size_t i = 0; i < 5; ++i) {
        if (i < 4) {
            fq.FQNUMBER = uint8_t(i + 1);
            fq.FQPERIOD = kPeriods[i];
            fq.FQLABEL = kPeriods[i];
            fq.FQTAX = F.FEDTAX[i];
            fq.FQSS = F.SSTAX[i];
            fq.FQMC = F.MCTAX[i];
            fq.FQUNEMP = F.FUTATAX[i];
            fq.add();
        }
        sq.SQNUMBER = uint8_t(i + 1);
        sq.SQPERIOD = kPeriods[i];
        sq.SQLABEL = kPeriods[i];
        sq.SQTAX = F.STATETAX[i];
        sq.SQSUTA = F.SUTA[i];
        sq.SQWC = F.WC[i];
        sq.SQGL = F.GL[i];
        sq.SQSDI = F.SDI[i];
        sq.add();
    }
}

void HistoryRefresh::begin() { totals_ = {}; }

void HistoryRefresh::addRecord()
{
    const Fields fields[8] = {CRV_PERIODS(PRP, RegHours),     CRV_PERIODS(PRP, OvertimeHours),
                              CRV_PERIODS(PRP, PremiumHours), CRV_PERIODS(PRP, FedGross),
                              CRV_PERIODS(PRP, FedTax),       CRV_PERIODS(PRP, SocialSecurity),
                              CRV_PERIODS(PRP, Medicare),     CRV_PERIODS(PRP, OtherPay)};
    for (size_t m = 0; m < 8; ++m)
        addAll(totals_[m], fields[m]);
}

void HistoryRefresh::store()
{
    PayrollFigures& F = PayrollSet;
    Figure* to[8] = {&F.REGHR, &F.OVTHR, &F.PREMHR, &F.FEDWAGE, &F.FEDTAX, &F.SSTAX, &F.MCTAX, &F.OTHERPAY};
    for (size_t m = 0; m < 8; ++m)
        *to[m] = totals_[m];
}

} // namespace crvm2::payroll
