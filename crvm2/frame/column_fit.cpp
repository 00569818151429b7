#include "crvm2/frame/column_fit.h"

#include <algorithm>

#include "crvm2/frame/alerts.h"
#include "platform/framework/window/levels.h"
#include "platform/framework/window/window_manager.h"
#include "platform/runtime/values/picture.h"
#include "platform/runtime/values/text.h"
#include "platform/runtime/window/dialogs.h"

namespace crvm2 {

namespace {
constexpr int kDividerZone = 1;

int pointSize(const crv::Font& f) { return f.size > 0 ? f.size : 8; }
} // namespace

void ColumnFitClass::init()
{
    if (initialized_) return;
    initialized_ = true;
    lists_.clear();
    // Created on the window and never shown: it only measures.
    stringControl_ = w_.string(std::string());
    crv::Control& c = w_.ctl(stringControl_);
    c.parent = 0;
    c.hide = true;
}

void ColumnFitClass::addListBox(int list, const crv::RowSource& rows)
{
    init();
    if (find(list)) return;
    crv::Control& c = w_.ctl(list);
    // Where the window did not ask for the double click itself, a double click on a row must
    // still reach it as the plain double click it waits for.
    lists_.push_back({list, &rows, !c.alerted(crv::key::MouseLeft2)});
    alertOnce(c, crv::key::MouseLeft2);
}

const ColumnFitClass::Registered* ColumnFitClass::find(int list) const
{
    for (const Registered& r : lists_)
        if (r.list == list) return &r;
    return nullptr;
}

bool ColumnFitClass::takeEvent()
{
    if (!initialized_ || w_.event() != crv::event::AlertKey || w_.keyCode() != crv::key::MouseLeft2) return false;
    const int list = w_.field();
    const Registered* reg = find(list);
    if (!reg) return false;
    const crv::Control& c = w_.ctl(list);
    if (c.mouseZone == kDividerZone) {
        fitColumn(list, c.mouseCol);
        return true;
    }
    if (!reg->ownAlert) return false;
    // The alert was ours: give the window the row's own double click back.
    if (c.mouseRow > 0) {
        // Posted events carry no key of their own: they report the double click this one did.
        w_.select(list, size_t(c.mouseRow));
        w_.post(crv::event::NewSelection, list);
        w_.post(crv::event::Accepted, list);
    }
    return true;
}

int ColumnFitClass::measure(const std::string& text, const crv::Font& font)
{
    crv::Control& s = w_.ctl(stringControl_);
    s.font = font;
    s.shown = text;
    return crv::textWidth(s.shown, s.font);
}

void ColumnFitClass::fitColumn(int list, int column)
{
    const Registered* reg = initialized_ ? find(list) : nullptr;
    if (!reg) return;
    std::vector<crv::ListColumn>& cols = w_.ctl(list).columns;
    if (column < 1 || size_t(column) > cols.size()) return;
    crv::ListColumn& col = cols[size_t(column) - 1];
    if (!col.resizable || col.width <= 0) return;

    const crv::Control& lc = w_.ctl(list);
    const crv::Font listFont = lc.font;
    int headerIndents = 0, textIndents = 0;
    for (int i : col.headerIndents) headerIndents += i;
    for (int i : col.indents) textIndents += i;
    int widest = 0;
    if (!col.header.empty())
        widest = measure(col.header, listFont) + 2 + 2 * headerIndents;
    for (size_t r = 1; r <= reg->rows->rowCount(); ++r) {
        crv::Font font = listFont;
        if (col.style) {
            // The cell's style number, fraction cut off; what the style sets takes the list's place.
            const long long n = reg->rows->cell(r, size_t(col.styleField())).number().toInt();
            if (auto st = lc.styles.find(int(n)); st != lc.styles.end()) {
                const crv::Font& sf = st->second;
                if (!sf.name.empty()) font.name = sf.name;
                if (sf.size > 0) font.size = sf.size;
                if (sf.style) font.style = sf.style;
                if (sf.charset) font.charset = sf.charset;
            }
        }
        int w = measure(crv::clip(crv::left(crv::format(reg->rows->cell(r, size_t(col.field)), col.picture))), font);
        w += 2 * textIndents;
        if (col.icon) w += pointSize(font) + lc.lineHeight - pointSize(listFont);
        if (w + 1 > widest) widest = w + 1;
    }
    col.width = widest;

    if (col.group) {
        int sum = 0;
        for (const crv::ListColumn& c : cols)
            if (c.group == col.group) sum += c.width;
        col.groupWidth = sum;
    }
    w_.ctl(stringControl_).shown.clear();
}

void ColumnFitClass::kill()
{
    if (!initialized_) return;
    initialized_ = false;
    // The runtime cannot take a control off a window; the measuring control stays hidden.
    if (w_.has(stringControl_)) w_.ctl(stringControl_).shown.clear();
    stringControl_ = 0;
    lists_.clear();
}

int ColumnFitClass::takeEvent(crv::WindowManager&)
{
    return takeEvent() ? crv::level::Notify : crv::level::Benign;
}

int DividerFitService::takeEvent(crv::WindowManager& m)
{
    crv::Window& w = m.window();
    if (w.event() != crv::event::AlertKey || w.keyCode() != crv::key::MouseLeft2 || !w.has(w.field()))
        return crv::level::Benign;
    // By equate number only: registering the list adds the measuring control, and the
    // window's controls move.
    const int list = w.field();
    {
        const crv::Control& c = w.ctl(list);
        if (c.type != crv::CtlType::List || c.mouseZone != kDividerZone || !c.rows()) return crv::level::Benign;
    }
    Fitter& f = fitters_[&m];
    if (!f.fit || f.window != &w) f = {&w, std::make_unique<ColumnFitClass>(w)};
    f.fit->addListBox(list, *w.ctl(list).rows());
    f.fit->fitColumn(list, w.ctl(list).mouseCol);
    return crv::level::Notify;
}

void DividerFitService::closing(crv::WindowManager& m)
{
    if (auto it = fitters_.find(&m); it != fitters_.end()) {
        it->second.fit->kill();
        fitters_.erase(it);
    }
}

namespace {
DividerFitService& dividerService()
{
    static DividerFitService service;
    return service;
}
} // namespace

void installDividerFit()
{
    auto& services = crv::windowKits().services;
    if (std::find(services.begin(), services.end(), &dividerService()) == services.end())
        services.push_back(&dividerService());
}

void removeDividerFit()
{
    auto& services = crv::windowKits().services;
    services.erase(std::remove(services.begin(), services.end(), &dividerService()), services.end());
}

} // namespace crvm2
