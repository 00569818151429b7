#include "platform/framework/services/toolbar_class.h"

#include "platform/framework/window/window_manager.h"

namespace crv {

void ToolbarClass::displayButtons(WindowManager& wm)
{
    Window& w = wm.window();
    for (auto [feq, action] : buttons_)
        if (w.has(feq))
            w.ctl(feq).disable = !target_ || !target_->toolbarEnabled(action);
}

int ToolbarClass::takeEvent(WindowManager& wm)
{
    Window& w = wm.window();
    if (w.event() != event::Accepted)
        return level::Benign;
    auto it = buttons_.find(w.field());
    if (it == buttons_.end() || !target_)
        return level::Benign;
    if (target_->toolbarEnabled(it->second))
        target_->takeToolbar(it->second);
    displayButtons(wm);
    return level::Notify;
}

} // namespace crv
