// Close All: a small window on a thread of its own that closes the registered window chain one
// window per timer tick, innermost first, and closes itself once no chain is registered.
#include "crvm2/frame/field_navigator.h"
#include "crvm2/overview/dashboard/module_values.h"
#include "crvm2/overview/dashboard/window/overview_window.h"
#include "platform/framework/window/window_manager.h"
#include "platform/runtime/window/threads.h"

namespace crvm2 {
namespace {

class CloseAllWindow : public crv::WindowManager {
public:
    CloseAllWindow() : WindowManager("CloseAll", ""), nav_(window())
    {
        crv::Window& w = window();
        w.width = 40;
        w.height = 15;
        w.timer = 1;
        w.string("Closing...");
        w.ctl(1).x = 4;
        w.ctl(1).y = 4;
        addService(nav_);
    }

    int takeWindowEvent() override
    {
        if (event() == crv::event::Timer) {
            const uint8_t chain = CloseAllThread;
            if (chain != 0)
                crv::post(crv::event::CloseWindow, 0, chain);
            else
                window().post(crv::event::CloseWindow);
        }
        return WindowManager::takeWindowEvent();
    }

private:
    FieldNavigatorClass nav_;
};

} // namespace

void CloseAll()
{
    CloseAllWindow w;
    w.run();
}

} // namespace crvm2
