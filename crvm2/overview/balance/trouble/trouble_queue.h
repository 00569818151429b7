#pragma once
// The suspect postings the last trouble scan found, one queue for the module, shared by the
// scans, the suspect list and its report. A suspect's review status lives in the ledger
// (GLT:TroubleStatus); the queue carries it while the user reviews.
#include <cstdint>

#include "platform/runtime/queue/queue.h"
#include "platform/runtime/values/date.h"
#include "platform/runtime/values/decimal.h"
#include "platform/runtime/values/str.h"

namespace crvm2 {

// Review status of a suspect line.
enum TroubleStatus : uint8_t { TroubleOutstanding = 0, TroubleMarked = 1, TroubleCleared = 2 };

struct TroubleEntry {
    uint8_t QOK = 0;        // review status
    int32_t QOK_ICON = 0;   // the suspect list keeps its own
    uint8_t TROUBLETYPE = 0; // 1 to 4, see troubleLegend
    uint32_t TRANSRECORDID = 0;
    crv::Date TRANSDATE;
    crv::Str<8> TRANSFPLABEL;
    crv::Str<3> TRANSJOURNALID;
    uint32_t TRANSJOURNALNO = 0; // journal numbers run to seven digits, line numbers to five
    uint32_t TRANSLINENO = 0;
    crv::Decimal<15, 2> TRANSAMOUNT; // credits negative
    crv::Str<12> TRANSACCOUNT;
    crv::Str<24> TRANSSUBSIDIARY;
    uint16_t TRANSFP = 0;
    // The status the ledger held when the line was scanned (or last saved): saving writes only
    // what the user changed, and finds a change another station made meanwhile.
    uint8_t SCANNEDOK = 0;
};

crv::QueueFields queueFields(TroubleEntry& e);

using TroubleQueueType = crv::Queue<TroubleEntry>;
TroubleQueueType& TroubleQueue();

// The scan that last filled the queue: 'J' job cost, 'P' payables, 'R' receivables.
inline crv::Str<1> TroubleScanKind;

// The legend text of a suspect type (1 to 4), blank for any other.
const char* troubleLegend(int type);

} // namespace crvm2
