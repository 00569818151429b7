#include "crvdata/JCHEADER.h"
#include "crvdata/PDPUNCH.h"
#include "crvm2/projectdocs/form_controls.h"
#include "crvm2/projectdocs/job_entry.h"
#include "crvm2/projectdocs/name_lists.h"
#include "crvm2/projectdocs/project_files.h"
#include "crvm2/projectdocs/projectdocs.h"
#include "crvm2/projectdocs/user_names.h"
#include "platform/crvdata/globals/globals.h"
#include "platform/framework/browse/browse_class.h"
#include "platform/siblings/crvjc/crvjc.h"

namespace crvm2 {

using namespace crvdata;
using crv::ref;

namespace {

// Names of every item and every user, for the pick lists of the item form.
void fillNameLists()
{
    projectdocs::pdpunchFiles().open();
    PDPUNCH.set();
    while (PDPUNCH.next() == 0) {
        projectdocs::UserQ.add(PDP.LoggedBy.view());
        projectdocs::InspectorQ.add(PDP.InspectedBy.view());
    }
    projectdocs::pdpunchFiles().close();
    projectdocs::eachUserName([](const std::string& n) { projectdocs::UserQ.add(n); });
}

} // namespace

void BrowsePunchList()
{
    crv::WindowManager w("BrowsePunchList", "Punch List Items");
    w.addFile(crvjc::jcheaderFiles());
    w.procedure(1, crvjc::LOOKUPJCHEADER);
    w.procedure(2, UpdatePunchList);
    crv::Window& win = w.window();
    crv::Str<10> SelectedJob;
    const int jobEntry = w.entry("&Job ID:", {ref(SelectedJob), "SelectedJob"}, "@s10");
    w.remembered = {jobEntry};
    crv::CodedEntry job = projectdocs::jobEntry(jobEntry, 1, SelectedJob);
    job.lookup = projectdocs::lookupButton(w, jobEntry, "?LookupJob");
    win.ctl(win.string({ref(JCH.JobName), "JCH:JobName"}, "@s50")).serves = jobEntry; // the job's name beside it

    struct Icons : crv::BrowseClass {
        using BrowseClass::BrowseClass;
        uint8_t icon = 0;
        void setQueueRecord() override { icon = PDP.Closed == 1 ? 2 : 1; } // 1 open, 2 completed
    } b(w, projectdocs::pdpunchFiles());
    b.list({{"", {}, "s1", 12, 'L', ref(b.icon)},
            {"Item Number", ref(PDP.ItemNumber), "s15", 60},
            {"Description", ref(PDP.Description), "s255", 160},
            {"Entered By", ref(PDP.LoggedBy), "s30", 80},
            {"Date Issued", ref(PDP.IssueDate), "d1b", 48, 'R'}});
    win.ctl(b.listFeq()).iconList = {"~checkoff.ico", "~checkon.ico"};
    // A new item takes the selected job through the range.
    b.sortOrders({{"", PDPUNCH.KeyJobID, ref(PDP.JobID)}});
    b.range(ref(PDP.JobID), ref(SelectedJob));
    b.standardButtons();
    w.helpButton = win.button("&Help");
    b.updateForm(2);
    projectdocs::FittedColumns fit(w, b);
    job.after = [&b] { b.reset(); }; // the list follows the job
    w.addService(job);
    fillNameLists();
    w.run();
}

} // namespace crvm2
