#pragma once
// The cost of one employee to the company this year: hours, gross, employer burden and fringes
// with their hourly rates, for the month, the quarters and the year. One module-wide set, as the
// employee overview last computed it; the employee overview report prints it.
#include <array>

#include "crvm2/overview/dashboard/money.h"

namespace crvm2::payroll {

// MTD, Q1 .. Q4, YTD.
using CostFigure = std::array<Money, 6>;
constexpr size_t kMtd = 0, kCostYtd = 5;

struct EmployeeCost {
    CostFigure HOURS, RATE, BURDEN, BRATE, FRINGE, FRATE, TOTAL, TRATE;
};
inline EmployeeCost EmployeeCostSet;

// For the employee in the PRE: buffer and its current-year PRPRIOR record in the buffer (cleared
// when it has none). PRTRANS, GLFISCAL and PRUNTRAN must be open.
void computeEmployeeCost();

} // namespace crvm2::payroll
