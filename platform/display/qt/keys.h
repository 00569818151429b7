#pragma once
// Qt's keys and mouse buttons as the runtime's key codes.
#include <QKeyEvent>
#include <QMouseEvent>

namespace crv::qt {

// 0 for a key the runtime has no code for (a lone modifier, a dead key).
int keyCode(const QKeyEvent& e);
int mouseCode(const QMouseEvent& e, bool doubleClick);

} // namespace crv::qt
