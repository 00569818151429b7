// The selection of the all-jobs overview: a superintendent, a project manager, inactive jobs,
// a range of jobs and a department, edited on the "Job Overview" limits record in the buffer.
#include <cstdlib>
#include <string>
#include <tuple>
#include <utility>

#include "crvdata/GLDEP.h"
#include "crvdata/JCHEADER.h"
#include "crvdata/JCLIMITS.h"
#include "crvdata/PREMP.h"
#include "crvdata/SYSTEMS.h"
#include "crvm2/frame/field_navigator.h"
#include "crvm2/overview/jobs/all_jobs.h"
#include "crvm2/overview/jobs/job_layout.h"
#include "crvm2/overview/jobs/sign_in_files.h"
#include "crvm2/overview/jobs/sign_in_values.h"
#include "platform/crvdata/globals/globals.h"
#include "platform/framework/window/window_manager.h"
#include "platform/runtime/data/errors.h"
#include "platform/runtime/queue/queue.h"
#include "platform/runtime/window/dialogs.h"
#include "platform/siblings/crvgl/crvgl.h"
#include "platform/siblings/crvjc/crvjc.h"
#include "platform/siblings/crvmisc/limit_lists.h"

namespace crvm2 {

using namespace crvdata;

namespace {

struct PersonRow {
    crv::Str<30> Name;
    uint32_t EmployeeID = 0;
};
crv::QueueFields queueFields(PersonRow& r) { return {{"Name", crv::ref(r.Name)}, {"EmployeeID", crv::ref(r.EmployeeID)}}; }

class LimitsWindow : public crv::WindowManager {
public:
    LimitsWindow() : WindowManager("LimitJobOverview", "Limit Jobs"), nav_(window())
    {
        crv::Window& w = window();
        w.icon = "mtools.ico";
        w.width = 300;
        w.height = 196;
        place(w.group("  Project Managers"), "?GROUP1", 4, 4, 292, 52);
        selectSuper_ = w.check("Limit to Specific Superintendent", {crv::ref(JCL.SELECTSUPERVISOR), "JCL:SELECTSUPERVISOR"});
        place(selectSuper_, "?JCL:SELECTSUPERVISOR", 10, 14, 150, 10);
        supers_ = droplist({crv::ref(JCL.SUPERVISOR), "JCL:SUPERVISOR"}, superRows_, "?JCL:SUPERVISOR", 166, 13);
        selectManager_ = w.check("Limit to Specific Project Manager", {crv::ref(JCL.SELECTMANAGER), "JCL:SELECTMANAGER"});
        place(selectManager_, "?JCL:SELECTMANAGER", 10, 34, 150, 10);
        managers_ = droplist({crv::ref(JCL.MANAGER), "JCL:MANAGER"}, managerRows_, "?JCL:MANAGER", 166, 33);
        place(w.group("  Job Status"), "?GROUP2", 4, 58, 292, 22);
        place(w.check("Display Inactive Jobs", {crv::ref(JCL.TYPEE), "JCL:TYPEE"}), "?JCL:TYPEE", 10, 67, 110, 10);
        place(w.group("  Jobs"), "?GROUP3", 4, 82, 292, 62);
        option_ = w.option("", {crv::ref(JCL.SELECTEDJOBS), "JCL:SELECTEDJOBS"});
        place(option_, "?JCL:SELECTEDJOBS", 10, 90, 280, 12);
        w.inside(option_);
        place(w.radio("All Jobs", crv::Value(0)), "?ALLJOBS", 10, 91, 50, 10);
        place(w.radio("Range of Jobs", crv::Value(1)), "?RANGEOFJOBS", 70, 91, 64, 10);
        place(w.radio("List", crv::Value(2)), "?LISTOFJOBS", 144, 91, 40, 10);
        w.inside(0);
        std::tie(fromPrompt_, from_, fromLookup_, fromName_) =
            rangeEnd("From", "?FROMPROMPT", {crv::ref(JCL.JobFrom), "JCL:JobFrom"}, "?JCL:JOBFROM", "?CALLLOOKUP",
                     {crv::ref(fromName), "JOBFROMDESC"}, "?JOBFROMDESC", 106);
        std::tie(toPrompt_, to_, toLookup_, toName_) =
            rangeEnd("To", "?TOPROMPT", {crv::ref(JCL.JobTo), "JCL:JobTo"}, "?JCL:JOBTO", "?CALLLOOKUP:2",
                     {crv::ref(toName), "JOBTODESC"}, "?JOBTODESC", 120);
        editList_ = w.button("Edit Job List");
        place(editList_, "?EDITJOBLIST", 200, 105, 90, 15);
        place(w.group("  Departments"), "?DEPARTMENTGROUP", 4, 146, 292, 28);
        selectRef_ = w.check("Limit to Specific Department", {crv::ref(JCL.SELECTEDREF), "JCL:SELECTEDREF"});
        place(selectRef_, "?JCL:SELECTEDREF", 10, 156, 150, 10);
        ref_ = w.entry({crv::ref(JCL.REFFROM), "JCL:REFFROM"}, "@n_6b");
        place(ref_, "?JCL:REFFROM", 166, 155, 30, 11);
        refLookup_ = w.button("...");
        place(refLookup_, "?CALLLOOKUP:3", 198, 155, 10, 11);
        w.ctl(refLookup_).skip = true;
        refName_ = w.string({crv::ref(departmentName), "DEPARTMENTDESC"}, "@s50");
        place(refName_, "?DEPARTMENTDESC", 210, 156, 82, 10);
        ok_ = w.button("OK");
        place(ok_, "?CLOSE", 240, 178, 54, 15);
        w.ctl(ok_).isDefault = true;
        addService(nav_);
        w.ctl(from_).upper = w.ctl(to_).upper = true;
        remembered = {from_, to_};
        // Opened here too, so the window works when another module calls it by itself.
        addFile(jobs::jclimitsFiles());
        addFile(jobs::limlistFiles());
    }

    void open() override
    {
        fill(superRows_, false);
        fill(managerRows_, true);
        crv::Window& w = window();
        SYSTEMS.open();
        SYSTEMS.set();
        const bool departments = SYSTEMS.next() == 0 && SYS.IncomeStatementDepartments == 1;
        SYSTEMS.close();
        w.ctl(selectRef_).disable = !departments;
        if (OvManagerMode == 1)
            w.ctl(selectManager_).disable = true;
        enable();
        names();
        WindowManager::open();
    }

    int takeAccepted() override
    {
        const int f = field();
        if (f == supers_ || f == managers_) {
            const bool manager = f == managers_;
            crv::Queue<PersonRow>& rows = manager ? managerRows_ : superRows_;
            if (const size_t r = window().choice(f); r && rows.get(r) == 0)
                (manager ? JCL.ManagerID : JCL.SupervisorID) = rows.EmployeeID;
        } else if (f == selectSuper_ || f == selectManager_ || f == selectRef_ || f == option_) {
            enable();
        } else if ((f == from_ || f == to_) && !acceptingAll()) {
            crv::Str<10>& job = f == from_ ? JCL.JobFrom : JCL.JobTo;
            if (!job.blank() && !jobExists(job) && !pickJob(job)) {
                window().select(f);
                return crv::level::Benign;
            }
            names();
        } else if (f == fromLookup_ || f == toLookup_) {
            window().update();
            pickJob(f == fromLookup_ ? JCL.JobFrom : JCL.JobTo);
            names();
        } else if (f == ref_ && !acceptingAll()) {
            if (JCL.REFFROM != 0 && !departmentExists(JCL.REFFROM) && !pickDepartment()) {
                window().select(f);
                return crv::level::Benign;
            }
            names();
        } else if (f == refLookup_) {
            window().update();
            pickDepartment();
            names();
        } else if (f == editList_) {
            // The list window's owner and type, given for its call only.
            const crv::Str<10> job = JOBFIELD;
            const crv::Str<3000> filter = REPORTFILTER;
            JOBFIELD = "JCLimits";
            REPORTFILTER = "JobID";
            crvmisc::UPDATELIMLIST();
            JOBFIELD = job;
            REPORTFILTER = filter;
        } else if (f == ok_) {
            if (save() != 0)
                crv::message(crv::data::error() + " Saving JCLimits", "", crv::Icon::None);
            close();
        }
        window().display();
        return WindowManager::takeAccepted();
    }

    crv::Str<35> fromName, toName;
    crv::Str<50> departmentName;

private:
    int droplist(crv::Use use, crv::Queue<PersonRow>& rows, const char* label, int x, int y)
    {
        const int f = window().dropList(std::move(use), "");
        crv::Control& c = window().ctl(f);
        c.hasFromItems = false;
        c.from = &rows;
        c.setFormat("120L@s30@");
        place(f, label, x, y, 124, 12);
        return f;
    }

    void place(int feq, const char* label, int x, int y, int width, int height)
    {
        placeAt(window(), feq, label, x, y, width, height);
    }

    // One end of the job range on one line: its prompt, the job entry, the entry's look-up button
    // and the job's name, declared and returned in that order.
    std::tuple<int, int, int, int> rangeEnd(const char* prompt, const char* promptLabel, crv::Use job, const char* jobLabel,
                                            const char* lookupLabel, crv::Use name, const char* nameLabel, int y)
    {
        crv::Window& w = window();
        const int p = w.prompt(prompt);
        place(p, promptLabel, 10, y, 20, 10);
        const int entry = w.entry(std::move(job), "@s10");
        place(entry, jobLabel, 32, y - 1, 42, 11);
        const int lookup = w.button("...");
        place(lookup, lookupLabel, 76, y - 1, 10, 11);
        w.ctl(lookup).skip = true;
        const int shown = w.string(std::move(name), "@s35");
        place(shown, nameLabel, 88, y, 106, 10);
        return {p, entry, lookup, shown};
    }

    void fill(crv::Queue<PersonRow>& rows, bool managers)
    {
        rows.free();
        if (jobs::prempFiles().open() != 0)
            return;
        PREMP.set(PREMP.KeyEmployeeName);
        while (PREMP.next() == 0)
            if (managers ? PRE.ProjectManager == 1 : PRE.Superintendent == 1) {
                rows.Name = PRE.FullName.clip();
                rows.EmployeeID = PRE.EmployeeID;
                rows.add();
            }
        jobs::prempFiles().close();
    }

    static bool jobExists(const crv::Str<10>& id)
    {
        const crv::Str<10> keep = JCH.JobID;
        bool found = false;
        if (crvjc::jcheaderFiles().open() == 0) {
            JCHEADER.clear();
            JCH.JobID = id;
            found = JCHEADER.fetch(JCHEADER.KeyJobID) == 0;
            crvjc::jcheaderFiles().close();
        }
        JCH.JobID = keep;
        return found;
    }

    // The job browse, opened at the job typed; a choice goes into the field.
    bool pickJob(crv::Str<10>& field)
    {
        JCH.JobID = field;
        GLOBALREQUEST = 4;
        crvjc::BROWSEJCHEADER();
        if (GLOBALRESPONSE != 1)
            return false;
        field = JCH.JobID;
        return true;
    }

    // A record asked for with the insert request, or none at all, is new: it is added as the
    // overview's own.
    int save()
    {
        if (request != Request::Insert && JCL.LimitID != 0)
            return JCLIMITS.put();
        if (JCL.LimitID == 0 && JCLIMITS.primeAutoInc() != 0)
            return -1;
        if (JCL.Report.blank())
            JCL.Report = "Job Overview";
        if (JCL.UserID.blank())
            JCL.UserID = USERID;
        return JCLIMITS.add();
    }

    static bool departmentExists(int32_t number)
    {
        bool found = false;
        if (GLDEP.open() == 0) {
            GLDEP.clear();
            GLD.DepartmentID = std::to_string(number);
            found = GLDEP.fetch(GLDEP.KeyDepartmentID) == 0;
            GLDEP.close();
        }
        return found;
    }

    // The department browse, opened at the number typed; a choice goes into the limit.
    bool pickDepartment()
    {
        if (GLDEP.open() != 0)
            return false;
        GLDEP.clear();
        GLD.DepartmentID = std::to_string(JCL.REFFROM);
        GLOBALREQUEST = 4;
        crvgl::BROWSEGLDEP();
        const bool chosen = GLOBALRESPONSE == 1;
        if (chosen)
            JCL.REFFROM = decltype(JCL.REFFROM)(std::atol(std::string(GLD.DepartmentID.clip()).c_str()));
        GLDEP.close();
        return chosen;
    }

    void enable()
    {
        crv::Window& w = window();
        w.ctl(supers_).disable = JCL.SELECTSUPERVISOR != 1;
        w.ctl(managers_).disable = JCL.SELECTMANAGER != 1;
        w.ctl(ref_).disable = w.ctl(refLookup_).disable = w.ctl(refName_).disable = JCL.SELECTEDREF != 1;
        for (int f : {fromPrompt_, from_, fromLookup_, fromName_, toPrompt_, to_, toLookup_, toName_})
            w.ctl(f).disable = JCL.SELECTEDJOBS != 1;
        w.ctl(editList_).disable = JCL.SELECTEDJOBS != 2;
    }

    void names()
    {
        const crv::Str<10> keep = JCH.JobID;
        auto jobName = [](const crv::Str<10>& id) {
            JCHEADER.clear();
            JCH.JobID = id;
            return JCHEADER.fetch(JCHEADER.KeyJobID) == 0 ? std::string(JCH.JobName.clip()) : std::string();
        };
        if (crvjc::jcheaderFiles().open() == 0) {
            fromName = jobName(JCL.JobFrom);
            toName = jobName(JCL.JobTo);
            crvjc::jcheaderFiles().close();
        }
        JCH.JobID = keep;
        departmentName = "";
        if (JCL.SELECTEDREF == 1 && GLDEP.open() == 0) {
            GLDEP.clear();
            GLD.DepartmentID = std::to_string(JCL.REFFROM);
            if (GLDEP.fetch(GLDEP.KeyDepartmentID) == 0)
                departmentName = GLD.Description.clip();
            GLDEP.close();
        }
    }

    FieldNavigatorClass nav_;
    crv::Queue<PersonRow> superRows_, managerRows_;
    int selectSuper_ = 0, supers_ = 0, selectManager_ = 0, managers_ = 0, option_ = 0, fromPrompt_ = 0, from_ = 0,
        fromName_ = 0, toPrompt_ = 0, to_ = 0, toName_ = 0, selectRef_ = 0, ref_ = 0, refName_ = 0, ok_ = 0, editList_ = 0, fromLookup_ = 0, toLookup_ = 0, refLookup_ = 0;
};

} // namespace

void LimitJobOverview()
{
    LimitsWindow w;
    w.run();
}

} // namespace crvm2
