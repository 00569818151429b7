#include "host/main_window.h"

#include <QCloseEvent>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenuBar>
#include <QMessageBox>
#include <QPixmap>
#include <QVBoxLayout>

#include "host/help_viewer.h"
#include "platform/crvdata/globals/globals.h"
#include "platform/runtime/files/database_file.h"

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
            QAction* a = menu->addAction(QString::fromStdString(e.offer.label), this,
                                         [pick, p = *proc, offer = e.offer] { pick(p, offer); });
            if (e.procedure == "MANAGERNAME" || e.procedure == "SUPERNAME") roles_.push_back({menu, a, e});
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

    auto* central = new QWidget(this);
    auto* column = new QVBoxLayout(central);
    column->setContentsMargins(0, 0, 0, 0);
    strip_ = new QWidget(central);
    strip_->setObjectName("CompanyTitleBar");
    strip_->setAutoFillBackground(true);
    auto* row = new QHBoxLayout(strip_);
    row->setContentsMargins(8, 4, 8, 4);
    logo_ = new QLabel(strip_);
    name_ = new QLabel(strip_);
    row->addWidget(logo_);
    row->addWidget(name_, 1);
    strip_->hide();
    column->addWidget(strip_);
    auto* label = new QLabel(offered ? "Choose a procedure from the menus." : "This build of the module offers no procedures yet.", central);
    label->setAlignment(Qt::AlignCenter);
    label->setMargin(40);
    column->addWidget(label, 1);
    setCentralWidget(central);
    showCompanyTitleBar({});
    showRoleTitles();
}

void MainWindow::showRoleTitles()
{
    for (const RoleItem& r : roles_) {
        // The keys the menu's other items take.
        std::string used;
        for (const QAction* other : r.menu->actions()) {
            if (other == r.action) continue;
            const QString t = other->text();
            for (int i = 0; i + 1 < t.size(); ++i)
                if (t[i] == '&' && t[i + 1] != '&') {
                    used += char(t[i + 1].toLower().toLatin1());
                    break;
                }
        }
        const QString caption = QString::fromStdString(roleCaption(r.entry, used));
        if (r.action->text() != caption) r.action->setText(caption);
    }
}

namespace {

// A stored colour: 0x00BBGGRR, or with the top bit a system colour (2 an active caption, 9 its
// text); fallback where none was chosen.
QColor storedColour(int32_t stored, const QPalette& p, QPalette::ColorRole fallback)
{
    const uint32_t c = uint32_t(stored);
    if (c & 0x80000000u) {
        switch (c & 0xFFu) {
        case 2: return p.color(QPalette::Highlight);
        case 9: return p.color(QPalette::HighlightedText);
        default: return p.color(fallback);
        }
    }
    return QColor(int(c & 0xFF), int((c >> 8) & 0xFF), int((c >> 16) & 0xFF));
}

} // namespace

void MainWindow::showCompanyTitleBar(const std::string& logoFile)
{
    using namespace crvdata;
    const std::string name(COMPANYNAME.clip());
    if (!name.empty()) setWindowTitle(QString::fromStdString(name));
    if (CSPECIFICCOLOR != 1) {
        strip_->hide();
        return;
    }
    QPalette p = strip_->palette();
    const QPalette base = palette();
    p.setColor(QPalette::Window, CBOXCOLOR ? storedColour(CBOXCOLOR, base, QPalette::Highlight) : base.color(QPalette::Highlight));
    p.setColor(QPalette::WindowText, storedColour(CTEXTCOLOR, base, QPalette::HighlightedText));
    strip_->setPalette(p);
    name_->setPalette(p);
    QFont f = font();
    const std::string face(CTYPEFACE.clip());
    if (!face.empty()) f.setFamily(QString::fromStdString(face));
    if (CFONTSIZE > 0 && CFONTSIZE <= 72) f.setPointSize(int(CFONTSIZE));
    if (CFONTSTYLE >= 100 && CFONTSTYLE <= 900) f.setWeight(QFont::Weight(int(CFONTSTYLE)));
    name_->setFont(f);
    name_->setText(QString::fromStdString(name));
    // The logo at most 42 pixels high, as in the setup's preview; a file that is not a picture shows none.
    QPixmap picture;
    const QString logo = QString::fromStdString(logoFile);
    if (!logo.isEmpty() && QFileInfo(logo).isFile() && !crv::isDatabaseFile(logoFile) && picture.load(logo) && picture.height() > 42)
        picture = picture.scaledToHeight(42, Qt::SmoothTransformation);
    logo_->setPixmap(picture);
    logo_->setVisible(!picture.isNull());
    strip_->show();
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
