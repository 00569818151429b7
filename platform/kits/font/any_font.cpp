#include "platform/kits/font/any_font.h"

#include <algorithm>

#include "platform/crvdata/globals/globals.h"
#include "platform/framework/window/window_manager.h"

namespace crv {

namespace {
// Controls that draw no text of their own keep their font.
bool showsText(CtlType t)
{
    switch (t) {
    case CtlType::Image: case CtlType::Line: case CtlType::Box: case CtlType::Region: case CtlType::Progress:
    case CtlType::Panel: return false;
    default: return true;
    }
}
} // namespace

bool AnyFontClass::settings(Font& font)
{
    using namespace crvdata;
    if (AnyFont_Disable == 1 || AnyFont_FontName.blank())
        return false;
    font.name = std::string(AnyFont_FontName.clip());
    font.size = AnyFont_FontSize > 0 ? AnyFont_FontSize : 0;
    font.colour = AnyFont_FontColor;
    font.charset = AnyFont_FontCharset;
    font.style = AnyFont_FontStyle;
    return true;
}

bool AnyFontClass::apply(Window& w) const
{
    Font f;
    if (!settings(f))
        return false;
    for (Control& c : w.controls()) {
        if (!showsText(c.type))
            continue;
        c.font.name = f.name;
        if (f.size)
            c.font.size = f.size;
        c.font.colour = f.colour;
        c.font.charset = f.charset;
        c.font.style = f.style;
    }
    return true;
}

void AnyFontClass::opened(WindowManager& wm) { apply(wm.window()); }

void installAnyFont()
{
    static AnyFontClass kit;
    auto& services = windowKits().services;
    if (std::find(services.begin(), services.end(), &kit) == services.end())
        services.push_back(&kit);
}

} // namespace crv
