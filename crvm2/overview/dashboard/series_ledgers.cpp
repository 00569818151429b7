// The series computed from the ledgers when a graph is drawn: equipment, cash and credit
// cards, income and profit by month, payroll distribution, open orders by issue month.
#include <array>

#include "crvdata/EQCOST.h"
#include "crvdata/EQHEADER.h"
#include "crvdata/EQPRIOR.h"
#include "crvdata/EQPRIORC.h"
#include "crvdata/GLBAL.h"
#include "crvdata/GLFISCAL.h"
#include "crvdata/GLGROUP.h"
#include "crvdata/GLGRPMEM.h"
#include "crvdata/GLMASTER.h"
#include "crvdata/PODETAIL.h"
#include "crvdata/POMASTER.h"
#include "crvdata/PREMP.h"
#include "crvdata/PRPRIOR.h"
#include "crvdata/PRTRANS.h"
#include "crvdata/PRUNTRAN.h"
#include "crvm2/frame/equipment_year.h"
#include "crvm2/overview/dashboard/module_values.h"
#include "crvm2/overview/dashboard/opened_files.h"
#include "crvm2/overview/dashboard/sections.h"
#include "crvm2/overview/dashboard/series_point.h"
#include "crvm2/overview/dashboard/statement.h"
#include "platform/crvdata/globals/globals.h"
#include "platform/runtime/values/date.h"

namespace crvm2 {

void buildEquipSeries()
{
    using namespace crvdata;
    OpenedFiles files{&EQHEADER, &EQCOST, &EQPRIOR, &EQPRIORC};
    // The year's figures, as the equipment windows show them, kept per piece of equipment and
    // per cost category.
    const int32_t year = equipmentYear();
    Money revenue, costs;
    EQHEADER.set();
    while (EQHEADER.next() == 0) {
        EQPRIOR.clear();
        EQP.EquipmentID = EQH.EquipmentID;
        EQP.Year = year;
        if (EQPRIOR.fetch(EQPRIOR.KeyEquipmentYear) == 0) {
            add(revenue, EQP.InternalIncome);
            add(revenue, EQP.RentalIncome);
        }
    }
    EQCOST.set();
    while (EQCOST.next() == 0) {
        EQPRIORC.clear();
        EQPC.EquipmentID = EQC.EquipmentID;
        EQPC.Category = EQC.CostCategory;
        EQPC.Year = year;
        if (EQPRIORC.fetch(EQPRIORC.KeyEquipmentCategoryYear) == 0)
            add(costs, EQPC.Amount);
    }
    auto& q = EquipGraphQueue;
    q.free();
    using R = EquipGraphRow;
    point(q, &R::EQNUMBER, &R::EQVALUE, &R::EQLABEL, "Revenue", revenue);
    point(q, &R::EQNUMBER, &R::EQVALUE, &R::EQLABEL, "Costs", costs);
    point(q, &R::EQNUMBER, &R::EQVALUE, &R::EQLABEL, "Profit", minus(revenue, costs));
}

void buildCashSeries(bool credit, SeriesFor use)
{
    using namespace crvdata;
    OpenedFiles files{&GLFISCAL, &GLMASTER, &GLBAL};
    const uint16_t period = uint16_t(ov::lastPeriod());
    auto& q = CashGraphQueue;
    q.free();
    uint8_t read = 0;
    GLMASTER.set(GLMASTER.KeyAccount);
    while (GLMASTER.next() == 0) {
        if (GLM.AccountType[0] != (credit ? 'V' : 'C'))
            continue;
        ++read;
        GLBAL_.AccountNumber = GLM.AccountNumber;
        GLBAL_.FiscalPeriod = period;
        if (GLBAL.fetch(GLBAL.KeyAccountFP) != 0)
            continue;
        Money v = GLBAL_.RunningBalance;
        if (credit)
            v = minus(Money(), v);
        // The report numbers its points by the accounts read, skipped ones included.
        q.CQNUMBER = use == SeriesFor::Report ? read : uint8_t(q.records() + 1);
        q.CQVALUE = v;
        q.CQLABEL = std::string(GLM.AccountNumber.clip()) + " - " + std::string(GLM.Description.clip());
        q.add();
    }
}

void buildProfitSeries([[maybe_unused]] SeriesFor use)
{
    using namespace crvdata;
    OpenedFiles files{&GLFISCAL, &GLMASTER, &GLBAL, &GLGROUP, &GLGRPMEM};
    auto& q = ProfitGraphQueue;
    q.free();
    const int64_t current = CURRENTFISCALPERIOD;
    for (int64_t k = current - 12; k <= current; ++k) {
        if (k < 1)
            continue;
        GLF.FiscalPeriod = uint16_t(k);
        // A period not on file has no point.
        if (GLFISCAL.fetch(GLFISCAL.KeyFiscalPeriodDown) != 0)
            continue;
        const crv::Str<5> label = GLF.FPLabel;
        Money profit, income;
        // The printed series add the same format as the window's: walking every layout would count
        // an account once for each format that lists it.
        forEachIncomeMember(OvStatementID, false, [&](std::string_view account) {
            GLBAL_.AccountNumber = account;
            GLBAL_.FiscalPeriod = uint16_t(k);
            if (GLBAL.fetch(GLBAL.KeyAccountFP) != 0)
                return;
            sub(profit, GLBAL_.Balance);
            GLM.AccountNumber = account;
            if (GLMASTER.fetch(GLMASTER.KeyAccount) == 0 && GLM.AccountType[0] == 'S')
                sub(income, GLBAL_.Balance);
        });
        q.PQNUMBER = uint8_t(q.records() + 1);
        q.PQLABEL = label.view();
        q.PQVALUE = profit;
        q.PQREVENUE = income;
        q.add();
    }
}

// Walking down from the current period: once a period of the year's first quarter has been
// passed, the next one of a fourth quarter is last year's end. 0 when the file ends first.
static uint16_t fiscalYearFirstPeriod()
{
    using namespace crvdata;
    GLF.FiscalPeriod = uint16_t(CURRENTFISCALPERIOD);
    GLFISCAL.set(GLFISCAL.KeyFiscalPeriodDown, GLFISCAL.KeyFiscalPeriodDown);
    bool firstQuarter = false;
    while (GLFISCAL.next() == 0) {
        if (GLF.Quarter == 1)
            firstQuarter = true;
        else if (firstQuarter && GLF.Quarter == 4)
            return uint16_t(GLF.FiscalPeriod + 1);
    }
    return 0;
}

void buildPayrollSeries()
{
    using namespace crvdata;
    OpenedFiles files{&PREMP, &PRPRIOR, &PRTRANS, &PRUNTRAN, &GLFISCAL};
    const uint16_t firstPeriod = fiscalYearFirstPeriod();
    const int32_t year = crv::year(crv::today());
    Money gross, burden, fringes;
    PREMP.set();
    while (PREMP.next() == 0) {
        const uint16_t employee = PRE.EmployeeID;
        PRP.EmployeeID = employee;
        PRP.EarningsYear = year;
        if (PRPRIOR.fetch(PRPRIOR.KeyEmployeeYear) == 0) {
            add(gross, PRP.YTDFedGrossUser);
            add(gross, PRP.YTDOtherPayUser);
        }
        PRTR.EmployeeID = employee;
        PRTRANS.set(PRTRANS.KeyEmployeeID, PRTRANS.KeyEmployeeID);
        while (PRTRANS.next() == 0 && PRTR.EmployeeID == employee) {
            if (PRTR.FPPaid < firstPeriod)
                continue;
            for (const Money* m : {&PRTR.FedUnemp, &PRTR.SSAccrued, &PRTR.MCAccrued, &PRTR.StateUnempAccr,
                                   &PRTR.WCAccrued, &PRTR.LiabAccrued})
                add(burden, *m);
            const int32_t trans = PRTR.TransID;
            PRUNTR.TransID = trans;
            PRUNTRAN.set(PRUNTRAN.KeyTransID, PRUNTRAN.KeyTransID);
            while (PRUNTRAN.next() == 0 && PRUNTR.TransID == trans)
                if (PRUNTR.PaidBy == "Employer")
                    add(fringes, PRUNTR.Amount);
        }
    }
    auto& q = PayrollGraphQueue;
    q.free();
    using R = PayrollGraphRow;
    point(q, &R::GQNUMBER, &R::GQAMOUNT, &R::GQLABEL, "Fringes", fringes);
    point(q, &R::GQNUMBER, &R::GQAMOUNT, &R::GQLABEL, "Burden", burden);
    point(q, &R::GQNUMBER, &R::GQAMOUNT, &R::GQLABEL, "Gross Pay", gross);
}

void buildPOSeries()
{
    using namespace crvdata;
    OpenedFiles files{&POMASTER, &PODETAIL};
    static constexpr std::array<const char*, 12> months = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                                           "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    const crv::Date today = crv::today();
    const int m = crv::month(today), y = crv::year(today);
    const crv::Date first = m >= 5 ? crv::date(m - 4, 1, y) : crv::date(m + 8, 1, y - 1);
    Money prior;
    std::array<Money, 5> back; // back[k]: k months before the current one
    POM.Reconciled = 0;
    POMASTER.set(POMASTER.KeyReconciled, POMASTER.KeyReconciled);
    while (POMASTER.next() == 0 && POM.Reconciled < 2) {
        const Money open = openAmount();
        if (POM.IssueDate < first) {
            add(prior, open);
            continue;
        }
        int k = m - crv::month(POM.IssueDate);
        if (k < 0)
            k += 12;
        if (k <= 4)
            add(back[size_t(k)], open);
    }
    auto& q = POGraphQueue;
    q.free();
    using R = POGraphRow;
    point(q, &R::POQNUMBER, &R::POQVALUE, &R::POQLABEL, "Prior", prior);
    for (int k = 4; k >= 0; --k)
        point(q, &R::POQNUMBER, &R::POQVALUE, &R::POQLABEL, months[size_t((m - 1 - k + 12) % 12)], back[size_t(k)]);
}

bool buildGraphSeries(std::string_view kind, SeriesFor use)
{
    if (kind == "AR")
        buildARAgingSeries();
    else if (kind == "AP")
        buildAPSeries();
    else if (kind == "JC")
        buildJobSeries();
    else if (kind == "EQ")
        buildEquipSeries();
    else if (kind == "Cash" || kind == "Credit")
        buildCashSeries(kind == "Credit", use);
    else if (kind == "Profit")
        buildProfitSeries(use);
    else if (kind == "PR")
        buildPayrollSeries();
    else if (kind == "PO")
        buildPOSeries();
    else
        return false;
    return true;
}

} // namespace crvm2
