#pragma once
// The reconciliation's working lists, one of each for the whole module: the worksheet and every
// routine it calls (matching, saving marks, the missing-transaction window, the reports) share
// them. Amounts hold 15 digits with 2 places.
#include <cstdint>

#include "platform/runtime/queue/queue.h"
#include "platform/runtime/values/date.h"
#include "platform/runtime/values/decimal.h"
#include "platform/runtime/values/str.h"

namespace crvm2::bankrec {

using Amount = crv::Decimal<15, 2>;

// The ledger marking list: the account's uncleared entries on the worksheet.
struct LedgerEntry {
    crv::Str<1> QCLEARED;          // 'M' marked, 'N' not
    int16_t QCLEARED_ICON = 1;     // 1 "~Checkoff.ico", 2 "~Checkon.ico"
    crv::Str<15> QCHECKNO;
    crv::Date QTRANSDATE;
    Amount QAMOUNTUNTAGGED;        // the amount while not marked, else 0
    Amount QAMOUNTTAGGED;          // the amount while marked, else 0
    crv::Str<40> QDESCRIPTION;
    crv::Str<5> QFP;
    uint32_t QRECORDID = 0;        // GLT:RecordID
    uint8_t QCHECK = 0;            // 1 check or other payment side, 0 deposit side
    Amount QAMOUNT;                // signed: a credit negative
    crv::Str<15> QSORTCHECKNO;
    // 1: a payroll line whose amount the signed-on user may not see; the list shows "Masked"
    uint8_t QMASKED = 0;
};
crv::QueueFields queueFields(LedgerEntry& e);

// Statement lines no ledger entry accounts for, and check adjustments.
struct MissingEntry {
    crv::Str<1> UQCLEARED;         // 'M' tagged, blank not
    int16_t UQCLEARED_ICON = 1;    // 2 tagged
    crv::Str<10> UQCHECKNUM;
    crv::Date UQCDATE;
    Amount UQAMT;                  // to record; an adjustment's running difference
    crv::Str<50> UQNAME;
    crv::Str<50> UQMEMO;
    crv::Str<10> UQTYPE;
    crv::Str<8> UQDATE;
    crv::Str<6> UQTIME;
    crv::Str<60> UQFITID;
    uint32_t UQGLTID = 0;
    Amount UQBANKAMT;              // an adjustment's statement amount
    Amount UQGLAMT;                // an adjustment's ledger amount
    uint32_t UQGLTRANSBID = 0;     // the journal-batch line made for the row
    uint32_t UQGLTRANSID = 0;
    uint32_t UQRECORDID = 0;       // GLRD:RecordID
};
crv::QueueFields queueFields(MissingEntry& e);

// The marks of the session's entries, kept across a reload of the ledger marking list.
struct SavedStatus {
    uint32_t GLRECORDNO = 0;       // FQ:GLRECORDNO
    int16_t CLEAREDSTATUS = 1;     // FQ:CLEAREDSTATUS: 1 not marked, 2 marked
};
crv::QueueFields queueFields(SavedStatus& e);

// The outstanding entries of a completed reconciliation, for its view and reports.
struct OutstandingEntry {
    crv::Str<20> OQCHECKNO;
    crv::Date OQDATE;
    crv::Str<60> OQDESCRIPTION;
    crv::Decimal<15, 2> OQAMOUNT;
    uint32_t OQRECORDID = 0;
    crv::Str<20> OQCHECKSORT;
    uint32_t OQFISCALPERIOD = 0;
    crv::Str<5> OQFPLABEL;
};
crv::QueueFields queueFields(OutstandingEntry& e);

crv::Queue<LedgerEntry>& LedgerQueue();
crv::Queue<MissingEntry>& UnrecQueue();
crv::Queue<SavedStatus>& FlagQueue();
crv::Queue<OutstandingEntry>& OutstandingQueue();

// Marks or unmarks the entry in the queue's buffer (written back by the caller).
void setMarked(LedgerEntry& e, bool marked);

} // namespace crvm2::bankrec
