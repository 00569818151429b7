#pragma once
// Runs a procedure on a runtime thread under the Qt display, with the test's thread as the
// Qt thread, and lets a test act as the person at the screen.
#include <gtest/gtest.h>

#include <QApplication>
#include <QElapsedTimer>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <stdexcept>
#include <string>
#include <thread>

#include "platform/display/qt/form.h"
#include "platform/display/qt/layout_check.h"
#include "platform/display/qt/qt_display.h"
#include "platform/kits/qtapp/application.h"
#include "platform/runtime/window/threads.h"

namespace crvtest {

using namespace crv;
using crv::qt::Form;

inline QApplication& app()
{
    // The smallest screen the windows are made for, or the one CRV_TEST_SCREEN names ("1600x1000").
    int width = 1280, height = 800;
    if (const char* size = std::getenv("CRV_TEST_SCREEN")) std::sscanf(size, "%dx%d", &width, &height);
    qt::useOffscreenScreen(width, height);
    // The one the kits would make too, never destroyed: taking Qt down from the exit
    // handlers, after the tests, crashes.
    if (std::string why = qtapp::ensureApplication(); !why.empty()) throw std::runtime_error(why);
    return *qobject_cast<QApplication*>(QCoreApplication::instance());
}

// Says when a window has taken in everything it was given and waits for the person again.
class WatchedDisplay : public qt::QtDisplay {
public:
    std::atomic<int> waits{0};
    bool feed(Window& w) override
    {
        ++waits;
        return QtDisplay::feed(w);
    }
};

// A procedure on a runtime thread, shown by the Qt display; the test thread is the Qt thread.
class Driven {
public:
    explicit Driven(std::function<void()> proc)
    {
        app();
        // Every window the test brings up is checked as a person first sees it.
        display.onShown = [this](Form& f) {
            if (!f.window()) return;
            for (const std::string& fault : qt::layoutFaults(f)) faults += f.window()->title + ": " + fault + "\n";
        };
        runtime_ = std::thread([this, proc] {
            try {
                runMain(proc);
            } catch (const std::exception& e) {
                error = e.what();
            }
            done_ = true;
        });
        until([&] { return display.waits > 0; });
    }
    ~Driven() { finish(); }

    Form& form()
    {
        Form* f = display.top();
        if (!f) throw std::runtime_error("no window is showing");
        return *f;
    }
    template <class T> T* widget(int feq) { return dynamic_cast<T*>(form().widgetOf(feq)); }

    // The faults of the top window's layout, one a line, after its title.
    std::string layoutFaults()
    {
        std::string out;
        for (const std::string& f : qt::layoutFaults(form())) out += f + "\n";
        return out.empty() ? out : form().window()->title + ":\n" + out;
    }
    // The top window's picture, as build/screenshots/NAME.png.
    bool screenshot(const std::string& name)
    {
        const std::string folder = CRV_BINARY_DIR "/screenshots";
        std::filesystem::create_directories(folder);
        return form().grab().save(QString::fromStdString(folder + "/" + name + ".png"));
    }

    // Does what a person does, then lets the window take it in.
    void act(const std::function<void()>& action)
    {
        int mark = display.waits;
        action();
        until([&] { return display.waits > mark || done_; });
    }
    void finish()
    {
        until([&] { return bool(done_); }, 10000);
        if (runtime_.joinable()) runtime_.join();
        if (!checked_) {
            EXPECT_EQ(faults, "") << "the windows' layout";
            checked_ = true;
        }
    }
    bool until(const std::function<bool()>& ready, int ms = 5000)
    {
        QElapsedTimer t;
        t.start();
        while (!ready()) {
            if (t.elapsed() > ms) return false;
            QApplication::processEvents(QEventLoop::AllEvents, 5);
        }
        QApplication::processEvents();
        return true;
    }

    WatchedDisplay display;
    std::string error;
    std::string faults; // of the layout of each window as it came up, one a line

private:
    std::atomic<bool> done_{false};
    bool checked_ = false;
    std::thread runtime_;
};

} // namespace crvtest
