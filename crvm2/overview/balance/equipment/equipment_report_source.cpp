// The equipment overview's year figures handed to the equipment reports, so a report prints
// what the overview shows.
#include "crvm2/overview/balance/equipment/equipment_year.h"

#include "crvdata/EQCODE.h"
#include "crvdata/EQCOST.h"
#include "crvdata/EQHEADER.h"
#include "platform/framework/data/keep_buffers.h"
#include "platform/runtime/data/layout.h"
#include "platform/siblings/crveq/equipment_reports.h"

namespace crvm2::equipment {
namespace {

using namespace crvdata;

void reportFigures(crveq::EquipmentReportFigures& r)
{
    crv::KeepBuffers kept(EQC, EQD);
    const std::string id(EQH.EquipmentID.clip());
    r.id = id;
    r.description = std::string(EQH.Description.clip());
    r.year = equipmentYear();
    const YearFigures y = yearFigures(id, r.year);
    r.cost = y.cost;
    r.internalIncome = y.internalIncome;
    r.rentalIncome = y.rentalIncome;
    r.profit = y.profit;
    const bool codes = EQCODE.open() == 0;
    if (EQCOST.open() == 0) {
        EQCOST.clear();
        EQC.EquipmentID = id;
        EQCOST.set(EQCOST.KeyEquipmentID, EQCOST.KeyEquipmentID);
        while (EQCOST.next() == 0 && crv::data::equalNoCase(EQC.EquipmentID.clip(), id)) {
            crveq::EquipmentCategoryFigures c;
            c.category = std::string(EQC.CostCategory.clip());
            c.unit = std::string(EQC.UnitName.clip());
            c.cumulativeUnits = EQC.CumulativeUnitUsed;
            c.cumulativeAmount = EQC.CumulativeAmount;
            const Quantities q = categoryYear(id, EQC.CostCategory.view(), r.year);
            c.units = q.units;
            c.amount = q.amount;
            if (codes) {
                EQCODE.clear();
                EQD.CategoryID = EQC.CostCategory;
                if (EQCODE.fetch(EQCODE.KeyCategoryID) == 0)
                    c.description = std::string(EQD.Description.clip());
            }
            r.categories.push_back(std::move(c));
        }
        EQCOST.close();
    }
    if (codes)
        EQCODE.close();
}

} // namespace

extern const bool reportSourceSet;
const bool reportSourceSet = (crveq::setEquipmentFiguresSource(reportFigures), true);

} // namespace crvm2::equipment
