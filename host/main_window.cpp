#include "host/main_window.h"

#include <QCloseEvent>
#include <QLabel>
#include <QMenuBar>
#include <QMessageBox>

#include "host/help_viewer.h"

namespace host {

MainWindow::MainWindow(const std::vector<crvm2::ExportedProcedure>& procs, const std::string& title, Pick pick,
                       Help help, std::function<bool()> mayClose)
    : mayClose_(std::move(mayClose))
{
    setWindowTitle(QString::fromStdString(title));
    QMenu* file = menuBar()->addMenu("&File");
    file->addAction("E&xit", this, [this] { close(); });

    // The menus of the table that hold a procedure of this module, in the table's order.
    bool offered = false;
    for (const HostMenu& m : hostMenus()) {
        QMenu* menu = nullptr;
        int group = -1;
        for (const MenuEntry& e : m.entries) {
            const crvm2::ExportedProcedure* proc = nullptr;
            for (const auto& p : procs)
                if (e.procedure == p.name) proc = &p;
            if (!proc) continue;
            if (!menu) menu = menuBar()->addMenu(QString::fromStdString(m.title));
            if (group >= 0 && e.offer.group != group) menu->addSeparator();
            group = e.offer.group;
            menu->addAction(QString::fromStdString(e.offer.label), this,
                            [pick, p = *proc, offer = e.offer] { pick(p, offer); });
            offered = true;
        }
    }

    QMenu* helpMenu = menuBar()->addMenu("&Help");
    int group = -1;
    for (const HelpTopic& t : helpTopics()) {
        if (group >= 0 && t.group != group) helpMenu->addSeparator();
        group = t.group;
        helpMenu->addAction(QString::fromStdString(t.title), this, [help, t] {
            if (help) help(helpRequestOf(t));
        });
    }
    helpMenu->addSeparator();
    helpMenu->addAction("&About Corvana", this, [this] { about(); });

    auto* label = new QLabel(offered ? "Choose a procedure from the menus." : "This build of the module offers no procedures yet.", this);
    label->setAlignment(Qt::AlignCenter);
    label->setMargin(40);
    setCentralWidget(label);
}

void MainWindow::about()
{
    QMessageBox::about(this, "About Corvana",
                       "<b>Corvana</b><p>Accounting for construction contractors: the management, analysis and "
                       "setup module (CRVM2), with its overviews, Lensgrid views and project documents.</p>"
                       "<p>Company: " + windowTitle().toHtmlEscaped() + "</p>");
}

void MainWindow::closeEvent(QCloseEvent* e)
{
    if (mayClose_ && !mayClose_()) e->ignore();
    else e->accept();
}

} // namespace host
