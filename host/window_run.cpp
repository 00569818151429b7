#include <QApplication>
#include <QFontMetrics>
#include <QMenuBar>
#include <QMessageBox>
#include <QScreen>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <iostream>
#include <mutex>
#include <set>
#include <thread>

#include "host/company.h"
#include "host/dispatcher.h"
#include "host/help_viewer.h"
#include "host/main_window.h"
#include "host/offers.h"
#include "host/runs.h"
#include "platform/crvdata/globals/globals.h"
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
void closeDownSoon(const std::function<void()>& close)
{
    close();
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
            crv::runMain(callOf(proc, runOfferOf(proc)));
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

// Notes the windows that have waited for the person: such a window has been brought up to
// date, figures and size included.
class HostDisplay : public crv::qt::QtDisplay {
public:
    bool feed(crv::Window& w) override
    {
        {
            std::lock_guard l(m_);
            waited_.insert(&w);
        }
        return QtDisplay::feed(w);
    }
    bool hasWaited(const crv::Window* w) const
    {
        std::lock_guard l(m_);
        return waited_.count(w) > 0;
    }

private:
    mutable std::mutex m_;
    std::set<const crv::Window*> waited_;
};

// The screenshot of the first procedure window that shows, once it waits for the person;
// then close, once.
void screenshotFirstWindow(HostDisplay& display, const std::string& path, std::function<void()> close)
{
    display.onShown = [&display, path, close = std::move(close), done = false](crv::qt::Form& f) mutable {
        if (done) return;
        done = true;
        // A window that closes before it ever waits leaves nothing to take.
        QTimer::singleShot(60000, [] {
            std::cerr << "corvana: no window waited for the screenshot\n";
            std::_Exit(3);
        });
        auto* poll = new QTimer(&f);
        QObject::connect(poll, &QTimer::timeout, &f, [&display, &f, poll, path, close] {
            if (!display.hasWaited(f.window())) return;
            poll->stop();
            QTimer::singleShot(300, &f, [&f, path, close] {
                saveScreenshot(&f, path);
                closeDownSoon(close);
            });
        });
        poll->start(50);
    };
}

// start: a procedure picked at once, before the person picks any.
int runMenus(const Module& m, const Options& o, HostDisplay& display, const crvm2::ExportedProcedure* start)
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
    // A pick whose window is open already brings that window forward: a second copy of the
    // same overview beside the first only confuses.
    auto pick = [&](const crvm2::ExportedProcedure& p, const Offer& offer) {
        const std::string key = keyOf(p, offer);
        if (!dispatcher.run(p.name, callOf(p, offer), key)) display.raise(dispatcher.threadOf(key));
    };
    // A help topic is shown as F1 shows it, on a runtime thread of its own.
    auto help = [&](const crv::HelpRequest& r) { dispatcher.run("Help", [r] { showHelpTopic(r); }); };
    MainWindow main(m.procedures(), companyTitle(), pick, help,
                    [&] {
                        // The procedures close first; the program ends when the last has returned.
                        quitting = true;
                        if (dispatcher.running() == 0) return true;
                        display.closeAll();
                        return false;
                    });
    // Wide enough for every menu title (none hidden behind the overflow arrow), within the screen.
    const QRect screen = main.screen() ? main.screen()->availableGeometry() : QRect(0, 0, 1280, 800);
    int menus = 24;
    const QFontMetrics metrics(main.menuBar()->font());
    for (const QAction* a : main.menuBar()->actions())
        menus += metrics.horizontalAdvance(QString(a->text()).remove('&')) + 20;
    main.resize(std::min(std::max(800, menus), screen.width()), std::min(500, screen.height()));
    main.showCompanyTitleBar(companyLogo());
    main.show();
    // The company setup asks the frame to show its title-bar settings anew by setting TIMERBYTE to 2.
    QTimer titleBar;
    QObject::connect(&titleBar, &QTimer::timeout, &main, [&main] {
        main.showRoleTitles(); // the job-cost options may have renamed a role
        if (crvdata::TIMERBYTE != 2) return;
        crvdata::TIMERBYTE = 0;
        main.showCompanyTitleBar(std::string(crvdata::PDFFILENAME.clip())); // the logo, as handed over
    });
    titleBar.start(500);
    // The company overview opens with the program where the station asked for it.
    if (!start && overviewAtStartup()) start = m.find("OVERVIEW");
    if (start) {
        if (!o.screenshot.empty()) screenshotFirstWindow(display, o.screenshot, [&main] { main.close(); });
        const Offer offer = runOfferOf(*start);
        dispatcher.run(start->name, callOf(*start, offer), keyOf(*start, offer));
    } else if (!o.screenshot.empty())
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
    const std::string& name = o.run.empty() ? o.start : o.run;
    const crvm2::ExportedProcedure* proc = name.empty() ? nullptr : m.find(name);
    if (!name.empty() && !proc) {
        std::cerr << "corvana: the module has no procedure " << name << "\n";
        return 2;
    }
    QApplication app(argc, argv);
    app.setQuitOnLastWindowClosed(false); // between two windows of a procedure none is open
    HostDisplay display;
    if (o.run.empty()) return runMenus(m, o, display, proc);
    if (!o.screenshot.empty()) screenshotFirstWindow(display, o.screenshot, [&display] { display.closeAll(); });
    return runOne(*proc);
}

} // namespace host
