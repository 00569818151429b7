#include "platform/framework/browse/locator.h"

#include "platform/runtime/values/text.h"
#include "platform/runtime/window/codes.h"

namespace crv::locator {

bool beginsWith(const Value& field, std::string_view typed)
{
    const std::string f = upper(clip(field.text())), t = upper(typed);
    return f.compare(0, t.size(), t) == 0;
}

bool atOrAfter(const Value& field, std::string_view typed)
{
    if (field.isNumber() && isNumericText(typed))
        return !(field.number() < toNumber(typed));
    return upper(clip(field.text())) >= upper(clip(typed));
}

char keyChar(int code)
{
    const int base = code & ~key::Shift;
    if (code & (key::Ctrl | key::Alt))
        return 0;
    if ((base >= 'A' && base <= 'Z') || (base >= '0' && base <= '9' && !(code & key::Shift)) || base == key::Space)
        return char(base);
    return 0;
}

} // namespace crv::locator
