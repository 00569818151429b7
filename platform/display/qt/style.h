#pragma once
// The runtime's colours (0x00BBGGRR, -1 for none) and fonts on Qt.
#include <QColor>
#include <QFont>
#include <cstdint>

#include "platform/runtime/window/control.h"

namespace crv::qt {

QColor colour(int32_t c); // invalid for -1
int32_t runtimeColour(const QColor& c);
// The font a control asks for over the window's font; fields left 0 keep the base.
QFont font(const Font& f, const QFont& base);
Font runtimeFont(const QFont& f);

} // namespace crv::qt
