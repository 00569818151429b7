#pragma once
// Runs a call on the Qt thread and hands back its result, or its exception, to the caller,
// which waits meanwhile. Called on the Qt thread itself, it just runs.
#include <QMetaObject>
#include <QObject>
#include <QThread>
#include <exception>
#include <type_traits>

namespace crv::qt {

template <class F> auto onQt(QObject* context, F f) -> decltype(f())
{
    using R = decltype(f());
    if (QThread::currentThread() == context->thread()) return f();
    std::exception_ptr failed;
    if constexpr (std::is_void_v<R>) {
        QMetaObject::invokeMethod(context, [&] {
            try {
                f();
            } catch (...) {
                failed = std::current_exception();
            }
        }, Qt::BlockingQueuedConnection);
        if (failed) std::rethrow_exception(failed);
    } else {
        R r{};
        QMetaObject::invokeMethod(context, [&] {
            try {
                r = f();
            } catch (...) {
                failed = std::current_exception();
            }
        }, Qt::BlockingQueuedConnection);
        if (failed) std::rethrow_exception(failed);
        return r;
    }
}

} // namespace crv::qt
