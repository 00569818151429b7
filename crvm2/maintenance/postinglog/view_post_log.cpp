// The detail of one posting-log record, read-only, with the notes filed under its
// confirmation number: a posting (ViewPostLog) or a backup or restore (ViewBackupRestore).
#include <string>

#include "crvdata/NOTES.h"
#include "crvdata/POSTLOG.h"
#include "crvm2/frame/module_files.h"
#include "crvm2/frame/send_to_buttons.h"
#include "crvm2/maintenance/postinglog/postinglog.h"
#include "platform/crvdata/globals/globals.h"
#include "platform/framework/browse/browse_class.h"
#include "platform/framework/window/form_manager.h"
#include "platform/runtime/values/picture.h"
#include "platform/siblings/crvmisc/notes.h"

namespace crvm2 {

using namespace crvdata;
using crv::ref;

namespace {

class PostLogRecord : public crv::FormManager {
public:
    PostLogRecord(const char* procedure, bool backup)
        : FormManager(procedure, "View Record", *moduleFile("POSTLOG")), backup_(backup),
          notes_(*this, crvmisc::notesFiles())
    {
        cancelAsks = false;
        insertTitle = backup ? "Adding a Backup or Restore Record" : "Adding a PostLog Record";
        changeTitle = backup ? "Viewing a Backup or Restore R" : "Viewing a Posting or Backup Record";
        viewTitle = "View Record";
        helpTopic = "ViewPostLog";
        addFile(crvmisc::notesFiles());
        declare();
    }

    int init() override
    {
        fill();
        return FormManager::init();
    }

    int takeAccepted() override
    {
        if (field() == closeButton_) {
            response = Response::Cancelled;
            close();
            return crv::level::Notify;
        }
        return FormManager::takeAccepted();
    }

private:
    void fill()
    {
        dateTime_ = crv::format(crv::Value(int32_t(PLG.Date)), "d01") + "  " + crv::format(crv::Value(int32_t(PLG.Time)), "t7");
        const std::string_view e = PLG.Error.view();
        systemText_ = e.substr(0, 220);
        userText_ = e.size() > 220 ? e.substr(220, 35) : std::string_view();
        confirmation_ = PLG.ConfirmationNo;
    }

    void declare()
    {
        crv::Window& w = window();
        w.icon = "viewpostings.ico";
        w.width = 360;
        w.height = 230;
        const int sheet = w.place(w.sheet(), 4, 4, 352, 202);
        w.ctl(sheet).label = "?Sheet";
        w.inside(sheet);
        const int general = w.tab(backup_ ? "General Information" : "General Posting Information");
        const int notesTab = w.tab("Notes");
        w.inside(general);
        int y = 24;
        // A read-only field under its prompt, one a line.
        auto field = [&](const char* prompt, crv::Use use, const char* picture, int width) {
            w.place(w.prompt(prompt), 12, y + 2, 60, 8);
            readOnly(w.place(w.entry(std::move(use), picture), 76, y, width, 12));
            y += 16;
        };
        field("Date and Time", {ref(dateTime_), "LOC:DateTime"}, "@s20", 80);
        field("User ID", {ref(PLG.UserID), "PLG:UserID"}, "@s3", 24);
        if (!backup_) {
            field("Journal ID", {ref(PLG.JournalID), "PLG:JournalID"}, "@n13b", 56);
            field("Confirmation #", {ref(PLG.ConfirmationNo), "PLG:ConfirmationNo"}, "@s9", 48);
        }
        field("Users On Line", {ref(PLG.UsersOnLine), "PLG:UsersOnLine"}, "@n3b", 24);
        field("Revision Level", {ref(PLG.VERSIONNUMBER), "PLG:VERSIONNUMBER"}, "@n-10.2b", 48);
        w.place(w.prompt("Description"), 12, y + 2, 60, 8);
        const int descHeight = backup_ ? 200 - y - 34 : 200 - y - 6;
        const int desc = backup_ ? w.textBox({ref(systemText_), "LOC:SystemDescription"})
                                 : w.textBox({ref(PLG.Error), "PLG:Error"});
        readOnly(w.place(desc, 76, y, 270, descHeight));
        w.ctl(desc).singleLine = false;
        y += descHeight + 6;
        if (backup_)
            field("User Description", {ref(userText_), "LOC:UserDescription"}, "@s35", 150);

        w.inside(notesTab);
        const int list = w.place(notes_.list({{"Date", ref(NOTE.Date), "d1", 42, 'R'},
                                               {"Heading", ref(NOTE.Heading), "s20", 80},
                                               {"Note", ref(NOTE.Note), "s255", 200}}),
                                 10, 22, 340, 158);
        w.ctl(list).label = "?NoteList";
        notes_.sortOrders({{"", {}, {}, crv::Locator::None}});
        notes_.bindFilter("PLG:ConfirmationNo", ref(confirmation_));
        notes_.setFilter("(NOTE:Filename='PostLog' AND NOTE:EntityID=PLG:ConfirmationNo)");
        notes_.updateForm([this] {
            if (GLOBALREQUEST == Request::Insert) {
                JOBFIELD = "PostLog";
                REPORTFILTER = confirmation_.str();
            }
            crvmisc::UPDATENOTES();
        });
        const bool view = GLOBALREQUEST == Request::View;
        if (!view) {
            notes_.insertButton = w.place(w.button("&Insert"), 190, 184, 50, 14);
            notes_.changeButton = w.place(w.button("&Change"), 244, 184, 50, 14);
            notes_.deleteButton = w.place(w.button("&Delete"), 298, 184, 50, 14);
        }
        sendTo_.add(SendToButtons::button(w, "?SendNotes", 10, 184), notes_, [this] {
            return "Notes for Posting Journal No. " + std::to_string(PLG.JournalID) + ", Confirmation No. " +
                   std::string(PLG.ConfirmationNo.clip());
        });
        addService(sendTo_);
        w.inside(0);

        okButton = w.place(w.button("OK"), 250, 212, 50, 14);
        w.ctl(okButton).isDefault = true;
        w.ctl(okButton).label = "?OK";
        closeButton_ = w.place(w.button("&Close"), 306, 212, 50, 14);
        w.ctl(closeButton_).label = "?Close";
        w.ctl(closeButton_).isCancel = true;
    }

    void readOnly(int feq) { window().ctl(feq).readOnly = true; }

    bool backup_;
    crv::BrowseClass notes_;
    SendToButtons sendTo_;
    crv::Str<20> dateTime_;
    crv::Str<220> systemText_;
    crv::Str<35> userText_;
    crv::Str<9> confirmation_;
    int closeButton_ = 0;
};

} // namespace

void ViewPostLog()
{
    PostLogRecord w("ViewPostLog", false);
    w.run();
}

void ViewBackupRestore()
{
    PostLogRecord w("ViewBackupRestore", true);
    w.run();
}

} // namespace crvm2
