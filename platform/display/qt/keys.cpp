#include "platform/display/qt/keys.h"

#include "platform/runtime/window/codes.h"

namespace crv::qt {
namespace {

int modifiers(Qt::KeyboardModifiers m)
{
    return (m & Qt::ShiftModifier ? key::Shift : 0) | (m & Qt::ControlModifier ? key::Ctrl : 0) |
           (m & Qt::AltModifier ? key::Alt : 0);
}

// The key a shifted character is typed on (US layout), so Shift+1 is the 1 key with Shift.
int unshifted(int k)
{
    static const char shifted[] = ")!@#$%^&*(";
    for (int i = 0; i < 10; ++i)
        if (k == shifted[i]) return '0' + i;
    if (k == Qt::Key_QuoteDbl) return key::Quote;
    return k;
}

} // namespace

int keyCode(const QKeyEvent& e)
{
    int k = e.key();
    int mods = modifiers(e.modifiers());
    switch (k) {
    case Qt::Key_Backtab: return key::Tab | mods | key::Shift;
    case Qt::Key_Tab: return key::Tab | mods;
    case Qt::Key_Return: case Qt::Key_Enter: return key::Enter | mods;
    case Qt::Key_Escape: return key::Esc | mods;
    case Qt::Key_Backspace: return key::Backspace | mods;
    case Qt::Key_Space: return key::Space | mods;
    case Qt::Key_PageUp: return key::PgUp | mods;
    case Qt::Key_PageDown: return key::PgDn | mods;
    case Qt::Key_End: return key::End | mods;
    case Qt::Key_Home: return key::Home | mods;
    case Qt::Key_Left: return key::Left | mods;
    case Qt::Key_Up: return key::Up | mods;
    case Qt::Key_Right: return key::Right | mods;
    case Qt::Key_Down: return key::Down | mods;
    case Qt::Key_Insert: return key::Insert | mods;
    case Qt::Key_Delete: return key::Delete | mods;
    case Qt::Key_Menu: return key::Apps | mods;
    case Qt::Key_Apostrophe: return key::Quote | mods;
    default: break;
    }
    if (k >= Qt::Key_F1 && k <= Qt::Key_F12) return (key::F1 + (k - Qt::Key_F1)) | mods;
    k = unshifted(k);
    if ((k >= Qt::Key_A && k <= Qt::Key_Z) || (k >= Qt::Key_0 && k <= Qt::Key_9)) return k | mods;
    if (k == key::Quote) return k | mods;
    return 0;
}

int mouseCode(const QMouseEvent& e, bool doubleClick)
{
    int mods = modifiers(e.modifiers()) & (key::Shift | key::Ctrl);
    switch (e.button()) {
    case Qt::LeftButton: return (doubleClick ? key::MouseLeft2 : key::MouseLeft) | mods;
    case Qt::RightButton: return (doubleClick ? key::MouseRight2 : key::MouseRight) | mods;
    case Qt::MiddleButton: return key::MouseCenter | mods;
    default: return 0;
    }
}

} // namespace crv::qt
