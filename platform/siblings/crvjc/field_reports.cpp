// The job's field reports in their least form: each cost line of the job in JOBFIELD with what
// the field last reported (percent complete, cost to complete, additional cost to complete),
// changed through a form of those three figures.
#include "crvdata/JCCOST.h"
#include "platform/crvdata/globals/globals.h"
#include "platform/framework/browse/browse_class.h"
#include "platform/framework/window/form_manager.h"
#include "platform/siblings/crvjc/crvjc.h"
#include "platform/siblings/crvjc/field_reports.h"
#include "platform/runtime/window/dialogs.h"

namespace crvjc {

using namespace crvdata;

namespace {

class FieldReportForm : public crv::FormManager {
public:
    FieldReportForm() : FormManager("UpdateFieldReport", "Field Report", jccostFiles()) {}
    int writeRecord() override
    {
        if (JCC.PercentComplete < crv::Number(0) || JCC.PercentComplete > crv::Number(100)) {
            crv::message("The percent complete is a figure from 0 to 100.", "Field Report", crv::Icon::Exclamation);
            return 1;
        }
        return FormManager::writeRecord();
    }
};

void updateFieldReport()
{
    FieldReportForm f;
    crv::Window& w = f.window();
    w.prompt("Cost Code:");
    w.string({crv::ref(JCC.EntryMask), "JCC:EntryMask"}, "@s14");
    w.prompt("Description:");
    w.string({crv::ref(JCC.Description), "JCC:Description"}, "@s50");
    f.entry("Percent Complete:", {crv::ref(JCC.PercentComplete), "JCC:PercentComplete"}, "@n-9.2");
    f.entry("Cost to Complete:", {crv::ref(JCC.CostToCompleteReported), "JCC:CostToCompleteReported"}, "@n-15.2");
    f.entry("Additional Cost to Complete:", {crv::ref(JCC.AddlCostToCompleteReported), "JCC:AddlCostToCompleteReported"},
            "@n-15.2");
    f.standardButtons();
    f.run();
}

} // namespace

void BROWSEFIELDREPORT()
{
    crv::Str<10> job = JOBFIELD;
    JOBFIELD = "";
    crv::WindowManager w("BrowseFieldReport", "Field Reports for Job " + std::string(job.clip()));
    crv::BrowseClass b(w, jccostFiles());
    b.list({{"Cost Code", crv::ref(JCC.EntryMask), "s14", 60},
            {"Description", crv::ref(JCC.Description), "s100", 150},
            {"% Complete", crv::ref(JCC.PercentComplete), "n-9.2", 44, 'R'},
            {"Cost to Complete", crv::ref(JCC.CostToCompleteReported), "n-15.2", 64, 'R'},
            {"Additional", crv::ref(JCC.AddlCostToCompleteReported), "n-15.2", 64, 'R'}});
    b.sortOrders({{"", JCCOST.KeyJobCodeType, crv::ref(JCC.EntryMask)}});
    b.range(crv::ref(JCC.JobID), crv::ref(job));
    b.changeButton = w.window().button("&Change");
    b.updateForm(updateFieldReport);
    b.closeButton = w.window().button("&Close");
    w.run();
}

} // namespace crvjc
