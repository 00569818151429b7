#include "crvdata/PDCALLS.h"
#include "crvm2/projectdocs/name_lists.h"
#include "crvm2/projectdocs/form_controls.h"
#include "crvm2/projectdocs/project_files.h"
#include "crvm2/projectdocs/projectdocs.h"
#include "crvm2/projectdocs/user_names.h"
#include "platform/framework/browse/browse_class.h"

namespace crvm2 {

using namespace crvdata;
using crv::ref;

namespace {
// Callers and users of every call, and every user, for the pick lists of the call form.
void fillNameLists()
{
    projectdocs::pdcallsFiles().open();
    PDCALLS.set();
    while (PDCALLS.next() == 0) {
        projectdocs::ContactQ.add(PDC.Name.view());
        projectdocs::UserQ.add(PDC.LoggedBy.view());
    }
    projectdocs::pdcallsFiles().close();
    projectdocs::eachUserName([](const std::string& n) { projectdocs::UserQ.add(n); });
}
} // namespace

void BrowseCallLog()
{
    crv::WindowManager w("BrowseCallLog", "Phone Calls");
    crv::BrowseClass b(w, projectdocs::pdcallsFiles());
    // The sheet first: the list lies over its pages. "by Name" lists the callers by name, and
    // each caller's calls by date.
    b.tabs({{"by Job ID", PDCALLS.KeyJobID, ref(PDC.JobID)},
            {"by Name", {}, ref(PDC.Name), crv::Locator::Step, "+UPPER(PDC:Name),+PDC:Date"}});
    b.list({{"Job ID", ref(PDC.JobID), "s10", 44},
            {"Name", ref(PDC.Name), "s50", 93},
            {"Date", ref(PDC.Date), "d1b", 39, 'R'},
            {"Subject", ref(PDC.Subject), "s100", 109},
            {"Entered By", ref(PDC.LoggedBy), "s50", 80}});
    b.standardButtons();
    w.helpButton = w.window().button("&Help");
    b.updateForm(UpdatePDCalls);
    projectdocs::placeTabbedBrowse(w, b, 400, 232);
    projectdocs::FittedColumns fit(w, b);
    fillNameLists();
    w.run();
}

} // namespace crvm2
