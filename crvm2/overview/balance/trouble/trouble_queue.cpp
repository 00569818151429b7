#include "crvm2/overview/balance/trouble/trouble_queue.h"

namespace crvm2 {

crv::QueueFields queueFields(TroubleEntry& e)
{
    using crv::ref;
    return {{"QOK", ref(e.QOK)},
            {"QOK_ICON", ref(e.QOK_ICON)},
            {"TROUBLETYPE", ref(e.TROUBLETYPE)},
            {"TRANSRECORDID", ref(e.TRANSRECORDID)},
            {"TRANSDATE", ref(e.TRANSDATE)},
            {"TRANSFPLABEL", ref(e.TRANSFPLABEL)},
            {"TRANSJOURNALID", ref(e.TRANSJOURNALID)},
            {"TRANSJOURNALNO", ref(e.TRANSJOURNALNO)},
            {"TRANSLINENO", ref(e.TRANSLINENO)},
            {"TRANSAMOUNT", ref(e.TRANSAMOUNT)},
            {"TRANSACCOUNT", ref(e.TRANSACCOUNT)},
            {"TRANSSUBSIDIARY", ref(e.TRANSSUBSIDIARY)},
            {"TRANSFP", ref(e.TRANSFP)},
            {"SCANNEDOK", ref(e.SCANNEDOK)}};
}

TroubleQueueType& TroubleQueue()
{
    static TroubleQueueType q;
    return q;
}

const char* troubleLegend(int type)
{
    switch (type) {
    case 1: return "Transaction posted to Job Control Account with no Job Subsidiary";
    case 2: return "Transaction posted to Job and Cost Code with Incorrect Control Account";
    case 3: return "Non A/R transaction posted directly to A/R Control Account";
    case 4: return "Non A/P transaction posted directly to A/P Control Account";
    default: return "";
    }
}

} // namespace crvm2
