#include <cctype>

#include "crvdata/ARTITEM.h"
#include "crvm2/setup/tax/tax_files.h"
#include "crvm2/setup/tax/tax_windows.h"
#include "platform/crvdata/globals/globals.h"
#include "platform/framework/services/eip_manager.h"
#include "platform/runtime/data/errors.h"
#include "platform/runtime/data/layout.h"
#include "platform/runtime/values/picture.h"
#include "platform/runtime/values/text.h"
#include "platform/runtime/window/dialogs.h"

namespace crvm2 {

using namespace crvdata;
using crv::ref;
using crvdata::Request;

namespace {

constexpr const char* kTitle = "Local Tax Items";

// The items are edited in the list itself: each cell saved is written to its record at once,
// a new row is added when its id is saved.
struct ItemEditing : crv::WindowService {
    crv::BrowseClass& b;
    crv::EIPManager eip;
    bool wasEditing = false;
    bool mayChange = true;
    explicit ItemEditing(crv::BrowseClass& b) : b(b) {}

    bool say(const std::string& text)
    {
        crv::message(text, kTitle, crv::Icon::Exclamation);
        return false;
    }

    // Another item than the one at position already has the id.
    bool taken(const std::string& id, int64_t position)
    {
        ARTITEM.clear();
        ARTI.LocalID = id;
        ARTITEM.set(ARTITEM.KeyLocalID, ARTITEM.KeyLocalID);
        while (ARTITEM.next() == 0 && crv::data::equalNoCase(ARTI.LocalID.clip(), id))
            if (ARTITEM.position() != position)
                return true;
        return false;
    }

    bool save(size_t row, size_t column, const std::string& text)
    {
        crv::BrowseRow& r = b.rows().rows.at(row - 1);
        crv::Value shown;
        if (column == 1) {
            const std::string id = crv::upper(crv::clip(crv::left(text)));
            if (id.empty())
                return say("A local tax item needs an id.");
            if (taken(id, r.position))
                return say("Local tax item " + id + " already exists.");
            shown = crv::Value(id);
        } else if (column == 2) {
            shown = crv::Value(tax::capitalizeWords(crv::clip(text)));
        } else {
            if (!crv::clip(text).empty() && !crv::isNumericText(crv::clip(crv::left(text))))
                return say("The rate must be a number.");
            shown = crv::deformat(text, "@n8.4");
        }
        if (r.position) {
            if (ARTITEM.reget(r.position) != 0)
                return say(crv::data::error() + " Saving ARTItem");
        } else {
            ARTITEM.clear();
        }
        switch (column) {
        case 1: ARTI.LocalID = shown.text(); break;
        case 2: ARTI.Description = shown.text(); break;
        default: ARTI.Rate = shown.number().toDouble(); break;
        }
        if (r.position ? ARTITEM.put() != 0 : ARTITEM.add() != 0)
            return say(crv::data::error() + (r.position ? " Saving ARTItem" : " Adding ARTItem"));
        r.position = ARTITEM.position();
        r.cells.resize(3);
        r.cells[column - 1] = column == 3 ? crv::Value(ARTI.Rate) : shown;
        return true;
    }

    void remove(crv::WindowManager& m, size_t row)
    {
        if (row < 1 || row > b.rows().rowCount() || !b.fetchSelected())
            return;
        if (crv::message("Are you sure you want to delete the highlighted record?", "Confirm Delete", crv::Icon::Question,
                         crv::button::Yes | crv::button::No, crv::button::No) != crv::button::Yes)
            return;
        if (tax::artitemFiles().remove() == 0) // a failure is reported by the file manager
            b.reset();
        m.window().select(b.listFeq());
    }

    // The id is typed in capitals.
    void upperForId(crv::Window& w) { w.ctl(eip.entryFeq()).upper = eip.editing() && eip.column() == 1; }

    int takeEvent(crv::WindowManager& m) override
    {
        crv::Window& w = m.window();
        const int ev = w.event(), f = w.field();
        if (ev == crv::event::Accepted && f && (f == b.insertButton || f == b.changeButton || f == b.deleteButton)) {
            if (m.viewOnly() || !mayChange)
                return crv::level::Notify;
            if (f == b.insertButton) {
                crv::BrowseRow blank;
                blank.cells = {crv::Value(""), crv::Value(""), crv::Value(0)};
                b.rows().rows.push_back(blank);
                w.display(b.listFeq());
                eip.edit(w, b.rows().rowCount(), 1);
            } else if (f == b.changeButton) {
                if (const size_t row = w.ctl(b.listFeq()).selected)
                    eip.edit(w, row, 1);
            } else {
                remove(m, w.ctl(b.listFeq()).selected);
            }
            wasEditing = eip.editing();
            upperForId(w);
            return crv::level::Notify;
        }
        if (m.viewOnly() || !mayChange)
            return crv::level::Benign;
        // Picking: Enter and a double click on a row choose it, as the list's own keys do.
        const bool opening = f == b.listFeq() && ((ev == crv::event::AlertKey && w.keyCode() == crv::key::Enter) ||
                                                  (ev == crv::event::Accepted && w.keyCode() == crv::key::MouseLeft2));
        const bool doubleClick = f == b.listFeq() && ev == crv::event::AlertKey && w.keyCode() == crv::key::MouseLeft2;
        if ((opening || doubleClick) && b.selecting())
            return crv::level::Benign;
        // A double click on a cell edits it (the column fitter asks for double clicks as keys).
        if (doubleClick && !eip.editing()) {
            const crv::Control& l = w.ctl(b.listFeq());
            if (l.mouseZone != 1 && l.mouseRow >= 1 && size_t(l.mouseRow) <= b.rows().rowCount()) {
                eip.edit(w, size_t(l.mouseRow), l.mouseCol >= 1 && l.mouseCol <= 3 ? size_t(l.mouseCol) : 1);
                wasEditing = eip.editing();
                upperForId(w);
                return crv::level::Notify;
            }
        }
        const int lv = eip.takeEvent(m);
        if (wasEditing && !eip.editing())
            b.reset(); // the edited row to its place in the order; an unsaved new row goes
        wasEditing = eip.editing();
        upperForId(w);
        return lv;
    }
};

} // namespace

void BrowseARTItem()
{
    bool mayChange = false;
    if (!tax::openTaxList(kTitle, mayChange))
        return;
    crv::WindowManager w("BrowseARTItem", kTitle);
    crv::Window& win = w.window();
    win.icon = "ar.ico";
    crv::BrowseClass b(w, tax::artitemFiles());
    const int list = b.list({{"Local ID", ref(ARTI.LocalID), "s8", 36},
                             {"Description", ref(ARTI.Description), "s30", 114},
                             {"Rate", ref(ARTI.Rate), "n8.4", 36, 'D'}});
    win.ctl(list).label = "?List";
    b.sortOrders({{"", ARTITEM.KeyLocalID, ref(ARTI.LocalID), crv::Locator::Step}});
    b.standardButtons();
    ItemEditing editing(b);
    editing.mayChange = mayChange;
    tax::lockTaxList(win, b, mayChange);
    editing.eip.init(w, list);
    editing.eip.addColumn(1, "@s8");
    editing.eip.addColumn(2, "@s30");
    editing.eip.addColumn(3, "@n8.4");
    editing.eip.onSave = [&editing](size_t row, size_t column, const std::string& text) {
        return editing.save(row, column, text);
    };
    editing.eip.onDelete = [&editing, &w](size_t row) {
        if (!w.viewOnly() && editing.mayChange)
            editing.remove(w, row);
    };
    w.addService(editing);
    tax::ListServices services(w, b);
    tax::StartAt start(b, GLOBALREQUEST == Request::Select ? ARTI.LocalID.str() : "");
    w.addService(start);
    w.run();
}

} // namespace crvm2
