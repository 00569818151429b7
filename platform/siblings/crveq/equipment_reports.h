#pragma once
// The equipment module's cost reports in their least form: the equipment listing, the analysis
// and detail reports and the cost category listing, over every piece of equipment, with the
// year's figures the module's equipment overview computes (handed here when the module loads).
#include <cstdint>
#include <string>
#include <vector>

#include "platform/runtime/values/decimal.h"

namespace crveq {

using Money = crv::Decimal<15, 2>;

struct EquipmentCategoryFigures {
    std::string category, description, unit;
    Money units, amount;                 // the year's
    Money cumulativeUnits, cumulativeAmount;
};

struct EquipmentReportFigures {
    std::string id, description;
    int32_t year = 0;
    Money cost, internalIncome, rentalIncome, profit;
    std::vector<EquipmentCategoryFigures> categories;
};

// Fills f for the equipment in the EQHEADER buffer.
using EquipmentFiguresSource = void (*)(EquipmentReportFigures& f);
void setEquipmentFiguresSource(EquipmentFiguresSource source);

void PRINTEQLISTING();
void PRINTEQANALYSIS();
void PRINTEQDETAIL();
void PRINTEQCATEGORYLIST();

} // namespace crveq
