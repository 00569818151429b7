#pragma once
// The figures that forms print beside a record's own fields though the books keep them in other
// files: an account's balance and its debit or credit side (GLM:Balance, GLM:Debit, GLM:Credit),
// what a customer owes (ARC:Owed), and a job's previous certificates and current payment due on
// its application for payment (JCH:PreviousCertificates, JCH:CurrentPaymentDue).
#include <cstdint>
#include <functional>
#include <string_view>

#include "platform/runtime/values/number.h"

namespace crvmisc {

// An account's balance at the end of a fiscal period, debit-positive: the running balance of
// its record for that period (none, no balance). Every trial balance takes it from here, so
// that income and expense accounts count the period's year only and the totals agree.
crv::Number balanceAtPeriod(std::string_view account, uint16_t period);

// What a customer owes, by the rule of the module's receivables figures: the module installs it
// before it prints, so that a listing agrees with its receivables overview.
void setCustomerOwed(std::function<crv::Number(uint32_t customer)> owed);

// Registers them with the form kit, once for the process: the sibling modules keep these books.
void registerBookFigures();

} // namespace crvmisc
