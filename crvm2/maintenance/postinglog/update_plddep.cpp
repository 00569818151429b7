// One stored ACH line, edited in a fixed-pitch entry so the record's columns line up; a change
// is stamped with the date and the user.
#include "crvdata/PLDDEP.h"
#include "crvm2/maintenance/postinglog/ach_rights.h"
#include "crvm2/maintenance/postinglog/postinglog.h"
#include "platform/crvdata/globals/globals.h"
#include "platform/framework/window/window_manager.h"
#include "platform/runtime/data/errors.h"
#include "platform/runtime/values/picture.h"
#include "platform/runtime/window/dialogs.h"

namespace crvm2 {

using namespace crvdata;
using crv::ref;

namespace {

struct LineForm : crv::WindowManager {
    explicit LineForm(std::string title) : WindowManager("UpdatePLDDep", std::move(title)) {}
    crv::Str<94> original;
    crv::Str<100> lastChange;
    int32_t position = 1;
    int entry = 0, positionField = 0, ok = 0, cancel = 0;

    int takeFieldEvent() override
    {
        if (field() == entry && (event() == crv::event::AlertKey || event() == crv::event::NewSelection ||
                                 event() == crv::event::Selected)) {
            position = std::max(1, window().ctl(entry).selStart);
            window().display(positionField);
        }
        return WindowManager::takeFieldEvent();
    }
    int takeAccepted() override
    {
        if (field() == ok) {
            if (!viewOnly() && !save())
                return crv::level::Notify;
            response = viewOnly() ? Response::Cancelled : Response::Completed;
            close();
            return crv::level::Notify;
        }
        if (field() == cancel) {
            response = Response::Cancelled;
            close();
            return crv::level::Notify;
        }
        return WindowManager::takeAccepted();
    }
    bool save()
    {
        window().update(entry);
        if (PLD.DataString != original) {
            PLD.ChangedDate = crv::today();
            PLD.ChangedBy = USERID;
        }
        const bool opened = PLDDEP.open() == 0;
        const int rc = request == Request::Insert ? PLDDEP.add() : PLDDEP.put();
        const std::string why = rc ? crv::data::error() : std::string();
        if (opened)
            PLDDEP.close();
        if (rc) {
            crv::message("The line was not saved: " + why, "Saving a Line Item", crv::Icon::Exclamation);
            return false;
        }
        return true;
    }
};

} // namespace

void UpdatePLDDep()
{
    if (!postinglog::mayReadAchLines()) {
        GLOBALRESPONSE = Response::Cancelled;
        return;
    }
    if (GLOBALREQUEST != Request::View && !postinglog::mayChangeAchLines()) {
        crv::message("You do not have the right to change the lines of an ACH file.|Ask the administrator to grant payroll "
                     "setup access.",
                     "Access Denied", crv::Icon::Exclamation);
        GLOBALRESPONSE = Response::Cancelled;
        return;
    }
    LineForm w(GLOBALREQUEST == Request::View     ? "View Record"
               : GLOBALREQUEST == Request::Insert ? "Adding a Line Item"
                                                  : "Changing a Line Item");
    crv::Window& win = w.window();
    win.icon = "pr.ico";
    win.width = 420;
    win.height = 84;
    w.original = PLD.DataString;
    w.lastChange = PLD.ChangedDate != 0
                       ? ("Last modified " + crv::format(crv::Value(PLD.ChangedDate), "d1") + " by user " +
                          std::string(PLD.ChangedBy.clip()) + ".").c_str()
                       : "This line item has not been modified since the original check posting.";
    win.place(win.string({ref(w.lastChange), "LOC:LastChange"}, "@s100"), 6, 6, 408, 10);
    win.place(win.prompt("Data String:"), 6, 22, 50, 10);
    w.entry = win.entry({ref(PLD.DataString), "PLD:DataString"}, "@s94");
    win.place(w.entry, 6, 34, 408, 12);
    win.ctl(w.entry).font = {"Courier New", 9};
    win.ctl(w.entry).readOnly = GLOBALREQUEST == Request::View;
    win.ctl(w.entry).alert(crv::key::MouseLeft);
    w.remembered.push_back(w.entry);
    win.place(win.prompt("Position:"), 6, 52, 36, 10);
    w.positionField = win.string({ref(w.position), "LOC:Position"}, "@n3");
    win.place(w.positionField, 44, 52, 20, 10);
    w.ok = win.button("&OK");
    win.place(w.ok, 306, 64, 52, 14);
    win.ctl(w.ok).label = "?OK";
    win.ctl(w.ok).tip = "Accept data and close the window";
    win.ctl(w.ok).isDefault = true;
    w.cancel = win.button("&Cancel");
    win.place(w.cancel, 362, 64, 52, 14);
    win.ctl(w.cancel).label = "?CANCEL";
    win.ctl(w.cancel).tip = "Cancel operation";
    win.ctl(w.cancel).isCancel = true;
    w.run();
}

} // namespace crvm2
