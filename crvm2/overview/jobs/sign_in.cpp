// The sign-in of a project manager or a superintendent: their name from the active employees
// who hold the role and their own password, then the overview of their jobs.
#include "crvm2/overview/jobs/sign_in.h"

#include <set>
#include <string>

#include "crvdata/JCHEADER.h"
#include "crvdata/JCMANAGER.h"
#include "crvdata/PREMP.h"
#include "crvm2/frame/field_navigator.h"
#include "crvm2/overview/dashboard/module_values.h"
#include "crvm2/overview/jobs/all_jobs.h"
#include "crvm2/overview/jobs/job_layout.h"
#include "crvm2/overview/jobs/sign_in_files.h"
#include "crvm2/overview/jobs/sign_in_values.h"
#include "crvm2/overview/jobs/super_browse.h"
#include "platform/crvdata/globals/globals.h"
#include "platform/framework/window/window_manager.h"
#include "platform/runtime/data/errors.h"
#include "platform/runtime/expr/binder.h"
#include "platform/runtime/expr/expression.h"
#include "platform/runtime/queue/queue.h"
#include "platform/runtime/values/text.h"
#include "platform/runtime/window/dialogs.h"
#include "platform/runtime/window/threads.h"
#include "platform/siblings/crvpr/employee_password.h"

namespace crvm2 {

using namespace crvdata;
namespace ev = crv::event;

namespace {

struct EmployeeRow {
    crv::Str<40> Name;
    uint32_t EmployeeID = 0;
};
crv::QueueFields queueFields(EmployeeRow& r) { return {{"Name", crv::ref(r.Name)}, {"EmployeeID", crv::ref(r.EmployeeID)}}; }

enum class Role { Manager, Superintendent };

// The superintendent's job ids, kept for the bound set of a filter too long to write out.
std::set<std::string, std::less<>>& superJobs()
{
    static std::set<std::string, std::less<>> jobs;
    return jobs;
}

void readSuperJobs()
{
    superJobs().clear();
    if (jobs::jcmanagerFiles().open() != 0)
        return;
    JCMANAGER.clear();
    JCM.EmployeeID = uint16_t(OvSuperEmployeeID);
    JCMANAGER.set(JCMANAGER.KeyEmployeeID, JCMANAGER.KeyEmployeeID);
    while (JCMANAGER.next() == 0 && JCM.EmployeeID == OvSuperEmployeeID)
        if (JCM.Role.clip() == "Superintendent")
            superJobs().insert(JCM.JobID.str());
    jobs::jcmanagerFiles().close();
}

class SignInWindow : public crv::WindowManager {
public:
    explicit SignInWindow(Role role)
        : WindowManager(role == Role::Manager ? "ManagerName" : "SuperName",
                        role == Role::Manager ? "Provide Project Manager Name" : "Provide Superintendent Name"),
          role_(role), nav_(window())
    {
        crv::Window& w = window();
        w.icon = "mtools.ico";
        w.width = 190;
        w.height = 66;
        const bool manager = role == Role::Manager;
        rolePrompt_ = w.prompt(manager ? "Project Manager" : "Superintendent");
        place(rolePrompt_, manager ? "?PROJECTMANAGERPROMPT" : "?SUPERINTENDENTPROMPT", 6, 8, 62, 10);
        crv::Str<40>& name = manager ? OvManagerName : OvSuperintendentName;
        names_ = w.dropList({crv::ref(name), manager ? "OvManagerName" : "OvSuperintendentName"}, "");
        crv::Control& list = w.ctl(names_);
        list.hasFromItems = false;
        list.from = &employees_;
        list.setFormat("120L@s30@");
        place(names_, manager ? "?MANAGERNAME" : "?SUPERNAME", 70, 7, 112, 12);
        place(w.prompt("Password"), "?PASSWORD:PROMPT", 6, 26, 62, 10);
        password_ = w.entry({crv::ref(typed_), "ENTEREDPASSWORD"}, "@s10");
        w.ctl(password_).password = true;
        place(password_, "?ENTEREDPASSWORD", 70, 25, 60, 12);
        ok_ = w.button("OK");
        place(ok_, "?OKBUTTON", 84, 46, 45, 14);
        w.ctl(ok_).isDefault = true;
        cancel_ = w.button("Cancel");
        place(cancel_, "?CANCELBUTTON", 137, 46, 45, 14);
        w.ctl(cancel_).isCancel = true;
        addService(nav_);
    }

    int init() override
    {
        const int r = WindowManager::init();
        fillEmployees();
        typed_ = "";
        REPORTFILTER = "";
        OvSuperintendentName = "";
        OvManagerName = "";
        return r;
    }

    void open() override
    {
        crv::Window& w = window();
        const std::string title((role_ == Role::Manager ? GLO_PROJECTMANAGERTITLE : GLO_SUPERINTENDENTTITLE).clip());
        if (!title.empty()) {
            w.title = "Provide " + title + " Name";
            w.ctl(rolePrompt_).text = title;
        }
        WindowManager::open();
    }

    void ask() override
    {
        CloseAllThread = uint8_t(crv::thread() & 0xFF);
        WindowManager::ask();
    }

    // The overview opens once the sign-in window is gone, so no disabled window is left
    // standing behind it.
    int kill() override
    {
        const int r = WindowManager::kill();
        if (signedIn_)
            openOverview();
        CloseAllThread = 0;
        CLOSEALL = 0;
        typed_ = "";
        // Cancelled, refused or done: nobody stays signed in for the windows opened later.
        OvManagerName = "";
        OvSuperintendentName = "";
        OvManagerEmployeeID = 0;
        OvSuperEmployeeID = 0;
        OvManagerMode = 0;
        return r;
    }

    int takeWindowEvent() override
    {
        if (event() == ev::GainFocus && CLOSEALL == 1)
            close();
        return WindowManager::takeWindowEvent();
    }

    int takeAccepted() override
    {
        if (field() == names_) {
            const size_t row = window().choice(names_);
            if (row && employees_.get(row) == 0)
                (role_ == Role::Manager ? OvManagerEmployeeID : OvSuperEmployeeID) = employees_.EmployeeID;
        } else if (field() == ok_) {
            signIn();
        } else if (field() == cancel_) {
            close();
        }
        return WindowManager::takeAccepted();
    }

private:
    void place(int feq, const char* label, int x, int y, int width, int height)
    {
        placeAt(window(), feq, label, x, y, width, height);
    }

    void fillEmployees()
    {
        employees_.free();
        if (jobs::prempFiles().open() != 0)
            return;
        PREMP.set(PREMP.KeyEmployeeName);
        while (PREMP.next() == 0) {
            const bool holds = role_ == Role::Manager ? PRE.ProjectManager == 1 : PRE.Superintendent == 1;
            if (!holds || PRE.Status != 1)
                continue;
            employees_.Name = PRE.FullName.clip();
            employees_.EmployeeID = PRE.EmployeeID;
            employees_.add();
        }
        jobs::prempFiles().close();
    }

    void signIn()
    {
        crv::Window& w = window();
        const crv::Str<40>& name = role_ == Role::Manager ? OvManagerName : OvSuperintendentName;
        if (name.blank()) {
            // Said as well as shown: the focus may already stand in the list.
            crv::message("Please choose your name from the list.", w.title, crv::Icon::Exclamation);
            w.select(names_);
            return;
        }
        const uint32_t id = role_ == Role::Manager ? OvManagerEmployeeID : OvSuperEmployeeID;
        crvpr::SignIn checked = crvpr::SignIn::Refused;
        if (jobs::prempFiles().open() == 0) {
            PREMP.clear();
            PRE.EmployeeID = uint16_t(id);
            if (PREMP.fetch(PREMP.KeyEmployeeID) == 0)
                checked = crvpr::checkEmployeePassword(typed_.view());
            jobs::prempFiles().close();
        }
        typed_ = "";
        w.display(password_);
        if (checked == crvpr::SignIn::Failed) {
            crv::message("The password could not be stored safely: " + crv::data::errorWithCode(), "Invalid Password",
                         crv::Icon::Exclamation);
            w.select(password_);
            return;
        }
        if (checked != crvpr::SignIn::Accepted) {
            crv::beep(crv::sound::Exclamation);
            crv::message("You must first enter a valid password", "Invalid Password", crv::Icon::Exclamation);
            w.select(password_);
            return;
        }
        signedIn_ = true;
        close();
    }

    void openOverview()
    {
        if (role_ == Role::Manager) {
            OvManagerMode = 1;
            OVBrowseJCHeader();
            OvManagerName = "";
            OvManagerMode = 0;
            OvManagerEmployeeID = 0;
        } else {
            REPORTFILTER = superintendentFilter();
            crv::expr::pushBind();
            bindSuperJobs();
            SuperBrowseJCHeader();
            crv::expr::popBind();
            OvSuperintendentName = "";
        }
    }

    Role role_;
    FieldNavigatorClass nav_;
    crv::Queue<EmployeeRow> employees_;
    crv::Str<10> typed_; // the window's own: the typed password is cleared once checked
    bool signedIn_ = false;
    int rolePrompt_ = 0, names_ = 0, password_ = 0, ok_ = 0, cancel_ = 0;
};

} // namespace

std::string superintendentFilter()
{
    readSuperJobs();
    if (superJobs().empty())
        return "0=1";
    std::string filter = "JCH:Closed=0";
    bool first = true;
    // The job-manager rows in key order, each job once.
    for (const std::string& job : superJobs()) {
        filter += first ? " AND (JCH:JobID=" : " OR JCH:JobID=";
        filter += crv::expr::quote(job);
        first = false;
    }
    filter += ")";
    // A list too long for the filter text is named as a set instead of being cut short.
    if (filter.size() > REPORTFILTER.capacity)
        filter = "JCH:Closed=0 AND OvSuperJob=1";
    return filter;
}

void bindSuperJobs()
{
    crv::expr::bind("OvSuperJob", []() -> crv::Value { return crv::Value(superJobs().count(JCH.JobID.clip()) ? 1 : 0); });
}

void ManagerName()
{
    SignInWindow w(Role::Manager);
    w.run();
}

void SuperName()
{
    SignInWindow w(Role::Superintendent);
    w.run();
}

} // namespace crvm2
