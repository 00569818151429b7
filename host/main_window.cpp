#include "host/main_window.h"

#include <QCloseEvent>
#include <QLabel>
#include <QMenuBar>
#include <map>

#include "host/subsystems.h"

namespace host {

MainWindow::MainWindow(const std::vector<crvm2::ExportedProcedure>& procs, const std::string& title,
                       std::function<void(const crvm2::ExportedProcedure&, const Offer&)> pick, std::function<bool()> mayClose)
    : mayClose_(std::move(mayClose))
{
    setWindowTitle(QString::fromStdString(title));
    QMenu* file = menuBar()->addMenu("&File");
    file->addAction("E&xit", this, [this] { close(); });

    // Menus in the order of the subsystems; a menu holding several subsystems gets one
    // submenu each, titled by the subsystem.
    std::map<int, std::vector<const crvm2::ExportedProcedure*>> bySubsystem;
    for (const auto& p : procs)
        if (!menuOffersOf(p).empty()) bySubsystem[p.subsystem].push_back(&p);
    std::map<std::string, int> subsystemsInMenu;
    for (auto& [s, list] : bySubsystem) ++subsystemsInMenu[menuTitle(s)];
    std::map<std::string, QMenu*> menus;
    for (auto& [s, list] : bySubsystem) {
        std::string title = menuTitle(s);
        QMenu*& menu = menus[title];
        if (!menu) menu = menuBar()->addMenu(QString::fromStdString(title));
        QMenu* into = menu;
        if (subsystemsInMenu[title] > 1) {
            const char* name = subsystemTitle(s);
            into = menu->addMenu(QString::fromStdString(name ? name : "Subsystem " + std::to_string(s)));
        }
        int group = -1;
        for (const auto* p : list) {
            const crvm2::ExportedProcedure proc = *p;
            for (const Offer& offer : menuOffersOf(proc)) {
                if (group >= 0 && offer.group != group) into->addSeparator();
                group = offer.group;
                into->addAction(QString::fromStdString(offer.label), this, [pick, proc, offer] { pick(proc, offer); });
            }
        }
    }
    auto* label = new QLabel(bySubsystem.empty() ? "This build of the module offers no procedures yet."
                                                 : "Choose a procedure from the menus.", this);
    label->setAlignment(Qt::AlignCenter);
    label->setMargin(40);
    setCentralWidget(label);
}

void MainWindow::closeEvent(QCloseEvent* e)
{
    if (mayClose_ && !mayClose_()) e->ignore();
    else e->accept();
}

} // namespace host
