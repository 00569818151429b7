#include "crvdata/SYSTEMS.h"
#include "crvm2/setup/tax/tax_files.h"
#include "crvm2/setup/tax/tax_windows.h"

namespace crvm2 {

using namespace crvdata;
using crv::ref;

// The entries edit the caller's SYSTEMS buffer itself; the caller saves it with its own settings.
void SetupVAT()
{
    struct Window : crv::WindowManager {
        using WindowManager::WindowManager;
        int ok = 0;
        int takeAccepted() override
        {
            if (field() == ok) {
                window().update();
                close();
                return crv::level::Notify;
            }
            return WindowManager::takeAccepted();
        }
        int takeWindowEvent() override
        {
            // Closed another way, what was typed stays in the buffer as well.
            if (window().event() == crv::event::CloseWindow)
                window().update();
            return WindowManager::takeWindowEvent();
        }
    } w("SetupVAT", "Setup for Additional Tax");
    crv::Window& win = w.window();
    win.icon = "setup.ico";
    w.helpTopic.clear(); // no topic of its own
    w.addFile(tax::systemsFiles());
    const int description = w.entry("Description", {ref(SYS.VATDescription), "SYS:VATDescription"}, "@s30");
    const int abbreviation = w.entry("Abbreviation", {ref(SYS.VATAbbreviation), "SYS:VATAbbreviation"}, "@s3");
    w.ok = win.button("OK");
    win.ctl(w.ok).isDefault = true;
    w.remembered = {abbreviation, description};
    w.run();
}

} // namespace crvm2
