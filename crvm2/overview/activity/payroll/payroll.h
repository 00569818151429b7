#pragma once
// The payroll drill-downs: the company's payroll overview, one employee, one paycheck.
#include <cstdint>
#include <string>

#include "crvm2/overview/activity/payroll/employee_cost.h"
#include "platform/runtime/values/str.h"

namespace crvm2 {

// The company's payroll of the year with its employee list; its figures stay for the report.
void OVPayroll();
// The payroll overview opened by its exported name (the host's menu, other modules): refused
// without the pay right, as the company overview refuses its payroll figure.
void OVPayrollByName();
// One employee, read-only: the PRE: buffer holds it; GLOBALREQUEST 2 or 6.
void OVViewEmp();
// One posted paycheck, read-only: the PRTR: buffer holds it; GLOBALREQUEST 2 or 6.
void OVViewPRTrans();
// The "Payroll Overview" or the "Employee Overview" of OvEmployeeID, by REPORTFILTER.
void PrintOverview3();

// The employee the employee overview report prints.
inline uint16_t OvEmployeeID = 0;
// The filter flags of the payroll overview's list, kept between openings.
inline uint8_t ShowActive = 1, ShowInactive = 1;

namespace payroll {
// The employee in the PRE: buffer last name first: "Last, First M." when the full name is in
// that standard form, else "Last, " and what precedes the last name in the full name.
std::string lastNameFirst();
} // namespace payroll

} // namespace crvm2
