#include "crvm2/maintenance/settings_write.h"

#include "crvdata/SYSTEMS.h"
#include "crvm2/maintenance/conversion.h"
#include "crvm2/maintenance/module_values.h"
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

namespace crvm2::maint {

void restoreSettingsBuffer(const SYSTEMS_Record& before)
{
    if (SYSTEMS.open() == 0) {
        SYSTEMS.set();
        (void)SYSTEMS.next(); // unreadable: the next save reports it
        SYSTEMS.close();
    }
    SYS = before;
}

} // namespace crvm2::maint

namespace crvm2::maint {

std::string settingsForRun(SYSTEMS_Record& out)
{
    if (SettingsHandedOver) {
        out = SYS;
        return {};
    }
    // Read on a buffer of its own: the thread's buffer is left as it is.
    WorkFile f(SYSTEMS.desc(), "Systems");
    if (f.file().open() != 0)
        return crv::data::errorWithCode();
    std::string why;
    if (f.file().set() != 0 || f.file().next() != 0)
        why = crv::data::errorWithCode();
    else
        out = *static_cast<const SYSTEMS_Record*>(f.record());
    f.file().close();
    return why;
}

} // namespace crvm2::maint
