#include "platform/siblings/crvmisc/notes_forms.h"

#include "crvdata/IMAGES.h"
#include "platform/crvdata/globals/globals.h"
#include "platform/framework/window/form_manager.h"
#include "platform/runtime/values/date.h"

namespace crvmisc {

using namespace crvdata;
using crv::ref;

crv::FileManager& imagesFiles()
{
    static crv::FileManager m([]() -> crv::data::File& { return IMAGES; }, "Images");
    return m;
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
