#pragma once
// The payroll module's sample-data procedure for paycheck forms: the signed-on user's paycheck
// print rows (PRCPRINT), one a paycheck with its earnings, deductions and year-to-date figures.
namespace crvpr {

// DECIMALVARIABLE names one check by its number, or (the form manager's 1, and the other
// sentinels crvmisc::asksForLatest names) asks for the latest paychecks; a company with no
// paychecks gets one sample paycheck, marked as such.
void CREATEPRCPRINT();

} // namespace crvpr
