#include "crvdata/JCHEADER.h"
#include "crvdata/PDCALLS.h"
#include "crvm2/projectdocs/form_controls.h"
#include "crvm2/projectdocs/job_entry.h"
#include "crvm2/projectdocs/name_lists.h"
#include "crvm2/projectdocs/project_files.h"
#include "crvm2/projectdocs/projectdocs.h"
#include "crvm2/projectdocs/user_names.h"
#include "platform/crvdata/globals/globals.h"
#include "platform/framework/window/form_manager.h"
#include "platform/runtime/window/dialogs.h"
#include "platform/siblings/crvjc/crvjc.h"

namespace crvm2 {

using namespace crvdata;
using crv::ref;

namespace {

struct CallForm : crv::FormManager {
    CallForm() : FormManager("UpdatePDCalls", "Update the PDCalls File", projectdocs::pdcallsFiles())
    {
        insertTitle = "Adding a Call Record";
        changeTitle = "Changing a Call Record";
        addFile(crvjc::jcheaderFiles());
        procedure(1, crvjc::LOOKUPJCHEADER);
        cancelAsks = false;
    }
    crv::CodedEntry job;
    int nameLookup = 0, loggedLookup = 0;
    projectdocs::CalendarButtons calendar;

    void primeFields() override
    {
        PDC.Date = crv::today();
        PDC.Time = crv::clock();
        PDC.UserID = USERID;
        const std::string name = projectdocs::signedOnUserName();
        PDC.LoggedBy = name.empty() ? USERID.str() : name;
    }

    int takeAccepted() override
    {
        const int f = field();
        if (f == nameLookup || f == loggedLookup) {
            window().update();
            if (f == nameLookup)
                projectdocs::pickName(projectdocs::BrowseContactQ, PDC.Name);
            else
                projectdocs::pickName(projectdocs::BrowseUserQ, PDC.LoggedBy);
            window().display();
            return crv::level::Notify;
        }
        if (calendar.take(*this, f))
            return crv::level::Notify;
        return FormManager::takeAccepted();
    }

    int takeCompleted() override
    {
        window().update();
        projectdocs::ContactQ.add(PDC.Name.view());
        projectdocs::UserQ.add(PDC.LoggedBy.view());
        return FormManager::takeCompleted();
    }
};

} // namespace

void UpdatePDCalls()
{
    CallForm f;
    crv::Window& w = f.window();
    const int date = projectdocs::dateSpin(f, "Date/Time:", PDC.Date, "PDC:Date");
    const int time = w.spin({ref(PDC.Time), "PDC:Time"}, "@T3-", crv::Number(0), crv::Number(8640001), crv::Number(6000));
    w.ctl(time).serves = date; // "Date/Time": the time beside the date
    f.calendar.add(f, date, PDC.Date, true, "?Calendar");
    const int name = f.entry("&Name:", {ref(PDC.Name), "PDC:Name"}, "@s50");
    f.nameLookup = projectdocs::lookupButton(f, name, "?LookupName");
    f.job = projectdocs::jobEntry(f.entry("re: &Job:", {ref(PDC.JobID), "PDC:JobID"}, "@s10"), 1, PDC.JobID);
    f.job.lookup = projectdocs::lookupButton(f, f.job.entry, "?LookupJob");
    f.addService(f.job);
    const int subject = f.entry("&Subject:", {ref(PDC.Subject), "PDC:Subject"}, "@s100");
    projectdocs::notes(f, "Call &Details:", PDC.Details, "PDC:Details");
    const int logged = f.entry("&Entered by:", {ref(PDC.LoggedBy), "PDC:LoggedBy"}, "@s50");
    f.loggedLookup = projectdocs::lookupButton(f, logged, "?LookupLoggedBy");
    f.remembered = {f.job.entry, logged, name, subject};

    projectdocs::runForm(f);
}

} // namespace crvm2
