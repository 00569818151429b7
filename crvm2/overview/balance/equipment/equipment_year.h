#pragma once
// The equipment year and its figures: the year is the calendar year of the current fiscal
// period's last day; a missing year or month record counts as zero.
#include <cstdint>
#include <string_view>

#include "crvm2/frame/equipment_year.h"
#include "platform/runtime/values/decimal.h"

namespace crvm2::equipment {

using Amount = crv::Decimal<15, 2>;

using crvm2::equipmentYear;

struct YearFigures {
    Amount cost, internalIncome, rentalIncome, profit;
};
// One piece of equipment's year: the cost of its categories, its income and the profit.
YearFigures yearFigures(std::string_view equipmentId, int32_t year);

struct Quantities {
    Amount units, amount;
};
struct YearIncome {
    Quantities internal, rental;
};
YearIncome yearIncome(std::string_view equipmentId, int32_t year); // EQPRIOR
YearIncome monthIncome(std::string_view equipmentId, int32_t year, uint32_t period); // EQPRIORM
// One cost category's year (EQPRIORC) and month (EQPRIORCM) figures.
Quantities categoryYear(std::string_view equipmentId, std::string_view category, int32_t year);
Quantities categoryMonth(std::string_view equipmentId, std::string_view category, int32_t year, uint32_t period);

} // namespace crvm2::equipment
