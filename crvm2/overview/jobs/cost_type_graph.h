#pragma once
// The cost-type graphs of a job: how its cost splits over the six cost types, and that split
// beside the split of all jobs' cost.
#include <cstdint>

#include "platform/runtime/queue/queue.h"
#include "platform/runtime/values/decimal.h"
#include "platform/runtime/values/str.h"

namespace crvm2 {

// One row per cost type, L M S E G B numbered 1 to 6; filled by the job overview.
struct CostTypeRow {
    uint8_t TQNUMBER = 0;
    crv::Str<1> TQCOSTTYPE;
    crv::Decimal<15, 2> TQAMOUNT, TQAMOUNT2, TQAMOUNT3;
    crv::Str<15> TQLABEL;
    double TQCOSTPERCENT = 0, TQPROJECTEDPERCENT = 0;
    uint8_t TQBUDGETPERCENT = 0;
};
crv::QueueFields queueFields(CostTypeRow& r);

crv::Queue<CostTypeRow>& TQ();
// "Costs By Type Comparison" asks DrawGraphsJC for the comparison with all jobs.
inline crv::Str<30> OvGraphTitle;

void DrawGraphsJC();

} // namespace crvm2
