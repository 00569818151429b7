#pragma once
// The payroll module's e-mail of a posting's PDF vouchers, in its least form: REPORTFILTER
// names the vouchers ("Paychecks" or "APChecks"), DECIMALVARIABLE the posting's journal.
namespace crvpr {

void EMAILVOUCHERS();

} // namespace crvpr
