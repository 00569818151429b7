#pragma once
// Sorting a list by clicking its column headers: a click sorts by the column (again: the
// other way), Ctrl+click adds the column to the sort (or reverses it), Shift+click returns the
// list to its browse's own order. The sort columns' headers carry a mark: "Date[+]", or with
// several columns "Date[+1]", "Amount[-2]".
//
// The class builds a sort expression ("+UPPER(APV:Name),-APV:Amount") and hands it to
// setSort, which each list overrides for its browse (a non-empty expression replaces the
// browse's order, an empty one restores the browse's own). Without a view the list's own rows
// are sorted.
//
//     HeaderSortClass sort(w.window());
//     sort.init(rows, list, &viewFieldNames);   // or, over a browse: sort.init(browse)
//     w.addService(sort);   // before the navigator and the column fitter
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/framework/window/window_service.h"
#include "platform/runtime/queue/row_source.h"
#include "platform/runtime/window/rows.h"
#include "platform/runtime/window/window.h"

namespace crv {
class BrowseClass;
}

namespace crvm2 {

class HeaderSortClass : public crv::WindowService {
public:
    explicit HeaderSortClass(crv::Window& window) : w_(window) {}

    // viewFields: the labels ("PDS:NUMBER") of the fields of the browse's view, or null for a
    // list without a view.
    void init(crv::RowSource& rows, int list, const std::vector<std::string>* viewFields = nullptr);
    // Over a browse's list and view: setSort hands the expression to the browse (unless
    // onSort is set), which replaces or restores its order; choosing one of the browse's tabs
    // resets the header sort.
    void init(crv::BrowseClass& browse);
    void setAlerts();
    bool takeEvent();
    void resetSort();
    void clearSort();
    void kill();

    virtual std::string sortExpression(const std::string& sign, const std::string& field, const std::string& picture);
    virtual void setSort(const std::string& expression);
    virtual bool isViewField(const std::string& field);
    virtual bool allowColumn(const std::string& field);

    // setSort's default hands the expression here, for windows that would rather not derive.
    std::function<void(const std::string&)> onSort;

    bool disableNonViewColumns = true;
    bool noCase = true;
    bool usePictureForCase = false;
    bool multipleColumns = true;

    int listControl() const { return list_; }
    int regionControl() const { return region_; }
    int sortOrder() const { return sortOrder_; }
    int prevSortOrder() const { return prevSortOrder_; }
    int mouseRegionStatus() const { return regionStatus_; }
    bool pressed() const { return pressed_; }
    // The sort columns in order, each with its signed column (negative: descending).
    const std::vector<std::pair<int, int>>& sortColumns() const { return sortColumns_; }
    // The field name of a column in capitals, or "" when the list has no such column.
    std::string columnField(int column) const;

    void opened(crv::WindowManager&) override { setAlerts(); }
    int takeEvent(crv::WindowManager&) override;
    void closing(crv::WindowManager&) override { kill(); }

private:
    struct Header {
        std::string text;
        int field;
    };
    bool inHeaderBand() const;
    void startClick(int column);
    void applyClick();
    void buildAndApply();
    void restoreHeaders();
    void sortRows();
    void press(bool down);
    bool mouseInRegion() const;

    crv::Window& w_;
    const crv::RowSource* rows_ = nullptr;
    crv::TableRows* table_ = nullptr; // rows sorted here when there is no view
    crv::BrowseClass* browse_ = nullptr;
    int list_ = 0, region_ = 0;
    std::vector<std::string> viewFields_;
    bool hasView_ = false;
    std::vector<Header> headers_;
    std::vector<std::pair<int, int>> sortColumns_;
    int sortOrder_ = 0, prevSortOrder_ = 0;
    int regionStatus_ = 0;
    bool forceChangeSignOrder_ = false, pressed_ = false;
    int lastKeyCode_ = crv::key::MouseLeft;
};

} // namespace crvm2
