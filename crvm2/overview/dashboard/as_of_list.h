#pragma once
// The overview's "as of" list: the current figures, then every fiscal period that has ended
// by today, highest first.
#include <cstdint>

#include "platform/runtime/queue/queue.h"
#include "platform/runtime/values/str.h"

namespace crvm2 {

struct AsOfRow {
    // "Figures as of FP " and a period of six digits with its description of 15 in brackets: a
    // narrower field cut "Figures as of FP 13 (October 2".
    crv::Str<48> FPQDESCRIPTION;
    uint32_t FPQPERIOD = 0; // 0: current figures
};
crv::QueueFields queueFields(AsOfRow& r);

// Empties and fills the list; GLFISCAL is opened for the call.
void buildAsOfList(crv::Queue<AsOfRow>& list);

} // namespace crvm2
