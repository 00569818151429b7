#pragma once
// Qt's painting of text needs a QGuiApplication. The host owns one when it runs with a
// display; a headless run (tests, scripts) gets one created here on first use, on the
// offscreen platform unless QT_QPA_PLATFORM says otherwise. Call from the main thread.
#include <string>

namespace crv::pdf {

// Empty when a QGuiApplication exists or was created; otherwise why not (another kind of
// Qt application already runs).
std::string ensureGuiApplication();

} // namespace crv::pdf
