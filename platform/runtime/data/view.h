#pragma once
// A view: a primary file joined to related files, read in an order, within a range, through a
// filter, page by page (each page continues from the last row's order values).
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/runtime/data/file.h"

namespace crv::data {

class View {
public:
    explicit View(File& primary);
    ~View();

    // child's key components equal the named fields ("POM:POID") of files already in the view.
    View& join(File& child, KeyRef childKey, std::vector<std::string> fields, JoinKind kind = JoinKind::Left);
    View& order(KeyRef primaryKey);
    // "+UPPER(APV:VendorName),-POM:PONumber": + or - (optional, + by default), a field or UPPER(field).
    View& order(std::string_view expression);
    // A range on a field: equal to, or between, the values the references hold when the view
    // starts (a reference into a parent file's buffer makes a range through a relation).
    View& range(std::string_view field, VarRef equals);
    View& range(std::string_view field, VarRef low, VarRef high);
    // Rows for which the predicate is false are skipped. It runs with every buffer filled.
    // The expression layer's compiled filter plugs in here as a predicate over its bound fields.
    View& filter(std::function<bool()> keep);

    int open();   // 0, or the error of a bad order, field or join (also kept as the last error)
    int next();   // 33 at the end
    int previous();
    int reset();  // back to before the first row
    int close();

private:
    int resolve(std::string_view name, ViewField& out);
    int read(bool forward);

    std::vector<File*> files_;
    ViewSpec spec_;
    std::vector<KeyRef> joinKeys_;
    std::function<bool()> filter_;
    std::shared_ptr<Storage> storage_; // outlives the cursor even when the files close first
    std::unique_ptr<ViewCursor> cursor_;
    std::vector<void*> records_;
    std::vector<RowPos> positions_;
    int pending_ = 0; // first error of the definition, reported by open()
};

} // namespace crv::data
