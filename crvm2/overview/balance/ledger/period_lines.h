#pragma once
// The ledger lines of one fiscal period as the transaction list holds them: read, sorted by a
// column, given their running balance and checked for postings that do not balance.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/runtime/values/date.h"
#include "platform/runtime/values/decimal.h"
#include "platform/runtime/values/str.h"

namespace crvm2::balance {

using Amount = crv::Decimal<15, 2>;

struct PeriodLine {
    uint32_t recordId = 0;
    crv::Str<5> fpLabel;
    crv::Date date{};
    crv::Str<3> journalId;
    uint32_t journalNo = 0;
    crv::Str<12> account;
    crv::Str<30> subsidiary;
    Amount debit, credit, balance;
    uint16_t period = 0;
    crv::Str<10> checkNo;
};

// The lines of the period in GLT:KeyFiscalPeriod order; salesOnly: those on accounts of type 'S'.
std::vector<PeriodLine> readPeriodLines(uint16_t period, bool salesOnly);
// column from 0 in the list's order (record number .. balance); -1: journal id, then number.
void sortPeriodLines(std::vector<PeriodLine>& lines, int column, bool descending);
// From 0 down the rows: a credit subtracts, any other row adds its debit.
void runningBalances(std::vector<PeriodLine>& lines);

struct OutOfBalance {
    int count = 0;
    std::string text; // "|" and each posting's line, at most 200 characters
};
// Runs of rows with one journal number (in the rows' order) whose net is not zero.
OutOfBalance findOutOfBalancePostings(const std::vector<PeriodLine>& lines);

} // namespace crvm2::balance
