#include "crvdata/PDSUBDET.h"
#include "crvm2/projectdocs/form_controls.h"
#include "crvm2/projectdocs/project_files.h"
#include "crvm2/projectdocs/projectdocs.h"
#include "platform/framework/window/form_manager.h"

namespace crvm2 {

using namespace crvdata;
using crv::ref;

// A new item takes its package's number through the item list's range.
void UpdatePDSubDet()
{
    crv::FormManager f("UpdatePDSubDet", "Update the PDSubDet File", projectdocs::pdsubdetFiles());
    f.insertTitle = "Adding a PDSubDet Record";
    f.changeTitle = "Changing a PDSubDet Record";
    f.startPosition = false;
    f.remembered = {f.entry("&Item Number:", {ref(PDSD.Item), "PDSD:Item"}, "@s30"),
                    f.entry("&Description:", {ref(PDSD.Description), "PDSD:Description"}, "@s100"),
                    f.entry("&Action:", {ref(PDSD.Action), "PDSD:Action"}, "@s100")};
    projectdocs::notes(f, "&Note:", PDSD.Note1, "PDSD:Note1");
    projectdocs::notes(f, "N&ote:", PDSD.Note2, "PDSD:Note2");
    f.window().check("C&losed", {ref(PDSD.Closed), "PDSD:Closed"});
    projectdocs::runForm(f);
}

} // namespace crvm2
