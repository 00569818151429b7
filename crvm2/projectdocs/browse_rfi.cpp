#include "crvdata/JCHEADER.h"
#include "crvdata/PDRFI.h"
#include "crvm2/projectdocs/form_controls.h"
#include "crvm2/projectdocs/job_entry.h"
#include "crvm2/projectdocs/project_files.h"
#include "crvm2/projectdocs/projectdocs.h"
#include "platform/crvdata/globals/globals.h"
#include "platform/framework/browse/browse_class.h"
#include "platform/siblings/crvjc/crvjc.h"

namespace crvm2 {

using namespace crvdata;
using crv::ref;

namespace {

struct RfiList : crv::WindowManager {
    RfiList() : WindowManager("BrowseRFI", "Requests For Information")
    {
        addFile(crvjc::jcheaderFiles());
        procedure(1, crvjc::BROWSEJCHEADER);
        procedure(2, UpdatePDRFI);
    }
    crv::Str<10> SelectedJob;
    crv::Str<50> jobName;
    crv::CodedEntry job;
    crv::BrowseClass* list = nullptr;

    int run(int number, int req) override
    {
        // A new RFI belongs to the job the list shows, not to whichever job was read last.
        if (number == 2 && req == Request::Insert)
            JCH.JobID = SelectedJob;
        return WindowManager::run(number, req);
    }
    using WindowManager::run;

    int print = 0;
    // Printing has a window of its own: the RFI printing limits.
    int takeAccepted() override
    {
        if (field() == print && print) {
            LimitPrintRFIs();
            if (list)
                list->reset();
            return crv::level::Notify;
        }
        return WindowManager::takeAccepted();
    }
};

} // namespace

void BrowseRFI()
{
    RfiList w;
    crv::Window& win = w.window();
    const int jobEntry = w.entry("&Job:", {ref(w.SelectedJob), "SelectedJob"}, "@s10");
    w.remembered = {jobEntry};
    w.job = projectdocs::jobEntry(jobEntry, 1, w.SelectedJob, &w.jobName);
    w.job.lookup = projectdocs::lookupButton(w, jobEntry, "?LookupJob");
    win.ctl(win.string({ref(w.jobName), "?JobName"}, "@s50")).serves = jobEntry; // the job's name beside it

    crv::BrowseClass b(w, projectdocs::pdrfiFiles());
    w.list = &b;
    b.list({{"Number", ref(PDR.Number), "s15", 53},
            {"Date", ref(PDR.RFIDate), "d1b", 37, 'R'},
            {"Sent To", ref(PDR.SentTo), "s30", 62},
            {"Subject", ref(PDR.Subject), "s100", 67},
            {"Information Requested", ref(PDR.InfoRequested), "s255", 1020}});
    b.sortOrders({{"", PDRFI.KeyNumber, ref(PDR.Number)}});
    b.bindFilter("SelectedJob", ref(w.SelectedJob));
    b.setFilter("(PDR:JobID=SelectedJob)");
    b.standardButtons();
    const int print = win.button("&Print");
    w.print = print;
    w.helpButton = win.button("&Help");
    b.updateForm(2);
    projectdocs::FittedColumns fit(w, b);
    // The list follows the job, even one that was refused.
    w.job.after = [&] {
        if (w.SelectedJob.blank())
            w.jobName.clear();
        b.reset();
        win.display();
    };
    w.job.notTaken = [&, clearName = w.job.notTaken] {
        clearName();
        b.reset();
    };
    w.addService(w.job);
    w.WindowManager::run();
}

} // namespace crvm2
