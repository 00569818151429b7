#pragma once
// The window services share the alerts of a control: each adds its key in a free slot unless
// the key is already alerted, so that a list that sorts by its headers, fits its columns and
// is navigated by the keyboard keeps all three alerts.
#include "platform/runtime/window/control.h"

namespace crvm2 {

inline void alertOnce(crv::Control& c, int key)
{
    if (!c.alerted(key)) c.alert(key);
}

} // namespace crvm2
