#include "crvdata/JCHEADER.h"
#include "crvdata/PDPUNCH.h"
#include "crvm2/projectdocs/coded_entry.h"
#include "crvm2/projectdocs/form_controls.h"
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

struct PunchList : crv::WindowManager {
    PunchList() : WindowManager("BrowsePunchList", "Punch List Items")
    {
        addFile(crvjc::jcheaderFiles());
        procedure(1, crvjc::LOOKUPJCHEADER);
        procedure(2, UpdatePunchList);
    }
    crv::Str<10> SelectedJob;
    uint8_t icon = 0;
    projectdocs::CodedEntry job;
    int jobLookup = 0;
    crv::BrowseClass* list = nullptr;

    int run(int number, int req) override
    {
        if (number == 2 && req == Request::Insert)
            PDP.JobID = SelectedJob; // the new item's job, as the list's range has it
        return WindowManager::run(number, req);
    }
    using WindowManager::run;

    int takeAccepted() override
    {
        int lv;
        if (field() == job.entry)
            lv = projectdocs::checkCodedEntry(*this, job);
        else if (field() == jobLookup)
            lv = projectdocs::pressLookup(*this, job);
        else
            return WindowManager::takeAccepted();
        if (!refused())
            list->reset();
        return lv;
    }
};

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
    PunchList w;
    crv::Window& win = w.window();
    const int jobEntry = w.entry("&Job ID:", {ref(w.SelectedJob), "SelectedJob"}, "@s10");
    w.job = projectdocs::jobEntry(jobEntry, 1, w.SelectedJob);
    w.jobLookup = projectdocs::lookupButton(w, jobEntry, "?LookupJob");
    win.string({ref(JCH.JobName), "JCH:JobName"}, "@s50");

    struct Icons : crv::BrowseClass {
        using BrowseClass::BrowseClass;
        uint8_t* icon = nullptr;
        void setQueueRecord() override { *icon = PDP.Closed == 1 ? 2 : 1; } // 1 open, 2 completed
    } b(w, projectdocs::pdpunchFiles());
    b.icon = &w.icon;
    w.list = &b;
    b.list({{"", ref(w.icon), "n1", 12},
            {"Item Number", ref(PDP.ItemNumber), "s15", 60},
            {"Description", ref(PDP.Description), "s255", 160},
            {"Entered By", ref(PDP.LoggedBy), "s30", 80},
            {"Date Issued", ref(PDP.IssueDate), "d1b", 40, 'R'}});
    b.sortOrders({{"", PDPUNCH.KeyJobID, ref(PDP.JobID)}});
    b.range(ref(PDP.JobID), ref(w.SelectedJob));
    b.standardButtons();
    w.helpButton = win.button("&Help");
    b.updateForm(2);
    fillNameLists();
    w.WindowManager::run();
}

} // namespace crvm2
