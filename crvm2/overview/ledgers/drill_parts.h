#pragma once
// Pieces the ledger drill-downs share: the invoices and notes tabs, the list that follows another
// list's selection, and the Close All button.
#include <cstdint>
#include <functional>
#include <string>

#include "crvdata/NOTES.h"
#include "crvm2/frame/procedure_registry.h"
#include "crvm2/overview/dashboard/window/overview_window.h"
#include "crvm2/overview/ledgers/layout.h"
#include "platform/crvdata/globals/globals.h"
#include "platform/framework/browse/browse_class.h"
#include "platform/framework/window/levels.h"
#include "platform/framework/window/window_manager.h"
#include "platform/runtime/window/dialogs.h"
#include "platform/runtime/window/threads.h"
#include "platform/siblings/crvmisc/notes.h"

namespace crvm2::ledgers {

// The views add and delete nothing: an Insert or Delete request is refused with a message naming
// what (title the box's) and cancelled. True when refused.
inline bool refusedAddOrDelete(uint8_t request, const std::string& what, const char* title)
{
    using crvdata::Request;
    if (request != Request::Insert && request != Request::Delete)
        return false;
    crv::message(request == Request::Insert ? "This window cannot add a " + what + "."
                                            : "This window cannot delete a " + what + ".",
                 title, crv::Icon::Exclamation);
    crvdata::GLOBALRESPONSE = crvdata::Response::Cancelled;
    return true;
}

// The customer and vendor views' sheet of an Open Invoices, an Attachments and a Notes tab;
// left inside the sheet.
struct InvoiceTabs {
    int sheet, invoices, attachments, notes;
};
inline InvoiceTabs invoiceTabs(crv::Window& win)
{
    const int sheet = at(win, win.sheet(), 4, 130, 444, 166);
    win.ctl(sheet).label = "?SHEET1";
    win.inside(sheet);
    const int invoices = win.tab("Open Invoices");
    const int attachments = win.tab("Attachments");
    const int notes = win.tab("Notes");
    return {sheet, invoices, attachments, notes};
}

// The map and e-mail icon buttons of an address at x: the map on the address line, the e-mail
// on the e-mail line.
inline int iconButton(crv::Window& win, const char* label, const char* icon, const char* tip, int x, int y)
{
    const int b = at(win, win.button(""), x, y, 14, 10);
    win.ctl(b).label = label;
    win.ctl(b).icon = icon;
    win.ctl(b).tip = tip;
    return b;
}

// View Invoice at x, y: the invoices list's change runs the invoice view registered under view
// as the window's procedure number procedure. The button is disabled when there is no such view;
// bind false (a caller that may not change) leaves the list's change unbound.
inline int viewInvoiceButton(crv::WindowManager& w, crv::Window& win, crv::BrowseClass& invoices, const char* view,
                             int procedure, bool bind, int x, int y, int width)
{
    const Procedure viewInvoice = findProcedure(view);
    invoices.changeButton = at(win, win.button("&View Invoice"), x, y, width, 14);
    win.ctl(invoices.changeButton).disable = !viewInvoice;
    if (viewInvoice && bind) {
        w.procedure(procedure, viewInvoice);
        invoices.updateForm(procedure);
    }
    return invoices.changeButton;
}

// The notes list of a notes tab: date, heading and note.
inline int notesList(crv::Window& win, crv::BrowseClass& notes, int dateWidth, const char* label, int x, int y,
                     int width, int height)
{
    using crv::ref;
    using crvdata::NOTE;
    const int list = notes.list({{"Date", ref(NOTE.Date), "d1", dateWidth, 'R'},
                                 {"Heading", ref(NOTE.Heading), "s20", 80},
                                 {"Note", ref(NOTE.Note), "s255", 200}});
    win.ctl(list).label = label;
    return at(win, list, x, y, width, height);
}

// The owner's notes by their key, the owner bound as values rather than pasted into a filter.
// owner and entity are the caller's and must outlive the list.
inline void notesOf(crv::BrowseClass& notes, crv::Str<10>& owner, crv::Str<20>& entity)
{
    using crv::ref;
    using crvdata::NOTE;
    notes.sortOrders({{"", crvdata::NOTES.KeyEntityID, {}, crv::Locator::None}});
    notes.range(ref(NOTE.FileName), ref(owner));
    notes.range(ref(NOTE.EntityID), ref(entity));
}

// Insert, Change and Delete on a row at y. A note is filed under the owner shown, whatever the
// caller left in the globals; also fills in what that owner's notes carry besides.
inline void noteButtons(crv::WindowManager& w, crv::Window& win, crv::BrowseClass& notes, int y, int procedure,
                        const char* owner, uint32_t entity, std::function<void()> also = {})
{
    notes.insertButton = at(win, win.button("&Insert"), 10, y, 50, 14);
    notes.changeButton = at(win, win.button("&Change"), 64, y, 50, 14);
    notes.deleteButton = at(win, win.button("&Delete"), 118, y, 50, 14);
    w.procedure(procedure, [owner, entity, also = std::move(also)] {
        crvdata::JOBFIELD = owner;
        crvdata::REPORTFILTER = std::to_string(entity);
        if (also)
            also();
        crvmisc::UPDATENOTES();
    });
    notes.updateForm(procedure);
}

// A list whose selection drives another: follow() runs when the list opens and whenever its
// selection moves.
struct LeadingBrowse : crv::BrowseClass {
    using BrowseClass::BrowseClass;
    virtual void follow() = 0;
    void opened(crv::WindowManager& m) override
    {
        BrowseClass::opened(m);
        follow();
    }
    int takeEvent(crv::WindowManager& m) override
    {
        const int r = BrowseClass::takeEvent(m);
        if (m.window().field() == listFeq() && m.window().event() == crv::event::NewSelection)
            follow();
        return r;
    }
};

// A drill-down whose Close All button closes the whole chain of windows it was opened from.
// Its takeAccepted() is the last its window's own falls back on.
struct ChainWindow : crv::WindowManager {
    using WindowManager::WindowManager;
    int closeAll = 0;
    int takeAccepted() override
    {
        if (field() == closeAll) {
            crv::start(CloseAll, 25000);
            return crv::level::Notify;
        }
        return WindowManager::takeAccepted();
    }
};

} // namespace crvm2::ledgers
