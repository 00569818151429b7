#include "crvdata/PDSUB.h"
#include "crvdata/PDSUBDET.h"
#include "crvm2/projectdocs/form_controls.h"
#include "crvm2/projectdocs/project_files.h"
#include "crvm2/projectdocs/projectdocs.h"
#include "platform/framework/window/form_manager.h"

namespace crvm2 {

using namespace crvdata;
using crv::ref;

namespace {
struct ItemForm : crv::FormManager {
    ItemForm() : FormManager("UpdatePDSubDet", "Update the PDSubDet File", projectdocs::pdsubdetFiles())
    {
        insertTitle = "Adding a PDSubDet Record";
        changeTitle = "Changing a PDSubDet Record";
        startPosition = false;
    }
    // A new item belongs to the package on the form below, whose number is already assigned.
    void primeFields() override { PDSD.SubID = PDS.SubID; }
};
} // namespace

void UpdatePDSubDet()
{
    ItemForm f;
    crv::Window& w = f.window();
    f.entry("&Item Number:", {ref(PDSD.Item), "PDSD:Item"}, "@s30");
    f.entry("&Description:", {ref(PDSD.Description), "PDSD:Description"}, "@s100");
    f.entry("&Action:", {ref(PDSD.Action), "PDSD:Action"}, "@s100");
    projectdocs::notes(f, "&Note:", PDSD.Note1, "PDSD:Note1");
    projectdocs::notes(f, "N&ote:", PDSD.Note2, "PDSD:Note2");
    w.check("C&losed", {ref(PDSD.Closed), "PDSD:Closed"});
    projectdocs::runForm(f);
}

} // namespace crvm2
