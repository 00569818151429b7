// The account-number upgrade's progress window: it holds the payables files open while it
// shows and converts nothing; the general-ledger account-number change does the lengthening.
#include "crvm2/frame/module_files.h"
#include "crvm2/maintenance/force_customer_vendor.h"
#include "platform/framework/window/window_manager.h"

namespace crvm2 {

void UpgradeAccountNumbers()
{
    crv::WindowManager m("UpgradeAccountNumbers", "Caption");
    for (const char* file : {"APDETAIL", "APINV", "APINVPMT"})
        m.addFile(*moduleFile(file));
    double percent = 0;
    crv::Window& w = m.window();
    const int bar = w.progress();
    w.ctl(bar).use = {crv::ref(percent), "LOC:Percent"};
    w.ctl(bar).label = "?Progress";
    // No button of its own: the window frame's close ends it, leaving the cancelled response.
    m.run();
}

} // namespace crvm2
