#pragma once
// Acting inside a modal dialog that a procedure brings up under the Qt display.
#include <QApplication>
#include <QTest>
#include <QTimer>
#include <functional>

#include "driven.h"
#include "platform/runtime/window/window.h"

namespace crvtest {

// A modal dialog runs its own event loop on the Qt thread: what the person does in it has to
// come from inside that loop.
template <class T> void whenShown(QWidget* (*which)(), std::function<void(T*)> act)
{
    app();
    auto* poll = new QTimer;
    QObject::connect(poll, &QTimer::timeout, [poll, which, act] {
        if (T* w = qobject_cast<T*>(which())) {
            poll->stop();
            poll->deleteLater();
            act(w);
        }
    });
    poll->start(10);
}

// A procedure that makes one modal call from a window, once its button is pressed.
template <class F> void askFromWindow(F ask)
{
    Driven run([&] {
        Window w("Ask", "Ask");
        w.button("&Go");
        w.open();
        while (w.accept())
            if (w.event() == event::Accepted) {
                ask();
                w.post(event::CloseWindow);
            }
    });
    QTest::mouseClick(run.form().widgetOf(1), Qt::LeftButton);
    run.finish();
}

} // namespace crvtest
