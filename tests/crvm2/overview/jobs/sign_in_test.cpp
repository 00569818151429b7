// Signing in as a project manager or a superintendent with the employee's own password.
#include "all_jobs_fixture.h"
#include "colour_probe.h"
#include "crvm2/overview/jobs/all_jobs.h"
#include "crvm2/overview/jobs/sign_in.h"
#include "crvm2/overview/jobs/sign_in_files.h"
#include "crvm2/overview/jobs/super_browse.h"
#include "platform/runtime/expr/binder.h"
#include "platform/runtime/expr/expression.h"
#include "platform/siblings/crvjc/job_reports.h"
#include "platform/siblings/crvpr/employee_password.h"

using namespace crvdata;
using namespace crvm2;
using jobstest::run;

namespace {

class SignIn : public jobstest::JobsCompany {
protected:
    void SetUp() override
    {
        JobsCompany::SetUp();
        employee(7, "Pat Manager", 1, 0, 1);
        employee(8, "Ina Retired", 1, 0, 0);
        employee(10, "Bo Blank", 1, 0, 1);
        employee(9, "Sam Super", 0, 1, 1);
        // Pat's password set through the payroll module; Sam's still plain from before hashes.
        ASSERT_EQ(PREMP.open(), 0);
        PRE.EmployeeID = 7;
        ASSERT_EQ(PREMP.fetch(PREMP.KeyEmployeeID), 0);
        ASSERT_EQ(crvpr::SETEMPLOYEEPASSWORD("Secret"), 0);
        PRE.EmployeeID = 9;
        ASSERT_EQ(PREMP.fetch(PREMP.KeyEmployeeID), 0);
        PRE.PASSWORD = "plain1";
        ASSERT_EQ(PREMP.put(), 0);
        PREMP.close();
    }
    void employee(uint16_t id, const char* name, int manager, int super, int active)
    {
        add(PREMP, [&] {
            PRE.EmployeeID = id;
            PRE.FullName = name;
            PRE.ProjectManager = uint8_t(manager);
            PRE.Superintendent = uint8_t(super);
            PRE.Status = uint8_t(active);
        });
    }
    PREMP_Record stored(uint16_t id)
    {
        PREMP.open();
        PRE.EmployeeID = id;
        PREMP.fetch(PREMP.KeyEmployeeID);
        PREMP_Record r = PRE;
        PREMP.close();
        return r;
    }
};

TEST_F(SignIn, TheRightPasswordOpensTheManagersOverviewAndTheWrongOnesDoNot)
{
    crv::Script s;
    s.window("Provide Project Manager Name")
        .press("OK") // no name chosen: said, and the list takes the focus
        .answer("&Ok", "Please choose your name from the list.")
        .choose("?MANAGERNAME", "Pat Manager")
        .type("?ENTEREDPASSWORD", "secret")
        .read("typed")
        .press("OK")
        .answer("&Ok", "You must first enter a valid password")
        .press("OK") // nothing typed: refused for an employee who has a password
        .answer("&Ok", "You must first enter a valid password")
        .choose("?MANAGERNAME", "Pat Manager")
        .type("?ENTEREDPASSWORD", "Secret")
        .press("OK");
    s.window("OVBrowseJCHeader").read("overview").press("Close");
    const auto r = run(ManagerName, s);
    // What is typed shows as marks.
    EXPECT_NE(r.display->reading("typed").find("\"******\""), std::string::npos) << r.display->reading("typed");
    EXPECT_EQ(r.display->reading("typed").find("secret"), std::string::npos);
    EXPECT_NE(r.display->reading("overview").find("Project Manager Job Cost Overview (Pat Manager)"), std::string::npos);
    // Afterwards nobody is signed in.
    EXPECT_EQ(OvManagerMode, 0);
    EXPECT_EQ(OvManagerEmployeeID, 0u);
    EXPECT_TRUE(OvManagerName.blank());
}

TEST_F(SignIn, AnEmployeeWithoutAPasswordSignsInWithABlankOne)
{
    crv::Script s;
    s.window("Provide Project Manager Name").choose("?MANAGERNAME", "Bo Blank").press("OK");
    s.window("OVBrowseJCHeader").read("overview").press("Close");
    const auto r = run(ManagerName, s);
    EXPECT_NE(r.display->reading("overview").find("Project Manager Job Cost Overview (Bo Blank)"), std::string::npos)
        << r.display->reading("overview");
}

// A sign-in given up leaves nobody signed in: the all-jobs overview opened next lists every job.
TEST_F(SignIn, ACancelledOrRefusedSignInLeavesNoTrace)
{
    for (bool refused : {false, true}) {
        SCOPED_TRACE(refused ? "refused" : "cancelled");
        crv::Script s;
        auto& w = s.window(refused ? "Provide Superintendent Name" : "Provide Project Manager Name")
                      .choose(refused ? "?SUPERNAME" : "?MANAGERNAME", refused ? "Sam Super" : "Pat Manager");
        if (refused)
            w.type("?ENTEREDPASSWORD", "wrong").press("OK").answer("&Ok", "You must first enter a valid password");
        w.press("Cancel");
        s.window("OVBrowseJCHeader").read("all").press("Close");
        const auto r = run(
            [refused] {
                refused ? SuperName() : ManagerName();
                OVBrowseJCHeader();
            },
            s);
        EXPECT_NE(r.display->reading("all").find("window \"Job Cost Overview\""), std::string::npos)
            << r.display->reading("all");
        EXPECT_NE(r.display->reading("all").find("Harbor Bridge"), std::string::npos) << r.display->reading("all");
        EXPECT_NE(r.display->reading("all").find("O'Brien House"), std::string::npos);
        EXPECT_EQ(OvManagerEmployeeID, 0u);
        EXPECT_EQ(OvSuperEmployeeID, 0u);
    }
}

TEST_F(SignIn, EnterInThePasswordEntrySignsInAsOkDoes)
{
    crv::Script s;
    s.window("Provide Project Manager Name")
        .choose("?MANAGERNAME", "Pat Manager")
        .type("?ENTEREDPASSWORD", "Secret")
        .key("Shift+Tab") // back into the password, as after typing it
        .read("in password")
        .key("Enter");
    s.window("OVBrowseJCHeader").press("Close");
    const auto r = run(ManagerName, s);
    EXPECT_NE(r.display->reading("in password").find("focus entry ?ENTEREDPASSWORD"), std::string::npos) << r.display->reading("in password");
}

TEST_F(SignIn, OnlyActiveEmployeesOfTheRoleAreOffered)
{
    for (const char* name : {"Ina Retired", "Sam Super"}) {
        crv::Script s;
        s.window("Provide Project Manager Name").choose("?MANAGERNAME", name).press("Cancel");
        EXPECT_ANY_THROW(run(ManagerName, s)) << name;
    }
}

TEST_F(SignIn, APlainStoredPasswordSignsInOnceAndIsKeptAsAHashAfterwards)
{
    crv::Script s;
    s.window("Provide Superintendent Name").choose("?SUPERNAME", "Sam Super").type("?ENTEREDPASSWORD", "plain1").press("OK");
    s.window("SuperBrowseJCHeader").read("jobs").press("Include Inactive Jobs").read("all").press("Close");
    const auto r = run(SuperName, s);
    EXPECT_NE(r.display->reading("all").find("O'BRIEN"), std::string::npos) << r.display->reading("all");
    const PREMP_Record e = stored(9);
    EXPECT_TRUE(e.PASSWORD.blank());
    EXPECT_TRUE(crvpr::passwordMatches("plain1", e.PasswordHash.view()));
    EXPECT_FALSE(crvpr::passwordMatches("plain2", e.PasswordHash.view()));
    const std::string jobs = r.display->reading("jobs");
    EXPECT_NE(jobs.find("O'BRIEN"), std::string::npos) << jobs;
    EXPECT_NE(jobs.find("100"), std::string::npos);
    EXPECT_EQ(jobs.find("300"), std::string::npos);
    // Job 100: labour 200.00 of 10 hours, material 100.00, subcontract 50.00 and a line of
    // another type, 354.00 in all; with O'BRIEN's 30.00 the total is 384.00.
    EXPECT_NE(jobs.find("354.00"), std::string::npos);
    EXPECT_NE(jobs.find("10.00"), std::string::npos);
    EXPECT_NE(jobs.find("384.00"), std::string::npos);
    EXPECT_TRUE(OvSuperintendentName.blank());
}

TEST_F(SignIn, ASuperintendentsSummaryPrintsUnderTheirNameAndLeavesNoRecordBehind)
{
    OvSuperEmployeeID = 9;
    crvjc::servedReports().clear();
    crv::Script s;
    s.window("SuperBrowseJCHeader").press("&Print Summary Reports").press("Close");
    s.window("OVSummarySelector").press("WIP by Manager");
    s.window("PRINTPREVIEW").press("&Close");
    run(SuperBrowseJCHeader, s);
    OvSuperEmployeeID = 0;
    ASSERT_EQ(crvjc::servedReports().size(), 1u);
    const crvjc::ServedReport& served = crvjc::servedReports()[0];
    EXPECT_EQ(served.server, "PRINTJOBSUMMARYSERVER");
    EXPECT_TRUE(served.limitsFound);
    EXPECT_EQ(served.report, "Summary Report");
    EXPECT_EQ(served.supervisorId, 9u);
    EXPECT_EQ(q("SELECT COUNT(*) FROM JCLIMITS WHERE Report='Summary Report'"), 0);
}

TEST_F(SignIn, TheSuperintendentsFilterQuotesTheJobIds)
{
    OvSuperEmployeeID = 9;
    EXPECT_EQ(superintendentFilter(), "JCH:Closed=0 AND (JCH:JobID='100' OR JCH:JobID='O''BRIEN')");
    OvSuperEmployeeID = 8;
    EXPECT_EQ(superintendentFilter(), "0=1");
    // So many jobs that their ids would not fit the filter text: the set is named instead of
    // the text being cut short.
    for (int i = 0; i < 200; ++i)
        manager(8, ("J" + std::to_string(1000 + i)).c_str(), "Superintendent");
    OvSuperEmployeeID = 8;
    const std::string filter = superintendentFilter();
    EXPECT_EQ(filter, "JCH:Closed=0 AND OvSuperJob=1");
    crv::expr::pushBind();
    bindSuperJobs();
    JCH.JobID = "J1199";
    EXPECT_EQ(crv::expr::evaluate("OvSuperJob").text(), "1");
    JCH.JobID = "J2000";
    EXPECT_EQ(crv::expr::evaluate("OvSuperJob").text(), "0");
    crv::expr::popBind();
}

TEST(EmployeePassword, HashesAreSaltedAndCheckedExactly)
{
    const std::string a = crvpr::hashPassword("Secret"), b = crvpr::hashPassword("Secret");
    EXPECT_NE(a, b);
    EXPECT_LE(a.size(), 128u);
    EXPECT_TRUE(crvpr::passwordMatches("Secret", a));
    EXPECT_FALSE(crvpr::passwordMatches("secret", a));
    EXPECT_FALSE(crvpr::passwordMatches("Secret", "Secret"));
    EXPECT_FALSE(crvpr::passwordMatches("Secret", "pbkdf2-sha256$x$00$00"));
}

} // namespace

namespace {

// An inactive job of the superintendent's is green (bright green when selected) in every column
// but its man hours; an active job keeps the list's colours.
TEST_F(SignIn, ASuperintendentsInactiveJobIsGreenButForItsManHours)
{
    manager(9, "300", "Superintendent");
    crv::Script s;
    s.window("Provide Superintendent Name").choose("?SUPERNAME", "Sam Super").type("?ENTEREDPASSWORD", "plain1").press("OK");
    s.window("SuperBrowseJCHeader").read("jobs").press("Close");
    jobtest::ColourProbe d(s, "?BROWSE1");
    crv::runMain([] { SuperName(); });
    d.check();
    ASSERT_EQ(d.rows.size(), 3u) << d.reading("jobs");
    for (const auto& [job, columns] : d.rows) {
        SCOPED_TRACE(job);
        ASSERT_EQ(columns.size(), 9u);
        for (size_t k = 0; k < columns.size(); ++k) {
            const bool green = job == "300" && k != 2;
            EXPECT_EQ(columns[k], (jobtest::ShownColours{green ? 0x008000 : -1, green ? 0x00FF00 : -1})) << "column " << k + 1;
        }
    }
}

} // namespace
