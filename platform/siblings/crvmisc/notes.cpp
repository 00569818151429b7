#include "platform/siblings/crvmisc/notes.h"

#include "crvdata/NOTES.h"
#include "platform/crvdata/globals/globals.h"
#include "platform/framework/browse/browse_class.h"
#include "platform/framework/window/form_manager.h"
#include "platform/runtime/values/text.h"

namespace crvmisc {
namespace {

using namespace crvdata;
using crv::ref;

// The owner a new note takes, set by the list that opens the form.
thread_local NoteOwner pending;
thread_local bool pendingSet = false;
thread_local bool ownerInBuffer = false;

} // namespace

crv::FileManager& notesFiles()
{
    static crv::FileManager f([]() -> crv::data::File& { return NOTES; }, "NOTES");
    return f;
}

NoteOwner noteOwner(std::string_view kind, std::string_view filter)
{
    NoteOwner o;
    o.kind = std::string(crv::clipView(kind));
    const size_t width = o.kind == "JCCost" ? 24 : 15;
    const std::string key(filter.substr(0, std::min(width, filter.size())));
    if (o.kind == "JCCost") {
        o.jobId = std::string(crv::clipView(std::string_view(key).substr(0, std::min<size_t>(10, key.size()))));
        o.key = key.size() > 10 ? std::string(crv::clipView(std::string_view(key).substr(10))) : "";
    } else {
        o.key = std::string(crv::clipView(key));
    }
    o.caption = filter.size() > width ? std::string(crv::clipView(filter.substr(width))) : "";
    return o;
}

void UPDATENOTES()
{
    struct NoteForm : crv::FormManager {
        NoteForm() : FormManager("UpdateNotes", "Update the Notes File", notesFiles()) {}
        NoteOwner owner;
        bool keepBuffer = false;
        NOTES_Record caller{};
        void primeFields() override
        {
            if (keepBuffer) {
                // The insert cleared the buffer: the owner comes back from what the caller put there.
                NOTE.VendorID = caller.VendorID, NOTE.CustomerID = caller.CustomerID;
                NOTE.EmployeeID = caller.EmployeeID, NOTE.JobID = caller.JobID;
                NOTE.EquipmentID = caller.EquipmentID, NOTE.FileName = caller.FileName;
                NOTE.EntityID = caller.EntityID;
            } else {
                NOTE.FileName = owner.kind;
                NOTE.EntityID = owner.key;
                NOTE.JobID = owner.jobId;
            }
            NOTE.Date = crv::today();
            NOTE.UserID = USERID;
        }
    } f;
    f.keepBuffer = ownerInBuffer;
    f.caller = NOTE;
    f.insertTitle = "Adding a Note";
    f.changeTitle = "Changing a Note";
    f.cancelAsks = false;
    // The owner comes from the list that opened the form, else from the caller's globals.
    f.owner = pendingSet ? pending : NoteOwner{std::string(JOBFIELD.clip()), std::string(REPORTFILTER.clip()), "", ""};
    f.entry("&Date:", {ref(NOTE.Date), "NOTE:Date"}, "@d1");
    f.entry("&Heading:", {ref(NOTE.Heading), "NOTE:Heading"}, "@s20");
    f.window().textBox({ref(NOTE.Note), "NOTE:Note"});
    f.standardButtons();
    f.run();
}

void updateNoteKeepingOwner()
{
    ownerInBuffer = true;
    struct Reset {
        ~Reset() { ownerInBuffer = false; }
    } reset;
    UPDATENOTES();
}

void BROWSENOTE()
{
    const NoteOwner o = noteOwner(JOBFIELD.view(), REPORTFILTER.view());
    crv::WindowManager w("BrowseNote", o.caption.empty() ? "Notes" : o.caption);
    crv::BrowseClass b(w, notesFiles());
    b.list({{"Date", ref(NOTE.Date), "d1", 44, 'R'}, {"Heading", ref(NOTE.Heading), "s20", 90},
            {"Note", ref(NOTE.Note), "s255", 200}});
    crv::Str<10> kind = o.kind, job = o.jobId;
    crv::Str<20> key = o.key;
    b.sortOrders({{"", NOTES.KeyEntityID, {}}});
    b.range(ref(NOTE.FileName), ref(kind));
    b.range(ref(NOTE.EntityID), ref(key));
    if (o.kind == "JCCost")
        b.bindFilter("NoteJob", ref(job)), b.setFilter("(NOTE:JobID = NoteJob)");
    b.standardButtons();
    b.updateForm([o] {
        pending = o;
        pendingSet = true;
        UPDATENOTES();
        pendingSet = false;
    });
    w.run();
}

} // namespace crvmisc
