#include "platform/framework/services/gcalc_class.h"

#include <cctype>

#include "platform/framework/window/window_manager.h"
#include "platform/runtime/window/dialogs.h"
#include "platform/runtime/window/window.h"

namespace crv {

bool GCalcClass::numericControl(const Window& w, int feq)
{
    if (!w.has(feq))
        return false;
    const Control& c = w.ctl(feq);
    if (c.type != CtlType::Entry && c.type != CtlType::Spin && c.type != CtlType::String)
        return false;
    std::string_view pic = c.picture;
    if (!pic.empty() && pic[0] == '@')
        pic.remove_prefix(1);
    const char kind = pic.empty() ? 0 : char(std::tolower((unsigned char)pic[0]));
    if (kind == 'n' || kind == 'e')
        return true;
    if (kind == 'd' || kind == 't' || kind == 's' || kind == 'p' || kind == 'k')
        return false;
    const Kind k = c.use.ref.kind;
    return c.use.ref.valid() && isNumericKind(k) && k != Kind::Date && k != Kind::Time;
}

bool GCalcClass::ask(Window& w, int feq)
{
    if (!numericControl(w, feq) || !w.enabled(feq) || w.ctl(feq).readOnly)
        return false;
    const Control& c = w.ctl(feq);
    Number value = c.use.ref.valid() ? c.use.ref.number() : Number::parse(c.shown).value_or(Number(0));
    if (!calculator(title, value))
        return false;
    result_ = value;
    w.change(feq, Value(value));
    w.display(feq);
    return true;
}

void installCalculatorKey(int hotKey)
{
    WindowKits& kits = windowKits();
    kits.calculatorKey = hotKey;
    kits.calculator = [](WindowManager& wm, int feq) { GCalcClass().ask(wm.window(), feq); };
}

} // namespace crv
