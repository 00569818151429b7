#include "crvm2/frame/print_menu.h"

#include "crvm2/frame/procedure_registry.h"
#include "platform/crvdata/globals/globals.h"
#include "platform/runtime/window/dialogs.h"
#include "platform/runtime/window/threads.h"
#include "platform/framework/window/levels.h"

namespace crvm2 {

void offerPrintMenu(crv::Window& w, int button)
{
    const int choice = crv::popup("[(~preview.ico)]&Preview the Report to Screen|"
                                  "[(~print.ico)]Print Report Directly to Default Printer|[(~cross.ico)]Cancel");
    if (choice == 2)
        crvdata::GLO_PRINTPREVIEW = 0;
    if (choice == 1 || choice == 2)
        w.post(crv::event::Accepted, button);
}

void alertPrintMenu(crv::Window& w, int button) { w.ctl(button).alert(crv::key::MouseRight); }

bool takePrintMenu(crv::Window& w, int button)
{
    if (w.event() != crv::event::AlertKey || w.field() != button || w.keyCode() != crv::key::MouseRight)
        return false;
    offerPrintMenu(w, button);
    return true;
}

void PrintMenus::opened(crv::WindowManager& m)
{
    for (int b : buttons)
        alertPrintMenu(m.window(), b);
}

int PrintMenus::takeEvent(crv::WindowManager& m)
{
    for (int b : buttons)
        if (takePrintMenu(m.window(), b))
            return crv::level::Notify;
    return crv::level::Benign;
}

void startCloseAll()
{
    if (Procedure p = findProcedure("CLOSEALL"))
        crv::start(p, 25000);
}

} // namespace crvm2
