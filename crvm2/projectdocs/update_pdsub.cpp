#include "crvdata/JCCOST.h"
#include "crvdata/JCHEADER.h"
#include "crvdata/PDSUB.h"
#include "crvdata/PDSUBDET.h"
#include "crvm2/projectdocs/cost_codes.h"
#include "crvm2/projectdocs/form_controls.h"
#include "crvm2/projectdocs/job_entry.h"
#include "crvm2/projectdocs/project_files.h"
#include "crvm2/projectdocs/projectdocs.h"
#include "platform/crvdata/globals/globals.h"
#include "platform/framework/browse/browse_class.h"
#include "platform/framework/window/coded_entry.h"
#include "platform/framework/window/form_manager.h"
#include "platform/siblings/crvjc/crvjc.h"

namespace crvm2 {

using namespace crvdata;
using crv::ref;

namespace {

struct PackageForm : crv::FormManager {
    PackageForm() : FormManager("UpdatePDSub", "Update the PDSub File", projectdocs::pdsubRelations().files(),
                                &projectdocs::pdsubRelations())
    {
        insertTitle = "Adding a PDSub Record";
        changeTitle = "Changing a PDSub Record";
        startPosition = false;
        addFile(crvjc::jccostFiles());
        addFile(crvjc::jcheaderFiles());
        procedure(1, crvjc::LOOKUPJCCOST);
        procedure(2, UpdatePDSubDet);
        procedure(3, crvjc::LOOKUPJCHEADER);
    }

    int kill() override
    {
        // Items added to a package that is then not saved would belong to no package.
        if (request == Request::Insert && !saved())
            deleteItems();
        return FormManager::kill();
    }

    void deleteItems()
    {
        PDSUBDET.clear();
        PDSD.SubID = PDS.SubID;
        std::vector<int64_t> items;
        PDSUBDET.set(PDSUBDET.KeySubID, PDSUBDET.KeySubID);
        while (PDSUBDET.next() == 0 && PDSD.SubID == PDS.SubID)
            items.push_back(PDSUBDET.position());
        for (int64_t at : items)
            if (PDSUBDET.reget(at) == 0)
                projectdocs::pdsubdetFiles().remove();
    }
};

// The name of the package's job, for the line beside its entry.
std::string jobName()
{
    if (PDS.JobID.blank())
        return {};
    JCH.JobID = PDS.JobID;
    return crvjc::jcheaderFiles().tryFetch(JCHEADER.KeyJobID) == 0 ? JCH.JobName.str() : std::string();
}

} // namespace

void UpdatePDSub()
{
    PackageForm f;
    crv::Window& w = f.window();
    crv::CodedEntry costCode;
    crv::Str<50> job;
    const int sheet = w.sheet();
    w.inside(sheet);
    const int general = w.tab("General Information");
    const int tracking = w.tab("Tracking");
    w.inside(general);
    // The package's job: its cost code is looked up among that job's cost lines.
    std::vector<int>& kept = f.remembered;
    const int jobId = f.entry("&Job:", {ref(PDS.JobID), "PDS:JobID"}, "@s10");
    kept.push_back(jobId);
    crv::CodedEntry jobCheck = projectdocs::jobEntry(jobId, 3, PDS.JobID, &job);
    jobCheck.lookup = projectdocs::lookupButton(f, jobId, "?LookupJob");
    const int jobString = w.string({ref(job), "?JobLine"}, "@s50");
    w.ctl(jobString).serves = jobId;
    kept.push_back(f.entry("&Trade:", {ref(PDS.Trade), "PDS:Trade"}, "@s100"));
    kept.push_back(f.entry("&Number:", {ref(PDS.Number), "PDS:Number"}, "@s15"));
    kept.push_back(f.entry("&Vendor:", {ref(PDS.Vendor), "PDS:Vendor"}, "@s50"));
    kept.push_back(costCode.entry = f.entry("C&ost Code:", {ref(PDS.CostCode), "PDS:CostCode"}, "@s14"));
    costCode.lookup = projectdocs::lookupButton(f, costCode.entry, "?LookupCostCode", false);
    kept.push_back(f.entry("&Supplier:", {ref(PDS.Supplier), "PDS:Supplier"}, "@s50"));
    f.entry("&Revision:", {ref(PDS.Revision), "PDS:Revision"}, "@n6b");
    kept.push_back(f.entry("Co&nsultant:", {ref(PDS.Consultant), "PDS:Consultant"}, "@s50"));
    kept.push_back(f.entry("&Description:", {ref(PDS.Description), "PDS:Description"}, "@s100"));
    w.inside(w.group("Details"));
    crv::BrowseClass items(f, projectdocs::pdsubdetFiles());
    const int itemList = items.list({{"", ref(PDSD.Closed), "n3", 12, 'R'},
                                     {"Item", ref(PDSD.Item), "s30", 60},
                                     {"Description", ref(PDSD.Description), "s100", 100},
                                     {"Action", ref(PDSD.Action), "s100", 100},
                                     {"Notes", ref(PDSD.Note1), "s255", 100}});
    w.ctl(itemList).label = "?ItemList";
    items.sortOrders({{"", PDSUBDET.KeySubID, {}, crv::Locator::None}});
    items.range(ref(PDSD.SubID), ref(PDS.SubID));
    items.insertButton = w.button("&Insert");
    items.changeButton = w.button("&Change");
    items.deleteButton = w.button("&Delete");
    items.updateForm(2);
    projectdocs::FittedColumns fit(f, items);
    w.inside(tracking);
    projectdocs::dateSpin(f, "Due Date:", PDS.DueDate, "PDS:DueDate");
    projectdocs::dateSpin(f, "Received From Consultant:", PDS.ReceivedFromConsultant, "PDS:ReceivedFromConsultant");
    projectdocs::dateSpin(f, "Received Date:", PDS.ReceivedDate, "PDS:ReceivedDate");
    projectdocs::dateSpin(f, "Date Returned:", PDS.DateReturned, "PDS:DateReturned");
    projectdocs::dateSpin(f, "Scheduled Delivery:", PDS.ScheduledDelivery, "PDS:ScheduledDelivery");
    projectdocs::dateSpin(f, "To Consultant Date:", PDS.ToConsultantDate, "PDS:ToConsultantDate");
    projectdocs::dateSpin(f, "Actual Delivery:", PDS.ActualDelivery, "PDS:ActualDelivery");
    projectdocs::dateSpin(f, "Due From Consultant:", PDS.DueFromConsultant, "PDS:DueFromConsultant");
    projectdocs::notes(f, "Notes 1:", PDS.Notes1, "PDS:Notes1");
    projectdocs::notes(f, "Notes 2:", PDS.Notes2, "PDS:Notes2");
    kept.push_back(f.entry("Package Action:", {ref(PDS.PackageAction), "PDS:PackageAction"}, "@s30"));
    kept.push_back(f.entry("Approved By:", {ref(PDS.ApprovedBy), "PDS:ApprovedBy"}, "@s30"));
    w.inside(0);

    costCode.blank = [] { return PDS.CostCode.blank(); };
    costCode.found = [] { return projectdocs::costCodeExists(PDS.JobID, PDS.CostCode); };
    costCode.pickList = 1;
    costCode.prime = [] {
        JCCOST.clear();
        JCC.JobID = PDS.JobID;
        JCC.EntryMask = PDS.CostCode;
    };
    costCode.take = [] { PDS.CostCode = JCC.EntryMask; };
    f.addService(jobCheck);
    f.addService(costCode);

    struct JobLine : crv::WindowService {
        crv::Str<50>& job;
        int feq;
        JobLine(crv::Str<50>& job, int feq) : job(job), feq(feq) {}
        void opened(crv::WindowManager& m) override
        {
            job = jobName();
            m.window().display(feq);
        }
    } line(job, jobString);
    f.addService(line);
    projectdocs::runForm(f);
}

} // namespace crvm2
