#include "crvm2/frame/field_navigator.h"

#include "crvm2/frame/alerts.h"
#include "platform/framework/window/levels.h"

namespace crvm2 {

using crv::CtlType;
namespace key = crv::key;

void FieldNavigatorClass::init(bool noListSideKeys)
{
    for (crv::Control& c : w_.controls()) {
        if (!excluded(c.feq)) {
            switch (c.type) {
            case CtlType::Text:
            case CtlType::Rtf:
                if (c.singleLine) alertOnce(c, key::Down);
                alertOnce(c, key::Enter);
                if (c.singleLine) alertOnce(c, key::Up);
                break;
            case CtlType::Spin: alertOnce(c, key::Enter); break;
            case CtlType::Entry:
                alertOnce(c, key::Down);
                // A password is typed last: Enter there accepts the window, as a person expects.
                if (!c.password) alertOnce(c, key::Enter);
                alertOnce(c, key::Up);
                break;
            case CtlType::Combo:
            case CtlType::DropCombo: alertOnce(c, key::Enter); break;
            case CtlType::List:
            case CtlType::DropList:
                alertOnce(c, key::Enter);
                if (!noListSideKeys) {
                    alertOnce(c, key::Right);
                    alertOnce(c, key::Left);
                }
                break;
            case CtlType::Button:
                alertOnce(c, key::Up);
                alertOnce(c, key::Down);
                alertOnce(c, key::Right);
                alertOnce(c, key::Left);
                break;
            case CtlType::Radio: alertOnce(c, key::Enter); break;
            case CtlType::Check:
                alertOnce(c, key::Enter);
                alertOnce(c, key::Up);
                alertOnce(c, key::Down);
                alertOnce(c, key::Right);
                alertOnce(c, key::Left);
                break;
            default: break;
            }
        }
        for (auto [ct, next] : nextTabStops)
            if (ct == c.feq) {
                alertOnce(c, key::Tab);
                if (w_.has(next)) alertOnce(w_.ctl(next), key::ShiftTab);
                break;
            }
    }
    inited_ = true;
}

bool FieldNavigatorClass::takeEvent()
{
    const int focus = w_.focus();
    if (!inited_ || !w_.has(focus) || w_.event() != crv::event::AlertKey || excluded(focus))
        return false;
    const CtlType type = w_.ctl(focus).type;
    switch (w_.keyCode()) {
    case key::Enter:
        if (type == CtlType::Text || type == CtlType::Rtf) {
            // A single-line box moves on; a box of several lines gets its new line back.
            if (type == CtlType::Text && w_.ctl(focus).singleLine) pressKey(key::Tab);
            pressKey(key::ShiftEnter);
            pressKey(key::ShiftShift);
        } else
            pressKey(key::Tab);
        break;
    case key::Left:
    case key::Up: pressKey(key::ShiftTab); break;
    case key::Right:
    case key::Down: pressKey(key::Tab); break;
    case key::Tab: {
        int to = 0;
        for (auto [ct, next] : nextTabStops)
            if (ct == focus) to = next;
        w_.select(to ? to : w_.nextControl(focus));
        break;
    }
    case key::ShiftTab: {
        int to = 0;
        for (auto [ct, next] : nextTabStops)
            if (next == focus) to = ct;
        w_.select(to ? to : w_.previousControl(focus));
        break;
    }
    default: return false;
    }
    return true;
}

void FieldNavigatorClass::pressKey(int k) { w_.pressKey(k); }

void FieldNavigatorClass::opened(crv::WindowManager&)
{
    if (enabled && !inited_) init(false);
}

int FieldNavigatorClass::takeEvent(crv::WindowManager&)
{
    return takeEvent() ? crv::level::Notify : crv::level::Benign;
}

} // namespace crvm2
