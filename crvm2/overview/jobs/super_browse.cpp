// The superintendent's jobs with their cost to date by cost type, and the totals of all of them.
#include "crvm2/overview/jobs/super_browse.h"

#include "crvdata/JCCOST.h"
#include "crvdata/JCHEADER.h"
#include "crvdata/JCLIMITS.h"
#include "crvdata/PREMP.h"
#include "crvm2/frame/send_to_buttons.h"
#include "crvm2/frame/field_navigator.h"
#include "crvm2/frame/procedure_registry.h"
#include "crvm2/overview/dashboard/window/overview_window.h"
#include "crvm2/overview/jobs/all_jobs_build.h"
#include "crvm2/overview/jobs/all_jobs_print.h"
#include "crvm2/overview/jobs/all_jobs_values.h"
#include "crvm2/overview/jobs/job_layout.h"
#include "crvm2/overview/jobs/row_colours.h"
#include "crvm2/overview/jobs/selector.h"
#include "crvm2/overview/jobs/sign_in_files.h"
#include "crvm2/overview/jobs/sign_in_values.h"
#include "platform/crvdata/globals/globals.h"
#include "platform/framework/browse/browse_class.h"
#include "platform/framework/browse/coloured_rows.h"
#include "platform/runtime/expr/binder.h"
#include "platform/runtime/expr/expression.h"
#include "platform/runtime/window/threads.h"
#include "platform/siblings/crvjc/crvjc.h"
#include "platform/siblings/crvjc/job_reports.h"
#include "platform/siblings/crvmisc/play_training.h"

namespace crvm2 {

using namespace crvdata;
using crv::ref;

namespace {

// The costs of one job by type.
struct JobCosts {
    JobMoney LaborCost, ManHours, MaterialCost, SubCost, EquipCost, GeneralCost, BurdenCost, CostsToDate;
};

JobCosts costsOf(const crv::Str<10>& job)
{
    JobCosts c;
    JCCOST.clear();
    JCC.JobID = job;
    JCCOST.set(JCCOST.KeyJobID, JCCOST.KeyJobID);
    while (JCCOST.next() == 0 && JCC.JobID == job) {
        jobs::addByCostType(c.LaborCost, c.ManHours, c.MaterialCost, c.SubCost, c.EquipCost, c.GeneralCost, c.BurdenCost);
        c.CostsToDate += JCC.CostToDate;
    }
    return c;
}

class SuperWindow : public crv::WindowManager {
public:
    SuperWindow() : WindowManager("SuperBrowseJCHeader", "Job Overview"), nav_(window()), list_(*this, crvjc::jcheaderFiles())
    {
        helpTopic = "OVBrowseJCHeader";
        helpPage = "html/OV_Superintendent_Job_Overview.htm";
        crv::Window& w = window();
        w.width = 500;
        w.height = 280;
        w.resizable = true;
        place(w.string({ref(JCH.JobName), "JCH:JobName"}, "@s30"), "?JCH:JOBNAME", 8, 6, 200, 10);
        showInactive_ = w.check("Include Inactive Jobs", {ref(showInactive), "SHOWINACTIVE"});
        place(showInactive_, "?SHOWINACTIVE", 380, 6, 110, 10);
        list_.list({{"Job ID", ref(JCH.JobID), "s10", 52},
                    {"Labor", ref(row_.LaborCost), "n-19.2", 46, 'R'},
                    {"Man Hours", ref(row_.ManHours), "n-21.2", 41, 'R'},
                    {"Material", ref(row_.MaterialCost), "n-19.2", 46, 'R'},
                    {"Subcontract", ref(row_.SubCost), "n-19.2", 46, 'R'},
                    {"Equipment", ref(row_.EquipCost), "n-19.2", 46, 'R'},
                    {"General", ref(row_.GeneralCost), "n-19.2", 46, 'R'},
                    {"Burden", ref(row_.BurdenCost), "n-19.2", 46, 'R'},
                    {"Total Costs", ref(row_.CostsToDate), "n-19.2", 60, 'R'}});
        place(list_.listFeq(), "?BROWSE1", 8, 20, 484, 200);
        // An inactive job is green in every column but its man hours.
        list_.keep({ref(JCH.Active)});
        shown_.useFor(w.ctl(list_.listFeq()));
        list_.sortOrders({{"", JCHEADER.KeyJobID, ref(JCH.JobID)}});
        int x = 8 + 52;
        const std::pair<JobMoney*, const char*> totals[] = {
            {&TOTALLABOR, "TOTALLABOR"},     {&totalManHours_, "TOTALMANHOURS"},  {&TOTALMATERIALS, "TOTALMATERIALS"},
            {&TOTALSUBCONTRACT, "TOTALSUBCONTRACT"}, {&TOTALEQUIPMENT, "TOTALEQUIPMENT"}, {&TOTALGENERAL, "TOTALGENERAL"},
            {&TOTALBURDEN, "TOTALBURDEN"},   {&GRANDTOTALCOSTS, "GRANDTOTALCOSTS"}};
        const int widths[] = {46, 41, 46, 46, 46, 46, 46, 60};
        for (size_t i = 0; i < 8; ++i) {
            // The last column runs to the list's edge, and its total with it.
            place(w.string({ref(*totals[i].first), totals[i].second}, "@n-19.2"), nullptr, x, 224,
                  i == 7 ? 8 + 484 - x : widths[i], 10);
            x += widths[i];
        }
        training_ = button("Play training video", "?TRAINING", 8, 246, 70);
        const int send = SendToButtons::button(w);
        place(send, "?SENDTO", 80, 246, 16, 14);
        sendTo_.add(send, list_, [] { return "Superintendent Job Overview (" + std::string(OvSuperintendentName.clip()) + ")"; });
        addService(sendTo_);
        print_ = button("&Print Summary Reports", "?PRINTSUMMARY", 100, 246, 84);
        view_ = button("&View Job", "?CHANGE:GENERAL", 188, 246, 54);
        closeAll_ = button("Close &All", "?CLOSEALL", 300, 246, 54);
        helpButton = button("Help", "?HELP", 358, 246, 54);
        close_ = button("Close", "?CLOSE", 438, 246, 54);
        window().ctl(close_).isCancel = true;
        addService(nav_);
        addFile(crvjc::jccostFiles());
        addFile(jobs::jclimitsFiles());
        addFile(jobs::prempFiles());
        list_.setFilter(REPORTFILTER.blank() ? "(JCH:Closed=0)" : REPORTFILTER.str());
    }

    uint8_t showInactive = 0;

    void open() override
    {
        crv::Window& w = window();
        w.title = std::string(GLO_SUPERINTENDENTTITLE.clip()) + " Job Overview (" + std::string(OvSuperintendentName.clip()) + ")";
        if (OPENMAX == 1 && MAXHEIGHT > 0)
            w.height = MAXHEIGHT;
        w.ctl(view_).disable = findProcedure("OVVIEWJCHEADER") == nullptr;
        WindowManager::open();
        totals();
    }

    int takeAccepted() override
    {
        const int f = field();
        if (f == showInactive_) {
            // The job record keeps no superintendent's name to match, so the jobs are the
            // superintendent's by their job-manager rows (the set the sign-in binds).
            REPORTFILTER = showInactive ? "JCH:Closed=0 AND OvSuperJob=1" : "JCH:Closed=0 AND JCH:Active=1 AND OvSuperJob=1";
            list_.setFilter(REPORTFILTER.str());
            totals();
        } else if (f == view_ || (f == list_.listFeq() && keyCode() == crv::key::MouseLeft2)) {
            const Procedure view = findProcedure("OVVIEWJCHEADER");
            OvWindowHeight = int16_t(window().height);
            if (view && list_.fetchSelected()) {
                GLOBALREQUEST = 2;
                view();
            }
        } else if (f == training_) {
            crvmisc::PLAYTRAINING("CNSOv");
            window().pressKey(crv::key::Tab);
        } else if (f == print_) {
            printSummary();
        } else if (f == closeAll_) {
            crv::start(CloseAll, 25000);
        } else if (f == close_) {
            close();
        }
        return WindowManager::takeAccepted();
    }

private:
    struct List : crv::BrowseClass {
        SuperWindow& w;
        List(SuperWindow& w, crv::FileManager& f) : BrowseClass(w, f), w(w) {}
        void setQueueRecord() override { w.row_ = costsOf(JCH.JobID); }
    };

    int button(const char* text, const char* label, int x, int y, int width)
    {
        return placeButton(window(), text, label, x, y, width, 16);
    }
    void place(int feq, const char* label, int x, int y, int width, int height)
    {
        placeAt(window(), feq, label, x, y, width, height);
    }

    // Every job of the filter, walked again whenever the filter changes.
    void totals()
    {
        for (JobMoney* m : {&TOTALLABOR, &totalManHours_, &TOTALMATERIALS, &TOTALSUBCONTRACT, &TOTALEQUIPMENT,
                            &TOTALGENERAL, &TOTALBURDEN, &GRANDTOTALCOSTS})
            *m = 0;
        const crv::Str<10> keep = JCH.JobID;
        crv::expr::pushBind();
        crv::expr::bindRecord(JCHEADER.desc(), JCHEADER.record());
        const crv::expr::Expression filter = crv::expr::compile(REPORTFILTER.blank() ? "(JCH:Closed=0)" : REPORTFILTER.str());
        JCHEADER.set(JCHEADER.KeyJobID);
        while (filter.ok() && JCHEADER.next() == 0) {
            if (!filter.isTrue())
                continue;
            const JobCosts c = costsOf(JCH.JobID);
            TOTALLABOR += c.LaborCost;
            totalManHours_ += c.ManHours;
            TOTALMATERIALS += c.MaterialCost;
            TOTALSUBCONTRACT += c.SubCost;
            TOTALEQUIPMENT += c.EquipCost;
            TOTALGENERAL += c.GeneralCost;
            TOTALBURDEN += c.BurdenCost;
            GRANDTOTALCOSTS += c.CostsToDate;
        }
        crv::expr::popBind();
        JCHEADER.clear();
        JCH.JobID = keep;
        JCHEADER.fetch(JCHEADER.KeyJobID);
        window().display();
    }

    void printSummary()
    {
        const uint32_t kept = JCL.LimitID;
        OvReportFormat = "M";
        OvSummaryTab = 2;
        jobs::printSummaryReport([]() -> std::function<void()> {
            PREMP.clear();
            PRE.EmployeeID = uint16_t(OvSuperEmployeeID);
            const bool found = PREMP.fetch(PREMP.KeyEmployeeID) == 0;
            const crv::Str<30> name = found ? PRE.FullName.clip() : std::string_view();
            return [name] {
                JCL.ReportTitle = "Job Cost Overview";
                JCL.SummaryOption = "A";
                JCL.IncludeInactive = 1;
                JCL.IncludeClosed = 0;
                JCL.SupervisorID = OvSuperEmployeeID;
                JCL.SUPERVISOR = name;
            };
        });
        JCLIMITS.clear();
        JCL.LimitID = kept;
        if (kept)
            JCLIMITS.fetch(JCLIMITS.KeyLimitID);
        jobs::previewBackOn();
    }

    FieldNavigatorClass nav_;
    List list_;
    crv::ColouredRows shown_{list_.rows(), 9, crv::ColouredRows::byKept(1, inactiveJobColours, {3})};
    SendToButtons sendTo_;
    JobCosts row_;
    JobMoney totalManHours_;
    int showInactive_ = 0, training_ = 0, print_ = 0, view_ = 0, closeAll_ = 0, close_ = 0;
};

} // namespace

void SuperBrowseJCHeader()
{
    SuperWindow w;
    w.run();
}

} // namespace crvm2
