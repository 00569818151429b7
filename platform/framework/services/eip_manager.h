#pragma once
// Edit in place: a cell of a list becomes an entry over it. A double click (or Enter) on a
// row edits its first editable column, or the column clicked; then
//   accepted (Enter, or the focus leaving): the text is saved and editing ends;
//   Tab / Shift+Tab: saved, the next / previous editable column of the row is edited;
//   Down / Up: saved, the same column of the next / previous row is edited;
//   Esc: the cell keeps its old value and editing ends.
// Delete on the list (not editing) asks onDelete for the selected row.
//
//   EIPManager eip;
//   eip.init(wm, list);                             // declares its entry: before the window opens
//   eip.addColumn(2, "@n10.2");                     // list column 2 is editable
//   eip.onSave = [&](size_t row, size_t col, const std::string& text) { ...; return true; };
//   wm.addService(eip);
#include <functional>
#include <map>
#include <string>

#include "platform/framework/window/window_service.h"

namespace crv {

class Window;

class EIPManager : public WindowService {
public:
    EIPManager() = default;
    EIPManager(const EIPManager&) = delete;
    EIPManager& operator=(const EIPManager&) = delete;

    void init(WindowManager& wm, int listFeq);
    void addColumn(size_t column, std::string picture = "@s255");

    // Saves the text of a cell; false refuses it (the entry stays, the focus on it). Without
    // one the text goes into the list's row source.
    std::function<bool(size_t row, size_t column, const std::string& text)> onSave;
    std::function<void(size_t row)> onDelete;

    bool edit(Window& w, size_t row, size_t column);
    bool editing() const { return row_ != 0; }
    size_t row() const { return row_; }
    size_t column() const { return column_; }
    int entryFeq() const { return entry_; }

    int takeEvent(WindowManager& wm) override;

private:
    bool save(Window& w);
    void finish(Window& w);
    size_t nextColumn(size_t from, int step) const;
    int list_ = 0, entry_ = 0;
    std::map<size_t, std::string> columns_; // editable list columns and their pictures
    std::string text_;
    size_t row_ = 0, column_ = 0;
};

} // namespace crv
