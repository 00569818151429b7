#pragma once
// A contractor with two jobs whose ids share a prefix, one of them O'BRIEN: cost lines of
// every type (one with a letter of none), change orders of every status, subcontract invoices
// with payments, retention, purchase orders with open lines, paid and unpaid payroll, billings,
// receipts and ledger lines. Today is 15 June 2026.
#include "platform/runtime/values/date.h"

namespace jobtest {

inline constexpr const char* kJob = "O'BRIEN";
inline constexpr const char* kOther = "O'BRIEN2";
inline crv::Date testToday() { return crv::date(6, 15, 2026); }

// Writes the rows into the current company (its files registered and the clock set).
void writeJobCompany();

} // namespace jobtest
