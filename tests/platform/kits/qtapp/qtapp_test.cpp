// The shared Qt application and the hand-over of Qt work to its thread.
#include <gtest/gtest.h>

#include <QApplication>
#include <QThread>
#include <atomic>
#include <stdexcept>
#include <thread>

#include "platform/kits/qtapp/application.h"
#include "platform/kits/qtapp/on_qt_thread.h"

namespace {

using namespace crv::qtapp;

// Runs work on a second thread while this one, the Qt thread, keeps its event loop turning.
template <class F> void fromAnotherThread(F work)
{
    std::atomic<bool> done{false};
    std::thread t([&] {
        work();
        done = true;
    });
    while (!done)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    t.join();
}

TEST(QtApp, OneWidgetApplicationOffscreenWithoutAScreen)
{
    unsetenv("QT_QPA_PLATFORM");
    unsetenv("DISPLAY");
    unsetenv("WAYLAND_DISPLAY");
    ASSERT_EQ(ensureApplication(), "");
    QCoreApplication* app = QCoreApplication::instance();
    ASSERT_NE(qobject_cast<QApplication*>(app), nullptr);
    EXPECT_EQ(QGuiApplication::platformName(), "offscreen");
    EXPECT_EQ(ensureApplication(), "");
    EXPECT_EQ(QCoreApplication::instance(), app) << "a second call makes no second application";
}

TEST(QtApp, WorkFromAnotherThreadRunsOnTheQtThreadWhileItServes)
{
    ASSERT_EQ(ensureApplication(), "");
    QThread* qtThread = QCoreApplication::instance()->thread();
    QThread* ranOn = nullptr;
    int answer = 0;
    std::string failure;
    {
        Serving serving;
        fromAnotherThread([&] {
            onQtThread([&] { ranOn = QThread::currentThread(); });
            answer = onQt([] { return 42; });
            try {
                onQt([]() -> int { throw std::runtime_error("no printer"); });
            } catch (const std::runtime_error& e) {
                failure = e.what();
            }
        });
    }
    EXPECT_EQ(ranOn, qtThread);
    EXPECT_EQ(answer, 42);
    EXPECT_EQ(failure, "no printer") << "the exception comes back to the caller";

    // On the Qt thread itself, and when nobody serves (the Qt thread waits for the caller,
    // as in headless runs), the work runs where it is asked for instead of waiting forever.
    onQtThread([&] { ranOn = QThread::currentThread(); });
    EXPECT_EQ(ranOn, qtThread);
    QThread* caller = nullptr;
    std::thread t([&] {
        caller = QThread::currentThread();
        onQtThread([&] { ranOn = QThread::currentThread(); });
    });
    t.join();
    EXPECT_EQ(ranOn, caller);
}

} // namespace
