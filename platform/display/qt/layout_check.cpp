#include "platform/display/qt/layout_check.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QScreen>
#include <QScrollArea>
#include <QStyle>
#include <QTabBar>
#include <QTabWidget>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <unistd.h>

#include "platform/display/qt/form.h"

namespace crv::qt {
namespace {

std::string nameOf(const Control& c)
{
    std::string name = !c.label.empty() ? c.label : !c.use.name.empty() ? c.use.name : "\"" + c.text + "\"";
    return "control " + std::to_string(c.feq) + " " + name;
}

std::string rectText(const QRect& r)
{
    return std::to_string(r.x()) + "," + std::to_string(r.y()) + " " + std::to_string(r.width()) + "x" +
           std::to_string(r.height());
}

// The scroll area's content a widget lies in, else null.
const QWidget* scrolledIn(const QWidget* w, const QWidget* top)
{
    for (const QWidget* p = w->parentWidget(); p && p != top; p = p->parentWidget())
        if (auto* s = qobject_cast<const QScrollArea*>(p)) return s->widget();
    return nullptr;
}

int textWidth(const QWidget* w, const QString& text, bool mnemonic)
{
    return w->fontMetrics().size(mnemonic ? Qt::TextShowMnemonic : Qt::TextSingleLine, text).width();
}

// Each column's widest shown cell fits the column: an item view cuts a longer one short with
// an ellipsis ("Harbor Ridge Builders, I..."). One fault a column, for its widest cell.
void checkCells(const Control& c, const QTreeWidget* tree, std::vector<std::string>& out)
{
    const QHeaderView* h = tree->header();
    const int margin = 2 * (tree->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, tree) + 1);
    const int icon = tree->iconSize().isValid() ? tree->iconSize().width()
                                                 : tree->style()->pixelMetric(QStyle::PM_SmallIconSize, nullptr, tree);
    for (int col = 0; col < tree->columnCount(); ++col) {
        if (h->isSectionHidden(col) || h->sectionSize(col) == 0) continue;
        int room = h->sectionSize(col), worst = 0;
        QString widest;
        for (QTreeWidgetItemIterator i(const_cast<QTreeWidget*>(tree)); *i; ++i) {
            const QTreeWidgetItem* item = *i;
            int depth = 0;
            bool folded = false;
            for (const QTreeWidgetItem* p = item->parent(); p; p = p->parent()) ++depth, folded |= !p->isExpanded();
            if (folded || item->isHidden()) continue;
            const QString text = item->text(col).trimmed();
            if (text.isEmpty()) continue;
            int need = QFontMetrics(item->font(col)).horizontalAdvance(text) + margin;
            if (!item->icon(col).isNull()) need += icon + margin;
            if (col == 0) need += tree->indentation() * (depth + (tree->rootIsDecorated() ? 1 : 0));
            if (need - room > worst) worst = need - room, widest = text;
        }
        if (worst > 0) {
            const std::string heading = c.columns.size() > size_t(col) ? c.columns[size_t(col)].header : std::string();
            out.push_back(nameOf(c) + " column " + std::to_string(col + 1) + (heading.empty() ? "" : " \"" + heading + "\"") +
                          ": \"" + widest.toStdString() + "\" needs " + std::to_string(room + worst) + " pixels, has " +
                          std::to_string(room));
        }
    }
}

// The room a widget leaves for its text, in pixels.
void checkText(const Control& c, const QWidget* wd, std::vector<std::string>& out)
{
    auto fault = [&](const QString& text, int need, int room) {
        out.push_back(nameOf(c) + ": \"" + text.toStdString() + "\" needs " + std::to_string(need) + " pixels, has " +
                      std::to_string(room));
    };
    const QStyle* st = wd->style();
    if (auto* l = qobject_cast<const QLabel*>(wd)) {
        if (l->text().isEmpty() || l->wordWrap()) return;
        int need = textWidth(l, l->text(), c.type == CtlType::Prompt), room = l->contentsRect().width();
        if (need > room) fault(l->text(), need, room);
    } else if (auto* b = qobject_cast<const QAbstractButton*>(wd)) {
        if (b->text().isEmpty()) return;
        int extra = 0;
        if (qobject_cast<const QPushButton*>(wd)) extra = st->pixelMetric(QStyle::PM_ButtonMargin, nullptr, wd);
        else if (qobject_cast<const QCheckBox*>(wd))
            extra = st->pixelMetric(QStyle::PM_IndicatorWidth, nullptr, wd) + st->pixelMetric(QStyle::PM_CheckBoxLabelSpacing, nullptr, wd);
        else if (qobject_cast<const QRadioButton*>(wd))
            extra = st->pixelMetric(QStyle::PM_ExclusiveIndicatorWidth, nullptr, wd) +
                    st->pixelMetric(QStyle::PM_RadioButtonLabelSpacing, nullptr, wd);
        if (!b->icon().isNull()) extra += b->iconSize().width() + 4;
        int need = textWidth(b, b->text(), true) + extra, room = b->width();
        if (need > room) fault(b->text(), need, room);
    } else if (auto* e = qobject_cast<const QLineEdit*>(wd)) {
        int need = textWidth(e, e->text(), false), room = e->contentsRect().width() - 4;
        if (need > room) fault(e->text(), need, room);
    } else if (auto* s = qobject_cast<const QAbstractSpinBox*>(wd)) {
        const QLineEdit* e = s->findChild<QLineEdit*>();
        int need = textWidth(s, s->text(), false), room = e ? e->contentsRect().width() - 4 : s->width();
        if (need > room) fault(s->text(), need, room);
    } else if (auto* b = qobject_cast<const QComboBox*>(wd)) {
        const int arrow = st->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, wd) + 8;
        int need = textWidth(b, b->currentText(), false) + arrow, room = b->width();
        if (!b->currentText().isEmpty() && need > room) fault(b->currentText(), need, room);
    } else if (auto* g = qobject_cast<const QGroupBox*>(wd)) {
        int need = textWidth(g, g->title(), true) + 8, room = g->width();
        if (!g->title().isEmpty() && need > room) fault(g->title(), need, room);
    } else if (auto* t = qobject_cast<const QTabWidget*>(wd)) {
        const QTabBar* bar = t->tabBar();
        for (int i = 0; i < bar->count(); ++i) {
            if (!bar->isTabVisible(i)) continue;
            int need = textWidth(bar, bar->tabText(i), true), room = bar->tabRect(i).width() - 8;
            if (need > room) fault(bar->tabText(i), need, room);
        }
        if (bar->sizeHint().width() > t->width()) fault("the tabs", bar->sizeHint().width(), t->width());
    } else if (auto* tree = qobject_cast<const QTreeWidget*>(wd)) {
        const QHeaderView* h = tree->header();
        if (!tree->isHeaderHidden()) {
            const int margin = 2 * st->pixelMetric(QStyle::PM_HeaderMargin, nullptr, h);
            for (int i = 0; i < h->count(); ++i) {
                if (h->isSectionHidden(i) || h->sectionSize(i) == 0) continue;
                QString text = tree->headerItem()->text(i);
                int need = textWidth(h, text, false) + margin, room = h->sectionSize(i);
                if (!text.isEmpty() && need > room) fault(text, need, room);
            }
        }
        checkCells(c, tree, out);
    }
}

struct Shown {
    const Control* c;
    const QWidget* wd;
    QRect at; // in the window, or in the scrolled content holding it
    const QWidget* in;
};

// A figure shown just below a list, as a total of its column is, ends where one of the list's
// right-aligned columns ends: a total a few pixels beside its column reads as another figure.
void checkFiguresUnderLists(const std::vector<Shown>& shown, std::vector<std::string>& out)
{
    constexpr int kSlack = 4, kBelow = 90; // pixels: the list's frame and rounding; some lines of totals
    for (const Shown& list : shown) {
        auto* tree = qobject_cast<const QTreeWidget*>(list.wd);
        if (!tree || tree->isHeaderHidden()) continue;
        const QHeaderView* h = tree->header();
        const QWidget* top = list.in ? list.in : list.wd->window();
        std::vector<std::pair<int, int>> columns; // left and right edge of each right-aligned column
        int last = -1;
        for (int i = 0; i < h->count(); ++i)
            if (!h->isSectionHidden(i) && h->sectionSize(i) > 0) last = i;
        bool lastColumn = false; // a figure column that the list stretches to its edge
        for (int i = 0; i < h->count(); ++i) {
            if (h->isSectionHidden(i) || h->sectionSize(i) == 0) continue;
            if (size_t(i) >= list.c->columns.size() || !std::strchr("RD", list.c->columns[size_t(i)].align)) continue;
            const int left = tree->viewport()->mapTo(top, QPoint(h->sectionViewportPosition(i), 0)).x();
            columns.emplace_back(left, left + h->sectionSize(i));
            lastColumn |= i == last && h->stretchLastSection();
        }
        if (columns.empty()) continue;
        for (const Shown& fig : shown) {
            auto* l = qobject_cast<const QLabel*>(fig.wd);
            if (!l || fig.in != list.in || fig.c->type != CtlType::String || !(l->alignment() & Qt::AlignRight)) continue;
            static const QRegularExpression figure("^[-(]?[0-9,]*\\.?[0-9]+[-)]?$");
            if (!figure.match(l->text().trimmed()).hasMatch()) continue; // a caption, not a figure
            if (fig.at.top() < list.at.bottom() || fig.at.top() > list.at.bottom() + kBelow) continue;
            const int right = l->mapTo(top, l->contentsRect().topRight()).x() + 1;
            bool near = false;
            int nearest = columns.front().second;
            for (auto [left, end] : columns) {
                if (std::abs(right - end) < std::abs(right - nearest)) nearest = end;
                near |= right > left && fig.at.left() < end;
            }
            // Under a stretched last column, a total may end anywhere up to the list's edge: a
            // scroll bar, shown or not, takes that room from the column.
            const bool atEdge = lastColumn && right >= columns.back().second - kSlack && right <= list.at.right() + 1 + kSlack;
            if (near && !atEdge && std::abs(right - nearest) > kSlack)
                out.push_back(nameOf(*fig.c) + " \"" + l->text().trimmed().toStdString() + "\" ends at " + std::to_string(right) +
                              ", under no column of " + nameOf(*list.c) + " (the nearest ends at " + std::to_string(nearest) + ")");
        }
    }
}

} // namespace

std::vector<std::string> layoutFaults(const Form& f)
{
    std::vector<std::string> out;
    const Window* w = f.window();
    if (!w) return {"the window has closed"};
    const QScreen* screen = f.screen();
    const QRect area = screen ? screen->availableGeometry() : QRect();
    if (screen && !area.contains(f.outerFrame()))
        out.push_back("the window's frame " + rectText(f.outerFrame()) + " is not inside the screen's " + rectText(area));
    std::vector<Shown> shown;
    for (const Control& c : w->controls()) {
        const QWidget* wd = f.widgetOf(c.feq);
        if (!wd || c.type == CtlType::Tab || !wd->isVisibleTo(&f) || wd->width() <= 0 || wd->height() <= 0) continue;
        const QWidget* in = scrolledIn(wd, &f);
        const QWidget* top = in ? in : &f;
        QRect at(wd->mapTo(top, QPoint(0, 0)), wd->size());
        // Inside every widget that holds it, up to the window or the scrolled content.
        for (const QWidget* p = wd->parentWidget(); p && p != top; p = p->parentWidget()) {
            QRect pr(p->mapTo(top, QPoint(0, 0)), p->size());
            if (!pr.contains(at)) {
                out.push_back(nameOf(c) + " at " + rectText(at) + " sticks out of what holds it, " + rectText(pr));
                break;
            }
        }
        if (!top->rect().contains(at)) out.push_back(nameOf(c) + " at " + rectText(at) + " is not inside the window");
        else if (!in && screen && !area.contains(QRect(wd->mapToGlobal(QPoint(0, 0)), wd->size())))
            out.push_back(nameOf(c) + " is off the screen");
        if (c.type == CtlType::Button)
            if (auto* b = qobject_cast<const QAbstractButton*>(wd); b && b->text().isEmpty() && b->icon().isNull() && c.icon.empty())
                out.push_back(nameOf(c) + " shows neither a text nor an icon");
        checkText(c, wd, out);
        shown.push_back({&c, wd, at, in});
    }
    checkFiguresUnderLists(shown, out);
    for (size_t i = 0; i < shown.size(); ++i)
        for (size_t j = i + 1; j < shown.size(); ++j) {
            const Shown &a = shown[i], &b = shown[j];
            if (a.in != b.in || a.wd->isAncestorOf(b.wd) || b.wd->isAncestorOf(a.wd)) continue;
            if (a.at.contains(b.at) || b.at.contains(a.at) || !a.at.intersects(b.at)) continue;
            out.push_back(nameOf(*a.c) + " at " + rectText(a.at) + " overlaps " + nameOf(*b.c) + " at " + rectText(b.at));
        }
    return out;
}

void useOffscreenScreen(int width, int height)
{
    if (QCoreApplication::instance()) return;
    const QByteArray platform = qgetenv("QT_QPA_PLATFORM");
    if (!platform.isEmpty() && platform != "offscreen") return;
    namespace fs = std::filesystem;
    std::error_code ec;
    const fs::path dir = fs::temp_directory_path(ec) / ("crv-screen-" + std::to_string(getuid()));
    fs::create_directories(dir, ec);
    fs::permissions(dir, fs::perms::owner_all, ec);
    // A file of this process's own, kept until it ends: Qt reads it when the application is
    // made, and a file shared with processes starting side by side was seen missing then.
    const fs::path file = dir / (std::to_string(width) + "x" + std::to_string(height) + "-" + std::to_string(getpid()) + ".json");
    {
        std::ofstream json(file, std::ios::trunc);
        json << "{\"screens\": [{\"name\": \"screen\", \"x\": 0, \"y\": 0, \"width\": " << width << ", \"height\": " << height
             << ", \"dpi\": 96, \"dpr\": 1}]}\n";
        json.close();
        if (!json) return; // the platform's own screen, then
    }
    static std::string written;
    written = file.string();
    std::atexit([] {
        std::error_code e;
        std::filesystem::remove(written, e);
    });
    qputenv("QT_QPA_PLATFORM", QByteArray("offscreen:configfile=") + QByteArray::fromStdString(file.string()));
}

} // namespace crv::qt
