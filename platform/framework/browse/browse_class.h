#pragma once
// A list window's list over one data file (joined to others when needed): sort orders (one
// per tab, or chosen by code), ranges, a filter, locators, rows loaded a page at a time, the
// Insert/Change/Delete/View/Select buttons that call the update form through the window's
// dispatch, and the refresh after it returns with the selection kept.
//
//     WindowManager w("BrowseWidgets", "Browse the Widget File");
//     BrowseClass b(w, widgetFiles);
//     b.list({{"ID", ref(WID.ID), "n6", 30, 'R'}, {"Name", ref(WID.Name), "s20", 80}});
//     b.tabs({{"WID:KeyID", WID.KeyID, ref(WID.ID)}, {"WID:KeyName", WID.KeyName, ref(WID.Name)}});
//     b.standardButtons();
//     b.updateForm(UpdateWidget);
//     w.run();
//
// The highlighted record is kept in the file's buffer. A list of its own overrides the hooks below.
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/framework/browse/browse_rows.h"
#include "platform/framework/data/file_manager.h"
#include "platform/framework/window/window_manager.h"
#include "platform/runtime/data/view.h"
#include "platform/runtime/expr/expression.h"

namespace crv {

struct BrowseColumn {
    std::string header{};
    VarRef field{};        // none: the column shows only its icon
    std::string picture{};
    int width = 40;
    char align = 'L';
    VarRef icon{};         // the icon number beside the value (0: none), set by setQueueRecord
};

enum class Locator { None, Step, Entry, Incremental };

struct SortOrder {
    std::string tab{};        // caption of its tab; "" for an order chosen by code
    data::KeyRef key{};       // the order: a key of the file, or
    VarRef locate{};          // the located field; none: no locator
    Locator locator = Locator::Step;
    std::string order{};      // an order text instead of a key ("+UPPER(APV:Name),-APV:ID")
    int entry = 0;            // the control an entry or incremental locator shows its text in
};

class BrowseClass : public WindowService {
public:
    BrowseClass(WindowManager& window, FileManager& file);
    ~BrowseClass() override;

    WindowManager& manager() const { return w_; }
    FileManager& files() const { return file_; }

    // ---- Declaring ----
    int list(std::vector<BrowseColumn> columns);
    int listFeq() const { return list_; }
    void tabs(std::vector<SortOrder> orders);      // a sheet with one tab per order
    void sortOrders(std::vector<SortOrder> orders); // chosen by code: setSort()
    int sheetFeq() const { return sheet_; }
    // "&Select" (shown only to select), "&Insert", "&Change", "&Delete", ("&View"), "&Close".
    void standardButtons(bool withView = false);
    int insertButton = 0, changeButton = 0, deleteButton = 0, viewButton = 0, selectButton = 0, closeButton = 0;
    // The update form: procedure number of the window's dispatch, or a procedure registered
    // under number 1.
    void updateForm(int number) { form_ = number; }
    void updateForm(std::function<void()> form);
    size_t pageSize = 50;  // rows read at a time
    size_t pageRows = 10;  // rows PgUp/PgDn move

    // Fields each row keeps without a column, read back with rows().kept(row, k): what a row's
    // colours follow when it is not shown (an inactive flag). Taken after setQueueRecord.
    void keep(std::vector<VarRef> fields) { kept_ = std::move(fields); }

    void join(data::File& child, data::KeyRef childKey, std::vector<std::string> fields,
              data::JoinKind kind = data::JoinKind::Left);
    // Ranges take effect at the next reset. equals/low/high are read when the browse resets, so
    // a parent's field (a range through a relation) or a variable holding a fixed value will do.
    void range(VarRef field, VarRef equals);
    void range(VarRef field, VarRef low, VarRef high);
    void keyRange(VarRef field); // the value the field holds in the buffer when the browse resets
    void clearRanges();
    // A filter expression over the file's fields (PREFIX:Field) and the names bound here.
    // Compiled once, now; returns 0 or the expression's error code (a filter that does not
    // compile shows no rows rather than every row).
    void bindFilter(std::string name, VarRef variable);
    int setFilter(std::string text);

    // ---- Reading ----
    size_t currentSort() const { return sort_; }
    const SortOrder& sortOrder() const;
    virtual void setSort(size_t order, bool force = false); // from 0; reloads, keeping the selection
    virtual bool resetSort(bool force);                     // the order of the tab shown
    void replaceSort(SortOrder order);                      // stands in for the current order
    void restoreSort();
    // A sort built from the list's headers ("+UPPER(WID:Name),-WID:Amount") stands in for the
    // current order, with a step locator on its first column; "" restores the browse's own.
    void sortByExpression(const std::string& expression);
    // The labels ("WID:Name") of every field of the view: the file's and its joined files'.
    std::vector<std::string> viewFields() const;
    void reset(); // reloads the rows, keeping the highlighted record
    void loadAll();  // every row, for Send To
    bool loadedAll() const { return atEnd_; }
    const BrowseRows& rows() const { return rows_; }
    // The rows a header sort reorders (through the view; it never reorders them itself).
    BrowseRows& rows() { return rows_; }
    size_t selectedRow() const;
    bool fetchSelected(); // the highlighted record into the buffer; false when there is none
    void selectRow(size_t row);
    // Moves to the first row that the locator of the current order finds for text.
    bool locate(std::string_view text);

    // ---- Acting ----
    void ask(int request); // insert, change, delete or view through the update form
    void selectRecord();   // select mode: the highlighted record, Completed, the window closes
    bool selecting() const;

    // ---- Hooks ----
    virtual void resetFromView() {}              // the rows were reloaded
    virtual bool validateRecord() { return true; } // a row being read, buffers filled; false skips it
    virtual void setQueueRecord() {}             // a row being loaded: set computed columns

    void opened(WindowManager&) override;
    int takeEvent(WindowManager&) override;
    void closing(WindowManager&) override;

private:
    struct Range;
    void startView();
    void primeRanges(); // a new record takes the values of the list's equal ranges
    bool loadPage();
    void show(size_t row);
    void reloadKeeping(int64_t position, size_t fallbackRow);
    bool locateFrom(std::string_view text, bool entry);
    bool typeKey(int keyCode); // false: not a key of the locator
    bool takeListKey(int keyCode);
    void openHighlighted();    // a double-click: select, or change through the form
    void nameColumns();
    size_t fieldOf(size_t column) const; // the row field (from 0) a column's value is in
    void alertLocatorKeys();

    WindowManager& w_;
    FileManager& file_;
    int list_ = 0, sheet_ = 0;
    std::vector<BrowseColumn> columns_;
    std::vector<VarRef> kept_;
    std::vector<SortOrder> orders_;
    std::unique_ptr<SortOrder> replaced_;
    size_t sort_ = 0;
    int form_ = 0;
    struct Join {
        data::File* child;
        data::KeyRef key;
        std::vector<std::string> fields;
        data::JoinKind kind;
    };
    std::vector<Join> joins_;
    std::deque<Range> ranges_;
    std::vector<std::pair<std::string, VarRef>> filterNames_;
    std::string filterText_;
    expr::Expression filter_;
    bool hasFilter_ = false;
    std::unique_ptr<data::View> view_;
    BrowseRows rows_;
    bool atEnd_ = true, started_ = false;
    std::string typed_;      // an incremental locator's text so far
    std::string entryText_;  // an entry locator's control
};

} // namespace crv
