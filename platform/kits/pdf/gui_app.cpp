#include "platform/kits/pdf/gui_app.h"

#include <QGuiApplication>
#include <cstdlib>

namespace crv::pdf {

std::string ensureGuiApplication()
{
    if (QCoreApplication* app = QCoreApplication::instance())
        return qobject_cast<QGuiApplication*>(app) ? std::string()
                                                    : "PDF output needs a Qt GUI application, but a console one runs";
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    static int argc = 1;
    static char name[] = "crvm2";
    static char* argv[] = {name, nullptr};
    new QGuiApplication(argc, argv); // lives as long as the process, as the host's would
    return {};
}

} // namespace crv::pdf
