#pragma once
// The right-click menu of a print button: preview (the button as pressed) or print once
// straight to the default printer; the handler sets GLO:PRINTPREVIEW back after its print.
#include "platform/crvdata/globals/globals.h"
#include "platform/runtime/window/dialogs.h"
#include "platform/runtime/window/window.h"

namespace crvm2 {

inline void offerPrintPopup(crv::Window& w, int button)
{
    const int item = crv::popup("[(~preview.ico)]&Preview the Report to Screen|"
                                "[(~print.ico)]Print Report Directly to Default Printer|[(~cross.ico)]Cancel");
    if (item == 2)
        crvdata::GLO_PRINTPREVIEW = 0;
    if (item == 1 || item == 2)
        w.post(crv::event::Accepted, button);
}

} // namespace crvm2
