#pragma once
// The values the reconciliation's procedures hand to each other, and the worksheet's figures:
// one copy for the whole module, named as the windows and reports bind them.
#include <cstdint>

#include "platform/runtime/values/date.h"
#include "platform/runtime/values/decimal.h"
#include "platform/runtime/values/str.h"

namespace crvm2::bankrec {

using Amount = crv::Decimal<15, 2>;

inline crv::Str<12> AccountToPrint;     // the account the reconciliation reports print for
inline uint8_t IncludeListings = 0;     // 1: the analysis report itemises cleared and outstanding
inline uint8_t PrintingPrior = 0;       // 1: the report is for a completed reconciliation
inline crv::Date MOD_CUTOFFDATE;        // MOD:CUTOFFDATE: outstanding cutoff of a completed one
inline uint32_t MOD_RANGESTART = 0;     // MOD:RANGESTART, MOD:RANGEEND: a check range to mark
inline uint32_t MOD_RANGEEND = 0;
inline uint8_t RangeAccepted = 0;       // 1: the range was confirmed with OK
inline Amount PriorEndingBalance;       // statement ending balance of the last completed one
inline crv::Date NextStatementStart;    // its statement end date plus one day
inline crv::Str<30> PriorBankAccountID; // GLR:BankAccountID of the account's last reconciliation
inline uint8_t RecWindowClosed = 0;     // the worksheet closed: the account list refreshes
inline uint8_t PostBatchesNow = 0;      // the user chose to post the created transactions now
inline uint8_t LedgerListLoaded = 0;    // the ledger marking list is loaded and matched this session
inline uint8_t KeepMarksOnReload = 0;   // a reload takes each entry's mark from the saved-status list
inline uint8_t OverrideOutOfBalance = 0;// finish although the figures do not match
inline uint8_t MissingListAction = 0;   // 1 a batch was made of the tagged lines, 2 they were removed
inline crv::Date DTASOF;                // the date the last imported file gives its ledger balance as of

// The worksheet's figures.
inline Amount CURRENTBALANCE;
inline Amount LASTDEPOSITAMOUNT;
inline crv::Date LASTDEPOSITDATE;
inline crv::Str<20> ACCOUNTID;          // the statement file's account number
inline crv::Str<20> ACCOUNTTYPE;
inline crv::Date DTSTART, DTEND;        // the statement file's period
inline Amount BEGBAL;                   // balance at the start of the statement period
inline Amount BALAMT;                   // balance at its end
inline Amount TOTALCHECKS;
inline Amount TOTALDEPOSITS;
inline Amount STATEMENTCHANGE;          // statement ending balance less beginning balance
inline Amount STATEMENTTOTAL;           // statement deposits less checks less other charges
inline Amount COMPUTERBEGINNINGBALANCE;
inline Amount BEGINBALDIFF;
inline Amount TOTALCHECKDIFF;
inline Amount TOTALDEPDIFF;
inline Amount TOTALDIFF;
inline Amount COMPUTERBALANCESB;        // "Computer Balance Should Be"
inline Amount COMPUTERBALANCEIS;        // "Actual Computer Balance"

} // namespace crvm2::bankrec
