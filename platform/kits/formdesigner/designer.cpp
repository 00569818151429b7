#include "platform/kits/formdesigner/designer.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <fstream>
#include <mutex>
#include <sstream>
#include <unistd.h>

#include "platform/framework/window/window_manager.h"
#include "platform/kits/formdesigner/design_canvas.h"
#include "platform/kits/formdesigner/form_report.h"
#include "platform/kits/formdesigner/form_store.h"
#include "platform/runtime/data/layout.h"
#include "platform/runtime/files/folder_lock.h"
#include "platform/runtime/files/temp_name.h"
#include "platform/runtime/report/page_queue.h"
#include "platform/runtime/values/text.h"
#include "platform/runtime/window/dialogs.h"
#include "platform/runtime/window/threads.h"

namespace crv::forms {
namespace fs = std::filesystem;
namespace dt = crv::data;

namespace {

const char* const bandChoices = "header|groupheader|detail|groupfooter|footer";
const Band bandOrder[] = {Band::Header, Band::GroupHeader, Band::Detail, Band::GroupFooter, Band::Footer};
const int zoomSteps[] = {50, 75, 100, 125, 150, 200};
const int gridSteps[] = {250, 125, 100, 50};
const int weights[] = {0, 14, 28, 42};

// The items as the list shows them.
class ItemRows : public crv::RowSource {
public:
    explicit ItemRows(const FormLayout& l) : layout_(l) {}
    size_t rowCount() const override { return layout_.items.size(); }
    crv::Value cell(size_t row, size_t field) const override
    {
        const FormItem& i = layout_.items.at(row - 1);
        switch (field) {
        case 1: return crv::Value(std::string(kindName(i.kind)));
        case 2: return crv::Value(std::string(bandName(i.band)));
        case 3: return crv::Value(i.kind == ItemKind::Field ? i.field : i.text);
        default: return crv::Value(std::string());
        }
    }

private:
    const FormLayout& layout_;
};

// The fields a form's items may show: the source's (each element of a list), those of the
// files the source belongs to, and the values of the print.
struct FieldChoice {
    std::string name, kind;
};

std::string kindText(const dt::FieldDesc& f)
{
    switch (f.kind) {
    case crv::Kind::Str: case crv::Kind::CStr: return "text " + std::to_string(f.size);
    case crv::Kind::String: return "text";
    case crv::Kind::Decimal: return "number " + std::to_string(f.digits) + "." + std::to_string(f.places);
    case crv::Kind::Date: return "date";
    case crv::Kind::Time: return "time";
    default: return "number";
    }
}

// A field's usual picture, and a width that holds it.
std::string pictureFor(const dt::FieldDesc& f)
{
    switch (f.kind) {
    case crv::Kind::Str: case crv::Kind::CStr: return "@s" + std::to_string(std::min<uint32_t>(f.size, 60));
    case crv::Kind::String: return "@s60";
    case crv::Kind::Decimal: return f.places ? "@n-" + std::to_string(std::min(f.digits + 3, 18)) + "." + std::to_string(f.places) : "@n-12";
    case crv::Kind::Date: return "@d02";
    case crv::Kind::Time: return "@t3";
    default: return "@n-12";
    }
}

std::vector<FieldChoice> fieldChoices(const std::string& source)
{
    std::vector<FieldChoice> out;
    const dt::FileDesc* d = dt::findFile(source);
    auto fieldsOf = [&](const dt::FileDesc& f) {
        for (uint16_t k = 0; k < f.fieldCount; ++k) {
            const dt::FieldDesc& fd = f.fields[k];
            const std::string name = std::string(f.prefix) + ":" + fd.name;
            const int n = int(fd.dim) * int(fd.dim2);
            if (n <= 1)
                out.push_back({name, kindText(fd)});
            else
                for (int e = 1; e <= n; ++e)
                    out.push_back({name + "[" + std::to_string(e) + "]", kindText(fd)});
        }
    };
    for (const char* v : {"PAGE", "DATE", "TIME", "COMPANY"})
        out.push_back({v, "of the print"});
    if (!d)
        return out;
    fieldsOf(*d);
    for (const ComputedField* c : computedFieldsOf(d->name))
        out.push_back({c->name, c->kind});
    size_t count = 0;
    const dt::FileDesc* const* all = dt::allFiles(count);
    for (size_t i = 0; i < count; ++i)
        for (uint16_t r = 0; r < all[i]->relationCount; ++r)
            if (dt::equalNoCase(all[i]->relations[r].child, d->name) && all[i] != d)
                fieldsOf(*all[i]);
    return out;
}

class FieldRows : public crv::RowSource {
public:
    explicit FieldRows(const std::vector<FieldChoice>& f) : fields_(f) {}
    size_t rowCount() const override { return fields_.size(); }
    crv::Value cell(size_t row, size_t field) const override
    {
        const FieldChoice& f = fields_.at(row - 1);
        return crv::Value(field == 1 ? f.name : f.kind);
    }

private:
    const std::vector<FieldChoice>& fields_;
};

// What Copy took, for every designer window of the process: items copied in one form paste into
// another.
struct SharedClipboard {
    std::mutex lock;
    std::vector<FormItem> items;
};
SharedClipboard& clipboard()
{
    static SharedClipboard c;
    return c;
}
std::vector<FormItem> clipboardItems()
{
    SharedClipboard& c = clipboard();
    std::lock_guard hold(c.lock);
    return c.items;
}

// The form file's bytes as they are on the disk (empty when it is missing or too big for a form).
std::string fileBytes(const fs::path& p)
{
    std::error_code ec;
    const auto size = fs::file_size(p, ec);
    if (ec || size > MaxFormFileBytes)
        return {};
    std::ifstream in(p, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

int snapTo(int v, const ViewSettings& view) { return view.snap ? int(std::lround(double(v) / view.grid)) * view.grid : v; }

// Thousandths of an inch as the entries show them: inches to three places.
crv::Decimal<9, 3> inches(int thou) { return crv::Number::fromScaled(thou, 3); }
int thouOf(const crv::Decimal<9, 3>& d) { return int(d.number().scaledTo(3)); }

class Designer : public crv::WindowManager {
public:
    Designer(fs::path folder, std::string fileName, FormLayout layout, DesignerRoads roads)
        : WindowManager("FormDesigner", "Form Designer"), folder_(std::move(folder)), fileName_(std::move(fileName)),
          layout_(std::move(layout)), saved_(layout_), roads_(std::move(roads)), rows_(layout_),
          fields_(fieldChoices(layout_.source)), fieldRows_(fields_)
    {
        if (!fileName_.empty())
            onDisk_ = fileBytes(folder_ / fileName_);
        declare();
    }
    ~Designer() override
    {
        std::error_code ec;
        for (const fs::path& p : pictures_)
            fs::remove(p, ec);
    }
    bool saved = false;

    void open() override
    {
        WindowManager::open();
        showTitle();
        if (!layout_.items.empty())
            pick(0);
        load();
        redraw();
    }

    int takeEvent() override
    {
        crv::Window& w = window();
        const int ev = w.event();
        if (ev == crv::event::CloseWindow) {
            if (!mayClose())
                w.cycle();
            return crv::level::Notify;
        }
        if (w.field() == page_ && (ev == crv::event::MouseDown || ev == crv::event::MouseMove || ev == crv::event::MouseUp)) {
            mouse(ev, toThou(w.mouseX(), view_.zoom), toThou(w.mouseY(), view_.zoom), w.keyCode());
            return crv::level::Notify;
        }
        if (ev == crv::event::AlertKey && (w.field() == list_ || w.field() == page_) && w.keyCode() != crv::key::MouseLeft &&
            w.keyCode() != crv::key::CtrlMouseLeft && w.keyCode() != crv::key::ShiftMouseLeft) {
            key(w.keyCode());
            return crv::level::Notify;
        }
        if (ev == crv::event::GainFocus) // another designer may have copied items since
            enableButtons();
        return WindowManager::takeEvent();
    }

    int takeNewSelection() override
    {
        crv::Window& w = window();
        if (field() == list_) {
            const size_t row = w.choice(list_);
            if (row >= 1 && row <= layout_.items.size())
                pick(row - 1);
            load();
            redraw();
        } else if (field() == zoom_ || field() == gridStep_) {
            w.update();
            setView();
        } else if (field() == fieldList_) {
            // nothing until a button or a double-click acts on it
        }
        return WindowManager::takeNewSelection();
    }

    int takeAccepted() override
    {
        crv::Window& w = window();
        const int f = field();
        if (f == band_ || f == x_ || f == y_ || f == w_ || f == h_ || f == text_ || f == picture_ || f == size_ ||
            f == bold_ || f == italic_ || f == align_ || f == total_ || f == weight_) {
            store();
        } else if (f == zoom_ || f == gridStep_ || f == grid_ || f == snap_) {
            w.update();
            setView();
        } else if (f == font_) {
            chooseFont();
        } else if (f == pictureFile_) {
            choosePicture();
        } else if (f >= addText_ && f <= addPicture_) {
            add(ItemKind(f - addText_));
        } else if (f == delete_) {
            removeSelected();
        } else if (f == undo_) {
            undo();
        } else if (f == redo_) {
            redo();
        } else if (f == copy_) {
            copy();
        } else if (f == paste_) {
            paste();
        } else if (f >= alignLeft_ && f <= spaceDown_) {
            arrange(f - alignLeft_);
        } else if (f == fieldList_) {
            add(ItemKind::Field); // a double-click on a field places it
        } else if (f == useField_) {
            useField();
        } else if (f == formula_) {
            setFormula();
        } else if (f == form_) {
            FormLayout l = layout_;
            if (editFormSettings(l)) {
                change([&] {
                    const std::string source = layout_.source;
                    layout_ = l;
                    if (source != layout_.source) {
                        fields_ = fieldChoices(layout_.source);
                        w.ctl(fieldList_).selected = fields_.empty() ? 0 : 1;
                    }
                });
                showTitle();
            }
        } else if (f == preview_) {
            if (roads_.preview && readyToPrint())
                roads_.preview(layout_, folder_);
        } else if (f == print_b) {
            if (roads_.print && readyToPrint())
                roads_.print(layout_, folder_);
        } else if (f == save_) {
            save();
        } else if (f == saveAs_) {
            save(true);
        } else if (f == close_) {
            close(); // asks about unsaved edits as it closes
        } else {
            return WindowManager::takeAccepted();
        }
        return crv::level::Notify;
    }

private:
    // ---- Selection ----

    void pick(size_t item)
    {
        selected_ = {item};
        current_ = long(item);
        window().select(list_, item + 1);
    }

    FormItem* current() { return current_ >= 0 && size_t(current_) < layout_.items.size() ? &layout_.items[size_t(current_)] : nullptr; }
    bool isSelected(size_t k) const { return std::find(selected_.begin(), selected_.end(), k) != selected_.end(); }

    void selectOnly(std::vector<size_t> items)
    {
        std::sort(items.begin(), items.end());
        items.erase(std::unique(items.begin(), items.end()), items.end());
        selected_ = std::move(items);
        current_ = selected_.empty() ? -1 : long(selected_.back());
        window().select(list_, current_ >= 0 ? size_t(current_) + 1 : 0);
    }

    // ---- Changes and undo ----

    struct Snapshot {
        FormLayout layout;
        std::vector<size_t> selected;
        long current;
    };
    Snapshot snapshot() const { return {layout_, selected_, current_}; }
    void restore(const Snapshot& s)
    {
        layout_ = s.layout;
        selected_ = s.selected;
        current_ = s.current;
        if (current_ >= long(layout_.items.size()))
            current_ = -1;
        window().select(list_, current_ >= 0 ? size_t(current_) + 1 : 0);
        load();
        redraw();
    }
    void remember(Snapshot before)
    {
        undoStack_.push_back(std::move(before));
        if (undoStack_.size() > 200)
            undoStack_.erase(undoStack_.begin());
        redoStack_.clear();
    }
    // A change that can be undone: the form as it was is kept first.
    void change(const std::function<void()>& edit)
    {
        Snapshot before = snapshot();
        edit();
        if (layout_ == before.layout)
            return;
        remember(std::move(before));
        load();
        redraw();
    }
    // The form as it was before the last change (or after the last undo), the form as it is kept
    // for the other way.
    void step(std::vector<Snapshot>& from, std::vector<Snapshot>& to)
    {
        if (from.empty())
            return;
        to.push_back(snapshot());
        Snapshot s = std::move(from.back());
        from.pop_back();
        restore(s);
    }
    void undo() { step(undoStack_, redoStack_); }
    void redo() { step(redoStack_, undoStack_); }
    bool dirty() const { return layout_ != saved_; }

    // ---- The page ----

    void redraw()
    {
        crv::Window& w = window();
        const Canvas canvas(layout_);
        const crv::report::Page page =
            canvas.draw(layout_, selected_, current_, view_, drag_ == Drag::Rubber ? &rubber_ : nullptr);
        static std::atomic<unsigned> serial{0};
        const fs::path png =
            crv::report::reportTempFolder() / ("design-" + std::to_string(getpid()) + "-" + std::to_string(serial++) + ".png");
        const std::string e = renderCanvas(page, png, view_.zoom);
        std::error_code ec;
        for (const fs::path& p : pictures_)
            fs::remove(p, ec);
        pictures_.clear();
        if (e.empty())
            pictures_.push_back(png);
        w.ctl(page_).text = e.empty() ? png.string() : std::string();
        drawn_ = std::chrono::steady_clock::now();
        enableButtons();
    }

    void enableButtons()
    {
        crv::Window& w = window();
        w.ctl(undo_).disable = undoStack_.empty();
        w.ctl(redo_).disable = redoStack_.empty();
        w.ctl(paste_).disable = clipboardItems().empty();
        w.ctl(copy_).disable = selected_.empty();
        w.ctl(delete_).disable = selected_.empty();
        for (int f = alignLeft_; f <= alignBottom_; ++f)
            w.ctl(f).disable = selected_.size() < 2;
        w.ctl(spaceAcross_).disable = w.ctl(spaceDown_).disable = selected_.size() < 3;
        w.display();
    }

    void setView()
    {
        view_.zoom = zoomSteps[std::clamp(zoomChoice() - 1, 0, 5)];
        view_.grid = gridSteps[std::clamp(gridChoice() - 1, 0, 3)];
        view_.showGrid = showGrid_ != 0;
        view_.snap = snapOn_ != 0;
        redraw();
    }
    int zoomChoice() const
    {
        for (int i = 0; i < 6; ++i)
            if (crv::clip(zoomShown_.str()) == std::to_string(zoomSteps[i]) + "%")
                return i + 1;
        return 3;
    }
    int gridChoice() const
    {
        static const char* names[] = {"1/4 in", "1/8 in", "1/10 in", "1/20 in"};
        for (int i = 0; i < 4; ++i)
            if (crv::clip(gridShown_.str()) == names[i])
                return i + 1;
        return 2;
    }

    // ---- The mouse ----

    enum class Drag { None, Move, Resize, Rubber };

    void mouse(int ev, int x, int y, int keyCode)
    {
        const Canvas canvas(layout_);
        const int slop = std::max(30, toThou(4, view_.zoom));
        if (ev == crv::event::MouseDown) {
            downX_ = x, downY_ = y;
            moved_ = false;
            before_ = snapshot();
            const bool adding = keyCode == crv::key::CtrlMouseLeft || keyCode == crv::key::ShiftMouseLeft;
            if (FormItem* c = current(); c && !adding && isSelected(size_t(current_))) {
                handle_ = Canvas::handleAt(canvas.rectOf(*c), x, y, std::max(40, toThou(6, view_.zoom)));
                if (handle_ >= 0) {
                    drag_ = Drag::Resize;
                    start_ = {*c};
                    return;
                }
            }
            const int hit = canvas.itemAt(layout_, x, y, slop);
            if (hit < 0) {
                if (!adding)
                    selectOnly({});
                drag_ = Drag::Rubber;
                rubber_ = {x, y, 0, 0};
                load();
                redraw();
                return;
            }
            if (adding) {
                std::vector<size_t> s = selected_;
                if (isSelected(size_t(hit)))
                    s.erase(std::find(s.begin(), s.end(), size_t(hit)));
                else
                    s.push_back(size_t(hit));
                selectOnly(s);
                if (isSelected(size_t(hit))) {
                    current_ = hit;
                    window().select(list_, size_t(hit) + 1);
                }
                drag_ = Drag::None;
            } else {
                if (!isSelected(size_t(hit)))
                    selectOnly({size_t(hit)});
                current_ = hit;
                window().select(list_, size_t(hit) + 1);
                drag_ = Drag::Move;
                start_.clear();
                for (size_t k : selected_)
                    start_.push_back(layout_.items[k]);
            }
            load();
            redraw();
            return;
        }
        if (drag_ == Drag::None)
            return;
        const int dx = x - downX_, dy = y - downY_;
        // A press and release on one spot picks; it neither snaps the item nor makes a step to undo.
        if (dx != 0 || dy != 0)
            moved_ = true;
        if (!moved_ && drag_ != Drag::Rubber) {
            if (ev == crv::event::MouseUp)
                drag_ = Drag::None;
            return;
        }
        if (drag_ == Drag::Rubber) {
            rubber_ = {std::min(x, downX_), std::min(y, downY_), std::abs(dx), std::abs(dy)};
            if (ev == crv::event::MouseUp) {
                std::vector<size_t> s = keyCode == crv::key::CtrlMouseLeft ? selected_ : std::vector<size_t>{};
                for (size_t k = 0; k < layout_.items.size(); ++k)
                    if (rubber_.meets(canvas.rectOf(layout_.items[k])))
                        s.push_back(k);
                drag_ = Drag::None;
                selectOnly(s);
                load();
            }
            redraw();
            return;
        }
        if (drag_ == Drag::Move)
            moveSelection(canvas, dx, dy);
        else
            resizeCurrent(dx, dy);
        if (ev == crv::event::MouseUp) {
            drag_ = Drag::None;
            if (layout_ != before_.layout)
                remember(before_);
        } else if (std::chrono::steady_clock::now() - drawn_ < std::chrono::milliseconds(40)) {
            return; // the mouse moves faster than the page is drawn: the next move or the drop draws it
        }
        load();
        redraw();
    }

    // The selection as it was at the press, moved by the mouse; the current item falls on the
    // grid and the others keep their places beside it. An item dragged into another band moves
    // to that band.
    void moveSelection(const Canvas& canvas, int dx, int dy)
    {
        size_t anchor = 0;
        for (size_t i = 0; i < selected_.size(); ++i)
            if (long(selected_[i]) == current_)
                anchor = i;
        if (start_.size() != selected_.size())
            return;
        const FormItem& a = start_[anchor];
        const int ax = snapTo(a.x + dx, view_) - a.x, ay = snapTo(a.y + dy, view_) - a.y;
        for (size_t i = 0; i < selected_.size(); ++i) {
            const FormItem& s = start_[i];
            FormItem& it = layout_.items[selected_[i]];
            const Canvas::Area* from = canvas.area(s.band);
            const int top = (from ? from->top : Canvas::Ruler) + s.y + ay;
            const Canvas::Area* to = canvas.areaAt(top);
            // An item stays on the page: its right edge at the page's, its top inside its band.
            const Rect r = canvas.rectOf(s);
            const int right = s.kind == ItemKind::Line ? std::max(r.w, 0) : r.w;
            it.x = std::clamp(s.x + ax, 0, std::max(0, canvas.pageWidth() - right));
            const Canvas::Area* in = to && to->band != s.band ? to : from;
            it.band = in ? in->band : s.band;
            const int bandTop = in ? in->top : Canvas::Ruler;
            const int limit = in ? std::max(0, in->height - std::min(r.h, in->height)) : MaxPosition;
            it.y = std::clamp(top - bandTop, 0, limit);
        }
    }

    void resizeCurrent(int dx, int dy)
    {
        FormItem* c = current();
        if (!c || start_.empty())
            return;
        const FormItem& s = start_.front();
        const Canvas canvas(layout_);
        const Rect r = canvas.rectOf(s);
        int left = r.x - Canvas::Ruler, right = left + r.w;
        const int top0 = r.y - (canvas.area(s.band) ? canvas.area(s.band)->top : Canvas::Ruler);
        int top = top0, bottom = top0 + r.h;
        const bool l = handle_ == 0 || handle_ == 6 || handle_ == 7, rt = handle_ >= 2 && handle_ <= 4;
        const bool t = handle_ <= 2, b = handle_ >= 4 && handle_ <= 6;
        if (l)
            left = snapTo(left + dx, view_);
        if (rt)
            right = snapTo(right + dx, view_);
        if (t)
            top = snapTo(top + dy, view_);
        if (b)
            bottom = snapTo(bottom + dy, view_);
        if (s.kind == ItemKind::Line) {
            // A line's ends follow the handles; it may run either way.
            c->x = std::clamp(l ? left : s.x, 0, MaxPosition);
            c->y = std::clamp(t ? top : s.y, 0, MaxPosition);
            c->w = std::clamp((rt ? right : s.x + s.w) - c->x, -MaxPosition, MaxPosition);
            c->h = std::clamp((b ? bottom : s.y + s.h) - c->y, -MaxPosition, MaxPosition);
            return;
        }
        if (right - left < 50)
            (l ? left : right) = l ? right - 50 : left + 50;
        if (bottom - top < 50)
            (t ? top : bottom) = t ? bottom - 50 : top + 50;
        c->x = std::clamp(left, 0, MaxPosition);
        c->y = std::clamp(top, 0, MaxPosition);
        c->w = std::clamp(std::min(right, canvas.pageWidth()) - c->x, 0, MaxPosition); // no wider than the page
        // A text keeps fitting its lines unless its height is dragged.
        c->h = (t || b || s.h > 0) ? std::clamp(bottom - top, 0, MaxPosition) : s.h;
    }

    // ---- The keys on the item list ----

    void key(int k)
    {
        const int step = view_.snap ? view_.grid : 10;
        using namespace crv::key;
        switch (k) {
        case Left: nudge(-step, 0, false); break;
        case Right: nudge(step, 0, false); break;
        case Up: nudge(0, -step, false); break;
        case Down: nudge(0, step, false); break;
        case Shift + Left: nudge(-step, 0, true); break;
        case Shift + Right: nudge(step, 0, true); break;
        case Shift + Up: nudge(0, -step, true); break;
        case Shift + Down: nudge(0, step, true); break;
        case Delete: removeSelected(); break;
        case Ctrl + 'Z': undo(); break;
        case Ctrl + 'Y': redo(); break;
        case Ctrl + 'C': copy(); break;
        case Ctrl + 'V': paste(); break;
        case Ctrl + 'A': {
            std::vector<size_t> all(layout_.items.size());
            for (size_t i = 0; i < all.size(); ++i)
                all[i] = i;
            selectOnly(all);
            load();
            redraw();
            break;
        }
        default: break;
        }
    }

    void nudge(int dx, int dy, bool resize)
    {
        change([&] {
            if (resize) {
                if (FormItem* c = current()) {
                    const Rect r = Canvas(layout_).rectOf(*c);
                    c->w = std::clamp((c->w > 0 || dx ? r.w : c->w) + dx, 20, MaxPosition);
                    if (dy)
                        c->h = std::clamp(r.h + dy, 20, MaxPosition);
                }
                return;
            }
            for (size_t k : selected_) {
                FormItem& i = layout_.items[k];
                i.x = std::clamp(i.x + dx, 0, MaxPosition);
                i.y = std::clamp(i.y + dy, 0, MaxPosition);
            }
        });
    }

    // ---- Commands ----

    void add(ItemKind kind)
    {
        crv::Window& w = window();
        FormItem i;
        i.kind = kind;
        const FormItem* c = current();
        i.band = c ? c->band : Band::Detail;
        if (i.band == Band::GroupHeader || i.band == Band::GroupFooter)
            if (layout_.group.empty())
                i.band = Band::Detail;
        const Canvas canvas(layout_);
        i.x = c ? c->x : 500;
        i.y = c ? std::min(c->y + canvas.rectOf(*c).h + view_.grid, std::max(0, bandHeight(i.band) - 200)) : view_.grid;
        switch (kind) {
        case ItemKind::Text: i.text = "New text"; break;
        case ItemKind::Field: {
            const size_t row = w.choice(fieldList_);
            const FieldChoice& f = fields_.at(row >= 1 && row <= fields_.size() ? row - 1 : 0);
            i.field = f.name;
            i.picture = picturePicked(f.name);
            i.w = 1500;
            break;
        }
        case ItemKind::Line: i.w = 2000; break;
        case ItemKind::Box: i.w = 2000, i.h = 1000; break;
        case ItemKind::Picture: i.w = i.h = 1000; break;
        }
        change([&] {
            layout_.items.push_back(i);
            pick(layout_.items.size() - 1);
        });
        if (kind == ItemKind::Text)
            w.select(text_);
    }

    int bandHeight(Band b) const
    {
        switch (b) {
        case Band::Header: return layout_.headerHeight;
        case Band::Footer: return layout_.footerHeight;
        case Band::GroupHeader: return layout_.groupHeaderHeight;
        case Band::GroupFooter: return layout_.groupFooterHeight;
        case Band::Detail: return layout_.detailHeight;
        }
        return 0;
    }

    std::string picturePicked(const std::string& field) const
    {
        if (field == "PAGE")
            return "@n4";
        if (field == "DATE")
            return "@d02";
        if (field == "TIME")
            return "@t3";
        const dt::FileDesc* d = dt::findFile(layout_.source);
        if (const ComputedField* c = d ? findComputedField(d->name, field) : nullptr)
            return c->number ? "@n-15.2" : "@s40";
        ResolvedField r;
        if (!d || !resolveField(field, *d, r).empty() || !r.file)
            return {};
        return pictureFor(r.file->fields[r.field]);
    }

    void useField()
    {
        FormItem* c = current();
        const size_t row = window().choice(fieldList_);
        if (!c || c->kind != ItemKind::Field || row < 1 || row > fields_.size())
            return;
        const std::string name = fields_[row - 1].name;
        change([&] {
            c->field = name;
            c->picture = picturePicked(name);
        });
    }

    void setFormula()
    {
        FormItem* c = current();
        if (!c || c->kind != ItemKind::Field)
            return;
        std::string text = isFormula(c->field) ? c->field.substr(1) : std::string();
        if (!askText("Formula of the Field", "Formula:", text) || crv::clip(text).empty())
            return;
        FormLayout trial = layout_;
        trial.items = {*c};
        trial.items[0].field = "=" + text;
        if (const std::string e = checkLayout(trial); !e.empty()) {
            crv::message(e, "Formula Not Used", crv::Icon::Exclamation);
            return;
        }
        change([&] { c->field = "=" + text; });
    }

    void removeSelected()
    {
        if (selected_.empty())
            return;
        const std::string what =
            selected_.size() == 1 ? std::string("the selected item") : "the " + std::to_string(selected_.size()) + " selected items";
        if (crv::message("Delete " + what + " from the form?", "Delete Item", crv::Icon::Question, "&Yes|&No", 2) != 1)
            return;
        change([&] {
            std::vector<size_t> s = selected_;
            std::sort(s.rbegin(), s.rend());
            for (size_t k : s)
                layout_.items.erase(layout_.items.begin() + long(k));
            selectOnly({});
            if (!layout_.items.empty())
                pick(std::min(s.back(), layout_.items.size() - 1));
        });
    }

    void copy()
    {
        {
            SharedClipboard& c = clipboard();
            std::lock_guard hold(c.lock);
            c.items.clear();
            for (size_t k : selected_)
                c.items.push_back(layout_.items[k]);
        }
        redraw();
    }

    void paste()
    {
        const std::vector<FormItem> items = clipboardItems();
        if (items.empty())
            return;
        change([&] {
            std::vector<size_t> added;
            for (FormItem i : items) {
                i.x = std::clamp(i.x + view_.grid, 0, MaxPosition);
                i.y = std::clamp(i.y + view_.grid, 0, MaxPosition);
                if ((i.band == Band::GroupHeader || i.band == Band::GroupFooter) && layout_.group.empty())
                    i.band = Band::Detail;
                layout_.items.push_back(i);
                added.push_back(layout_.items.size() - 1);
            }
            selectOnly(added);
        });
    }

    // 0 left, 1 right, 2 top, 3 bottom: the selected items lined up with the current one;
    // 4 across, 5 down: spaced evenly between the first and the last.
    void arrange(int how)
    {
        const FormItem* c = current();
        if (!c || selected_.size() < 2)
            return;
        const Canvas canvas(layout_);
        auto topOf = [&](const FormItem& i) { return canvas.rectOf(i).y; };
        const Rect anchor = canvas.rectOf(*c);
        change([&] {
            if (how <= 3) {
                for (size_t k : selected_) {
                    FormItem& i = layout_.items[k];
                    const Rect r = canvas.rectOf(i);
                    const Canvas::Area* a = canvas.area(i.band);
                    const int bandTop = a ? a->top : Canvas::Ruler;
                    if (how == 0)
                        i.x = anchor.x - Canvas::Ruler;
                    else if (how == 1)
                        i.x = std::max(0, anchor.x + anchor.w - r.w - Canvas::Ruler);
                    else if (how == 2)
                        i.y = std::max(0, anchor.y - bandTop);
                    else
                        i.y = std::max(0, anchor.y + anchor.h - r.h - bandTop);
                }
                return;
            }
            if (selected_.size() < 3)
                return;
            std::vector<size_t> order = selected_;
            const bool across = how == 4;
            std::sort(order.begin(), order.end(), [&](size_t a, size_t b) {
                return across ? layout_.items[a].x < layout_.items[b].x : topOf(layout_.items[a]) < topOf(layout_.items[b]);
            });
            // Equal gaps between the items, the first and the last staying where they are.
            int total = 0;
            for (size_t k : order) {
                const Rect r = canvas.rectOf(layout_.items[k]);
                total += across ? r.w : r.h;
            }
            const Rect first = canvas.rectOf(layout_.items[order.front()]), last = canvas.rectOf(layout_.items[order.back()]);
            const int span = across ? last.x + last.w - first.x : last.y + last.h - first.y;
            const double gap = double(span - total) / double(order.size() - 1);
            double at = across ? first.x : first.y;
            for (size_t k : order) {
                FormItem& i = layout_.items[k];
                const Rect r = canvas.rectOf(i);
                const Canvas::Area* a = canvas.area(i.band);
                if (across)
                    i.x = std::max(0, int(std::lround(at)) - Canvas::Ruler);
                else
                    i.y = std::max(0, int(std::lround(at)) - (a ? a->top : Canvas::Ruler));
                at += (across ? r.w : r.h) + gap;
            }
        });
    }

    void chooseFont()
    {
        FormItem* i = current();
        if (!i || (i->kind != ItemKind::Text && i->kind != ItemKind::Field))
            return;
        crv::Font font;
        font.name = i->face;
        font.size = i->size;
        font.style = (i->bold ? 700 : 400) + (i->italic ? 0x1000 : 0);
        if (!crv::fontDialog("Font of the Item", font))
            return;
        change([&] {
            i->face = font.name.empty() ? i->face : font.name;
            i->size = font.size > 0 ? std::clamp(font.size, 4, 96) : i->size;
            i->bold = (font.style & 0xFFF) >= 600;
            i->italic = (font.style & 0x1000) != 0;
        });
    }

    // A picture is kept by a name relative to the company folder: one from elsewhere is copied
    // into it first, so the form still finds it when the folder moves.
    void choosePicture()
    {
        FormItem* i = current();
        if (!i || i->kind != ItemKind::Picture)
            return;
        std::string file = picturePath(i->text, folder_).string();
        if (!crv::fileDialog("Picture of the Item", file, "Pictures|*.png;*.jpg;*.jpeg;*.bmp;*.gif|All Files|*.*"))
            return;
        std::error_code ec;
        const fs::path chosen = fs::weakly_canonical(fs::path(file), ec);
        const fs::path base = fs::weakly_canonical(folder_, ec);
        fs::path rel = chosen.lexically_relative(base);
        if (rel.empty() || *rel.begin() == "..") {
            fs::path target = folder_ / chosen.filename();
            for (int n = 2; fs::exists(target, ec) && n < 1000; ++n)
                target = folder_ / (chosen.stem().string() + " (" + std::to_string(n) + ")" + chosen.extension().string());
            fs::copy_file(chosen, target, ec);
            if (ec) {
                crv::message("The picture could not be copied into the company folder.||" + ec.message(), "Picture Not Used",
                             crv::Icon::Exclamation);
                return;
            }
            rel = target.filename();
        }
        change([&] { i->text = rel.generic_string(); });
    }

    // ---- The properties ----

    void load()
    {
        crv::Window& w = window();
        const FormItem* i = current();
        if (i) {
            band_v = bandName(i->band);
            x_v = inches(i->x), y_v = inches(i->y), w_v = inches(i->w), h_v = inches(i->h);
            text_v = i->text;
            field_v = i->kind == ItemKind::Field ? i->field : std::string();
            picture_v = i->picture;
            size_v = i->size;
            face_v = i->face;
            bold_v = i->bold, italic_v = i->italic;
            align_v = alignName(i->align);
            total_v = i->total.empty() ? "none" : i->total;
            weight_v = i->weight == 0 ? "hairline" : std::to_string(std::max(1, (i->weight + 7) / 14)) + " pt";
        }
        const bool any = i != nullptr;
        const bool words = i && (i->kind == ItemKind::Text || i->kind == ItemKind::Field);
        const bool isField = i && i->kind == ItemKind::Field;
        for (int c : {band_, x_, y_, w_, h_})
            w.ctl(c).disable = !any;
        for (int c : {size_, bold_, italic_, font_, align_})
            w.ctl(c).disable = !words;
        w.ctl(text_).disable = !i || (i->kind != ItemKind::Text && i->kind != ItemKind::Picture);
        w.ctl(picture_).disable = w.ctl(total_).disable = w.ctl(useField_).disable = w.ctl(formula_).disable = !isField;
        w.ctl(weight_).disable = !i || (i->kind != ItemKind::Line && i->kind != ItemKind::Box);
        w.ctl(pictureFile_).disable = !i || i->kind != ItemKind::Picture;
        w.display();
    }

    void store()
    {
        crv::Window& w = window();
        w.update();
        FormItem* i = current();
        if (!i)
            return;
        change([&] {
            const std::string band = band_v.str();
            for (Band b : bandOrder)
                if (band == bandName(b) && (!layout_.group.empty() || (b != Band::GroupHeader && b != Band::GroupFooter)))
                    i->band = b;
            i->x = std::clamp(thouOf(x_v), 0, MaxPosition);
            i->y = std::clamp(thouOf(y_v), 0, MaxPosition);
            i->w = std::clamp(thouOf(w_v), -MaxPosition, MaxPosition);
            i->h = std::clamp(thouOf(h_v), -MaxPosition, MaxPosition);
            if (i->kind != ItemKind::Line) {
                i->w = std::max(i->w, 0);
                i->h = std::max(i->h, 0);
            }
            if (i->kind == ItemKind::Text || i->kind == ItemKind::Picture)
                i->text = text_v.str();
            if (i->kind == ItemKind::Field) {
                i->picture = picture_v.str();
                const std::string t = total_v.str();
                i->total = t == "none" ? std::string() : t;
            }
            if (i->kind == ItemKind::Text || i->kind == ItemKind::Field) {
                i->size = std::clamp(int(size_v), 4, 96);
                i->bold = bold_v != 0;
                i->italic = italic_v != 0;
                const std::string a = align_v.str();
                i->align = a == "right" ? Align::Right : a == "center" ? Align::Center : Align::Left;
            }
            if (i->kind == ItemKind::Line || i->kind == ItemKind::Box) {
                const std::string wt = weight_v.str();
                i->weight = wt == "hairline" ? 0 : weights[std::clamp(wt.empty() ? 0 : wt[0] - '0', 0, 3)];
            }
        });
        load();
    }

    // ---- Saving and closing ----

    // A form whose fields the program cannot read is refused with the reason, never saved or
    // printed to break later.
    bool readyToPrint()
    {
        window().update();
        for (const FormItem& i : layout_.items)
            if (i.kind == ItemKind::Field && i.field.empty()) {
                crv::message("A field item names no field. Pick its field from the list or delete the item.", "Form Not Saved",
                             crv::Icon::Exclamation);
                return false;
            }
        if (const std::string e = checkLayout(layout_); !e.empty()) {
            crv::message("The form cannot be used as it stands.||" + e, "Form Not Saved", crv::Icon::Exclamation);
            return false;
        }
        return true;
    }

    // Saves the form under its name, or under a new one (a new form, Save As). A form file that
    // another station saved since this designer read it is never written over unseen.
    bool save(bool asNew = false)
    {
        if (!readyToPrint())
            return false;
        std::string name = asNew ? std::string() : fileName_;
        if (name.empty()) {
            if (!askText(asNew ? "Save Form As" : "Save New Form", "Form file name:", name) || crv::clip(name).empty())
                return false;
            name = crv::clip(name);
            if (name.size() < 4 || crv::upper(name.substr(name.size() - 4)) != ".RPT")
                name += ".rpt";
        }
        const std::string bad = checkFormName(name);
        if (!bad.empty()) {
            crv::message(bad, "Form Not Saved", crv::Icon::Exclamation);
            return false;
        }
        const fs::path p = folder_ / name;
        const bool sameFile = !fileName_.empty() && name == fileName_;
        std::error_code ec;
        if (!sameFile && fs::exists(p, ec) &&
            crv::message("The form " + name + " already exists.  Replace it?", "Replace Form?", crv::Icon::Question,
                         "&Yes|&No", 2) != 1)
            return false;
        // The check and the write under the folder's lock, so that two stations saving at once
        // cannot both find the file as they read it.
        crv::FolderLock lock(p);
        if (!lock.locked()) {
            crv::message("The form was not saved.||" + lock.error(), "Form Not Saved", crv::Icon::Exclamation);
            return false;
        }
        if (sameFile && fileBytes(p) != onDisk_) {
            crv::message("The form " + name + " was changed by another station since you opened it.  Your changes are not "
                         "saved, so that the other station's are not lost: save yours under another name with Save As, "
                         "or close the designer and open the form again.",
                         "Form Not Saved", crv::Icon::Exclamation);
            return false;
        }
        const std::string e = writeFormFile(p, layout_);
        if (!e.empty()) {
            crv::message("The form was not saved.||" + e, "Form Not Saved", crv::Icon::Exclamation);
            return false;
        }
        onDisk_ = fileBytes(p);
        fileName_ = name;
        saved_ = layout_;
        saved = true;
        showTitle();
        // The form manager that started the design shows the saved form at once.
        if (FRB::REPORTMANAGERTHREAD != 0 && FRB::REPORTMANAGERTHREAD != crv::thread())
            crv::post(crv::event::GainFocus, 0, FRB::REPORTMANAGERTHREAD);
        return true;
    }

    bool mayClose()
    {
        window().update();
        if (!dirty())
            return true;
        switch (crv::message("The form has changes that are not saved.  Save them before closing?", "Form Designer",
                             crv::Icon::Question, "&Yes|&No|&Cancel", 1)) {
        case 1: return save();
        case 2: return true;
        default: return false;
        }
    }

    void showTitle()
    {
        crv::Window& w = window();
        w.title = "Form Designer - " + (fileName_.empty() ? std::string("(new form)") : fileName_);
        title_v = layout_.title + "   (" + layout_.source + ")";
        w.display();
    }

    // ---- The window ----

    void declare()
    {
        crv::Window& w = window();
        w.width = 636, w.height = 384;
        w.resizable = true;
        auto button = [&](const std::string& text, int x, int y, int width) {
            const int b = w.button(text);
            w.place(b, x, y, width, 13);
            return b;
        };
        int x = 2;
        auto next = [&](const std::string& text, int width) {
            const int b = button(text, x, 2, width);
            x += width + 2;
            return b;
        };
        addText_ = next("Add &Text", 40);
        next("Add Fiel&d", 42);
        next("Add &Line", 38);
        next("Add Bo&x", 38);
        addPicture_ = next("Add Pict&ure", 46);
        x += 4;
        delete_ = next("Dele&te Item", 48);
        x += 4;
        undo_ = next("&Undo", 30);
        redo_ = next("&Redo", 30);
        copy_ = next("Cop&y", 30);
        paste_ = next("Pa&ste", 30);
        saveAs_ = button("Save &As...", 404, 2, 46);
        x = 2;
        auto row2 = [&](const std::string& text, int width) {
            const int b = button(text, x, 17, width);
            x += width + 2;
            return b;
        };
        alignLeft_ = row2("Align Left", 40);
        row2("Align Right", 44);
        row2("Align Top", 40);
        alignBottom_ = row2("Align Bottom", 48);
        spaceAcross_ = row2("Space Across", 50);
        spaceDown_ = row2("Space Down", 46);
        x += 4;
        w.place(w.prompt("&Zoom:"), x, 19, 22, 10);
        zoomShown_ = "100%";
        zoom_ = w.dropList({crv::ref(zoomShown_), "?Zoom"}, "50%|75%|100%|125%|150%|200%");
        w.place(zoom_, x + 24, 17, 38, 12);
        x += 66;
        grid_ = w.check("&Grid", {crv::ref(showGrid_), "?Grid"});
        w.place(grid_, x, 18, 28, 10);
        snap_ = w.check("S&nap", {crv::ref(snapOn_), "?Snap"});
        w.place(snap_, x + 30, 18, 28, 10);
        gridShown_ = "1/8 in";
        gridStep_ = w.dropList({crv::ref(gridShown_), "?GridStep"}, "1/4 in|1/8 in|1/10 in|1/20 in");
        w.place(gridStep_, x + 60, 17, 40, 12);

        form_ = button("&Form...", 452, 2, 34);
        preview_ = button("Pre&view", 488, 2, 34);
        print_b = button("&Print", 524, 2, 34);
        save_ = button("&Save", 560, 2, 34);
        close_ = button("&Close", 596, 2, 38);
        w.ctl(close_).isCancel = true;
        const int title = w.string({crv::ref(title_v), "?FormTitle"}, "@s80");
        w.place(title, 452, 19, 182, 10);

        page_ = w.image("");
        w.ctl(page_).label = "?Page";
        w.place(page_, 2, 32, 446, 350);
        for (int k : {crv::key::MouseLeft, crv::key::CtrlMouseLeft, crv::key::ShiftMouseLeft})
            w.ctl(page_).alert(k);
        using namespace crv::key;
        // The keys of the item list work while the page has the focus too.
        for (int k : {Left, Right, Up, Down, Shift + Left, Shift + Right, Shift + Up, Shift + Down, Delete, Ctrl + 'Z',
                      Ctrl + 'Y', Ctrl + 'C', Ctrl + 'V', Ctrl + 'A'})
            w.ctl(page_).alert(k);

        list_ = w.list({crv::ref(listChoice_), "?ItemList"}, "30L(2)|M~Item~@s8@40L(2)|M~Band~@s11@240L(2)|M~Text or Field~@s60@",
                       &rows_);
        w.ctl(list_).label = "?ItemList";
        w.place(list_, 452, 32, 182, 80);
        for (int k : {Left, Right, Up, Down, Shift + Left, Shift + Right, Shift + Up, Shift + Down, Delete, Ctrl + 'Z',
                      Ctrl + 'Y', Ctrl + 'C', Ctrl + 'V', Ctrl + 'A'})
            w.ctl(list_).alert(k);
        w.ctl(list_).tip = "The arrow keys move the selected items, with Shift they size the current one";

        int y = 116;
        auto pair = [&](const char* promptA, int a, const char* promptB, int b) {
            w.place(a - 1, 452, y + 2, 28, 10);
            w.place(a, 482, y, 56, 12);
            if (b) {
                w.place(b - 1, 544, y + 2, 30, 10);
                w.place(b, 576, y, 58, 12);
            }
            (void)promptA, (void)promptB;
            y += 14;
        };
        w.prompt("&Band:");
        band_ = w.dropList({crv::ref(band_v), "?Band"}, bandChoices);
        w.prompt("&Align:");
        align_ = w.dropList({crv::ref(align_v), "?Align"}, "left|center|right");
        pair("&Band:", band_, "&Align:", align_);
        w.prompt("&X:");
        x_ = w.entry({crv::ref(x_v), "?X"}, "@n-7.3");
        w.prompt("&Y:");
        y_ = w.entry({crv::ref(y_v), "?Y"}, "@n-7.3");
        pair("&X:", x_, "&Y:", y_);
        w.prompt("&Width:");
        w_ = w.entry({crv::ref(w_v), "?W"}, "@n-7.3");
        w.prompt("&Height:");
        h_ = w.entry({crv::ref(h_v), "?H"}, "@n-7.3");
        pair("&Width:", w_, "&Height:", h_);
        w.place(w.prompt("T&ext:"), 452, y + 2, 28, 10);
        text_ = w.entry({crv::ref(text_v), "?Text"}, "@s200");
        w.place(text_, 482, y, 152, 12);
        y += 14;
        w.place(w.prompt("Field:"), 452, y + 2, 28, 10);
        const int field = w.string({crv::ref(field_v), "?Field"}, "@s60");
        w.place(field, 482, y + 2, 152, 10);
        y += 14;
        w.prompt("&Picture:");
        picture_ = w.combo({crv::ref(picture_v), "?Picture"}, "@s20", "@s30|@n-15.2|@n$-15.2|@n*13.2|@n-12|@d02|@d1|@t3|@n4");
        w.prompt("T&otal:");
        total_ = w.dropList({crv::ref(total_v), "?Total"}, "none|sum|count|average|min|max");
        pair("&Picture:", picture_, "T&otal:", total_);
        w.place(w.prompt("Font:"), 452, y + 2, 28, 10);
        const int face = w.string({crv::ref(face_v), "?Face"}, "@s40");
        w.place(face, 482, y + 2, 84, 10);
        font_ = button("Fo&nt...", 576, y, 58);
        y += 14;
        w.prompt("Si&ze:");
        size_ = w.entry({crv::ref(size_v), "?Size"}, "@n3");
        w.place(size_ - 1, 452, y + 2, 28, 10);
        w.place(size_, 482, y, 24, 12);
        bold_ = w.check("B&old", {crv::ref(bold_v), "?Bold"});
        w.place(bold_, 512, y + 1, 30, 10);
        italic_ = w.check("&Italic", {crv::ref(italic_v), "?Italic"});
        w.place(italic_, 544, y + 1, 30, 10);
        y += 14;
        w.prompt("Wei&ght:");
        weight_ = w.dropList({crv::ref(weight_v), "?Weight"}, "hairline|1 pt|2 pt|3 pt");
        pair("Wei&ght:", weight_, nullptr, 0);
        pictureFile_ = button("Picture Fi&le...", 576, y - 14, 58);

        fieldList_ = w.list({crv::ref(fieldChoice_), "?FieldList"}, "90L(2)|M~Fields of the Form~@s40@60L(2)|M~Kind~@s16@",
                            &fieldRows_);
        w.ctl(fieldList_).label = "?FieldList";
        w.place(fieldList_, 452, y + 2, 182, 364 - y);
        useField_ = button("Use Fi&eld", 452, 368, 60);
        formula_ = button("For&mula...", 516, 368, 60);
        w.ctl(fieldList_).selected = fields_.empty() ? 0 : 1;
    }

    fs::path folder_;
    std::string fileName_;
    FormLayout layout_, saved_;
    DesignerRoads roads_;
    ItemRows rows_;
    std::vector<FieldChoice> fields_;
    FieldRows fieldRows_;
    std::vector<size_t> selected_;
    long current_ = -1;
    std::vector<Snapshot> undoStack_, redoStack_;
    std::string onDisk_; // the form file as this designer last read or wrote it
    ViewSettings view_;
    std::vector<fs::path> pictures_;

    Drag drag_ = Drag::None;
    int downX_ = 0, downY_ = 0, handle_ = -1;
    bool moved_ = false;
    std::chrono::steady_clock::time_point drawn_;
    std::vector<FormItem> start_;
    Snapshot before_;
    Rect rubber_;

    crv::Str<120> title_v;
    crv::Str<12> band_v, align_v, total_v, weight_v, zoomShown_, gridShown_;
    crv::Decimal<9, 3> x_v, y_v, w_v, h_v;
    int32_t size_v = 10;
    crv::Str<200> text_v;
    crv::Str<60> field_v;
    crv::Str<40> face_v;
    crv::Str<20> picture_v;
    uint8_t bold_v = 0, italic_v = 0, showGrid_ = 1, snapOn_ = 1;
    int32_t listChoice_ = 0, fieldChoice_ = 0;
    int page_ = 0, list_ = 0, fieldList_ = 0, band_ = 0, x_ = 0, y_ = 0, w_ = 0, h_ = 0, text_ = 0, picture_ = 0, size_ = 0;
    int bold_ = 0, italic_ = 0, font_ = 0, align_ = 0, total_ = 0, weight_ = 0, pictureFile_ = 0;
    int addText_ = 0, addPicture_ = 0, delete_ = 0, undo_ = 0, redo_ = 0, copy_ = 0, paste_ = 0;
    int alignLeft_ = 0, alignBottom_ = 0, spaceAcross_ = 0, spaceDown_ = 0;
    int zoom_ = 0, grid_ = 0, snap_ = 0, gridStep_ = 0, useField_ = 0, formula_ = 0;
    int form_ = 0, preview_ = 0, save_ = 0, saveAs_ = 0, print_b = 0, close_ = 0;
};

} // namespace

std::pair<int, int> answerButtons(crv::Window& w, const std::string& answer, int x, int y)
{
    const int ok = w.button(answer);
    w.ctl(ok).isDefault = true;
    w.place(ok, x, y, 46, 14);
    const int cancel = w.button("Cancel");
    w.ctl(cancel).isCancel = true;
    w.place(cancel, x + 52, y, 46, 14);
    return {ok, cancel};
}

bool askText(const std::string& title, const std::string& prompt, std::string& value)
{
    crv::Str<250> text = value;
    crv::Window w("AskText", title);
    w.width = 300, w.height = 50;
    w.place(w.prompt(prompt), 6, 8, 70, 10);
    const int entry = w.entry({crv::ref(text), "?Text"}, "@s250");
    w.place(entry, 80, 6, 214, 12);
    const auto [ok, cancel] = answerButtons(w, "&OK", 200, 30);
    bool done = false;
    w.open();
    while (w.accept()) {
        if (w.event() == crv::event::Accepted && (w.field() == ok || w.field() == cancel)) {
            w.update();
            done = w.field() == ok;
            w.close();
        }
    }
    if (done)
        value = text.str();
    return done;
}

bool designForm(const fs::path& folder, const std::string& fileName, const FormLayout& fresh, const DesignerRoads& roads)
{
    FormLayout layout = fresh;
    removeStaleFormTemps(folder);
    if (!fileName.empty()) {
        const fs::path p = formPath(folder, fileName);
        const std::string e = p.empty() ? checkFormName(fileName) : readFormFile(p, layout);
        if (!e.empty()) {
            crv::message("The form cannot be opened.||" + e, "Form Designer", crv::Icon::Exclamation);
            return false;
        }
    }
    Designer d(folder, fileName, layout, roads);
    d.run();
    return d.saved;
}

} // namespace crv::forms
