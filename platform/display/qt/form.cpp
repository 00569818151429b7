#include "platform/display/qt/form.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QTextCursor>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QWindow>
#include <QScrollArea>
#include <QStyle>
#include <QTabBar>
#include <QTabWidget>
#include <QTimer>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "platform/display/qt/icons/icon_table.h"
#include "platform/display/qt/step_box.h"
#include "platform/display/qt/style.h"
#include "platform/runtime/files/database_file.h"
#include "platform/runtime/values/picture.h"
#include "platform/runtime/window/keys.h"

namespace crv::qt {
namespace {

QString qs(const std::string& s) { return QString::fromStdString(s); }

std::string rtrim(std::string s)
{
    while (!s.empty() && s.back() == ' ') s.pop_back();
    return s;
}

bool isContainer(CtlType t)
{
    return t == CtlType::Group || t == CtlType::Option || t == CtlType::Tab || t == CtlType::Toolbar ||
           t == CtlType::Panel;
}

Qt::Alignment alignOf(char a)
{
    switch (a) {
    case 'R': case 'D': return Qt::AlignRight | Qt::AlignVCenter;
    case 'C': return Qt::AlignHCenter | Qt::AlignVCenter;
    default: return Qt::AlignLeft | Qt::AlignVCenter;
    }
}

// A list's icon numbers: the runtime's lists name icons from the procedure's icon list,
// which the front end does not have; the standard icons keep the numbers apart.
QIcon listIcon(int n, const std::vector<std::string>& named = {})
{
    // The pictures the list names for its numbers; the standard icons where it names none.
    if (n > 0 && size_t(n) <= named.size())
        if (QIcon i = iconFor(named[size_t(n) - 1]); !i.isNull()) return i;
    static const QStyle::StandardPixmap icons[] = {
        QStyle::SP_FileIcon, QStyle::SP_DirIcon, QStyle::SP_DialogApplyButton, QStyle::SP_DialogCancelButton,
        QStyle::SP_MessageBoxInformation, QStyle::SP_MessageBoxWarning, QStyle::SP_MessageBoxCritical,
        QStyle::SP_DirOpenIcon, QStyle::SP_FileLinkIcon, QStyle::SP_TrashIcon,
    };
    if (n <= 0) return QIcon();
    return qApp->style()->standardIcon(icons[(n - 1) % std::size(icons)]);
}

} // namespace

Form::Form(Window& w, const ListRows& lists) : w_(&w), thread_(w.threadNumber())
{
    units_ = Units::of(font());
    build();
    sync(lists);
    // Laid out once the widgets show their texts and columns, so that they are measured whole.
    if (positioned_) place();
    else grid();
    fitScreen();
    built_ = true;
}

Form::~Form() = default;

void Form::detach()
{
    w_ = nullptr;
    if (timer_) timer_->stop();
}

QWidget* Form::widgetOf(int feq) const
{
    return feq >= 1 && size_t(feq) <= items_.size() ? items_[feq - 1].widget : nullptr;
}

QAction* Form::actionOf(int feq) const
{
    return feq >= 1 && size_t(feq) <= items_.size() ? items_[feq - 1].action : nullptr;
}

int Form::feqOf(const QObject* o) const
{
    for (; o; o = o->parent()) {
        auto it = feqs_.find(o);
        if (it != feqs_.end()) return it->second;
        if (o == this) return 0;
    }
    return 0;
}

QWidget* Form::containerOf(int parent) const
{
    while (parent && !isContainer(items_[parent - 1].type)) parent = items_[parent - 1].parent;
    return parent ? items_[parent - 1].widget : content_;
}

QPoint Form::originOf(int parent) const
{
    while (parent && !isContainer(items_[parent - 1].type)) parent = items_[parent - 1].parent;
    if (!parent) return QPoint();
    // Controls are placed in window units whatever holds them, so a container's origin is its
    // own place in the window (a tab's is its sheet's page), not added to its holder's.
    const Control& c = w_->ctl(parent);
    if (c.type == CtlType::Tab) {
        auto* sheet = qobject_cast<QTabWidget*>(items_[c.parent - 1].widget);
        int bar = sheet ? sheet->tabBar()->sizeHint().height() : 0;
        return QPoint(units_.x(w_->ctl(c.parent).x) + 2, units_.y(w_->ctl(c.parent).y) + bar + 2);
    }
    return QPoint(units_.x(c.x), units_.y(c.y));
}

void Form::watch(QWidget* widget, int feq)
{
    feqs_[widget] = feq;
    widget->installEventFilter(this);
    for (QWidget* child : widget->findChildren<QWidget*>()) child->installEventFilter(this);
    if (auto* view = qobject_cast<QAbstractItemView*>(widget)) view->viewport()->installEventFilter(this);
    if (auto* tree = qobject_cast<QTreeWidget*>(widget)) tree->header()->viewport()->installEventFilter(this);
}

QWidget* Form::create(const Control& c, QWidget* parent)
{
    int feq = c.feq;
    switch (c.type) {
    case CtlType::Prompt: case CtlType::String: {
        auto* l = new QLabel(parent);
        l->setTextFormat(Qt::PlainText);
        // A number is right-aligned within its picture; the label keeps it against the box's
        // right edge, whatever the blanks before it measure in a proportional font.
        if (c.type == CtlType::String && parsePicture(c.picture).isNumeric())
            l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        // A prompt given room for several lines flows into them at word breaks.
        if (c.type == CtlType::Prompt && c.height >= 16) {
            l->setWordWrap(true);
            l->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        }
        return l;
    }
    case CtlType::Entry: {
        auto* e = new QLineEdit(parent);
        if (parsePicture(c.picture).isNumeric()) e->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        if (c.password) e->setEchoMode(QLineEdit::Password);
        return e;
    }
    case CtlType::Text: case CtlType::Rtf:
        if (c.singleLine && c.type == CtlType::Text) return new QLineEdit(parent);
        return new QPlainTextEdit(parent);
    case CtlType::Button: {
        auto* b = new QPushButton(parent);
        connect(b, &QPushButton::clicked, this, [this, feq] { send(make(Input::Press, feq)); });
        return b;
    }
    case CtlType::Check: {
        auto* b = new QCheckBox(parent);
        connect(b, &QCheckBox::clicked, this, [this, feq] { send(make(Input::Press, feq)); });
        return b;
    }
    case CtlType::Radio: {
        auto* b = new QRadioButton(parent);
        b->setAutoExclusive(false); // the option's use variable decides which is on
        connect(b, &QRadioButton::clicked, this, [this, feq] { send(make(Input::Press, feq)); });
        return b;
    }
    case CtlType::Group: case CtlType::Option: {
        bool holds = std::any_of(w_->controls().begin(), w_->controls().end(), [&](const Control& o) { return o.parent == feq; });
        if (c.type == CtlType::Group && !holds && !c.width && !c.height) {
            // A group that holds nothing and has no place heads the controls after it.
            auto* l = new QLabel(parent);
            l->setTextFormat(Qt::PlainText);
            l->setStyleSheet("QLabel { font-weight: bold; border-bottom: 1px solid palette(mid); padding-top: 4px; }");
            return l;
        }
        return new QGroupBox(parent);
    }
    case CtlType::Spin: {
        auto* s = new StepBox(parent);
        // Up goes up a step, as the runtime's Up key does; a date steps a day.
        s->stepped = [this, feq](int n) {
            Input in = make(Input::Key, feq);
            in.key = n > 0 ? key::Up : key::Down;
            for (int i = 0; i < std::abs(n); ++i) send(in);
        };
        return s;
    }
    case CtlType::List: {
        auto* t = new QTreeWidget(parent);
        t->setRootIsDecorated(c.isTree());
        t->setItemsExpandable(c.isTree());
        t->setExpandsOnDoubleClick(false);
        t->setUniformRowHeights(true);
        t->setSelectionMode(QAbstractItemView::SingleSelection);
        t->setAllColumnsShowFocus(true);
        t->header()->setSectionsClickable(true);
        t->header()->setStretchLastSection(true);
        connect(t->header(), &QHeaderView::sectionClicked, this, [this, feq](int col) {
            if (syncing_) return;
            Input in = make(Input::Click, feq);
            // Shift and Ctrl held with the click are the runtime's Shift+ and Ctrl+left click.
            const Qt::KeyboardModifiers m = QApplication::keyboardModifiers();
            in.col = size_t(col + 1);
            in.key = m & Qt::ShiftModifier ? key::ShiftMouseLeft : m & Qt::ControlModifier ? key::CtrlMouseLeft : key::MouseLeft;
            send(in);
        });
        // The tree view would fit the column itself; the window's fitter decides, as headless.
        QObject::disconnect(t->header(), &QHeaderView::sectionHandleDoubleClicked, t, nullptr);
        connect(t->header(), &QHeaderView::sectionHandleDoubleClicked, this, [this, feq](int col) {
            Input in = make(Input::Click, feq);
            in.col = size_t(col + 1), in.key = key::MouseLeft2, in.zone = 1;
            send(in);
        });
        connect(t->header(), &QHeaderView::sectionResized, this, [this, feq, t](int col, int, int px) {
            // The last column takes whatever width is left: only the others are the person's.
            if (syncing_ || col == t->header()->count() - 1) return;
            Item& it = items_[feq - 1];
            int du = units_.toX(px);
            if (size_t(col) >= it.widths.size() || it.widths[col] == du) return;
            it.widths[col] = du;
            Input in = make(Input::ColumnWidth, feq);
            in.col = size_t(col + 1), in.x = du;
            send(in);
        });
        auto rowOf = [](QTreeWidgetItem* i) { return i ? size_t(i->data(0, Qt::UserRole).toULongLong()) : 0; };
        connect(t, &QTreeWidget::itemExpanded, this, [this, feq, rowOf](QTreeWidgetItem* i) {
            if (syncing_) return;
            Input in = make(Input::Expand, feq);
            in.row = rowOf(i);
            send(in);
        });
        connect(t, &QTreeWidget::itemCollapsed, this, [this, feq, rowOf](QTreeWidgetItem* i) {
            if (syncing_) return;
            Input in = make(Input::Contract, feq);
            in.row = rowOf(i);
            send(in);
        });
        // Keys the runtime leaves to the list (Page Down, Home ...) move the selection here.
        connect(t, &QTreeWidget::currentItemChanged, this, [this, feq, rowOf](QTreeWidgetItem* i) {
            if (syncing_ || !i || rowOf(i) == items_[feq - 1].selected) return;
            Input in = make(Input::Choose, feq);
            in.row = rowOf(i);
            items_[feq - 1].selected = in.row;
            send(in);
        });
        return t;
    }
    case CtlType::DropList: case CtlType::Combo: case CtlType::DropCombo: {
        auto* b = new QComboBox(parent);
        b->setEditable(c.type != CtlType::DropList);
        b->setInsertPolicy(QComboBox::NoInsert);
        connect(b, qOverload<int>(&QComboBox::activated), this, [this, feq, b](int index) {
            // An editable box also says so when text already typed matches an item.
            if (b->isEditable() && b->itemText(index).toStdString() == items_[feq - 1].shown) return;
            Input in = make(Input::Choose, feq);
            in.row = size_t(index + 1);
            send(in);
        });
        return b;
    }
    case CtlType::Sheet: {
        auto* t = new QTabWidget(parent);
        connect(t, &QTabWidget::currentChanged, this, [this, feq, t](int index) {
            if (syncing_ || index < 0) return;
            if (const Item& sheet = items_[feq - 1]; sheet.wizard) {
                QSignalBlocker block(t);
                t->setCurrentIndex(int(sheet.selected) - 1); // a key turned it: back to the step shown
                return;
            }
            int n = -1;
            for (const Item& it : items_)
                if (it.parent == feq && it.type == CtlType::Tab && ++n == index) {
                    send(make(Input::Press, it.feq));
                    return;
                }
        });
        return t;
    }
    case CtlType::Tab: {
        auto* page = new QWidget;
        if (auto* sheet = qobject_cast<QTabWidget*>(widgetOf(c.parent))) {
            QSignalBlocker b(sheet);
            sheet->addTab(page, qs(c.text));
        }
        return page;
    }
    case CtlType::Region: {
        auto* r = new QWidget(parent);
        r->setMouseTracking(c.trackMouse);
        return r;
    }
    case CtlType::Image: {
        // An image given no size in a resizable window shows at its own size and scrolls
        // (a previewed page); one given a size is scaled into it.
        if (scrolls(c)) {
            auto* area = new QScrollArea(parent);
            area->setAlignment(Qt::AlignCenter);
            area->setWidgetResizable(true);
            area->setBackgroundRole(QPalette::Dark);
            auto* l = new QLabel;
            l->setAlignment(Qt::AlignCenter);
            area->setWidget(l);
            return area;
        }
        auto* l = new QLabel(parent);
        l->setAlignment(Qt::AlignCenter);
        return l;
    }
    case CtlType::Progress: {
        auto* p = new QProgressBar(parent);
        p->setTextVisible(false);
        return p;
    }
    case CtlType::Line: {
        auto* f = new QFrame(parent);
        f->setFrameShape(c.width >= c.height ? QFrame::HLine : QFrame::VLine);
        f->setFrameShadow(QFrame::Sunken);
        return f;
    }
    case CtlType::Box: case CtlType::Panel: case CtlType::Toolbar: {
        auto* f = new QFrame(parent);
        f->setFrameShape(c.type == CtlType::Box ? QFrame::Box : QFrame::StyledPanel);
        return f;
    }
    default: return nullptr;
    }
}

void Form::build()
{
    const Window& w = *w_;
    title_ = w.title;
    resizable_ = w.resizable;
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);
    content_ = new QWidget(this);
    for (const Control& c : w.controls()) {
        // A region is placed by the procedure when it needs one (a pressed header cell): it
        // does not make a window without positions a positioned one.
        if ((c.x || c.y || c.width || c.height) && c.type != CtlType::Menu && c.type != CtlType::Item &&
            c.type != CtlType::Tab && c.type != CtlType::Region)
            positioned_ = true;
    }
    items_.resize(w.controls().size());
    for (const Control& c : w.controls()) {
        Item& it = items_[c.feq - 1];
        it.feq = c.feq, it.type = c.type, it.parent = c.parent;
        if (c.type == CtlType::Menu) {
            QMenu* m = nullptr;
            if (c.parent && items_[c.parent - 1].menu) m = items_[c.parent - 1].menu->addMenu(qs(c.text));
            else {
                if (!menuBar_) menuBar_ = new QMenuBar(this);
                m = menuBar_->addMenu(qs(c.text));
            }
            it.menu = m;
            continue;
        }
        if (c.type == CtlType::Item) {
            QMenu* m = c.parent ? items_[c.parent - 1].menu : nullptr;
            if (!m) {
                if (!menuBar_) menuBar_ = new QMenuBar(this);
                it.action = menuBar_->addAction(qs(c.text));
            } else
                it.action = c.text == "-" ? m->addSeparator() : m->addAction(qs(c.text));
            int feq = c.feq;
            connect(it.action, &QAction::triggered, this, [this, feq] { send(make(Input::Press, feq)); });
            continue;
        }
        it.widget = create(c, containerOf(c.parent));
        if (it.widget) watch(it.widget, c.feq);
    }
    // A prompt's access key takes the focus to the control after it.
    for (const Control& c : w.controls())
        if (c.type == CtlType::Prompt && size_t(c.feq) < items_.size())
            if (auto* l = qobject_cast<QLabel*>(items_[c.feq - 1].widget))
                if (QWidget* next = items_[c.feq].widget) l->setBuddy(next);
    if (menuBar_) outer->setMenuBar(menuBar_);
    outer->addWidget(content_);
    status_ = new QLabel(this);
    status_->setContentsMargins(units_.x(2), 1, units_.x(2), 1);
    status_->setFrameShape(QFrame::StyledPanel);
    status_->hide();
    outer->addWidget(status_);
    setWindowTitle(qs(w.title));
    if (!w.icon.empty()) setWindowIcon(iconFor(w.icon));
    timer_ = new QTimer(this);
    connect(timer_, &QTimer::timeout, this, [this] {
        // One timer event at a time: a slow procedure is not buried under ticks.
        if (timerDue_) return;
        timerDue_ = true;
        send(make(Input::Timer, 0));
    });
    sizer_ = new QTimer(this);
    sizer_->setSingleShot(true);
    sizer_->setInterval(150);
    connect(sizer_, &QTimer::timeout, this, [this] {
        Input in = make(Input::Resize, 0);
        in.x = units_.toX(content_->width()), in.y = units_.toY(content_->height());
        send(in);
    });
}

void Form::place()
{
    const Window& w = *w_;
    QRect bounds;
    for (const Control& c : w.controls()) {
        QWidget* wd = items_[c.feq - 1].widget;
        if (!wd || c.type == CtlType::Tab) continue;
        placeOne(c);
        if (!c.parent) bounds |= wd->geometry();
    }
    QSize size = w.width && w.height ? QSize(units_.x(w.width), units_.y(w.height))
                                     : QSize(bounds.right() + units_.x(4), bounds.bottom() + units_.y(4));
    content_->setMinimumSize(size);
    if (!w.resizable) content_->setFixedSize(size);
}

void Form::placeOne(const Control& c)
{
    Item& it = items_[c.feq - 1];
    QSize hint = it.widget->sizeHint();
    int pw = c.width ? units_.x(c.width) : hint.width(), ph = c.height ? units_.y(c.height) : hint.height();
    QPoint at = QPoint(units_.x(c.x), units_.y(c.y)) - originOf(c.parent);
    it.widget->setGeometry(QRect(at, QSize(pw, ph)));
    it.placed = QRect(c.x, c.y, c.width, c.height);
}

namespace {
// What a window manager adds around a window: its title bar and borders.
const QMargins kAssumedFrame(8, 40, 8, 8);
const QSize kFrame(kAssumedFrame.left() + kAssumedFrame.right(), kAssumedFrame.top() + kAssumedFrame.bottom());

// The platform's frame where it knows one, never less than the assumed one on any side: a window
// manager frames a window only after it is shown, and some platforms report a token border.
QMargins frameMargins(const QWidget* w)
{
    const QWindow* h = w->windowHandle();
    const QMargins m = h ? h->frameMargins() : QMargins();
    return QMargins(std::max(m.left(), kAssumedFrame.left()), std::max(m.top(), kAssumedFrame.top()),
                    std::max(m.right(), kAssumedFrame.right()), std::max(m.bottom(), kAssumedFrame.bottom()));
}

QRect availableArea(const QWidget* w)
{
    const QScreen* s = w->screen() ? w->screen() : QGuiApplication::primaryScreen();
    return s ? s->availableGeometry() : QRect(0, 0, 1 << 16, 1 << 16);
}
} // namespace

void Form::fitScreen()
{
    const QRect area = availableArea(this);
    const QSize room = area.size() - kFrame;
    layout()->activate();
    const QSize want = sizeHint().expandedTo(minimumSizeHint());
    if (want.width() <= room.width() && want.height() <= room.height()) {
        resize(want);
        return;
    }
    auto* outer = static_cast<QVBoxLayout*>(layout());
    const int at = outer->indexOf(content_);
    outer->removeWidget(content_);
    auto* scroll = new QScrollArea(this);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setWidget(content_);
    outer->insertWidget(at, scroll, 1);
    const QSize inner = content_->sizeHint().expandedTo(content_->minimumSize());
    const int bar = style()->pixelMetric(QStyle::PM_ScrollBarExtent) + 2;
    const QSize others = want - inner; // the menu bar and status line
    scroll->setMinimumSize(std::min(inner.width() + bar, room.width() - others.width()),
                           std::min(inner.height() + bar, room.height() - others.height()));
    setMaximumSize(room);
    layout()->activate();
    resize(sizeHint().boundedTo(room).expandedTo(minimumSizeHint()));
}

QRect Form::outerFrame() const { return geometry().marginsAdded(frameMargins(this)); }

void Form::keepOnScreen()
{
    const QRect area = availableArea(this);
    const QMargins m = frameMargins(this);
    QRect frame = outerFrame();
    if (frame.width() > area.width() || frame.height() > area.height()) {
        resize(std::min(width(), area.width() - m.left() - m.right()), std::min(height(), area.height() - m.top() - m.bottom()));
        frame = outerFrame();
    }
    QPoint to = frame.topLeft();
    to.setX(std::clamp(to.x(), area.left(), std::max(area.left(), area.right() + 1 - frame.width())));
    to.setY(std::clamp(to.y(), area.top(), std::max(area.top(), area.bottom() + 1 - frame.height())));
    if (to != frame.topLeft()) move(pos() + (to - frame.topLeft()));
}

void Form::sync(const ListRows& lists)
{
    if (!w_) return;
    Window& w = *w_;
    syncing_ = true;
    timerDue_ = false;
    if (w.title != title_) setWindowTitle(qs(title_ = w.title));
    if (w.cursor != cursor_) {
        cursor_ = w.cursor;
        if (auto cursor = cursorFor(w.cursor)) setCursor(*cursor);
        else unsetCursor();
    }
    if (qs(w.statusText) != status_->text()) {
        status_->setText(qs(w.statusText));
        status_->setVisible(!w.statusText.empty());
    }
    windowAlerts_.clear();
    for (int k = 1; k < 0x800; ++k)
        if (w.alerted(k)) windowAlerts_.push_back(k);
    bool files = std::find(w.dropIds.begin(), w.dropIds.end(), "~FILE") != w.dropIds.end();
    if (files != windowFiles_) setAcceptDrops(windowFiles_ = files);
    // A control the program declared after the window opened (a measuring control) has no
    // widget: it keeps an empty item.
    if (items_.size() < w.controls().size()) items_.resize(w.controls().size());
    for (const Control& c : w.controls()) syncControl(items_[c.feq - 1], c, lists);
    if (built_ && isVisible()) {
        // A control shown or a text lengthened since the window was laid out: the window grows
        // to hold it, within the screen, rather than squeezing its neighbours.
        layout()->activate();
        const QSize want = sizeHint().expandedTo(minimumSizeHint());
        if (want.width() > width() || want.height() > height()) {
            resize(want.expandedTo(size()).boundedTo(availableArea(this).size() - kFrame));
            keepOnScreen();
        }
    }
    if (w.timer != timerShown_) {
        timerShown_ = w.timer;
        if (w.timer > 0) timer_->start(w.timer * 10);
        else timer_->stop();
    }
    if (w.focus() != focus_) {
        focus_ = w.focus();
        if (QWidget* f = widgetOf(focus_))
            if (f->isEnabled()) {
                f->setFocus(Qt::OtherFocusReason);
                // Typing into a field the focus moved to replaces what it shows.
                if (auto* e = qobject_cast<QLineEdit*>(f)) e->selectAll();
                else if (auto* s = dynamic_cast<StepBox*>(f)) s->selectAll();
                else if (auto* b = qobject_cast<QComboBox*>(f); b && b->lineEdit()) b->lineEdit()->selectAll();
            }
    }
    syncing_ = false;
}

void Form::syncControl(Item& it, const Control& c, const ListRows& lists)
{
    const Window& w = *w_;
    bool first = !it.applied;
    it.applied = true;
    bool visible = true;
    for (int f = c.feq; f; f = w.ctl(f).parent)
        if (w.ctl(f).hide) visible = false;
    bool enabled = w.enabled(c.feq);
    it.focusable = c.takesFocus() && visible && enabled;
    it.isDefault = c.isDefault;
    it.alerts.clear();
    for (auto& [slot, k] : c.alerts) it.alerts.push_back(k);
    it.multiLine = (c.type == CtlType::Text && !c.singleLine) || c.type == CtlType::Rtf;

    if (it.action) {
        if (first || c.text != it.text) it.action->setText(qs(it.text = c.text));
        it.action->setVisible(visible);
        it.action->setEnabled(enabled);
        return;
    }
    if (it.menu) {
        if (first || c.text != it.text) it.menu->setTitle(qs(it.text = c.text));
        it.menu->setEnabled(enabled);
        return;
    }
    QWidget* wd = it.widget;
    if (!wd) return;

    if (c.type == CtlType::Tab) {
        auto* sheet = qobject_cast<QTabWidget*>(widgetOf(c.parent));
        int index = sheet ? sheet->indexOf(wd) : -1;
        if (index >= 0) {
            if (first || c.text != it.text) sheet->setTabText(index, qs(it.text = c.text));
            if (first || visible != it.visible) sheet->setTabVisible(index, visible);
            if (first || enabled != it.enabled) sheet->setTabEnabled(index, enabled);
            if (first || c.tip != it.tip) sheet->setTabToolTip(index, qs(it.tip = c.tip));
        }
        it.visible = visible, it.enabled = enabled;
        return;
    }
    // A control the program moved or sized (a resizer following the window) goes there.
    if (positioned_ && built_ && it.placed != QRect(c.x, c.y, c.width, c.height)) placeOne(c);
    if (first || visible != it.visible) wd->setVisible(it.visible = visible);
    if (first || enabled != it.enabled) wd->setEnabled(it.enabled = enabled);
    if (first || c.tip != it.tip || (c.tip.empty() && !c.icon.empty() && c.text != it.text)) {
        it.tip = c.tip;
        // An icon button's caption is its tip when it has none of its own (less its access key).
        QString tip = qs(c.tip);
        if (c.tip.empty() && !c.icon.empty())
            tip = qs(c.text).replace("&&", QChar(1)).remove('&').replace(QChar(1), '&');
        wd->setToolTip(tip);
    }
    if (first || c.cursor != it.cursor) {
        it.cursor = c.cursor;
        if (auto cursor = cursorFor(c.cursor)) wd->setCursor(*cursor);
        else wd->unsetCursor();
    }
    if (first || !(c.font == it.font)) {
        it.font = c.font;
        wd->setFont(qt::font(c.font, font()));
    }
    if (first || c.colour != it.colour || c.font.colour >= 0) {
        it.colour = c.colour;
        QPalette p = wd->parentWidget() ? wd->parentWidget()->palette() : palette();
        if (c.colour >= 0) {
            p.setColor(QPalette::Window, colour(c.colour));
            p.setColor(QPalette::Base, colour(c.colour));
            wd->setAutoFillBackground(true);
        }
        if (c.font.colour >= 0) {
            p.setColor(QPalette::WindowText, colour(c.font.colour));
            p.setColor(QPalette::Text, colour(c.font.colour));
        }
        wd->setPalette(p);
    }
    bool textChanged = first || c.text != it.text;
    bool shownChanged = first || rtrim(c.shown) != it.shown;
    it.text = c.text;

    switch (c.type) {
    case CtlType::Prompt: if (textChanged) static_cast<QLabel*>(wd)->setText(qs(c.text)); break;
    case CtlType::String:
        if (shownChanged) {
            auto* l = static_cast<QLabel*>(wd);
            it.shown = rtrim(c.shown);
            std::string_view text = it.shown;
            if (l->alignment() & Qt::AlignRight) text.remove_prefix(std::min(text.size(), text.find_first_not_of(' ')));
            l->setText(qs(std::string(text)));
        }
        break;
    case CtlType::Button: case CtlType::Check: case CtlType::Radio: {
        auto* b = static_cast<QAbstractButton*>(wd);
        if (textChanged) b->setText(qs(c.text));
        if (first || c.icon != it.icon) {
            it.icon = c.icon;
            b->setIcon(iconFor(c.icon));
            // As large as the button leaves room for, within the sizes the theme draws well.
            int room = c.width && c.height ? std::min(units_.x(c.width), units_.y(c.height)) - 4 : 16;
            b->setIconSize(QSize(std::clamp(room, 12, 22), std::clamp(room, 12, 22)));
        }
        if (auto* p = qobject_cast<QPushButton*>(wd)) p->setDefault(c.isDefault);
        bool on = false;
        if (c.type == CtlType::Check) on = c.shown == "on";
        if (c.type == CtlType::Radio && c.parent) on = w.ctl(c.parent).shown == c.text && !c.text.empty();
        QSignalBlocker block(b);
        b->setChecked(on);
        break;
    }
    case CtlType::Group: case CtlType::Option:
        if (!textChanged) break;
        if (auto* g = qobject_cast<QGroupBox*>(wd)) g->setTitle(qs(c.text));
        else if (auto* l = qobject_cast<QLabel*>(wd)) l->setText(qs(c.text));
        break;
    case CtlType::Entry: case CtlType::Text: case CtlType::Rtf: case CtlType::Spin: {
        if (shownChanged) {
            it.shown = rtrim(c.shown);
            // Text the window took as typed stays as it is, caret and all.
            if (auto* e = qobject_cast<QLineEdit*>(wd)) {
                if (e->text() != qs(it.shown)) e->setText(qs(it.shown));
            } else if (auto* t = qobject_cast<QPlainTextEdit*>(wd)) {
                if (t->toPlainText() != qs(it.shown)) t->setPlainText(qs(it.shown));
            }
            else if (auto* s = dynamic_cast<StepBox*>(wd)) s->edit()->setText(qs(it.shown));
        }
        if (c.selStart > 0 && (c.selStart != it.selStart || c.selEnd != it.selEnd)) {
            // The caret the window put (after a word it inserted, say) is where the person goes on.
            it.selStart = c.selStart, it.selEnd = c.selEnd;
            const QByteArray bytes = QByteArray::fromStdString(it.shown);
            auto chars = [&](int n) { return int(QString::fromUtf8(bytes.left(std::max(0, n))).size()); };
            const int from = chars(c.selStart - 1), to = c.selEnd >= c.selStart ? chars(c.selEnd) : from;
            QSignalBlocker quiet(wd);
            if (auto* e = qobject_cast<QLineEdit*>(wd)) e->setSelection(from, to - from);
            else if (auto* t = qobject_cast<QPlainTextEdit*>(wd)) {
                QTextCursor tc = t->textCursor();
                tc.setPosition(std::min(from, int(t->toPlainText().size())));
                tc.setPosition(std::min(to, int(t->toPlainText().size())), QTextCursor::KeepAnchor);
                t->setTextCursor(tc);
            }
        }
        if (first || c.readOnly != it.readOnly) {
            it.readOnly = c.readOnly;
            if (auto* e = qobject_cast<QLineEdit*>(wd)) e->setReadOnly(c.readOnly);
            else if (auto* t = qobject_cast<QPlainTextEdit*>(wd)) t->setReadOnly(c.readOnly);
            else if (auto* s = dynamic_cast<StepBox*>(wd)) s->setReadOnly(c.readOnly);
        }
        break;
    }
    case CtlType::List: case CtlType::DropList: case CtlType::Combo: case CtlType::DropCombo: {
        static const std::vector<ListRow> none;
        auto rows = lists.find(c.feq);
        if (c.type == CtlType::List) syncList(it, c, rows == lists.end() ? none : rows->second);
        else syncChoices(it, c, rows == lists.end() ? none : rows->second);
        break;
    }
    case CtlType::Sheet: {
        auto* t = static_cast<QTabWidget*>(wd);
        if (first) {
            // A wizard's steps show where the person is; clicks and keys on them turn nothing.
            it.wizard = c.wizard;
            t->tabBar()->setAttribute(Qt::WA_TransparentForMouseEvents, c.wizard);
            t->tabBar()->setFocusPolicy(c.wizard ? Qt::NoFocus : Qt::TabFocus);
        }
        if (first || c.selected != it.selected) {
            it.selected = c.selected;
            QSignalBlocker block(t);
            t->setCurrentIndex(int(c.selected) - 1);
        }
        break;
    }
    case CtlType::Progress: {
        auto* p = static_cast<QProgressBar*>(wd);
        long long low = c.low.toInt(), high = c.high.toInt(), v = c.progress.toInt();
        if (first || low != it.low || high != it.high) p->setRange(int(it.low = low), int(it.high = high));
        if (first || v != it.progress) p->setValue(int(it.progress = v));
        break;
    }
    case CtlType::Image:
        if (textChanged || first || it.imageSize != QSize(c.width, c.height)) {
            it.imageSize = QSize(c.width, c.height);
            QPixmap pix = c.listIcon ? listIcon(c.listIcon, c.iconList).pixmap(std::min(units_.x(c.width), units_.y(c.height)))
                                     : isDatabaseFile(c.text) ? QPixmap() : QPixmap(qs(c.text));
            // A picture the runtime names ("~pdf.gif") rather than a file: from the icon table.
            if (pix.isNull() && !c.listIcon)
                if (QIcon named = iconFor(c.text); !named.isNull())
                    pix = named.pixmap(std::min(units_.x(c.width), units_.y(c.height)));
            auto* area = qobject_cast<QScrollArea*>(wd);
            auto* l = static_cast<QLabel*>(area ? area->widget() : wd);
            // Scaled into the control, keeping its proportions, unless it scrolls at its own size.
            if (!pix.isNull() && c.width && c.height && !area)
                pix = pix.scaled(units_.x(c.width), units_.y(c.height), Qt::KeepAspectRatio, Qt::SmoothTransformation);
            l->setPixmap(pix);
        }
        break;
    default: break;
    }
    bool files = std::find(c.dropIds.begin(), c.dropIds.end(), "~FILE") != c.dropIds.end();
    if (first || files != it.acceptsFiles) {
        it.acceptsFiles = files;
        wd->setAcceptDrops(files);
        if (auto* v = qobject_cast<QAbstractItemView*>(wd)) v->viewport()->setAcceptDrops(files);
    }
}

void Form::syncList(Item& it, const Control& c, const std::vector<ListRow>& rows)
{
    auto* t = static_cast<QTreeWidget*>(it.widget);
    size_t ncols = std::max<size_t>(1, c.columns.size());
    bool headerChanged = it.widths.size() != c.columns.size() || it.headers.size() != c.columns.size();
    for (size_t i = 0; i < c.columns.size() && !headerChanged; ++i)
        headerChanged = it.widths[i] != c.columns[i].width || it.headers[i] != c.columns[i].header;
    if (headerChanged) {
        it.headers.clear();
        for (auto& col : c.columns) it.headers.push_back(col.header); // a sort's marks change them
        QStringList headers;
        for (auto& col : c.columns) headers << qs(col.header);
        t->setColumnCount(int(ncols));
        t->setHeaderLabels(headers);
        it.widths.clear();
        for (size_t i = 0; i < c.columns.size(); ++i) {
            const ListColumn& col = c.columns[i];
            it.widths.push_back(col.width);
            if (col.width) t->setColumnWidth(int(i), units_.x(col.width));
            t->headerItem()->setTextAlignment(int(i), alignOf(col.headerAlign ? col.headerAlign : col.align));
            t->header()->setSectionResizeMode(int(i), col.resizable ? QHeaderView::Interactive : QHeaderView::Fixed);
        }
    }
    t->setHeaderHidden(!c.showHeaders || c.columns.empty());

    // The items are rebuilt only when what the rows show changes.
    if (rows != it.rows) {
        it.rows = rows;
        t->clear();
        std::vector<QTreeWidgetItem*> parents; // by level
        for (size_t r = 1; r <= rows.size(); ++r) {
            const ListRow& row = rows[r - 1];
            int depth = std::max(1, std::abs(row.level));
            while (int(parents.size()) >= depth) parents.pop_back();
            QTreeWidgetItem* item = parents.empty() ? new QTreeWidgetItem(t) : new QTreeWidgetItem(parents.back());
            item->setData(0, Qt::UserRole, qulonglong(r));
            for (size_t k = 0; k < row.cells.size(); ++k) {
                int col = int(k);
                // A one-character code beside its icon (a mark's "M", a tag's flag) is what the
                // icon shows: the icon stands alone.
                const bool iconAlone = row.icons[k] && k < c.columns.size() && pictureWidth(c.columns[k].picture) == 1;
                item->setText(col, iconAlone ? QString() : qs(row.cells[k]));
                if (k < c.columns.size()) item->setTextAlignment(col, alignOf(c.columns[k].align));
                if (QColor fg = colour(row.fg[k]); fg.isValid()) item->setForeground(col, fg);
                if (QColor bg = colour(row.bg[k]); bg.isValid()) item->setBackground(col, bg);
                if (row.icons[k]) item->setIcon(col, listIcon(row.icons[k], c.iconList));
            }
            while (int(parents.size()) < depth - 1) parents.push_back(item); // a level skipped
            parents.push_back(item);
        }
        // Contracted rows (negative level) keep their children folded; one whose children the
        // procedure adds only when it is expanded still shows the sign that opens it.
        for (QTreeWidgetItemIterator i(t); *i; ++i) {
            const bool contracted = rows[(*i)->data(0, Qt::UserRole).toULongLong() - 1].level < 0;
            if (contracted && c.isTree() && !(*i)->childCount())
                (*i)->setChildIndicatorPolicy(QTreeWidgetItem::ShowIndicator);
            (*i)->setExpanded(!contracted);
        }
        it.selected = size_t(-1);
    }
    if (c.selected != it.selected) {
        it.selected = c.selected;
        QTreeWidgetItem* hit = nullptr;
        for (QTreeWidgetItemIterator i(t); *i && !hit; ++i)
            if ((*i)->data(0, Qt::UserRole).toULongLong() == c.selected) hit = *i;
        t->setCurrentItem(hit);
        if (hit) t->scrollToItem(hit);
    }
}

void Form::syncChoices(Item& it, const Control& c, const std::vector<ListRow>& rows)
{
    auto* b = static_cast<QComboBox*>(it.widget);
    QSignalBlocker block(b);
    if (rows != it.rows) {
        it.rows = rows;
        b->clear();
        for (auto& r : rows) b->addItem(qs(r.cells.empty() ? std::string() : r.cells[0]));
        it.selected = size_t(-1);
        it.shown.assign(1, char(0x1f)); // no edit text matches: shown again below
    }
    if (c.type == CtlType::DropList) {
        if (c.selected != it.selected) b->setCurrentIndex(int((it.selected = c.selected)) - 1);
    } else if (rtrim(c.shown) != it.shown) {
        it.shown = rtrim(c.shown);
        b->setEditText(qs(it.shown));
    }
}

} // namespace crv::qt
