#include "platform/siblings/crvmisc/notes_forms.h"

#include "crvdata/IMAGES.h"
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

crv::FileManager& imagesFiles()
{
    static crv::FileManager m([]() -> crv::data::File& { return IMAGES; }, "Images");
    return m;
}

namespace {
struct NoteForm : crv::FormManager {
    // The owner is read when the form is made, before any other window can change the globals.
    crv::Str<10> kind = JOBFIELD;
    crv::Str<20> key = REPORTFILTER;
    NoteForm() : FormManager("UpdateNotes", "Update the Notes File", notesFiles())
    {
        insertTitle = "Adding a Note";
        changeTitle = "Changing a Note";
    }
    void primeFields() override
    {
        NOTE.FileName = kind;
        NOTE.EntityID = key;
        NOTE.Date = crv::today();
    }
};
} // namespace

void UPDATENOTES()
{
    NoteForm f;
    f.entry("&Date:", {ref(NOTE.Date), "NOTE:Date"}, "@d1");
    f.entry("&Heading:", {ref(NOTE.Heading), "NOTE:Heading"}, "@s20");
    f.window().prompt("&Note:");
    const int text = f.window().textBox({ref(NOTE.Note), "NOTE:Note"});
    f.window().ctl(text).singleLine = false;
    f.standardButtons();
    f.run();
}

void UPDATEIMAGES()
{
    crv::FormManager f("UpdateImages", "Update the Images File", imagesFiles());
    f.changeTitle = "Changing an Attachment";
    f.entry("&Caption:", {ref(IMG.Caption), "IMG:Caption"}, "@s50");
    f.window().prompt("File:");
    f.window().string({ref(IMG.Filename), "IMG:Filename"}, "@s60");
    f.standardButtons();
    f.run();
}

} // namespace crvmisc
