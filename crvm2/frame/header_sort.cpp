#include "crvm2/frame/header_sort.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>

#include "crvm2/frame/alerts.h"
#include "platform/framework/browse/browse_class.h"
#include "platform/framework/window/levels.h"
#include "platform/runtime/values/text.h"

namespace crvm2 {

namespace key = crv::key;
namespace event = crv::event;

namespace {
constexpr int kDividerZone = 1;

// The kind letter of a picture, with or without its "@": N, T, D, E, S ...
char pictureKind(const std::string& picture)
{
    const std::string pic = (picture.empty() || picture[0] != '@' ? "@" + picture : picture) + "@S";
    return char(std::toupper((unsigned char)pic[1]));
}

bool isNumericKind(char kind) { return kind == 'N' || kind == 'T' || kind == 'D' || kind == 'E'; }

bool isClick(int k) { return k == key::MouseLeft || k == key::ShiftMouseLeft || k == key::CtrlMouseLeft; }
} // namespace

void HeaderSortClass::init(crv::RowSource& rows, int list, const std::vector<std::string>* viewFields)
{
    if (region_) return;
    region_ = w_.region();
    {
        crv::Control& r = w_.ctl(region_);
        r.parent = 0;
        r.width = 1, r.height = 1;
        r.hide = true;
    }
    rows_ = &rows;
    table_ = dynamic_cast<crv::TableRows*>(&rows);
    list_ = list;
    forceChangeSignOrder_ = false;
    lastKeyCode_ = key::MouseLeft;
    noCase = true;
    usePictureForCase = false;
    disableNonViewColumns = true;
    hasView_ = viewFields != nullptr;
    viewFields_ = hasView_ ? *viewFields : std::vector<std::string>{};
    sortOrder_ = prevSortOrder_ = 0;
    headers_.clear();
    sortColumns_.clear();
    crv::Control& lc = w_.ctl(list_);
    for (const crv::ListColumn& c : lc.columns) headers_.push_back({c.header, c.field});
    alertOnce(lc, key::MouseLeft);
    regionStatus_ = 0;
    multipleColumns = true;
}

void HeaderSortClass::init(crv::BrowseClass& browse)
{
    if (region_) return;
    const std::vector<std::string> fields = browse.viewFields();
    init(browse.rows(), browse.listFeq(), &fields);
    browse_ = &browse;
    // A file that compares with case sorts its text as it is.
    if (browse.files().file().caseSensitive()) noCase = false;
}

void HeaderSortClass::setAlerts()
{
    w_.alert(key::ShiftMouseLeft);
    w_.alert(key::CtrlMouseLeft);
}

std::string HeaderSortClass::columnField(int column) const
{
    if (!rows_ || !w_.has(list_)) return {};
    const auto& cols = w_.ctl(list_).columns;
    if (column < 1 || size_t(column) > cols.size()) return {};
    const int field = cols[size_t(column) - 1].field;
    for (const Header& h : headers_)
        if (h.field == field) return crv::upper(rows_->fieldName(size_t(field)));
    return {};
}

bool HeaderSortClass::inHeaderBand() const
{
    const crv::Control& lc = w_.ctl(list_);
    if (w_.field() == list_) return lc.mouseRow == 0;
    const int x = w_.mouseX(), y = w_.mouseY();
    return x >= lc.x && x <= lc.x + lc.width - 1 && y >= lc.y && y <= lc.y + lc.headerHeight - 1;
}

bool HeaderSortClass::takeEvent()
{
    if (!region_) return false;
    const int ev = w_.event(), k = w_.keyCode();
    if (ev == event::PreAlertKey && isClick(k)) {
        lastKeyCode_ = k;
        return true;
    }
    crv::Control& lc = w_.ctl(list_);
    if (ev == event::AlertKey && w_.field() == list_ && k == key::MouseLeft && lc.showHeaders) {
        if (lc.mouseRow == 0 && lc.mouseZone != kDividerZone) {
            startClick(lc.mouseCol);
            regionStatus_ = 1;
            lastKeyCode_ = k;
            return true;
        }
        if (lc.mouseRow > 0) {
            w_.select(list_, size_t(lc.mouseRow));
            w_.post(event::NewSelection, list_);
            return true;
        }
    }
    if (ev == event::AlertKey && isClick(k) && lc.showHeaders && inHeaderBand() &&
        lc.mouseZone != kDividerZone && lc.mouseCol > 0) {
        startClick(lc.mouseCol);
        regionStatus_ = 1;
        lastKeyCode_ = k;
        return true;
    }
    if (w_.field() == region_) {
        if (ev == event::MouseUp) {
            if (regionStatus_ == 1)
                applyClick();
            else
                w_.ctl(region_).hide = true;
            regionStatus_ = 0;
            w_.select(list_);
            return true;
        }
        if (ev == event::MouseMove) {
            const bool over = mouseInRegion();
            if (!over && regionStatus_ == 1) {
                press(false);
                regionStatus_ = 2;
            } else if (over && regionStatus_ == 2) {
                press(true);
                regionStatus_ = 1;
            }
            return true;
        }
    }
    return false;
}

bool HeaderSortClass::mouseInRegion() const
{
    const crv::Control& r = w_.ctl(region_);
    return w_.mouseX() >= r.x && w_.mouseX() < r.x + r.width && w_.mouseY() >= r.y && w_.mouseY() < r.y + r.height;
}

void HeaderSortClass::press(bool down) { pressed_ = down; }

void HeaderSortClass::startClick(int c)
{
    if (c == 0) return;
    const std::string name = columnField(c);
    if (!isViewField(name)) return;
    if (!allowColumn(name)) {
        if (sortColumns_.size() <= 1 && c == std::abs(prevSortOrder_)) return;
        if (sortColumns_.size() > 1 && w_.keyCode() == key::CtrlMouseLeft &&
            std::any_of(sortColumns_.begin(), sortColumns_.end(), [c](auto& s) { return s.first == c; }))
            return;
    }
    sortOrder_ = c;
    // The region lies over the pressed header cell, so that the release is seen on it.
    const crv::Control& lc = w_.ctl(list_);
    int left = lc.x;
    for (int i = 1; i < c && size_t(i) <= lc.columns.size(); ++i) left += lc.columns[size_t(i) - 1].width;
    int width = size_t(c) <= lc.columns.size() ? lc.columns[size_t(c) - 1].width : 0;
    if (lc.width > 0) width = std::max(0, std::min(width, lc.x + lc.width - left));
    // With group headers the band holds two rows of headers: a column of a group has its own
    // header in the lower one.
    int top = lc.y, height = lc.headerHeight;
    const bool grouped = std::any_of(lc.columns.begin(), lc.columns.end(), [](const crv::ListColumn& col) { return col.group != 0; });
    if (grouped && size_t(c) <= lc.columns.size() && lc.columns[size_t(c) - 1].group != 0) {
        height = lc.headerHeight / 2;
        top = lc.y + lc.headerHeight - height;
    }
    crv::Control& r = w_.ctl(region_);
    r.x = left, r.y = top, r.width = width, r.height = height;
    r.hide = false;
    press(true);
}

void HeaderSortClass::applyClick()
{
    const int c = w_.ctl(list_).mouseCol;
    const std::string name = columnField(c);
    if (!isViewField(name)) return;
    if (c == std::abs(prevSortOrder_) && !allowColumn(name)) return;
    sortOrder_ = c;
    w_.ctl(region_).hide = true;
    forceChangeSignOrder_ = true;
    if (lastKeyCode_ == key::MouseLeft || (lastKeyCode_ == key::CtrlMouseLeft && !multipleColumns)) {
        prevSortOrder_ = c == std::abs(prevSortOrder_) ? -prevSortOrder_ : c;
        sortColumns_ = {{c, prevSortOrder_}};
    } else if (lastKeyCode_ == key::CtrlMouseLeft) {
        auto it = std::find_if(sortColumns_.begin(), sortColumns_.end(), [c](auto& s) { return s.first == c; });
        if (it != sortColumns_.end())
            it->second = -it->second;
        else
            sortColumns_.push_back({c, c});
    } else if (lastKeyCode_ == key::ShiftMouseLeft)
        clearSort();
    buildAndApply();
    if (std::abs(prevSortOrder_) != sortOrder_) prevSortOrder_ = sortOrder_;
    press(false);
    w_.post(event::NewSelection, list_);
}

void HeaderSortClass::restoreHeaders()
{
    auto& cols = w_.ctl(list_).columns;
    for (size_t i = 0; i < cols.size() && i < headers_.size(); ++i) cols[i].header = headers_[i].text;
}

void HeaderSortClass::buildAndApply()
{
    if (sortOrder_ == 0) return;
    auto& cols = w_.ctl(list_).columns;
    if (size_t(sortOrder_) > cols.size() || cols[size_t(sortOrder_) - 1].width == 0) {
        sortOrder_ = std::abs(prevSortOrder_);
        return;
    }
    restoreHeaders();
    std::string expression;
    const size_t n = sortColumns_.size();
    for (size_t i = 0; i < n; ++i) {
        const auto [column, signedColumn] = sortColumns_[i];
        if (column < 1 || size_t(column) > cols.size()) continue;
        crv::ListColumn& col = cols[size_t(column) - 1];
        const std::string sign = signedColumn < 0 ? "-" : "+";
        const std::string initial = size_t(column) <= headers_.size() ? headers_[size_t(column) - 1].text : col.header;
        col.header = crv::clip(initial) + "[" + sign + (n > 1 ? std::to_string(i + 1) : "") + "]";
        const std::string part = sortExpression(sign, rows_->fieldName(size_t(col.field)), col.picture.substr(0, 10));
        if (!expression.empty()) expression += ",";
        expression += part;
    }
    setSort(expression);
    if (!hasView_) sortRows();
    forceChangeSignOrder_ = false;
}

void HeaderSortClass::sortRows()
{
    crv::TableRows* table = table_;
    if (!table || sortColumns_.empty()) return;
    struct Key {
        size_t field;
        bool descending, text;
    };
    std::vector<Key> keys;
    const auto& cols = w_.ctl(list_).columns;
    for (auto [column, signedColumn] : sortColumns_) {
        const crv::ListColumn& col = cols[size_t(column) - 1];
        keys.push_back({size_t(col.field), signedColumn < 0, !isNumericKind(pictureKind(col.picture))});
    }
    std::vector<std::vector<crv::Value>> all;
    for (size_t r = 1; r <= table->rowCount(); ++r) all.push_back(table->row(r));
    std::stable_sort(all.begin(), all.end(), [&](const auto& a, const auto& b) {
        for (const Key& k : keys) {
            const crv::Value va = k.field <= a.size() ? a[k.field - 1] : crv::Value();
            const crv::Value vb = k.field <= b.size() ? b[k.field - 1] : crv::Value();
            int cmp;
            if (k.text) {
                std::string ta = va.text(), tb = vb.text();
                if (noCase) ta = crv::upper(ta), tb = crv::upper(tb);
                cmp = crv::compareText(ta, tb);
            } else
                cmp = va.number() < vb.number() ? -1 : (vb.number() < va.number() ? 1 : 0);
            if (cmp) return k.descending ? cmp > 0 : cmp < 0;
        }
        return false;
    });
    for (size_t r = 1; r <= all.size(); ++r) table->row(r) = std::move(all[r - 1]);
}

std::string HeaderSortClass::sortExpression(const std::string& sign, const std::string& field, const std::string& picture)
{
    const char kind = pictureKind(picture);
    if (isNumericKind(kind)) return sign + field;
    if (noCase || (usePictureForCase && kind == 'S')) return sign + "UPPER(" + field + ")";
    return sign + field;
}

void HeaderSortClass::setSort(const std::string& expression)
{
    if (onSort)
        onSort(expression);
    else if (browse_)
        browse_->sortByExpression(expression);
}

bool HeaderSortClass::isViewField(const std::string& field)
{
    if (field.empty()) return false;
    if (hasView_ && disableNonViewColumns) {
        const std::string name = crv::upper(field);
        for (const std::string& f : viewFields_)
            if (crv::upper(f) == name) return true;
        return false;
    }
    return true;
}

bool HeaderSortClass::allowColumn(const std::string&) { return true; }

void HeaderSortClass::resetSort()
{
    if (w_.has(list_)) restoreHeaders();
    prevSortOrder_ = 0;
    sortColumns_.clear();
}

void HeaderSortClass::clearSort()
{
    resetSort();
    setSort(std::string());
}

void HeaderSortClass::kill()
{
    if (!region_) return;
    resetSort();
    // The runtime cannot take a control off a window; the region stays hidden.
    if (w_.has(region_)) w_.ctl(region_).hide = true;
    headers_.clear();
    region_ = 0;
}

int HeaderSortClass::takeEvent(crv::WindowManager&)
{
    // The browse's own tab is chosen: the header sort gives way; the browse then takes the
    // tab's order.
    if (browse_ && browse_->sheetFeq() && w_.field() == browse_->sheetFeq() && w_.event() == event::NewSelection) {
        resetSort();
        return crv::level::Benign;
    }
    return takeEvent() ? crv::level::Notify : crv::level::Benign;
}

} // namespace crvm2
