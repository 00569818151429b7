#include "platform/framework/window/coded_entry.h"

#include "platform/crvdata/globals/globals.h"
#include "platform/framework/window/window_manager.h"

namespace crv {

using crvdata::Request;
using crvdata::Response;

bool CodedEntry::pick(WindowManager& w) const
{
    if (prime)
        prime();
    if (w.run(pickList, Request::Select) == Response::Completed) {
        take();
        return true;
    }
    if (notTaken)
        notTaken();
    return false;
}

void CodedEntry::opened(WindowManager& w)
{
    if (lookup && w.window().has(lookup))
        w.window().ctl(lookup).skip = true;
}

int CodedEntry::takeEvent(WindowManager& w)
{
    if (w.event() != event::Accepted || !w.field())
        return level::Benign;
    if (w.field() == entry)
        return check(w);
    if (lookup && w.field() == lookup)
        return press(w);
    return level::Benign;
}

int CodedEntry::check(WindowManager& w) const
{
    if (w.acceptingAll())
        return level::Benign;
    if (!blank() && !found() && !pick(w)) {
        w.window().display();
        return w.refuse(entry);
    }
    w.window().display();
    if (after)
        after();
    return level::Benign;
}

int CodedEntry::press(WindowManager& w) const
{
    w.window().update();
    pick(w);
    w.window().display();
    if (after)
        after();
    return level::Notify;
}

} // namespace crv
