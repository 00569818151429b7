#pragma once
// The process's one Qt application. The host makes it when it shows windows; a headless run
// (tests, scripts) that draws or writes with Qt gets one made here on first use.
#include <string>

namespace crv::qtapp {

// Empty when a QApplication exists or was made here; otherwise why not (another kind of Qt
// application already runs). A new one is a widget application, so charts and widgets work,
// on the offscreen platform unless QT_QPA_PLATFORM, DISPLAY or WAYLAND_DISPLAY names a screen.
// Best called from the main thread, which then owns it.
std::string ensureApplication();

} // namespace crv::qtapp
