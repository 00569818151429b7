// The runtime's modal calls as Qt dialogs, over the calling window.
#include <QApplication>
#include <QCalendarWidget>
#include <QClipboard>
#include <QColorDialog>
#include <QCursor>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFileIconProvider>
#include <QFontDialog>
#include <QInputDialog>
#include <QImage>
#include <QMenu>
#include <QMessageBox>
#include <QMimeDatabase>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

#include "platform/kits/qtapp/on_qt_thread.h"
#include "platform/display/qt/icons/icon_table.h"
#include "platform/display/qt/qt_display.h"
#include "platform/display/qt/style.h"
#include "platform/display/qt/units.h"
#include "platform/runtime/files/database_file.h"

namespace crv::qt {
namespace {

QString qs(const std::string& s) { return QString::fromStdString(s); }

QMessageBox::Icon iconOf(Icon i)
{
    switch (i) {
    case Icon::Question: return QMessageBox::Question;
    case Icon::Exclamation: return QMessageBox::Warning;
    case Icon::Hand: return QMessageBox::Critical;
    case Icon::Information: case Icon::Printer: return QMessageBox::Information;
    case Icon::None: break;
    }
    return QMessageBox::NoIcon;
}

// "PDF Files|*.pdf;*.PDF" as Qt writes it: "PDF Files (*.pdf *.PDF)".
QString filterText(const std::vector<FileFilter>& filters)
{
    QStringList out;
    for (const FileFilter& f : filters) {
        QString pattern = qs(f.pattern).replace(';', ' ');
        // A name that already shows its pattern ("Lensgrid Export files (*.lgx)") keeps it once.
        const QString shown = " (" + pattern + ")";
        out << (qs(f.name).endsWith(shown) ? qs(f.name) : qs(f.name) + shown);
    }
    return out.join(";;");
}

// Icons and type names from the file's name alone. Qt's own provider reads a file whose name says
// nothing (company.db, its -wal and -shm) to guess its type, and closing that descriptor drops
// the database's locks for the whole process.
class IconsByName : public QFileIconProvider {
public:
    QIcon icon(const QFileInfo& info) const override
    {
        if (info.isDir()) return QFileIconProvider::icon(QFileIconProvider::Folder);
        const QMimeType type = mimes_.mimeTypeForFile(info.fileName(), QMimeDatabase::MatchExtension);
        QIcon icon = QIcon::fromTheme(type.iconName());
        if (icon.isNull()) icon = QIcon::fromTheme(type.genericIconName());
        return icon.isNull() ? QFileIconProvider::icon(QFileIconProvider::File) : icon;
    }
    QString type(const QFileInfo& info) const override
    {
        if (info.isDir()) return QFileDialog::tr("Folder");
        return mimes_.mimeTypeForFile(info.fileName(), QMimeDatabase::MatchExtension).comment();
    }

private:
    QMimeDatabase mimes_;
};

} // namespace

int QtDisplay::message(const MessageBox& box, Window* owner)
{
    return qtapp::onQt([&] {
        QStringList lines;
        for (auto& l : box.lines) lines << qs(l);
        QMessageBox m(iconOf(box.icon), qs(box.title), lines.join('\n'), QMessageBox::NoButton, ownerWidget(owner));
        if (QIcon icon = messageIcon(box.icon); !icon.isNull()) {
            const int size = m.style()->pixelMetric(QStyle::PM_MessageBoxIconSize, nullptr, &m);
            m.setIconPixmap(icon.pixmap(QSize(size, size), m.devicePixelRatio()));
        }
        std::vector<std::pair<QAbstractButton*, int>> buttons;
        const int escape = escapeButton(box);
        for (const MessageButton& b : box.buttons) {
            QPushButton* p = m.addButton(qs(b.text), QMessageBox::ActionRole);
            buttons.emplace_back(p, b.number);
            if (b.number == box.defaultButton) m.setDefaultButton(p);
            if (b.number == escape) m.setEscapeButton(p);
        }
        m.exec();
        for (auto& [b, n] : buttons)
            if (m.clickedButton() == b) return n;
        return escape ? escape : box.defaultButton;
    });
}

std::optional<std::string> QtDisplay::file(const FileRequest& req, Window* owner)
{
    return qtapp::onQt([&]() -> std::optional<std::string> {
        // Qt's own dialog, never the desktop's: only there is every file typed by its name. A
        // file as the starting point opens its folder with it chosen.
        IconsByName icons;
        QFileDialog d(ownerWidget(owner), qs(req.title), qs(req.initial), filterText(req.filters));
        d.setOption(QFileDialog::DontUseNativeDialog);
        d.setIconProvider(&icons);
        switch (req.mode) {
        case FileMode::Open: d.setFileMode(QFileDialog::ExistingFile); break;
        case FileMode::Save:
            d.setAcceptMode(QFileDialog::AcceptSave);
            d.setFileMode(QFileDialog::AnyFile);
            break;
        case FileMode::OpenMany: d.setFileMode(QFileDialog::ExistingFiles); break;
        case FileMode::Folder:
            d.setFileMode(QFileDialog::Directory);
            d.setOption(QFileDialog::ShowDirsOnly);
            break;
        }
        if (d.exec() != QDialog::Accepted || d.selectedFiles().isEmpty()) return std::nullopt;
        return d.selectedFiles().join('|').toStdString();
    });
}

std::optional<Date> QtDisplay::calendar(const std::string& title, Date initial, Window* owner)
{
    return qtapp::onQt([&]() -> std::optional<Date> {
        QDialog d(ownerWidget(owner));
        d.setWindowTitle(qs(title));
        auto* layout = new QVBoxLayout(&d);
        auto* cal = new QCalendarWidget(&d);
        Ymd start = ymd(initial.blank() ? today() : initial);
        if (start.year) cal->setSelectedDate(QDate(start.year, start.month, start.day));
        auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &d);
        QObject::connect(buttons, &QDialogButtonBox::accepted, &d, &QDialog::accept);
        QObject::connect(buttons, &QDialogButtonBox::rejected, &d, &QDialog::reject);
        QObject::connect(cal, &QCalendarWidget::activated, &d, &QDialog::accept);
        layout->addWidget(cal);
        layout->addWidget(buttons);
        if (d.exec() != QDialog::Accepted) return std::nullopt;
        QDate q = cal->selectedDate();
        return date(q.month(), q.day(), q.year());
    });
}

std::optional<int32_t> QtDisplay::colour(const std::string& title, int32_t initial, Window* owner)
{
    return qtapp::onQt([&]() -> std::optional<int32_t> {
        QColor start = qt::colour(initial);
        QColor c = QColorDialog::getColor(start.isValid() ? start : Qt::white, ownerWidget(owner), qs(title));
        if (!c.isValid()) return std::nullopt;
        return runtimeColour(c);
    });
}

std::optional<Font> QtDisplay::font(const std::string& title, const Font& initial, Window* owner)
{
    return qtapp::onQt([&]() -> std::optional<Font> {
        bool ok = false;
        QFont q = QFontDialog::getFont(&ok, qt::font(initial, QApplication::font()), ownerWidget(owner), qs(title));
        if (!ok) return std::nullopt;
        Font f = runtimeFont(q);
        f.colour = initial.colour;
        f.charset = initial.charset;
        return f;
    });
}

std::optional<Number> QtDisplay::calculator(const std::string& title, Number initial, Window* owner)
{
    return qtapp::onQt([&]() -> std::optional<Number> {
        QString text = qs(initial.toString());
        for (;;) {
            bool ok = false;
            text = QInputDialog::getText(ownerWidget(owner), qs(title), "Amount:", QLineEdit::Normal, text, &ok);
            if (!ok) return std::nullopt;
            if (auto n = Number::parse(text.trimmed().remove(',').toStdString())) return *n;
            QMessageBox::warning(ownerWidget(owner), qs(title), "\"" + text + "\" is not a number.");
        }
    });
}

int QtDisplay::popup(const std::vector<MenuItem>& items, Window* owner)
{
    return qtapp::onQt([&] {
        QMenu menu(ownerWidget(owner));
        std::vector<QAction*> actions;
        for (const MenuItem& m : items) {
            if (m.separator) {
                menu.addSeparator();
                continue;
            }
            QAction* a = menu.addAction(iconFor(m.icon), qs(m.text));
            a->setEnabled(m.enabled);
            actions.push_back(a);
        }
        QAction* chosen = menu.exec(QCursor::pos());
        for (size_t i = 0; i < actions.size(); ++i)
            if (actions[i] == chosen) return int(i + 1);
        return 0;
    });
}

void QtDisplay::beep(int) { qtapp::onQt([] { QApplication::beep(); }); }

std::string QtDisplay::clipboard()
{
    return qtapp::onQt([] { return QApplication::clipboard()->text().toStdString(); });
}

void QtDisplay::setClipboard(const std::string& text)
{
    qtapp::onQt([&] { QApplication::clipboard()->setText(qs(text)); });
}

void QtDisplay::setClipboardImage(const std::string& path)
{
    Display::setClipboardImage(path);
    if (!isDatabaseFile(path))
        qtapp::onQt([&] { QApplication::clipboard()->setImage(QImage(qs(path))); });
}

int QtDisplay::textWidth(const std::string& text, const Font& f)
{
    return qtapp::onQt([&] {
        QFont base = QApplication::font();
        QFontMetrics m(qt::font(f, base));
        return Units::of(base).toX(m.horizontalAdvance(qs(text)));
    });
}

} // namespace crv::qt
