#include "crvm2/lensgrid/catalog/build_available_queue.h"

#include "crvm2/lensgrid/engine/working_data.h"
#include "platform/crvdata/globals/globals.h"

namespace crvm2::lensgrid {

void BuildAvailableQueue()
{
    AvailableQueue.free();
    MOD_REPORTNAME = crvdata::REPORTFILTER.clip();
}

} // namespace crvm2::lensgrid
