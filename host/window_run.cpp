#include <QApplication>
#include <QMessageBox>
#include <QTimer>
#include <cstdio>
#include <iostream>
#include <thread>

#include "host/dispatcher.h"
#include "host/main_window.h"
#include "host/runs.h"
#include "platform/display/qt/form.h"
#include "platform/display/qt/qt_display.h"
#include "platform/runtime/window/threads.h"

namespace host {
namespace {

void later(std::function<void()> f) { QMetaObject::invokeMethod(qApp, std::move(f), Qt::QueuedConnection); }

void saveScreenshot(QWidget* w, const std::string& path)
{
    if (!w || !w->grab().save(QString::fromStdString(path), "PNG"))
        std::cerr << "corvana: cannot write the screenshot " << path << "\n";
}

// After a screenshot the program closes down; a window that will not close must not keep it.
void closeDownSoon(crv::qt::QtDisplay& display)
{
    display.closeAll();
    QTimer::singleShot(10000, [] {
        std::cerr << "corvana: the windows did not close after the screenshot\n";
        std::_Exit(3);
    });
}

int runOne(const crvm2::ExportedProcedure& proc)
{
    int rc = 0;
    std::thread runtime([&] {
        try {
            crv::runMain(proc.run);
        } catch (const std::exception& e) {
            std::cerr << "corvana: " << proc.name << " failed: " << e.what() << "\n";
            rc = 3;
        }
        later([] { qApp->quit(); });
    });
    qApp->exec();
    runtime.join();
    return rc;
}

int runMenus(const Module& m, const Options& o, crv::qt::QtDisplay& display)
{
    bool quitting = false;
    Dispatcher dispatcher(
        [](const std::string& name, const std::string& why) {
            std::cerr << "corvana: " << name << " failed: " << why << "\n";
            later([name, why] {
                QMessageBox::critical(nullptr, "Corvana", QString::fromStdString(name + " failed: " + why));
            });
        },
        [&] { later([&] { if (quitting) qApp->quit(); }); });
    MainWindow main(m.procedures(), o.data, [&](const crvm2::ExportedProcedure& p) { dispatcher.run(p.name, p.run); },
                    [&] {
                        // The procedures close first; the program ends when the last has returned.
                        quitting = true;
                        if (dispatcher.running() == 0) return true;
                        display.closeAll();
                        return false;
                    });
    main.resize(800, 500);
    main.show();
    if (!o.screenshot.empty())
        QTimer::singleShot(300, &main, [&] {
            saveScreenshot(&main, o.screenshot);
            main.close();
        });
    QObject::connect(qApp, &QApplication::lastWindowClosed, [&] {
        if (quitting && dispatcher.running() == 0) qApp->quit();
    });
    qApp->exec();
    dispatcher.stop();
    return 0;
}

} // namespace

int runWindows(int& argc, char** argv, const Module& m, const Options& o)
{
    QApplication app(argc, argv);
    app.setQuitOnLastWindowClosed(false); // between two windows of a procedure none is open
    crv::qt::QtDisplay display;
    if (!o.screenshot.empty() && !o.run.empty())
        display.onShown = [&display, path = o.screenshot, done = false](crv::qt::Form& f) mutable {
            if (done) return;
            done = true;
            QTimer::singleShot(300, &f, [&display, &f, path] {
                saveScreenshot(&f, path);
                closeDownSoon(display);
            });
        };
    if (o.run.empty()) return runMenus(m, o, display);
    const crvm2::ExportedProcedure* proc = m.find(o.run);
    if (!proc) {
        std::cerr << "corvana: the module has no procedure " << o.run << "\n";
        return 2;
    }
    return runOne(*proc);
}

} // namespace host
