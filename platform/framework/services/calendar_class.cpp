#include "platform/framework/services/calendar_class.h"

#include "platform/runtime/window/dialogs.h"
#include "platform/runtime/window/window.h"

namespace crv {

Date CalendarClass::select(Date initial)
{
    selected_ = calendar(initial.days ? initial : today(), title);
    return selected_;
}

bool CalendarClass::ask(Window& w, int feq)
{
    Control& c = w.ctl(feq);
    Date initial = c.use.ref.valid() ? Date(int32_t(c.use.ref.number().toInt())) : Date();
    if (!select(initial).days)
        return false;
    w.change(feq, Value(selected_));
    w.display(feq);
    return true;
}

} // namespace crv
