#pragma once
// How the event logs of the test windows name a control: its label, else its use variable's
// name, else its text. Shared by the headless and the Qt display tests, which compare logs.
#include <string>

#include "platform/runtime/window/window.h"

inline std::string controlName(const crv::Window& w, int feq)
{
    if (!w.has(feq)) return "";
    const crv::Control& c = w.ctl(feq);
    if (!c.label.empty()) return c.label;
    if (!c.use.name.empty()) return c.use.name;
    return c.text;
}
