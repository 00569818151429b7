#include "crvdata/PDSUB.h"
#include "crvm2/projectdocs/form_controls.h"
#include "crvm2/projectdocs/project_files.h"
#include "crvm2/projectdocs/projectdocs.h"
#include "platform/framework/browse/browse_class.h"

namespace crvm2 {

using namespace crvdata;
using crv::ref;

void BrowseSubmittals()
{
    crv::WindowManager w("BrowseSubmittals", "Browse the PDSub File");
    w.startPosition = false;
    crv::BrowseClass b(w, projectdocs::pdsubRelations().files());
    // The sheet first: the list lies over its pages.
    b.tabs({{"PDS:KeySubID", PDSUB.KeySubID, ref(PDS.SubID)},
            {"PDS:KeyNumber", PDSUB.KeyNumber, ref(PDS.Number)},
            {"PDS:KeyJobID", PDSUB.KeyJobID, ref(PDS.JobID)}});
    // The vendor is free text: shown as typed, not through a numeric picture that would blank it.
    b.list({{"Sub ID", ref(PDS.SubID), "n13", 56, 'R'},
            {"Number", ref(PDS.Number), "s15", 64},
            {"Job ID", ref(PDS.JobID), "s10", 44},
            {"Cost Code", ref(PDS.CostCode), "s14", 60},
            {"Revision", ref(PDS.Revision), "n6", 36, 'R'},
            {"Description", ref(PDS.Description), "s100", 80},
            {"Trade", ref(PDS.Trade), "s100", 80},
            {"Vendor ID", ref(PDS.Vendor), "s50", 40},
            {"Supplier", ref(PDS.Supplier), "s50", 80}});
    b.standardButtons();
    w.helpButton = w.window().button("&Help");
    b.updateForm(UpdatePDSub);
    projectdocs::placeTabbedBrowse(w, b, 560, 232);
    projectdocs::FittedColumns fit(w, b);
    w.run();
}

} // namespace crvm2
