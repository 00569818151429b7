#include "platform/kits/qtapp/on_qt_thread.h"

#include <QCoreApplication>
#include <QMetaObject>
#include <QThread>
#include <atomic>
#include <exception>

namespace crv::qtapp {
namespace {

std::atomic<int> servers{0};

} // namespace

Serving::Serving() { ++servers; }
Serving::~Serving() { --servers; }

void onQtThread(const std::function<void()>& f)
{
    QCoreApplication* app = QCoreApplication::instance();
    if (!app || QThread::currentThread() == app->thread() || servers.load() == 0) {
        f();
        return;
    }
    std::exception_ptr failed;
    QMetaObject::invokeMethod(
        app,
        [&] {
            try {
                f();
            } catch (...) {
                failed = std::current_exception();
            }
        },
        Qt::BlockingQueuedConnection);
    if (failed)
        std::rethrow_exception(failed);
}

} // namespace crv::qtapp
