#include "platform/framework/services/eip_manager.h"

#include "platform/framework/window/window_manager.h"

namespace crv {

namespace {
constexpr int editKeys[] = {key::Esc, key::Tab, key::ShiftTab, key::Down, key::Up};
}

void EIPManager::init(WindowManager& wm, int listFeq)
{
    Window& w = wm.window();
    list_ = listFeq;
    w.inside(w.ctl(listFeq).parent);
    entry_ = w.entry({ref(text_), "?EIPEntry"}, "@s255");
    w.inside(0);
    Control& e = w.ctl(entry_);
    e.label = "?EIPEntry";
    e.hide = true;
    for (int k : editKeys)
        e.alert(k);
    w.ctl(list_).alert(key::Enter);
    w.ctl(list_).alert(key::Delete);
}

void EIPManager::addColumn(size_t column, std::string picture) { columns_[column] = std::move(picture); }

size_t EIPManager::nextColumn(size_t from, int step) const
{
    if (step > 0) {
        auto it = columns_.upper_bound(from);
        return it == columns_.end() ? 0 : it->first;
    }
    auto it = columns_.lower_bound(from);
    return it == columns_.begin() ? 0 : std::prev(it)->first;
}

bool EIPManager::edit(Window& w, size_t row, size_t column)
{
    Control& list = w.ctl(list_);
    const RowSource* rows = list.rows();
    auto col = columns_.find(column);
    if (!rows || row < 1 || row > rows->rowCount() || col == columns_.end() || column > list.columns.size())
        return false;
    const ListColumn& lc = list.columns[column - 1];
    row_ = row, column_ = column;
    list.selected = row;
    Control& e = w.ctl(entry_);
    e.picture = col->second;
    // Over the cell: the columns to its left, the rows above it.
    int x = list.x;
    for (size_t c = 1; c < column; ++c)
        x += list.columns[c - 1].width;
    e.x = x, e.width = lc.width;
    e.y = list.y + (list.showHeaders ? list.headerHeight : 0) + int(row - 1) * list.lineHeight;
    e.height = list.lineHeight;
    e.hide = false;
    w.change(entry_, rows->cell(row, size_t(lc.field)));
    w.display(entry_);
    w.select(entry_);
    return true;
}

bool EIPManager::save(Window& w)
{
    w.update(entry_);
    Control& list = w.ctl(list_);
    const std::string text = text_;
    if (onSave) {
        if (!onSave(row_, column_, text)) {
            w.select(entry_);
            return false;
        }
    } else if (list.from) {
        list.from->setCell(row_, size_t(list.columns[column_ - 1].field), Value(text));
    }
    return true;
}

void EIPManager::finish(Window& w)
{
    w.ctl(entry_).hide = true;
    row_ = column_ = 0;
    w.select(list_);
}

int EIPManager::takeEvent(WindowManager& wm)
{
    Window& w = wm.window();
    const int ev = w.event(), feq = w.field();
    if (feq == list_ && !editing()) {
        const Control& list = w.ctl(list_);
        const bool open = (ev == event::Accepted && w.keyCode() == key::MouseLeft2) ||
                          (ev == event::AlertKey && w.keyCode() == key::Enter);
        if (open && list.selected) {
            size_t col = ev == event::Accepted && columns_.count(size_t(list.mouseCol)) ? size_t(list.mouseCol) : nextColumn(0, 1);
            return edit(w, list.selected, col) ? level::Notify : level::Benign;
        }
        if (ev == event::AlertKey && w.keyCode() == key::Delete && onDelete && list.selected) {
            onDelete(list.selected);
            return level::Notify;
        }
        return level::Benign;
    }
    if (feq != entry_ || !editing())
        return level::Benign;
    if (ev == event::Accepted) {
        if (save(w))
            finish(w);
        return level::Notify;
    }
    if (ev != event::AlertKey)
        return level::Notify;
    const int k = w.keyCode();
    if (k == key::Esc) {
        finish(w);
        return level::Notify;
    }
    if (!save(w))
        return level::Notify;
    size_t row = row_, col = column_;
    if (k == key::Tab || k == key::ShiftTab)
        col = nextColumn(column_, k == key::Tab ? 1 : -1);
    else
        row = k == key::Down ? row_ + 1 : row_ - 1;
    if (!col || !edit(w, row, col))
        finish(w);
    return level::Notify;
}

} // namespace crv
