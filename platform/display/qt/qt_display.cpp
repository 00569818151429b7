#include "platform/display/qt/qt_display.h"

#include <QApplication>
#include <QThread>
#include <QTimer>
#include <QWindow>

#include "platform/display/qt/form.h"
#include "platform/kits/previewer/printing.h"
#include "platform/kits/qtapp/on_qt_thread.h"

namespace crv::qt {

QtDisplay::QtDisplay()
{
    setDisplay(this);
    installPrinting();
}

QtDisplay::~QtDisplay()
{
    if (&currentDisplay() == this) setDisplay(nullptr);
    previewer::setPrintHook(nullptr); // headless again: printing is noted, not done
    for (Form* f : order_) {
        f->detach();
        delete f;
    }
}

std::vector<Form*> QtDisplay::forms() const { return order_; }

Form* QtDisplay::top() const { return order_.empty() ? nullptr : order_.back(); }

void QtDisplay::closeAll()
{
    for (Form* f : order_)
        if (Window* w = f->window()) {
            Input in;
            in.kind = Input::CloseDown;
            w->input(in);
        }
}

bool QtDisplay::raise(int thread)
{
    Form* inner = nullptr;
    for (Form* f : order_)
        if (f->threadNumber() == thread) inner = f;
    if (!inner) return false;
    if (inner->isMinimized()) inner->showNormal();
    inner->raise();
    inner->activateWindow();
    return true;
}

void QtDisplay::restack(int thread)
{
    Form* inner = nullptr;
    for (Form* f : order_)
        if (f->threadNumber() == thread) inner = f;
    for (Form* f : order_)
        if (f->threadNumber() == thread) f->setEnabled(f == inner);
}

void QtDisplay::opened(Window& w)
{
    ListRows lists = readLists(w);
    qtapp::onQt([&] {
        auto* f = new Form(w, lists);
        forms_[&w] = f;
        // The window that opened this one: the innermost of its thread, else the last shown.
        Form* opener = nullptr;
        for (Form* o : order_)
            if (o->threadNumber() == f->threadNumber()) opener = o;
        if (!opener && !order_.empty()) opener = order_.back();
        order_.push_back(f);
        if (opener) {
            // Kept above its opener by the window manager, and not blocked by an opener that is
            // modal; a window without a title of its own is known by its opener's.
            f->winId();
            if (f->windowHandle() && opener->windowHandle()) f->windowHandle()->setTransientParent(opener->windowHandle());
            if (w.title.empty()) f->setWindowTitle(opener->windowTitle());
        }
        restack(f->threadNumber());
        if (w.modal) f->setWindowModality(Qt::ApplicationModal);
        if (w.x || w.y) f->move(f->units().x(w.x), f->units().y(w.y));
        if (w.maximized) f->showMaximized();
        else if (w.iconized) f->showMinimized();
        else f->show();
        f->keepOnScreen();
        f->raise();
        f->activateWindow();
        if (onShown) QTimer::singleShot(0, f, [this, f] {
            if (onShown) onShown(*f);
        });
    });
}

void QtDisplay::closed(Window& w)
{
    qtapp::onQt([&] {
        auto it = forms_.find(&w);
        if (it == forms_.end()) return;
        Form* f = it->second;
        forms_.erase(it);
        order_.erase(std::find(order_.begin(), order_.end(), f));
        f->detach();
        f->hide();
        f->deleteLater();
        restack(f->threadNumber());
    });
}

void QtDisplay::refresh(Window& w)
{
    ListRows lists = readLists(w);
    qtapp::onQt([&] {
        auto it = forms_.find(&w);
        if (it != forms_.end()) it->second->sync(lists);
    });
}

bool QtDisplay::feed(Window&) { return false; } // the person acts when they will

std::string QtDisplay::stalled(const std::vector<Window*>&) { return {}; }

QWidget* QtDisplay::ownerWidget(Window* owner) const
{
    auto it = owner ? forms_.find(owner) : forms_.end();
    if (it != forms_.end()) return it->second;
    return QApplication::activeWindow();
}

} // namespace crv::qt
