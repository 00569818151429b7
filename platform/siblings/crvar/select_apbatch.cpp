#include "platform/siblings/crvar/select_apbatch.h"

#include "crvdata/APBATCH.h"
#include "platform/siblings/crvmisc/pick_record.h"

namespace crvar {

using namespace crvdata;

void SELECTUPBAPBATCH()
{
    crvmisc::pickRecord(APBATCH, "SelectUPBAPBatch", "Select a Batch",
                        {{"Batch", crv::ref(APB.BatchID), "s10", 44}, {"Account", crv::ref(APB.Account1), "s12", 56}},
                        APBATCH.KeyBatchID);
}

} // namespace crvar
