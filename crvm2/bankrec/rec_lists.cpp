#include "crvm2/bankrec/rec_lists.h"

namespace crvm2::bankrec {

using crv::ref;

crv::QueueFields queueFields(LedgerEntry& e)
{
    return {{"QCLEARED", ref(e.QCLEARED)},       {"QCLEARED_ICON", ref(e.QCLEARED_ICON)},
            {"QCHECKNO", ref(e.QCHECKNO)},       {"QTRANSDATE", ref(e.QTRANSDATE)},
            {"QAMOUNTUNTAGGED", ref(e.QAMOUNTUNTAGGED)}, {"QAMOUNTTAGGED", ref(e.QAMOUNTTAGGED)},
            {"QDESCRIPTION", ref(e.QDESCRIPTION)}, {"QFP", ref(e.QFP)},
            {"QRECORDID", ref(e.QRECORDID)},     {"QCHECK", ref(e.QCHECK)},
            {"QAMOUNT", ref(e.QAMOUNT)},         {"QSORTCHECKNO", ref(e.QSORTCHECKNO)},
            {"QMASKED", ref(e.QMASKED)}};
}

crv::QueueFields queueFields(MissingEntry& e)
{
    return {{"UQCLEARED", ref(e.UQCLEARED)},   {"UQCLEARED_ICON", ref(e.UQCLEARED_ICON)},
            {"UQCHECKNUM", ref(e.UQCHECKNUM)}, {"UQCDATE", ref(e.UQCDATE)},
            {"UQAMT", ref(e.UQAMT)},           {"UQNAME", ref(e.UQNAME)},
            {"UQMEMO", ref(e.UQMEMO)},         {"UQTYPE", ref(e.UQTYPE)},
            {"UQDATE", ref(e.UQDATE)},         {"UQTIME", ref(e.UQTIME)},
            {"UQFITID", ref(e.UQFITID)},       {"UQGLTID", ref(e.UQGLTID)},
            {"UQBANKAMT", ref(e.UQBANKAMT)},   {"UQGLAMT", ref(e.UQGLAMT)},
            {"UQGLTRANSBID", ref(e.UQGLTRANSBID)}, {"UQGLTRANSID", ref(e.UQGLTRANSID)},
            {"UQRECORDID", ref(e.UQRECORDID)}};
}

crv::QueueFields queueFields(SavedStatus& e)
{
    return {{"FQ:GLRECORDNO", ref(e.GLRECORDNO)}, {"FQ:CLEAREDSTATUS", ref(e.CLEAREDSTATUS)}};
}

crv::QueueFields queueFields(OutstandingEntry& e)
{
    return {{"OQCHECKNO", ref(e.OQCHECKNO)},   {"OQDATE", ref(e.OQDATE)},
            {"OQDESCRIPTION", ref(e.OQDESCRIPTION)}, {"OQAMOUNT", ref(e.OQAMOUNT)},
            {"OQRECORDID", ref(e.OQRECORDID)}, {"OQCHECKSORT", ref(e.OQCHECKSORT)},
            {"OQFISCALPERIOD", ref(e.OQFISCALPERIOD)}, {"OQFPLABEL", ref(e.OQFPLABEL)}};
}

crv::Queue<LedgerEntry>& LedgerQueue()
{
    static crv::Queue<LedgerEntry> q;
    return q;
}
crv::Queue<MissingEntry>& UnrecQueue()
{
    static crv::Queue<MissingEntry> q;
    return q;
}
crv::Queue<SavedStatus>& FlagQueue()
{
    static crv::Queue<SavedStatus> q;
    return q;
}
crv::Queue<OutstandingEntry>& OutstandingQueue()
{
    static crv::Queue<OutstandingEntry> q;
    return q;
}

void setMarked(LedgerEntry& e, bool marked)
{
    e.QCLEARED = marked ? "M" : "N";
    e.QCLEARED_ICON = marked ? 2 : 1;
    e.QAMOUNTTAGGED = marked ? e.QAMOUNT : Amount();
    e.QAMOUNTUNTAGGED = marked ? Amount() : e.QAMOUNT;
}

} // namespace crvm2::bankrec
