#pragma once
// A small contractor's books for the overview tests: a few customers, vendors, invoices with
// applications and retention at several ages, receipts, cash and card accounts, a statement
// layout, jobs with ledger lines after an earlier period, payroll, equipment and orders.
// Today is 15 June 2026; the current fiscal period is 18 (June 2026); periods 1 to 20 are the
// months from January 2025.
#include "platform/runtime/values/date.h"

namespace ovtest {

inline constexpr unsigned kCurrentPeriod = 18;
inline constexpr unsigned kAsOf = 15; // March 2026
inline crv::Date testToday() { return crv::date(6, 15, 2026); }

// Writes the rows into the current company (its files registered and the clock set).
void writeSmallCompany();

} // namespace ovtest
