#include "crvm2/overview/balance/equipment/equipment_year.h"

#include "crvdata/EQCOST.h"
#include "crvdata/EQPRIOR.h"
#include "crvdata/EQPRIORC.h"
#include "crvdata/EQPRIORCM.h"
#include "crvdata/EQPRIORM.h"
#include "platform/crvdata/globals/globals.h"
#include "platform/runtime/data/layout.h"

namespace crvm2::equipment {

using namespace crvdata;

Quantities categoryYear(std::string_view equipmentId, std::string_view category, int32_t year)
{
    Quantities q;
    if (EQPRIORC.open() != 0)
        return q;
    EQPRIORC.clear();
    EQPC.EquipmentID = equipmentId;
    EQPC.Category = category;
    EQPC.Year = year;
    if (EQPRIORC.fetch(EQPRIORC.KeyEquipmentCategoryYear) == 0)
        q = {EQPC.Units, EQPC.Amount};
    EQPRIORC.close();
    return q;
}

Quantities categoryMonth(std::string_view equipmentId, std::string_view category, int32_t year, uint32_t period)
{
    Quantities q;
    if (EQPRIORCM.open() != 0)
        return q;
    EQPRIORCM.clear();
    EQPCM.EquipmentID = equipmentId;
    EQPCM.Category = category;
    EQPCM.Year = year;
    EQPCM.FiscalPeriod = uint16_t(period);
    if (EQPRIORCM.fetch(EQPRIORCM.KeyEquipmentCategoryYearPeriod) == 0)
        q = {EQPCM.Units, EQPCM.Amount};
    EQPRIORCM.close();
    return q;
}

YearIncome yearIncome(std::string_view equipmentId, int32_t year)
{
    YearIncome i;
    if (EQPRIOR.open() != 0)
        return i;
    EQPRIOR.clear();
    EQP.EquipmentID = equipmentId;
    EQP.Year = year;
    if (EQPRIOR.fetch(EQPRIOR.KeyEquipmentYear) == 0) {
        i.internal = {EQP.InternalUnits, EQP.InternalIncome};
        i.rental = {EQP.RentalUnits, EQP.RentalIncome};
    }
    EQPRIOR.close();
    return i;
}

YearIncome monthIncome(std::string_view equipmentId, int32_t year, uint32_t period)
{
    YearIncome i;
    if (EQPRIORM.open() != 0)
        return i;
    EQPRIORM.clear();
    EQPM.EquipmentID = equipmentId;
    EQPM.Year = year;
    EQPM.FiscalPeriod = uint16_t(period);
    if (EQPRIORM.fetch(EQPRIORM.KeyEquipmentYearPeriod) == 0) {
        i.internal = {EQPM.InternalUnits, EQPM.InternalIncome};
        i.rental = {EQPM.RentalUnits, EQPM.RentalIncome};
    }
    EQPRIORM.close();
    return i;
}

YearFigures yearFigures(std::string_view equipmentId, int32_t year)
{
    YearFigures f;
    const YearIncome i = yearIncome(equipmentId, year);
    f.internalIncome = i.internal.amount;
    f.rentalIncome = i.rental.amount;
    if (EQCOST.open() == 0) {
        const EQCOST_Record saved = EQC;
        EQCOST.clear();
        EQC.EquipmentID = equipmentId;
        EQCOST.set(EQCOST.KeyEquipmentID, EQCOST.KeyEquipmentID);
        while (EQCOST.next() == 0 && crv::data::equalNoCase(EQC.EquipmentID.clip(), crv::Str<10>(equipmentId).clip()))
            f.cost += categoryYear(equipmentId, EQC.CostCategory.view(), year).amount;
        EQC = saved;
        EQCOST.close();
    }
    f.profit = crv::Number(f.internalIncome) + crv::Number(f.rentalIncome) - crv::Number(f.cost);
    return f;
}

} // namespace crvm2::equipment

namespace crvm2::equipment {
// The equipment reports' source (equipment_report_source.cpp) is linked wherever these figures are.
extern const bool reportSourceSet;
extern const bool* const reportSourceLinked;
const bool* const reportSourceLinked = &reportSourceSet;
} // namespace crvm2::equipment
