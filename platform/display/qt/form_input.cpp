// What a person does on a form, as the runtime's inputs. The runtime decides what a key or
// click means (focus moves, default buttons, list selection), so the form hands most of them
// on instead of letting the widgets act, and shows the outcome at the next sync.
#include <QApplication>
#include <QComboBox>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QScrollArea>
#include <QTextCursor>
#include <QTimer>
#include <QTreeWidget>
#include <QUrl>
#include <QWindow>

#include "platform/display/qt/form.h"
#include "platform/display/qt/keys.h"
#include "platform/display/qt/step_box.h"

namespace crv::qt {
namespace {

bool takesText(CtlType t)
{
    return t == CtlType::Entry || t == CtlType::Text || t == CtlType::Rtf || t == CtlType::Spin ||
           t == CtlType::Combo || t == CtlType::DropCombo;
}

bool focusOnClick(CtlType t) { return takesText(t) || t == CtlType::DropList; }

std::string filesOf(const QMimeData* m)
{
    std::string out;
    for (const QUrl& u : m->urls()) {
        if (!u.isLocalFile()) continue;
        out += (out.empty() ? "" : ",") + u.toLocalFile().toStdString();
    }
    return out;
}

size_t rowOf(const QTreeWidgetItem* i) { return i ? size_t(i->data(0, Qt::UserRole).toULongLong()) : 0; }

} // namespace

Input Form::make(Input::Kind kind, int feq) const
{
    Input in;
    in.kind = kind;
    in.feq = feq;
    return in;
}

void Form::send(Input in)
{
    if (w_) w_->input(std::move(in));
}

std::string Form::editText(const Item& it) const
{
    QWidget* wd = it.widget;
    if (auto* e = qobject_cast<QLineEdit*>(wd)) return e->text().toStdString();
    if (auto* t = qobject_cast<QPlainTextEdit*>(wd)) return t->toPlainText().toStdString();
    if (auto* s = dynamic_cast<StepBox*>(wd)) return s->edit()->text().toStdString();
    if (auto* b = qobject_cast<QComboBox*>(wd)) return b->currentText().toStdString();
    return it.shown;
}

void Form::sendTextSelection(int feq)
{
    Item& it = items_[feq - 1];
    QLineEdit* e = qobject_cast<QLineEdit*>(it.widget);
    if (auto* s = dynamic_cast<StepBox*>(it.widget)) e = s->edit();
    if (auto* b = qobject_cast<QComboBox*>(it.widget)) e = b->lineEdit();
    if (!e) return;
    if (takesText(it.type) && !it.readOnly && it.enabled)
        if (std::string text = editText(it); text != it.shown) {
            Input typed = make(Input::Edit, feq);
            typed.text = std::move(text);
            it.edited = true; // handed over, not yet accepted
            send(typed);
        }
    // The runtime counts bytes from 1, the end inclusive (0: only a caret); Qt counts UTF-16 units.
    auto bytes = [&](int units) { return int(e->text().left(units).toUtf8().size()); };
    Input sel = make(Input::SelectText, feq);
    if (e->hasSelectedText()) {
        sel.row = size_t(bytes(e->selectionStart()) + 1);
        sel.col = size_t(bytes(e->selectionEnd()));
    } else {
        sel.row = size_t(bytes(e->cursorPosition()) + 1);
        sel.col = 0;
    }
    send(sel);
}

bool Form::commit(int feq, int target, bool enter)
{
    if (feq < 1 || size_t(feq) > items_.size()) return false;
    Item& it = items_[feq - 1];
    if (!takesText(it.type) || it.readOnly || !it.enabled) return false;
    std::string text = editText(it);
    if (text == it.shown && !it.edited) return false;
    it.shown = text; // sent once; the window's own text comes back at the next sync
    it.edited = false;
    Input in = make(Input::Type, feq);
    in.text = std::move(text);
    in.target = target;
    if (enter) in.key = key::Enter;
    send(std::move(in));
    return true;
}

void Form::sendCaret(int feq)
{
    if (feq < 1 || size_t(feq) > items_.size()) return;
    QWidget* wd = items_[feq - 1].widget;
    QString text;
    int start = 0, length = 0;
    if (auto* e = qobject_cast<QLineEdit*>(wd)) {
        text = e->text();
        start = e->hasSelectedText() ? e->selectionStart() : e->cursorPosition();
        length = e->hasSelectedText() ? int(e->selectedText().size()) : 0;
    } else if (auto* t = qobject_cast<QPlainTextEdit*>(wd)) {
        const QTextCursor c = t->textCursor();
        text = t->toPlainText();
        start = c.selectionStart();
        length = c.selectionEnd() - c.selectionStart();
    } else
        return;
    // The runtime counts the text's bytes from 1; selEnd is the last selected one, 0 for a caret.
    auto bytes = [&](int n) { return text.left(n).toStdString().size(); };
    Input in = make(Input::SelectText, feq);
    in.row = bytes(start) + 1;
    in.col = length ? bytes(start + length) : 0;
    in.zone = 1; // the caret is noted where it was left; the focus goes where the click goes
    send(in);
}

void Form::hand(int feq)
{
    if (feq < 1 || size_t(feq) > items_.size()) return;
    const Item& it = items_[feq - 1];
    if (!takesText(it.type) || it.readOnly || !it.enabled) return;
    std::string text = editText(it);
    if (text == it.shown) return;
    // Not accepted, so it.shown stays: leaving the control later still accepts it.
    Input in = make(Input::Edit, feq);
    in.text = std::move(text);
    send(std::move(in));
}

bool Form::alertedHere(int feq, int k) const
{
    if (std::find(windowAlerts_.begin(), windowAlerts_.end(), k) != windowAlerts_.end()) return true;
    if (feq < 1 || size_t(feq) > items_.size()) return false;
    const auto& a = items_[feq - 1].alerts;
    return std::find(a.begin(), a.end(), k) != a.end();
}

int Form::previousFocusable(int feq) const
{
    int n = int(items_.size());
    for (int i = 1; i < n; ++i) {
        int f = ((feq - 1 - i) % n + n) % n + 1;
        if (items_[f - 1].focusable) return f;
    }
    return 0;
}

bool Form::handleKey(int feq, QKeyEvent* e)
{
    int k = keyCode(*e);
    if (!k) return false;
    Item* it = feq ? &items_[feq - 1] : nullptr;
    Input in = make(Input::Key, 0);
    in.key = k;
    if (alertedHere(feq, k)) {
        // What the person typed goes with the key: the window's handler reads the control.
        if (it && takesText(it->type) && !it->readOnly && it->enabled)
            if (std::string text = editText(*it); text != it->shown || it->edited) {
                in.edited = it->edited = true;
                in.text = std::move(text);
            }
        send(in);
        return true;
    }
    switch (k) {
    case key::Tab:
        if (!commit(feq)) send(in); // an accepted entry moves the focus on by itself
        return true;
    case key::ShiftTab:
        if (commit(feq)) {
            if (int p = previousFocusable(feq)) {
                Input to = make(Input::SelectText, p);
                to.row = 1;
                send(to);
            }
        } else
            send(in);
        return true;
    case key::Enter:
        if (it && it->multiLine) return false;
        if (!commit(feq, 0, true)) send(in); // accepted with Enter, the window presses the default button
        return true;
    case key::Esc:
        hand(feq); // a form asks before it drops what was typed
        send(in);
        return true;
    case key::Up: case key::Down:
        if (it && (it->type == CtlType::List || it->type == CtlType::Spin)) {
            send(in);
            return true;
        }
        return false;
    default: return false;
    }
}

bool Form::handleListMouse(int feq, QObject*, QMouseEvent* e, bool dbl)
{
    auto* t = static_cast<QTreeWidget*>(items_[feq - 1].widget);
    if (e->type() == QEvent::MouseButtonRelease) return true; // the click was whole on the press
    QPoint pos = e->position().toPoint();
    QTreeWidgetItem* item = t->itemAt(pos);
    const bool folds = item && t->rootIsDecorated() &&
                       (item->childCount() || item->childIndicatorPolicy() == QTreeWidgetItem::ShowIndicator);
    if (folds && e->button() == Qt::LeftButton && !dbl) {
        int depth = 0;
        for (auto* p = item->parent(); p; p = p->parent()) ++depth;
        int branch = t->header()->sectionViewportPosition(0) + t->indentation() * (depth + 1);
        if (pos.x() < branch) return false; // the branch sign: the tree folds, and says so
    }
    if (folds && e->button() == Qt::LeftButton && dbl && !alertedHere(feq, key::MouseLeft2)) {
        // A double click on a row that folds opens or closes it, as in any tree.
        item->setExpanded(!item->isExpanded());
        return true;
    }
    int k = mouseCode(*e, dbl);
    if (!k || !item) return true;
    Input in = make(Input::Click, feq);
    in.row = rowOf(item);
    in.col = size_t(std::max(0, t->columnAt(pos.x())) + 1);
    in.key = k;
    send(in);
    return true;
}

bool Form::eventFilter(QObject* o, QEvent* e)
{
    if (!w_) return QWidget::eventFilter(o, e);
    int feq = feqOf(o);
    Item* it = feq ? &items_[feq - 1] : nullptr;
    switch (e->type()) {
    case QEvent::ShortcutOverride: {
        // An alerted key goes to the window, not to an access key or shortcut.
        int k = keyCode(*static_cast<QKeyEvent*>(e));
        if (k && alertedHere(feq, k)) {
            e->accept();
            return true;
        }
        break;
    }
    case QEvent::KeyPress:
        if (handleKey(feq, static_cast<QKeyEvent*>(e))) return true;
        break;
    case QEvent::FocusIn: {
        if (!it || syncing_ || !focusOnClick(it->type)) break;
        auto reason = static_cast<QFocusEvent*>(e)->reason();
        if (reason == Qt::MouseFocusReason) {
            Input in = make(Input::Click, feq);
            in.key = key::MouseLeft;
            send(in);
        } else if (reason == Qt::ShortcutFocusReason) {
            Input in = make(Input::SelectText, feq);
            in.row = 1;
            send(in);
        }
        break;
    }
    case QEvent::FocusOut: {
        auto reason = static_cast<QFocusEvent*>(e)->reason();
        // The focus stays where the person clicked: moving it on would take it off a button
        // whose click is not over yet.
        if (it && !syncing_ && (reason == Qt::MouseFocusReason || reason == Qt::ShortcutFocusReason)) {
            // A word put in from a list goes where the caret was left in the text being written
            // (a filter, a formula); a one-line entry needs no such note.
            if (takesText(it->type) && qobject_cast<QPlainTextEdit*>(it->widget)) sendCaret(feq);
            commit(feq, feqOf(QApplication::focusWidget()));
        }
        break;
    }
    case QEvent::MouseButtonPress: case QEvent::MouseButtonDblClick: case QEvent::MouseButtonRelease:
    case QEvent::MouseMove: {
        if (!it) break;
        auto* me = static_cast<QMouseEvent*>(e);
        bool dbl = e->type() == QEvent::MouseButtonDblClick;
        auto* tree = qobject_cast<QTreeWidget*>(it->widget);
        if (tree && o == tree->viewport()) {
            if (e->type() == QEvent::MouseMove) break;
            return handleListMouse(feq, o, me, dbl);
        }
        if (tree && o == tree->header()->viewport()) {
            if (e->type() == QEvent::MouseButtonPress && me->button() == Qt::RightButton) {
                Input in = make(Input::Click, feq);
                in.col = size_t(tree->header()->logicalIndexAt(me->position().toPoint()) + 1);
                in.key = mouseCode(*me, false);
                send(in);
                return true;
            }
            break;
        }
        if (it->type == CtlType::Image && std::find(it->alerts.begin(), it->alerts.end(), key::MouseLeft) != it->alerts.end()) {
            auto* area = qobject_cast<QScrollArea*>(it->widget);
            auto* l = area ? qobject_cast<QLabel*>(area->widget()) : nullptr;
            if (l && o == l) {
                if (e->type() == QEvent::MouseMove && me->buttons() == Qt::NoButton) break;
                // The label centres a picture smaller than itself.
                const QPixmap pm = l->pixmap();
                const QPoint at = me->position().toPoint() - QPoint(std::max(0, (l->width() - pm.width()) / 2),
                                                                    std::max(0, (l->height() - pm.height()) / 2));
                Input in = make(e->type() == QEvent::MouseMove ? Input::MouseMove
                                : e->type() == QEvent::MouseButtonRelease ? Input::MouseUp : Input::MouseDown, feq);
                in.key = e->type() == QEvent::MouseMove ? key::MouseLeft : mouseCode(*me, dbl);
                in.x = at.x(), in.y = at.y();
                send(in);
                return true;
            }
        }
        if (it->type == CtlType::Region && o == it->widget) {
            if (e->type() == QEvent::MouseMove && me->buttons() == Qt::NoButton && !it->widget->hasMouseTracking())
                break;
            QPoint at = it->widget->mapTo(content_, me->position().toPoint());
            Input in = make(e->type() == QEvent::MouseMove ? Input::MouseMove
                            : e->type() == QEvent::MouseButtonRelease ? Input::MouseUp : Input::MouseDown, feq);
            in.key = e->type() == QEvent::MouseMove ? key::MouseLeft : mouseCode(*me, dbl);
            in.x = units_.toX(at.x()), in.y = units_.toY(at.y());
            const QPoint local = me->position().toPoint();
            in.shownX = local.x(), in.shownY = local.y();
            in.shownWidth = it->widget->width(), in.shownHeight = it->widget->height();
            send(in);
            return true;
        }
        if (e->type() == QEvent::MouseButtonPress || dbl) {
            int k = mouseCode(*me, dbl);
            if (k && alertedHere(feq, k)) {
                if (k == key::MouseRight) sendTextSelection(feq);
                Input in = make(Input::Click, feq);
                in.key = k;
                send(in);
                return true;
            }
        }
        break;
    }
    case QEvent::ContextMenu:
        if (it && alertedHere(feq, key::MouseRight)) return true; // the window's own menu comes instead
        break;
    case QEvent::DragEnter: case QEvent::DragMove:
        if (it && it->acceptsFiles && static_cast<QDropEvent*>(e)->mimeData()->hasUrls()) {
            static_cast<QDropEvent*>(e)->acceptProposedAction();
            return true;
        }
        break;
    case QEvent::Drop:
        if (it && it->acceptsFiles) {
            auto* d = static_cast<QDropEvent*>(e);
            Input in = make(Input::Drop, feq);
            in.dragId = "~FILE";
            in.text = filesOf(d->mimeData());
            d->acceptProposedAction();
            send(in);
            return true;
        }
        break;
    default: break;
    }
    return QWidget::eventFilter(o, e);
}

void Form::closeEvent(QCloseEvent* e)
{
    if (!w_) return QWidget::closeEvent(e);
    e->ignore(); // the procedure decides, and closes the window through the runtime
    send(make(Input::Close, 0));
}

void Form::changeEvent(QEvent* e)
{
    QWidget::changeEvent(e);
    if (e->type() == QEvent::WindowStateChange && isMinimized() && built_) send(make(Input::Iconize, 0));
}

void Form::resizeEvent(QResizeEvent* e)
{
    QWidget::resizeEvent(e);
    if (built_ && resizable_ && isVisible() && !syncing_) sizer_->start();
}

void Form::moveEvent(QMoveEvent* e)
{
    QWidget::moveEvent(e);
    // A window manager frames a window after it is shown: placed then with an assumed frame, it
    // is placed once more when the real one is known.
    const QWindow* h = windowHandle();
    if (!framePlaced_ && isVisible() && h && !h->frameMargins().isNull()) {
        framePlaced_ = true;
        keepOnScreen();
    }
}

void Form::dragEnterEvent(QDragEnterEvent* e)
{
    if (windowFiles_ && e->mimeData()->hasUrls()) e->acceptProposedAction();
}

void Form::dropEvent(QDropEvent* e)
{
    if (!windowFiles_) return;
    Input in = make(Input::Drop, 0);
    in.dragId = "~FILE";
    in.text = filesOf(e->mimeData());
    e->acceptProposedAction();
    send(in);
}

} // namespace crv::qt
