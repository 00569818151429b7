#pragma once
// The worksheet's figures that are computed and never stored, and the routines that fill and
// search the ledger marking list. They work on the worksheet's GLREC and GLMASTER buffers.
#include <cstddef>
#include <string>

#include "crvm2/bankrec/rec_lists.h"
#include "crvm2/bankrec/rec_values.h"
#include "crvm2/frame/pay_rights.h"

namespace crvm2::bankrec {

// The entry in the GLTRANS buffer: its signed amount (a credit negative), its description as
// the worksheet's lists give it, and its side (1 checks and other payments, 0 deposits).
Amount signedAmount();
std::string transactionDescription();
uint8_t checkSide();
// Beyond the cutoff of the GLREC buffer.
bool beyondCutoff();
// The sort form of a check number: "1000:2" as 1000, a number zero padded to 15.
std::string sortCheckNo(std::string_view checkNo);

// False when the account's balance of the latest period cannot be read (said to the user).
bool loadAccountFigures();
void computeAccountBalances();
void computeBalanceAtCutoff();
std::string cutoffFPDescription(uint16_t period);
void snapshotStoredMarks();
// Refills the ledger marking list under the cutoff; keepMarks takes each entry's mark from the
// saved-status list where it holds one. Payroll amounts the user may not see are masked.
void loadLedgerList(bool keepMarks, const PayRights& rights);
// Marks positions first to last (either order) and sums the marked totals afresh.
void markListRange(size_t first, size_t last);
// Sums GLR:ClearedChecks and GLR:ClearedDeposits over the marked entries.
void sumMarked();

// Sorts the marking list by one of its columns (1 the mark icon, which does not sort; 2 "Check #"
// to 8 "Record #"), descending when asked; column 0 restores the default order.
void sortLedgerList(int column, bool descending);

struct Search {
    std::string type; // "Check #", "Date", "Amount", "Description", "Fiscal Period", "Record #"
    std::string text;
    crv::Date date;
    Amount amount;
    uint32_t record = 0;
};
// The position of the first entry after selected (wrapping round, selected last) that matches,
// 0 when none does.
size_t searchLedgerList(const Search& s, size_t selected);

} // namespace crvm2::bankrec
