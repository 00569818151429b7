#include "crvdata/APVENDOR.h"
#include "crvdata/PDPUNCH.h"
#include "crvdata/USERDEF.h"
#include "crvm2/projectdocs/form_controls.h"
#include "crvm2/projectdocs/name_lists.h"
#include "crvm2/projectdocs/project_files.h"
#include "crvm2/projectdocs/projectdocs.h"
#include "crvm2/projectdocs/user_names.h"
#include "platform/crvdata/globals/globals.h"
#include "platform/framework/window/form_manager.h"
#include "platform/runtime/window/dialogs.h"
#include "platform/siblings/crvap/crvap.h"

namespace crvm2 {

using namespace crvdata;
using crv::ref;

namespace {

// The captions of the five areas, shared by every punch item: made the first time.
void readCaptions()
{
    crv::FileManager& captions = projectdocs::userdefFiles();
    USERDEF.clear();
    USD.File = "PDPunch";
    if (captions.tryFetch(USERDEF.KeyFile) == 0)
        return;
    USERDEF.clear();
    if (int e = USERDEF.primeAutoInc())
        crv::message(std::string(crv::data::errorText(e)) + " Autoincrementing UserDef", "Punch List Items", crv::Icon::Exclamation);
    USD.File = "PDPunch";
    USD.U1 = "Area 1";
    USD.U2 = "Area 2";
    USD.U3 = "Area 3";
    USD.U4 = "Area 4";
    USD.U5 = "Area 5";
    if (int e = captions.tryInsert())
        crv::message(std::string(crv::data::errorText(e)) + " Inserting UserDef", "Punch List Items", crv::Icon::Exclamation);
    else
        captions.tryFetch(USERDEF.KeyFile); // so that OK writes the record back
}

struct PunchForm : crv::FormManager {
    PunchForm() : FormManager("UpdatePunchList", "Update the PDPunch File", projectdocs::pdpunchFiles())
    {
        insertTitle = "Adding a Punch List Item";
        changeTitle = "Changing a Punch List Item";
        addFile(projectdocs::userdefFiles());
        addFile(crvap::apvendorFiles());
        procedure(1, crvap::BROWSEAPVENDOR);
        cancelAsks = false;
    }
    crv::Str<20> jobString;
    uint8_t editPrompts = 0;
    int itemNumber = 0, description = 0, editCheck = 0, loggedBy = 0, inspectedBy = 0;
    std::vector<int> captionLabels, captionEntries;
    std::vector<std::pair<int, crv::Str<50>*>> vendorLookups;
    projectdocs::CalendarButtons calendars;
    int loggedLookup = 0, inspectorLookup = 0;

    int init() override
    {
        const int lv = FormManager::init();
        if (lv == crv::level::Benign)
            readCaptions();
        jobString = "Job " + PDP.JobID.str();
        return lv;
    }

    // The job comes from the list's range.
    void primeFields() override
    {
        const std::string name = projectdocs::signedOnUserName();
        PDP.LoggedBy = name.empty() ? USERID.str() : name;
    }

    void showCaptions()
    {
        for (int feq : captionLabels)
            window().ctl(feq).hide = editPrompts == 1;
        for (int feq : captionEntries)
            window().ctl(feq).hide = editPrompts != 1;
        window().display();
    }

    int takeAccepted() override
    {
        const int f = field();
        if (f == editCheck) {
            showCaptions();
            return crv::level::Notify;
        }
        if (f == loggedLookup || f == inspectorLookup) {
            window().update();
            const bool picked = f == loggedLookup ? projectdocs::pickName(projectdocs::BrowseUserQ, PDP.LoggedBy)
                                                  : projectdocs::pickName(projectdocs::BrowseInspectorQ, PDP.InspectedBy);
            window().display();
            if (picked)
                window().select(f == loggedLookup ? loggedBy : inspectedBy);
            return crv::level::Notify;
        }
        for (auto [button, target] : vendorLookups)
            if (f == button) {
                window().update();
                if (run(1, Request::Select) == Response::Completed)
                    *target = APV.VendorName;
                window().display();
                return crv::level::Notify;
            }
        if (calendars.take(*this, f))
            return crv::level::Notify;
        return FormManager::takeAccepted();
    }

    int takeCompleted() override
    {
        window().update();
        // An item needs its number and description; the focus goes to the one missing.
        if (!viewOnly() && (PDP.ItemNumber.blank() || PDP.Description.blank())) {
            window().select(PDP.ItemNumber.blank() ? itemNumber : description);
            return crv::level::Notify;
        }
        const int lv = FormManager::takeCompleted();
        // Captions retyped in a form that only views an item are not written.
        if (!viewOnly())
            projectdocs::userdefFiles().tryUpdate();
        projectdocs::InspectorQ.add(PDP.InspectedBy.view());
        projectdocs::UserQ.add(PDP.LoggedBy.view());
        return lv;
    }
};

} // namespace

void UpdatePunchList()
{
    PunchForm f;
    crv::Window& w = f.window();
    std::vector<int> history;
    auto keep = [&](int feq) { history.push_back(feq); return feq; };
    auto remember = [&](int feq) { f.remembered.push_back(feq); return feq; };
    auto both = [&](int feq) { return remember(keep(feq)); };
    auto vendorButton = [&](int entry, crv::Str<50>& target) {
        f.vendorLookups.emplace_back(projectdocs::lookupButton(f, entry, {}), &target);
    };
    w.group("General Information");
    f.itemNumber = both(f.entry("&Item Number:", {ref(PDP.ItemNumber), "PDP:ItemNumber"}, "@s15"));
    f.description = keep(projectdocs::notes(f, "&Description:", PDP.Description, "PDP:Description"));
    crv::Str<40>* captions[] = {&USD.U1, &USD.U2, &USD.U3, &USD.U4, &USD.U5};
    crv::Str<20>* areas[] = {&PDP.UD1, &PDP.UD2, &PDP.UD3, &PDP.UD4, &PDP.UD5};
    for (int i = 0; i < 5; ++i) {
        const std::string n = std::to_string(i + 1);
        f.captionLabels.push_back(w.string({ref(*captions[i]), "?Caption" + n}, "@s40"));
        f.captionEntries.push_back(remember(w.entry({ref(*captions[i]), "USD:U" + n}, "@s20")));
        w.ctl(f.captionEntries.back()).hide = true;
        const int area = both(w.entry({ref(*areas[i]), "PDP:UD" + n}, "@s20"));
        // The caption, or the entry that retypes it, stands where the area's prompt would.
        w.ctl(f.captionLabels.back()).serves = w.ctl(f.captionEntries.back()).serves = area;
    }
    w.string({ref(f.jobString), "?JOBSTRING"}, "@s20");
    f.editCheck = w.check("Edit Prompts", {ref(f.editPrompts), "?EditPrompts"});
    w.group("Additional Information");
    f.loggedBy = both(f.entry("&Entered by:", {ref(PDP.LoggedBy), "PDP:LoggedBy"}, "@s30"));
    f.loggedLookup = projectdocs::lookupButton(f, f.loggedBy, "?LookupLoggedBy");
    vendorButton(both(f.entry("C&onsultant:", {ref(PDP.Consultant), "PDP:Consultant"}, "@s50")), PDP.Consultant);
    f.inspectedBy = both(f.entry("Inspected &by:", {ref(PDP.InspectedBy), "PDP:InspectedBy"}, "@s50"));
    f.inspectorLookup = projectdocs::lookupButton(f, f.inspectedBy, "?LookupInspectedBy");
    vendorButton(both(f.entry("Con&tractor:", {ref(PDP.Contractor), "PDP:Contractor"}, "@s50")), PDP.Contractor);
    both(f.entry("Contr. Contact:", {ref(PDP.ContractorContact), "PDP:ContractorContact"}, "@s30"));
    vendorButton(both(f.entry("&Supplier:", {ref(PDP.Supplier), "PDP:Supplier"}, "@s50")), PDP.Supplier);
    w.group("Tracking Dates");
    const std::pair<const char*, crv::Date*> dates[] = {
        {"Inspected:", &PDP.InspectedDate}, {"Received:", &PDP.ReceivedDate},
        {"Issued:", &PDP.IssueDate}, {"Sch. Completion:", &PDP.ScheduledCompletionDate},
        {"Completed:", &PDP.CompletionDate}, {"Re-Inspected:", &PDP.ReinspectionDate},
        {"Signed Off:", &PDP.SignOffDate}};
    const char* names[] = {"PDP:InspectedDate", "PDP:ReceivedDate", "PDP:IssueDate", "PDP:ScheduledCompletionDate",
                           "PDP:CompletionDate", "PDP:ReinspectionDate", "PDP:SignOffDate"};
    for (size_t i = 0; i < std::size(dates); ++i)
        f.calendars.add(f, keep(projectdocs::dateSpin(f, dates[i].first, *dates[i].second, names[i])), *dates[i].second);
    w.group("Notes");
    keep(projectdocs::notes(f, "", PDP.Notes, "PDP:Notes"));
    keep(w.check("Completed", {ref(PDP.Closed), "PDP:Closed"}));
    projectdocs::runForm(f, history);
}

} // namespace crvm2
