#include "platform/siblings/crvmisc/notes.h"

#include "crvdata/NOTES.h"
#include "platform/crvdata/globals/globals.h"
#include "platform/framework/window/form_manager.h"
#include "platform/runtime/values/date.h"

namespace crvmisc {

using namespace crvdata;
using crv::ref;

crv::FileManager& notesFiles()
{
    static crv::FileManager m([]() -> crv::data::File& { return NOTES; }, "Notes");
    return m;
}

namespace {

struct NoteForm : crv::FormManager {
    NoteForm() : FormManager("UpdateNotes", "Note", notesFiles())
    {
        insertTitle = "Adding a Note";
        changeTitle = "Changing a Note";
        entry("&Date:", {ref(NOTE.Date), "NOTE:Date"}, "@d1");
        entry("&Heading:", {ref(NOTE.Heading), "NOTE:Heading"}, "@s20");
        window().prompt("&Note:");
        window().textBox({ref(NOTE.Note), "NOTE:Note"});
        standardButtons();
    }
    void primeFields() override
    {
        NOTE.Date = crv::today();
        NOTE.UserID = USERID;
        NOTE.FileName = JOBFIELD.view();
        NOTE.EntityID = REPORTFILTER.view().substr(0, 20);
    }
};

} // namespace

void UPDATENOTES()
{
    NoteForm f;
    f.run();
}

} // namespace crvmisc
