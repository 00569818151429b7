#include "platform/runtime/window/window.h"

#include <algorithm>
#include <mutex>
#include <stdexcept>

#include "platform/runtime/values/picture.h"
#include "platform/runtime/window/display.h"
#include "platform/runtime/window/threads.h"

namespace crv {
namespace {

using Lock = std::lock_guard<std::mutex>;

std::string rtrim(std::string s)
{
    while (!s.empty() && s.back() == ' ') s.pop_back();
    return s;
}

// Values compare as the runtime compares a use variable with a true value or a radio value.
bool sameValue(const Value& a, const Value& b)
{
    bool an = a.isNumber() || isNumericText(a.text()), bn = b.isNumber() || isNumericText(b.text());
    if (an && bn) return a.number() == b.number();
    return rtrim(a.text()) == rtrim(b.text());
}

bool showsText(CtlType t)
{
    switch (t) {
    case CtlType::Entry: case CtlType::String: case CtlType::Text: case CtlType::Spin:
    case CtlType::Combo: case CtlType::DropCombo: case CtlType::Rtf: case CtlType::Prompt:
        return true;
    default: return false;
    }
}

} // namespace

Window::Window(std::string proc, std::string t) : procedure(std::move(proc)), title(std::move(t)) {}

Window::~Window()
{
    try {
        close();
    } catch (...) {
    }
}

int Window::add(CtlType type, std::string text, Use use, std::string picture)
{
    Control c;
    c.feq = int(controls_.size()) + 1;
    c.type = type;
    c.text = std::move(text);
    c.use = std::move(use);
    c.picture = std::move(picture);
    c.parent = parent_;
    if (type == CtlType::String && !c.use.ref.valid()) c.shown = c.text;
    if (type == CtlType::Prompt) c.shown = c.text;
    if (type == CtlType::Sheet) c.selected = 1;
    controls_.push_back(std::move(c));
    return controls_.back().feq;
}

int Window::check(std::string text, Use use, Value on, Value off)
{
    int f = add(CtlType::Check, std::move(text), std::move(use));
    ctl(f).trueValue = std::move(on);
    ctl(f).falseValue = std::move(off);
    return f;
}

int Window::radio(std::string text, Value value)
{
    int f = add(CtlType::Radio, std::move(text));
    ctl(f).value = std::move(value);
    return f;
}

int Window::spin(Use use, std::string picture, Number low, Number high, Number step)
{
    int f = add(CtlType::Spin, {}, std::move(use), std::move(picture));
    Control& c = ctl(f);
    c.low = low, c.high = high, c.step = step;
    return f;
}

int Window::list(Use use, std::string_view format, RowSource* rows)
{
    int f = add(CtlType::List, {}, std::move(use));
    ctl(f).setFormat(format);
    ctl(f).from = rows;
    return f;
}

int Window::dropList(Use use, std::string_view items)
{
    int f = add(CtlType::DropList, {}, std::move(use));
    ctl(f).setFrom(items);
    return f;
}

int Window::combo(Use use, std::string picture, std::string_view items, bool drop)
{
    int f = add(drop ? CtlType::DropCombo : CtlType::Combo, {}, std::move(use), std::move(picture));
    ctl(f).setFrom(items);
    return f;
}

int Window::progress(Number low, Number high)
{
    int f = add(CtlType::Progress);
    ctl(f).low = low, ctl(f).high = high;
    return f;
}

Control& Window::ctl(int feq)
{
    if (!has(feq)) throw std::out_of_range("window \"" + title + "\" has no control " + std::to_string(feq));
    return controls_[feq - 1];
}

const Control& Window::ctl(int feq) const { return const_cast<Window*>(this)->ctl(feq); }

std::string Window::promptOf(int feq) const
{
    if (feq > 1 && ctl(feq - 1).type == CtlType::Prompt) return ctl(feq - 1).text;
    return {};
}

bool Window::visible(int feq) const
{
    for (int f = feq; f != 0; f = ctl(f).parent) {
        const Control& c = ctl(f);
        if (c.hide) return false;
        // A tab's own caption shows while its sheet does; what it holds shows when it is current.
        if (f != feq && c.type == CtlType::Tab && c.parent && ctl(c.parent).type == CtlType::Sheet) {
            size_t n = 0;
            for (const Control& o : controls_)
                if (o.parent == c.parent && o.type == CtlType::Tab) {
                    ++n;
                    if (o.feq == f) break;
                }
            if (n != ctl(c.parent).selected) return false;
        }
    }
    return true;
}

bool Window::enabled(int feq) const
{
    for (int f = feq; f != 0; f = ctl(f).parent)
        if (ctl(f).disable) return false;
    return true;
}

int Window::nextControl(int feq) const
{
    int n = int(controls_.size());
    for (int i = 1; i <= n; ++i) {
        int f = (feq - 1 + i + n) % n + 1;
        if (ctl(f).takesFocus() && visible(f) && enabled(f)) return f;
    }
    return feq;
}

int Window::previousControl(int feq) const
{
    int n = int(controls_.size());
    for (int i = 1; i <= n; ++i) {
        int f = ((feq - 1 - i) % n + n) % n + 1;
        if (ctl(f).takesFocus() && visible(f) && enabled(f)) return f;
    }
    return feq;
}

bool Window::alerted(int key) const { return std::find(alerts_.begin(), alerts_.end(), key) != alerts_.end(); }

void Window::open()
{
    if (open_) return;
    rt::pushWindow(this);
    thread_ = thread();
    open_ = true;
    focus_ = 0;
    for (const Control& c : controls_)
        if (c.takesFocus() && visible(c.feq) && enabled(c.feq)) {
            focus_ = c.feq;
            break;
        }
    display();
    queue(Event{event::OpenWindow, 0, 0, {}, {}, false, {}});
    currentDisplay().opened(*this);
}

void Window::close()
{
    if (!open_) return;
    open_ = false;
    rt::popWindow(this);
    {
        Lock l(rt::mutex());
        pending_.clear();
        // The window below on this thread is active again.
        if (Window* below = rt::topWindow(0)) below->pending_.push_back(Event{event::GainFocus, 0, 0, {}, {}, false, {}});
    }
    current_ = Event{};
    currentDisplay().closed(*this);
}

void Window::queue(Event e)
{
    Lock l(rt::mutex());
    pending_.push_back(std::move(e));
    rt::wake();
}

void Window::queueFront(std::vector<Event> es)
{
    Lock l(rt::mutex());
    pending_.insert(pending_.begin(), std::make_move_iterator(es.begin()), std::make_move_iterator(es.end()));
}

void Window::post(int ev, int feq) { queue(Event{ev, feq, 0, {}, {}, false, {}}); }

void post(int ev, int feq, int thread)
{
    Lock l(rt::mutex());
    // Under the lock, so that the window cannot close between finding it and queueing.
    if (Window* w = rt::topWindow(thread)) w->pending_.push_back(w->fieldEvent(ev, feq));
    rt::wake();
}

void Window::input(Input in)
{
    Event e;
    e.fromInput = true;
    e.input = std::move(in);
    queue(std::move(e));
}

void Window::pressKey(int key)
{
    Input in;
    in.kind = Input::Key;
    in.key = key;
    input(in);
}

void Window::finishEvent()
{
    if (current_.event == 0) return;
    Event e = std::move(current_);
    current_ = Event{};
    if (cycled_ || !open_) return;
    if (e.after) e.after(*this);
    if ((e.event == event::CloseWindow || e.event == event::CloseDown) && e.field == 0) close();
}

void Window::displayNow()
{
    display();
    currentDisplay().refresh(*this);
}

bool Window::accept()
{
    finishEvent();
    if (!open_) return false;
    displayNow();
    std::function<bool()> ready = [this] { return !pending_.empty() || !open_; };
    bool yielded = false;
    for (;;) {
        Event e;
        bool have = false;
        {
            Lock l(rt::mutex());
            if (!pending_.empty()) {
                e = std::move(pending_.front());
                pending_.pop_front();
                have = true;
            }
        }
        if (!open_) return false;
        if (!have) {
            // Waiting for the user is when the other runtime threads have their turn.
            if (!yielded) {
                yielded = true;
                rt::yieldTurn();
            } else if (!currentDisplay().feed(*this))
                rt::waitFor(*this, ready);
            continue;
        }
        if (e.fromInput) {
            expand(e.input);
            continue;
        }
        current_ = std::move(e);
        cycled_ = false;
        refocused_ = false;
        event_ = current_.event;
        field_ = current_.field;
        if (current_.key) keyCode_ = current_.key;
        if (event_ == event::Selected) selected_ = field_;
        if (current_.before) current_.before(*this);
        return true;
    }
}

void Window::select(int feq, size_t row)
{
    if (!has(feq)) return;
    Control& c = ctl(feq);
    if (row && c.isList()) c.selected = row;
    if (c.type == CtlType::Sheet && row) c.selected = row;
    focus_ = feq;
    refocused_ = true; // a refused entry keeps the focus: no move after its Accepted
    queue(fieldEvent(event::Selected, feq));
}

Window::Event Window::fieldEvent(int ev, int feq, int key) const { return Event{ev, feq, key, {}, {}, false, {}}; }

void Window::storeUse(int feq, const Value& v)
{
    Control& c = ctl(feq);
    if (!c.use.ref.valid()) return;
    try {
        c.use.ref.set(v);
    } catch (const std::exception&) {
        return; // a value the variable cannot hold leaves it as it was
    }
    display(feq);
}

void Window::display(int feq)
{
    if (feq == 0) {
        for (auto& c : controls_) display(c.feq);
        return;
    }
    Control& c = ctl(feq);
    const RowSource* rs = c.rows();
    if (!c.use.ref.valid()) {
        if (c.type == CtlType::Option) {
            c.shown.clear();
        }
        return;
    }
    Value v = c.use.ref.get();
    if (c.held) {
        if (sameValue(v, c.heldValue)) return;
        c.held = false;
    }
    switch (c.type) {
    case CtlType::Check: c.shown = sameValue(v, c.trueValue) ? "on" : "off"; break;
    case CtlType::Option:
        c.shown.clear();
        for (auto& r : controls_)
            if (r.parent == feq && r.type == CtlType::Radio && sameValue(v, r.value)) c.shown = r.text;
        break;
    case CtlType::Progress: c.progress = v.number(); c.shown = v.text(); break;
    case CtlType::DropList:
        c.shown.clear();
        if (rs)
            for (size_t r = 1; r <= rs->rowCount(); ++r)
                if (sameValue(rs->cell(r, c.valueField), v)) {
                    c.selected = r;
                    c.shown = c.cellText(r, 1);
                    break;
                }
        break;
    case CtlType::List: break; // a list shows its rows
    case CtlType::Sheet: c.selected = size_t(std::max(1LL, v.number().toInt())); break;
    default:
        if (showsText(c.type)) c.shown = format(v, c.picture);
        break;
    }
}

void Window::update(int feq)
{
    if (feq == 0) {
        for (auto& c : controls_) update(c.feq);
        return;
    }
    Control& c = ctl(feq);
    if (!c.use.ref.valid() || !showsText(c.type) || c.type == CtlType::Prompt || c.impossibleDate()) return;
    try {
        c.use.ref.set(deformat(c.shown, c.picture));
    } catch (const std::exception&) {
    }
}

void Window::change(int feq, const Value& v)
{
    Control& c = ctl(feq);
    if (c.use.ref.valid()) storeUse(feq, v);
    else c.shown = v.text();
}

size_t Window::choice(int feq) const
{
    const Control& c = ctl(feq);
    if (c.type == CtlType::Option) {
        size_t n = 0;
        for (auto& r : controls_)
            if (r.parent == feq && r.type == CtlType::Radio) {
                ++n;
                if (c.use.ref.valid() && sameValue(c.use.ref.get(), r.value)) return n;
            }
        return 0;
    }
    return c.selected;
}

void Window::mouseOver(int feq)
{
    const Control& c = ctl(feq);
    mouseX_ = c.x + c.width / 2;
    mouseY_ = c.y + c.height / 2;
}

void Window::moveFocus(int feq, bool announce)
{
    if (feq == 0 || !has(feq)) return;
    focus_ = feq;
    if (announce) queueFront({fieldEvent(event::Selected, feq)});
}

int Window::defaultButton(bool cancel) const
{
    for (auto& c : controls_)
        if (c.type == CtlType::Button && (cancel ? c.isCancel : c.isDefault) && visible(c.feq) && enabled(c.feq))
            return c.feq;
    return 0;
}

void Window::pressDefault(bool cancel)
{
    if (const int b = defaultButton(cancel)) {
        Input in;
        in.kind = Input::Press;
        in.feq = b;
        expand(in);
        return;
    }
    if (cancel) queueFront({Event{event::CloseWindow, 0, key::Esc, {}, {}, false, {}}});
}

void Window::keyDefault(int k)
{
    Control* f = has(focus_) ? &ctl(focus_) : nullptr;
    switch (k) {
    case key::Tab: moveFocus(nextControl(focus_), true); return;
    case key::ShiftTab: moveFocus(previousControl(focus_), true); return;
    case key::Enter:
        if (f && f->type == CtlType::Button) {
            Input in;
            in.kind = Input::Press;
            in.feq = focus_;
            expand(in);
        } else if (f && f->type == CtlType::List && f->selected && !defaultButton(false)) {
            // Enter on a list's row opens it as a double click on the row does, where no button
            // is the window's default.
            Input in;
            in.kind = Input::Click;
            in.feq = focus_;
            in.row = f->selected;
            in.col = 1;
            in.key = key::MouseLeft2;
            expand(in);
        } else
            pressDefault(false);
        return;
    case key::Esc: pressDefault(true); return;
    case key::Up: case key::Down: {
        if (!f) return;
        int dir = k == key::Down ? 1 : -1; // down a list; a spin box goes up with Up
        if (f->isList() && f->rows()) {
            size_t n = f->rows()->rowCount(), s = f->selected;
            size_t to = dir > 0 ? std::min(n, s + 1) : (s > 1 ? s - 1 : std::min<size_t>(1, n));
            if (to == s) return;
            int feq = focus_;
            Event e = fieldEvent(event::NewSelection, feq, k);
            e.before = [feq, to](Window& w) { w.ctl(feq).selected = to; };
            queueFront({std::move(e)});
        } else if (f->type == CtlType::Spin && f->use.ref.valid()) {
            Number v = f->use.ref.number() + (dir < 0 ? f->step : Number(0) - f->step);
            if (v < f->low || v > f->high) return;
            int feq = focus_;
            Event e = fieldEvent(event::NewSelection, feq, k);
            e.before = [feq, v](Window& w) { w.storeUse(feq, Value(v)); };
            queueFront({std::move(e)});
        }
        return;
    }
    default: return;
    }
}

void Window::expand(const Input& in)
{
    std::vector<Event> out;
    int feq = in.feq;
    auto ev = [&](int e, int f, int k = 0) -> Event& {
        out.push_back(fieldEvent(e, f, k));
        return out.back();
    };
    auto alertEvents = [&](int f, int k, std::function<void(Window&)> before) {
        ev(event::PreAlertKey, f, k).before = std::move(before);
        ev(event::AlertKey, f, k);
    };
    switch (in.kind) {
    case Input::Type: {
        if (!has(feq)) return;
        if (focus_ != feq) ev(event::Selected, feq).before = [feq](Window& w) { w.focus_ = feq; };
        std::string text = in.text;
        const bool enter = in.key == key::Enter;
        Event& a = ev(event::Accepted, feq, enter ? key::Enter : 0);
        a.before = [feq, text](Window& w) {
            Control& c = w.ctl(feq);
            w.focus_ = feq;
            c.shown = text;
            c.held = false;
            if (c.upper)
                for (auto& ch : c.shown) ch = char(std::toupper((unsigned char)ch));
            if (c.use.ref.valid() && !c.impossibleDate()) {
                try {
                    c.use.ref.set(deformat(c.shown, c.picture));
                } catch (const std::exception&) {
                }
            }
        };
        const int to = in.target;
        a.after = [feq, to, enter](Window& w) {
            // A window that selected a control itself took what was typed as its own (a search,
            // a refused value): the focus stays, and Enter does no more than that.
            if (w.refocused_) return;
            if (enter) w.pressDefault(false);
            w.moveFocus(to && w.has(to) ? to : w.nextControl(feq), true);
        };
        break;
    }
    case Input::Edit: {
        if (!has(feq)) return;
        Control& c = ctl(feq);
        c.shown = in.text;
        if (c.upper)
            for (auto& ch : c.shown) ch = char(std::toupper((unsigned char)ch));
        break;
    }
    case Input::Press: {
        if (!has(feq)) return;
        Control& c = ctl(feq);
        if (c.type == CtlType::Tab) {
            if (c.parent && has(c.parent) && ctl(c.parent).wizard) return; // the wizard's own buttons move between steps
            Input t = in;
            t.kind = Input::TabTo;
            t.feq = c.parent;
            size_t n = 0;
            for (auto& o : controls_)
                if (o.parent == c.parent && o.type == CtlType::Tab) {
                    ++n;
                    if (o.feq == feq) break;
                }
            t.row = n;
            expand(t);
            return;
        }
        if (c.type == CtlType::Radio) {
            int opt = c.parent && ctl(c.parent).type == CtlType::Option ? c.parent : feq;
            Value v = c.value;
            ev(event::Accepted, opt).before = [feq, opt, v](Window& w) {
                w.focus_ = feq;
                w.storeUse(opt, v);
            };
            break;
        }
        Event& a = ev(event::Accepted, feq);
        a.before = [feq](Window& w) {
            Control& c = w.ctl(feq);
            if (c.type != CtlType::Item) w.focus_ = feq;
            if (c.type == CtlType::Check && c.use.ref.valid())
                w.storeUse(feq, sameValue(c.use.ref.get(), c.trueValue) ? c.falseValue : c.trueValue);
        };
        break;
    }
    case Input::Choose: {
        if (!has(feq)) return;
        size_t row = in.row;
        ev(event::NewSelection, feq).before = [feq, row](Window& w) {
            Control& c = w.ctl(feq);
            w.focus_ = feq;
            c.selected = row;
            c.mouseRow = int(row);
            if (c.type != CtlType::List && c.rows()) {
                w.storeUse(feq, c.rows()->cell(row, c.valueField));
                c.shown = c.cellText(row, 1);
            }
        };
        if (ctl(feq).type != CtlType::List) ev(event::Accepted, feq);
        break;
    }
    case Input::Key: {
        int f = focus_;
        if (in.edited && has(f)) {
            // Into the use variable too, so that what is shown stays as typed.
            ctl(f).shown = in.text;
            update(f);
        }
        if ((has(f) && ctl(f).alerted(in.key)) || alerted(in.key)) {
            alertEvents(f, in.key, {});
            break;
        }
        keyCode_ = in.key;
        keyDefault(in.key);
        return;
    }
    case Input::Click: {
        if (!has(feq)) return;
        Control& c = ctl(feq);
        int k = in.key ? in.key : key::MouseLeft;
        size_t row = in.row, col = in.col;
        int zone = in.zone;
        auto place = [feq, row, col, zone](Window& w) {
            Control& c = w.ctl(feq);
            c.mouseRow = int(row), c.mouseCol = int(col), c.mouseZone = zone;
            w.mouseX_ = c.x, w.mouseY_ = c.y + int(row) * c.lineHeight + 1;
            for (size_t i = 0; i < col && i < c.columns.size(); ++i) w.mouseX_ += c.columns[i].width;
            if (zone != 1) w.mouseX_ -= 1;
            if (c.columns.empty()) w.mouseOver(feq);
        };
        // The click ends with the button going up over whatever region is there by then
        // (a procedure may have put one under the mouse while handling the press).
        Event up;
        up.fromInput = true;
        up.input.kind = Input::Release;
        if (c.alerted(k) || alerted(k)) {
            // The control clicked has the focus, as it has on the screen: the keys that follow
            // (Space, Down) go to it. A list's header takes no focus.
            const bool focuses = c.takesFocus() && (!c.isList() || row > 0);
            alertEvents(feq, k, [place, feq, focuses](Window& w) {
                place(w);
                if (focuses) w.focus_ = feq;
            });
            out.push_back(std::move(up));
            break;
        }
        if (!c.isList()) {
            if (k == key::MouseLeft && (c.type == CtlType::Button || c.type == CtlType::Check || c.type == CtlType::Radio)) {
                Input p;
                p.kind = Input::Press;
                p.feq = feq;
                expand(p);
                return;
            }
            if (k == key::MouseLeft && c.takesFocus() && focus_ != feq)
                ev(event::Selected, feq, k).before = [feq, place](Window& w) { place(w); w.focus_ = feq; };
            break;
        }
        if (row == 0) {
            if (k == key::MouseLeft && zone != 1 && c.showHeaders) ev(event::HeaderPressed, feq, k).before = place;
            break;
        }
        ev(event::NewSelection, feq, k).before = [feq, row, place](Window& w) {
            place(w);
            w.focus_ = feq;
            w.ctl(feq).selected = row;
        };
        if (k == key::MouseLeft2) ev(event::Accepted, feq, k);
        out.push_back(std::move(up));
        break;
    }
    case Input::Release:
        for (const Control& r : controls_)
            if (r.type == CtlType::Region && visible(r.feq) && mouseX_ >= r.x && mouseX_ < r.x + r.width &&
                mouseY_ >= r.y && mouseY_ < r.y + r.height)
                ev(event::MouseUp, r.feq);
        break;
    case Input::Drop: {
        std::string id = in.dragId, text = in.text;
        ev(event::Drop, feq).before = [id, text](Window& w) { w.dropId_ = id, w.dropText_ = text; };
        break;
    }
    case Input::Drag: {
        std::string id = in.dragId, text = in.text;
        auto set = [id, text](Window& w) { w.dropId_ = id, w.dropText_ = text; };
        ev(event::Drag, feq).before = set;
        ev(event::Drop, in.target).before = set;
        break;
    }
    case Input::Timer: ev(event::Timer, 0); break;
    case Input::Close: ev(event::CloseWindow, 0); break;
    case Input::CloseDown: ev(event::CloseDown, 0); break;
    case Input::TabTo: {
        size_t n = in.row;
        ev(event::TabChanging, feq).after = [feq, n](Window& w) {
            Control& s = w.ctl(feq);
            s.selected = n;
            if (s.use.ref.valid()) s.use.ref.set(Value(int(n)));
            w.queueFront({w.fieldEvent(event::NewSelection, feq)});
        };
        break;
    }
    case Input::Expand: case Input::Contract: {
        bool open = in.kind == Input::Expand;
        size_t row = in.row;
        ev(open ? event::Expanded : event::Contracted, feq).before = [feq, row, open](Window& w) {
            Control& c = w.ctl(feq);
            c.selected = row;
            for (auto& col : c.columns)
                if (col.tree && c.from) {
                    int lv = int(c.from->cell(row, col.treeField()).number().toInt());
                    lv = lv < 0 ? -lv : lv;
                    c.from->setCell(row, col.treeField(), Value(open ? lv : -lv));
                }
        };
        break;
    }
    case Input::ColumnWidth: {
        size_t col = in.col;
        int width = in.x;
        ev(event::ColumnResize, feq).before = [feq, col, width](Window& w) {
            auto& cols = w.ctl(feq).columns;
            if (col >= 1 && col <= cols.size()) cols[col - 1].width = width;
            w.ctl(feq).mouseCol = int(col);
        };
        break;
    }
    case Input::Resize: {
        int wd = in.x, ht = in.y;
        ev(event::Sized, 0).before = [wd, ht](Window& w) { w.width = wd, w.height = ht, w.iconized = false; };
        break;
    }
    case Input::Iconize: ev(event::Iconized, 0).before = [](Window& w) { w.iconized = true; }; break;
    case Input::GainFocus: ev(event::GainFocus, 0); break;
    case Input::LoseFocus: ev(event::LoseFocus, 0); break;
    case Input::SelectText: {
        if (!has(feq)) return;
        // Selecting text raises no event of its own, only the focus change; where the person
        // left the caret of an entry they leave (zone 1) moves no focus at all.
        if (focus_ != feq && in.zone != 1) ev(event::Selected, feq).before = [feq](Window& w) { w.focus_ = feq; };
        ctl(feq).selStart = int(in.row), ctl(feq).selEnd = int(in.col);
        break;
    }
    case Input::MouseDown: case Input::MouseMove: case Input::MouseUp: {
        int e = in.kind == Input::MouseDown ? event::MouseDown : in.kind == Input::MouseMove ? event::MouseMove : event::MouseUp;
        int mx = in.x, my = in.y;
        ShownPoint shown{in.shownX, in.shownY, in.shownWidth, in.shownHeight};
        ev(e, feq, in.key).before = [mx, my, shown](Window& w) { w.mouseX_ = mx, w.mouseY_ = my, w.mouseShown_ = shown; };
        break;
    }
    }
    queueFront(std::move(out));
}

} // namespace crv
