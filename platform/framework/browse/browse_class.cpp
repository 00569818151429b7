#include "platform/framework/browse/browse_class.h"

#include <algorithm>
#include <cstring>

#include "platform/crvdata/globals/globals.h"
#include "platform/framework/browse/locator.h"
#include "platform/framework/window/insert_primes.h"
#include "platform/framework/window/record_fields.h"
#include "platform/runtime/expr/binder.h"
#include "platform/runtime/values/text.h"
#include "platform/runtime/window/dialogs.h"

namespace crv {

using crvdata::Request;
using crvdata::Response;

// A range on a field: equal to a variable, between two, or equal to the value the field held
// when the browse last reset (kept in a copy of the field's own kind).
struct BrowseClass::Range {
    VarRef field, low, high;
    bool between = false, keyValue = false;
    std::vector<std::max_align_t> bytes;
    std::string text;
    VarRef taken; // a key-value range's copy of the field

    const VarRef& take()
    {
        taken = field;
        if (field.kind == Kind::String) {
            text = *static_cast<const std::string*>(field.ptr);
            taken.ptr = &text;
        } else {
            bytes.assign(field.size / sizeof(std::max_align_t) + 1, std::max_align_t{});
            std::memcpy(bytes.data(), field.ptr, field.size);
            taken.ptr = bytes.data();
        }
        return taken;
    }
};

BrowseClass::BrowseClass(WindowManager& window, FileManager& file) : w_(window), file_(file)
{
    w_.addFile(file_);
    w_.addListService(*this);
}

BrowseClass::~BrowseClass() = default;

int BrowseClass::list(std::vector<BrowseColumn> columns)
{
    std::string format;
    for (const BrowseColumn& c : columns)
        format += std::to_string(c.width) + c.align + "(2)|M" + (c.icon.valid() ? "I" : "") + "~" + c.header + "~@" +
                  c.picture + "@";
    columns_ = std::move(columns);
    list_ = w_.window().list(Use{}, format, &rows_);
    w_.window().ctl(list_).label = "?List";
    return list_;
}

void BrowseClass::tabs(std::vector<SortOrder> orders)
{
    Window& w = w_.window();
    sheet_ = w.sheet();
    w.inside(sheet_);
    for (const SortOrder& o : orders)
        w.tab(o.tab);
    w.inside(0);
    orders_ = std::move(orders);
}

void BrowseClass::sortOrders(std::vector<SortOrder> orders) { orders_ = std::move(orders); }

void BrowseClass::standardButtons(bool withView)
{
    Window& w = w_.window();
    selectButton = w.button("&Select");
    insertButton = w.button("&Insert");
    changeButton = w.button("&Change");
    deleteButton = w.button("&Delete");
    if (withView)
        viewButton = w.button("&View");
    closeButton = w.button("&Close");
}

void BrowseClass::updateForm(std::function<void()> form)
{
    w_.procedure(1, std::move(form));
    form_ = 1;
}

void BrowseClass::join(data::File& child, data::KeyRef childKey, std::vector<std::string> fields, data::JoinKind kind)
{
    joins_.push_back({&child, childKey, std::move(fields), kind});
}

void BrowseClass::range(VarRef field, VarRef equals) { ranges_.push_back({field, equals, {}, false, false, {}, {}, {}}); }
void BrowseClass::range(VarRef field, VarRef low, VarRef high) { ranges_.push_back({field, low, high, true, false, {}, {}, {}}); }
void BrowseClass::keyRange(VarRef field) { ranges_.push_back({field, {}, {}, false, true, {}, {}, {}}); }
void BrowseClass::clearRanges() { ranges_.clear(); }

void BrowseClass::bindFilter(std::string name, VarRef variable) { filterNames_.emplace_back(std::move(name), variable); }

int BrowseClass::setFilter(std::string text)
{
    filterText_ = std::move(text);
    hasFilter_ = !clip(filterText_).empty();
    filter_ = expr::Expression();
    if (hasFilter_) {
        expr::pushBind();
        expr::bindRecord(file_.file().desc(), file_.file().record());
        for (const Join& j : joins_)
            expr::bindRecord(j.child->desc(), j.child->record());
        for (const auto& [name, ref] : filterNames_)
            expr::bind(name, ref);
        filter_ = expr::compile(filterText_);
        expr::popBind();
    }
    if (started_)
        reset();
    return filter_.errorCode();
}

const SortOrder& BrowseClass::sortOrder() const
{
    static const SortOrder none;
    if (replaced_)
        return *replaced_;
    return sort_ < orders_.size() ? orders_[sort_] : none;
}

void BrowseClass::nameColumns()
{
    data::File& f = file_.file();
    rows_.names.clear();
    for (const BrowseColumn& c : columns_) {
        std::string name = c.field.valid() ? fieldName(f.desc(), f.record(), c.field) : std::string();
        for (size_t j = 0; name.empty() && c.field.valid() && j < joins_.size(); ++j)
            name = fieldName(joins_[j].child->desc(), joins_[j].child->record(), c.field);
        rows_.names.push_back(std::move(name));
        if (c.icon.valid())
            rows_.names.emplace_back();
    }
}

size_t BrowseClass::fieldOf(size_t column) const
{
    size_t field = 0;
    for (size_t i = 0; i < column; ++i)
        field += columns_[i].icon.valid() ? 2 : 1;
    return field;
}

std::vector<std::string> BrowseClass::viewFields() const
{
    std::vector<std::string> out;
    auto add = [&out](const data::FileDesc& d) {
        for (size_t i = 0; i < d.fieldCount; ++i)
            out.push_back(std::string(d.prefix) + ":" + d.fields[i].name);
    };
    add(file_.file().desc());
    for (const Join& j : joins_)
        add(j.child->desc());
    return out;
}

void BrowseClass::startView()
{
    data::File& f = file_.file();
    nameColumns();
    view_ = std::make_unique<data::View>(f);
    for (const Join& j : joins_)
        view_->join(*j.child, j.key, j.fields, j.kind);
    const SortOrder& o = sortOrder();
    if (o.key.index >= 0)
        view_->order(o.key);
    else if (!o.order.empty())
        view_->order(o.order);
    for (Range& r : ranges_) {
        std::string name = fieldName(f.desc(), f.record(), r.field);
        for (size_t j = 0; name.empty() && j < joins_.size(); ++j)
            name = fieldName(joins_[j].child->desc(), joins_[j].child->record(), r.field);
        if (r.keyValue)
            view_->range(name, r.take());
        else if (r.between)
            view_->range(name, r.low, r.high);
        else
            view_->range(name, r.low);
    }
    view_->filter([this] { return (!hasFilter_ || filter_.isTrue()) && validateRecord(); });
    rows_.rows.clear();
    started_ = true;
    atEnd_ = false;
    if (int e = view_->open()) {
        atEnd_ = true;
        file_.report(e, "Opening the view of");
    }
}

bool BrowseClass::loadPage()
{
    if (atEnd_ || !view_)
        return false;
    size_t added = 0;
    const VarRef locate = sortOrder().locate;
    while (added < pageSize) {
        if (int e = view_->next()) {
            atEnd_ = true;
            if (e != data::NoRecordErr)
                file_.report(e, "Reading");
            break;
        }
        setQueueRecord();
        BrowseRow row;
        for (const BrowseColumn& c : columns_) {
            row.cells.push_back(c.field.valid() ? c.field.get() : Value(""));
            if (c.icon.valid())
                row.cells.push_back(c.icon.get());
        }
        for (const VarRef& k : kept_)
            row.kept.push_back(k.get());
        if (locate.valid())
            row.locate = locate.get();
        row.position = file_.file().position();
        rows_.rows.push_back(std::move(row));
        ++added;
    }
    return added > 0;
}

void BrowseClass::loadAll()
{
    while (loadPage()) {
    }
    if (size_t row = selectedRow())
        show(row);
}

size_t BrowseClass::selectedRow() const
{
    if (!list_)
        return 0;
    return std::min(w_.window().ctl(list_).selected, rows_.rowCount());
}

bool BrowseClass::fetchSelected()
{
    const size_t row = selectedRow();
    return row && file_.file().reget(rows_.rows[row - 1].position) == data::Ok;
}

void BrowseClass::show(size_t row)
{
    // Keep a page beyond the highlight, so moving down never stops at a page's end.
    if (row && row == rows_.rowCount())
        loadPage();
    if (list_)
        w_.window().ctl(list_).selected = row;
    fetchSelected();
}

void BrowseClass::selectRow(size_t row) { show(std::min(row, rows_.rowCount())); }

void BrowseClass::reloadKeeping(int64_t position, size_t fallbackRow)
{
    startView();
    loadPage();
    size_t row = position ? rows_.find(position) : 0;
    while (position && !row && loadPage())
        row = rows_.find(position);
    if (!row)
        row = std::min(std::max<size_t>(fallbackRow, 1), rows_.rowCount());
    resetFromView();
    show(row);
}

void BrowseClass::reset()
{
    const size_t row = selectedRow();
    reloadKeeping(row ? rows_.rows[row - 1].position : 0, row);
}

void BrowseClass::setSort(size_t order, bool force)
{
    if (order >= orders_.size() || (order == sort_ && !force && started_ && !replaced_))
        return;
    sort_ = order;
    replaced_.reset();
    typed_.clear();
    if (sheet_)
        w_.window().ctl(sheet_).selected = order + 1;
    reset();
}

bool BrowseClass::resetSort(bool force)
{
    const size_t before = sort_;
    const size_t tab = sheet_ ? w_.window().choice(sheet_) : 0;
    setSort(tab ? tab - 1 : sort_, force);
    return before != sort_;
}

void BrowseClass::replaceSort(SortOrder order)
{
    replaced_ = std::make_unique<SortOrder>(std::move(order));
    reset();
}

void BrowseClass::restoreSort()
{
    replaced_.reset();
    reset();
}

void BrowseClass::sortByExpression(const std::string& expression)
{
    if (clip(expression).empty()) {
        restoreSort();
        return;
    }
    SortOrder o;
    o.order = expression;
    // The locator follows the first sort column: "+UPPER(WID:Name),..." locates on WID:Name.
    std::string first = expression.substr(0, expression.find(','));
    if (!first.empty() && (first[0] == '+' || first[0] == '-'))
        first.erase(0, 1);
    if (upper(first.substr(0, 6)) == "UPPER(" && first.back() == ')')
        first = first.substr(6, first.size() - 7);
    nameColumns();
    for (size_t i = 0; i < columns_.size() && !o.locate.valid(); ++i)
        if (upper(rows_.names[fieldOf(i)]) == upper(first))
            o.locate = columns_[i].field;
    o.locator = o.locate.valid() ? Locator::Step : Locator::None;
    replaceSort(std::move(o));
}

bool BrowseClass::locate(std::string_view text) { return locateFrom(text, sortOrder().locator == Locator::Entry); }

bool BrowseClass::locateFrom(std::string_view text, bool entry)
{
    if (!sortOrder().locate.valid())
        return false;
    for (size_t i = 0;; ++i) {
        if (i == rows_.rows.size() && !loadPage())
            return false;
        const Value& v = rows_.rows[i].locate;
        if (entry ? locator::atOrAfter(v, text) : locator::beginsWith(v, text)) {
            show(i + 1);
            return true;
        }
    }
}

bool BrowseClass::typeKey(int code)
{
    const SortOrder& o = sortOrder();
    const char c = locator::keyChar(code);
    if (o.locator == Locator::Incremental) {
        if (code == key::Backspace) {
            if (!typed_.empty())
                typed_.pop_back();
        } else if (c) {
            typed_ += c;
            if (!locateFrom(typed_, false)) {
                typed_.pop_back(); // nothing begins so: the key is refused
                beep();
            }
        } else
            return false;
        if (o.entry)
            w_.window().change(o.entry, Value(typed_));
        return true;
    }
    if (o.locator != Locator::Step || !c)
        return false;
    locateFrom(std::string(1, c), false);
    return true;
}

// The keys the browse alerted itself; any other key alerted on the list (by the window or its
// services: Enter, the arrows, clicks, F7 ...) goes on to them.
bool BrowseClass::takeListKey(int code)
{
    const size_t row = selectedRow();
    switch (code) {
    case key::Home: show(rows_.rowCount() ? 1 : 0); return true;
    case key::End: loadAll(); show(rows_.rowCount()); return true;
    case key::PgUp: show(row > pageRows ? row - pageRows : std::min<size_t>(1, rows_.rowCount())); return true;
    case key::PgDn:
        while (row + pageRows > rows_.rowCount() && loadPage()) {
        }
        show(std::min(row + pageRows, rows_.rowCount()));
        return true;
    case key::Enter: // the list's default: Select when choosing, else Change
        if (!row)
            return false;
        openHighlighted();
        return true;
    case key::Delete:
        if (!deleteButton || !row || !w_.window().enabled(deleteButton) || !w_.window().visible(deleteButton))
            return false;
        ask(Request::Delete);
        return true;
    case key::MouseLeft2: {
        // Alerted by a column fitter, which took the double-clicks on dividers: one on a row
        // is still the browse's.
        const Control& c = w_.window().ctl(list_);
        if (c.mouseRow <= 0 || c.mouseZone == 1 || size_t(c.mouseRow) > rows_.rowCount())
            return false;
        show(size_t(c.mouseRow));
        openHighlighted();
        return true;
    }
    default: return typeKey(code);
    }
}

void BrowseClass::openHighlighted()
{
    if (selecting())
        selectRecord();
    else if (changeButton)
        ask(Request::Change);
}

void BrowseClass::alertLocatorKeys()
{
    Control& c = w_.window().ctl(list_);
    for (int k = 'A'; k <= 'Z'; ++k) {
        c.alert(k);
        c.alert(key::Shift + k);
    }
    for (int k = '0'; k <= '9'; ++k)
        c.alert(k);
    for (int k : {int(key::Space), int(key::Backspace), int(key::Home), int(key::End), int(key::PgUp), int(key::PgDn)})
        c.alert(k);
    // Enter opens the highlighted row as its default button would; Delete asks to delete it.
    for (int k : {int(key::Enter), int(key::Delete)})
        if (!c.alerted(k))
            c.alert(k);
}

bool BrowseClass::selecting() const { return w_.request == Request::Select; }

void BrowseClass::ask(int request)
{
    if (!form_ || w_.viewOnly())
        return;
    const size_t row = selectedRow();
    int64_t keep = row ? rows_.rows[row - 1].position : 0;
    if (request != Request::Insert && !fetchSelected()) {
        if (row) // gone since it was read: show what is there now
            reset();
        return;
    }
    if (request == Request::Insert)
        primeRanges();
    const int response = w_.run(form_, request);
    insertPrimes::clear();
    if (response == Response::Completed && (request == Request::Insert || request == Request::Change))
        keep = file_.file().position();
    reloadKeeping(keep, row);
}

void BrowseClass::primeRanges()
{
    insertPrimes::clear();
    for (Range& r : ranges_)
        if (r.keyValue && r.taken.valid())
            insertPrimes::add(r.field, r.taken.get());
        else if (!r.between)
            insertPrimes::add(r.field, r.low.get());
}

void BrowseClass::selectRecord()
{
    if (!fetchSelected())
        return;
    w_.response = Response::Completed;
    w_.close();
}

void BrowseClass::opened(WindowManager& m)
{
    Window& w = m.window();
    m.response = selecting() ? Response::Cancelled : Response::Completed;
    if (selectButton) {
        w.ctl(selectButton).hide = !selecting();
        w.ctl(selectButton).isDefault = selecting();
    }
    if (list_)
        alertLocatorKeys();
    if (sheet_)
        w.ctl(sheet_).selected = sort_ + 1;
    reloadKeeping(0, 1);
}

void BrowseClass::closing(WindowManager&) { view_.reset(); }

int BrowseClass::takeEvent(WindowManager& m)
{
    Window& w = m.window();
    const int ev = w.event(), f = w.field();
    if (!f)
        return level::Benign;
    if (f == list_) {
        if (ev == event::NewSelection) {
            if (!typed_.empty() && sortOrder().entry)
                w.change(sortOrder().entry, Value(""));
            typed_.clear();
            show(selectedRow());
            return level::Benign;
        }
        if (ev == event::AlertKey)
            return takeListKey(w.keyCode()) ? level::Notify : level::Benign;
        if (ev == event::Accepted && w.keyCode() == key::MouseLeft2) {
            openHighlighted();
            return level::Notify;
        }
        return level::Benign;
    }
    if (f == sheet_ && ev == event::NewSelection) {
        resetSort(false);
        return level::Benign;
    }
    if (ev != event::Accepted)
        return level::Benign;
    if (f == sortOrder().entry && sortOrder().locator == Locator::Entry) {
        locateFrom(w.contents(f), true);
        return level::Notify;
    }
    const std::pair<int, int> buttons[] = {{insertButton, Request::Insert}, {changeButton, Request::Change},
                                           {deleteButton, Request::Delete}, {viewButton, Request::View}};
    for (auto [feq, request] : buttons)
        if (feq && f == feq) {
            ask(request);
            return level::Notify;
        }
    if (selectButton && f == selectButton) {
        selectRecord();
        return level::Notify;
    }
    if (closeButton && f == closeButton) {
        m.close();
        return level::Notify;
    }
    return level::Benign;
}

} // namespace crv
