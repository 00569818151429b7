#include "crvm2/maintenance/settings_write.h"

#include "crvdata/SYSTEMS.h"
#include "platform/runtime/data/errors.h"

namespace crvm2::maint {

using namespace crvdata;

std::string writeSettingsRecord()
{
    const SYSTEMS_Record wanted = SYS;
    if (SYSTEMS.open() != 0)
        return crv::data::errorWithCode();
    // Read the stored record first, so the write replaces it whatever the caller read before.
    SYSTEMS.set();
    const bool had = SYSTEMS.next() == 0;
    SYS = wanted;
    const int err = had ? SYSTEMS.put() : SYSTEMS.add();
    std::string why = err ? crv::data::errorWithCode() : std::string();
    SYSTEMS.close();
    return why;
}

} // namespace crvm2::maint
