#include "platform/kits/qtapp/application.h"

#include <QApplication>
#include <cstdlib>
#include <mutex>

namespace crv::qtapp {
namespace {

bool named(const char* variable)
{
    const char* v = std::getenv(variable);
    return v && *v;
}

} // namespace

std::string ensureApplication()
{
    static std::mutex making;
    std::lock_guard lock(making);
    if (QCoreApplication* app = QCoreApplication::instance())
        return qobject_cast<QApplication*>(app) ? std::string()
                                                : "this needs a Qt widget application, but another kind runs";
    if (!named("QT_QPA_PLATFORM") && !named("DISPLAY") && !named("WAYLAND_DISPLAY"))
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
    static int argc = 1;
    static char name[] = "crvm2";
    static char* argv[] = {name, nullptr};
    new QApplication(argc, argv); // lives as long as the process, as the host's would
    return {};
}

} // namespace crv::qtapp
