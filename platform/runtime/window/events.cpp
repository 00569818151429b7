#include <utility>

#include "platform/runtime/window/codes.h"

namespace crv {

std::string eventName(int e)
{
    static const std::pair<int, const char*> names[] = {
        {event::Accepted, "Accepted"}, {event::NewSelection, "NewSelection"}, {event::ScrollUp, "ScrollUp"},
        {event::ScrollDown, "ScrollDown"}, {event::MouseDown, "MouseDown"}, {event::MouseUp, "MouseUp"},
        {event::MouseIn, "MouseIn"}, {event::MouseOut, "MouseOut"}, {event::MouseMove, "MouseMove"},
        {event::AlertKey, "AlertKey"}, {event::PreAlertKey, "PreAlertKey"}, {event::Dragging, "Dragging"},
        {event::Drag, "Drag"}, {event::Drop, "Drop"}, {event::TabChanging, "TabChanging"},
        {event::Expanded, "Expanded"}, {event::Contracted, "Contracted"}, {event::ColumnResize, "ColumnResize"},
        {event::HeaderPressed, "HeaderPressed"}, {event::Selected, "Selected"}, {event::CloseWindow, "CloseWindow"},
        {event::CloseDown, "CloseDown"}, {event::OpenWindow, "OpenWindow"}, {event::LoseFocus, "LoseFocus"},
        {event::GainFocus, "GainFocus"}, {event::Timer, "Timer"}, {event::Sized, "Sized"}, {event::Iconized, "Iconized"},
    };
    for (auto& [n, name] : names)
        if (n == e) return name;
    return "event " + std::to_string(e);
}

} // namespace crv
