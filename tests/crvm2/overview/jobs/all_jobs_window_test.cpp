// The all-jobs window's prints through temporary limits, and what it leaves on the jobs.
#include <sqlite3.h>

#include <utility>

#include "crvdata/GLDEP.h"
#include "crvdata/SYSTEMS.h"

#include "all_jobs_fixture.h"
#include "crvm2/overview/jobs/all_jobs.h"
#include "crvm2/overview/jobs/selector.h"
#include "platform/siblings/crvjc/job_reports.h"

using namespace crvdata;
using namespace crvm2;
using jobstest::run;

namespace {

// The line of a window's reading that names text.
std::string crvtestLine(const std::string& reading, const std::string& text)
{
    const size_t at = reading.find(text);
    if (at == std::string::npos)
        return {};
    const size_t start = reading.rfind('\n', at) + 1;
    return reading.substr(start, reading.find('\n', at) - start);
}

class AllJobsWindow : public jobstest::JobsCompany {
protected:
    void SetUp() override
    {
        JobsCompany::SetUp();
        crvjc::lastPrinted() = {};
        GLO_PRINTPREVIEW = 1;
    }
    void TearDown() override
    {
        OvManagerMode = 0;
        OvManagerEmployeeID = 0;
        JobsCompany::TearDown();
    }
    void sql(const std::string& statement)
    {
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(company_->database().c_str(), &db), SQLITE_OK);
        char* err = nullptr;
        EXPECT_EQ(sqlite3_exec(db, statement.c_str(), nullptr, nullptr, &err), SQLITE_OK) << (err ? err : "");
        sqlite3_free(err);
        sqlite3_close(db);
    }
};

TEST_F(AllJobsWindow, AManagersAnalysisPrintsAtOnceForTheirIdAndLeavesNoRecordBehind)
{
    OvManagerMode = 1;
    OvManagerEmployeeID = 7;
    crv::Script s;
    s.window("OVBrowseJCHeader").read("list").press("Print &Analysis Report").press("Close");
    s.window("PRINTPREVIEW").read("preview").press("&Close");
    const auto r = run(OVBrowseJCHeader, s);
    const crvjc::PrintedLimits& p = crvjc::lastPrinted();
    EXPECT_EQ(p.server, "JCANALYSISSERVER");
    EXPECT_TRUE(p.found);
    EXPECT_EQ(p.report, "Analysis Report");
    EXPECT_EQ(p.managerId, 7u);
    EXPECT_EQ(q("SELECT COUNT(*) FROM JCLIMITS WHERE Report<>'Job Overview'"), 0);
    const std::string list = r.display->reading("list");
    EXPECT_NE(list.find("Harbor Bridge"), std::string::npos) << list;
    EXPECT_NE(list.find("Empty Yard"), std::string::npos);
    EXPECT_EQ(list.find("O'Brien House"), std::string::npos);
}

TEST_F(AllJobsWindow, ATemporaryRecordThatCannotBeInsertedIsNeitherPrintedNorDeleted)
{
    // Another user's saved limits, and a data file that refuses the temporary record.
    add(JCLIMITS, [] {
        JCL.UserID = "ZZZ";
        JCL.Report = "Analysis Report";
        JCL.ReportTitle = "Saved by another user";
    });
    sql("CREATE TRIGGER refuse BEFORE INSERT ON JCLIMITS WHEN NEW.ReportTitle='Job Cost Overview' "
        "BEGIN SELECT RAISE(ABORT, 'no room'); END;");
    crv::Script s;
    s.window("OVBrowseJCHeader")
        .press("Print &Analysis Report")
        .answer("&Print Now", "Complete Job")
        .answer("&Ok", "Inserting JCLimits")
        .press("Close");
    run(OVBrowseJCHeader, s);
    EXPECT_EQ(crvjc::lastPrinted().server, "");
    EXPECT_EQ(q("SELECT COUNT(*) FROM JCLIMITS WHERE UserID='ZZZ' AND Report='Analysis Report'"), 1);
    EXPECT_EQ(q("SELECT COUNT(*) FROM JCLIMITS WHERE UserID='JDS' AND Report='Job Overview'"), 1);
    EXPECT_EQ(GLO_PRINTPREVIEW, 1);
}

TEST_F(AllJobsWindow, ASummaryCancelledInTheSelectorPrintsNothingAndTurnsThePreviewBackOn)
{
    crv::Script s;
    s.window("OVBrowseJCHeader")
        .rightClick("Print &Summary Report")
        .popup("Print Report Directly to Default Printer")
        .press("Close");
    s.window("OVSummarySelector").read("choices").press("Cancel");
    const auto r = run(OVBrowseJCHeader, s);
    EXPECT_EQ(crvjc::lastPrinted().server, "");
    EXPECT_EQ(GLO_PRINTPREVIEW, 1);
    // Outside manager mode the selector offers the saved limits.
    EXPECT_NE(r.display->reading("choices").find("Open a Limit Window"), std::string::npos);
}

TEST_F(AllJobsWindow, AChosenSummaryPrintsThroughATemporaryRecordAndLeavesNoneBehind)
{
    crvjc::servedReports().clear();
    crv::Script s;
    s.window("OVBrowseJCHeader")
        .rightClick("Print &Summary Report")
        .popup("Print Report Directly to Default Printer")
        .press("Close");
    s.window("OVSummarySelector").press("WIP by Manager");
    run(OVBrowseJCHeader, s);
    ASSERT_EQ(crvjc::servedReports().size(), 1u);
    const crvjc::ServedReport& served = crvjc::servedReports()[0];
    EXPECT_EQ(served.server, "PRINTJOBSUMMARYSERVER");
    EXPECT_TRUE(served.limitsFound);
    EXPECT_EQ(served.report, "Summary Report");
    // The report reads its format and the overview's job status from the record.
    EXPECT_EQ(served.summaryFormat, "G");
    EXPECT_EQ(served.summaryOption, "A");
    EXPECT_EQ(served.includeInactive, 1); // the overview's limits show inactive jobs
    EXPECT_EQ(q("SELECT COUNT(*) FROM JCLIMITS WHERE Report='Summary Report'"), 0);
    EXPECT_EQ(GLO_PRINTPREVIEW, 1);
}

TEST_F(AllJobsWindow, ClosingASignedInManagersOverviewTakesTheirFirstMarkOffEachJob)
{
    JCHEADER.open();
    JCH.JobID = "100";
    ASSERT_EQ(JCHEADER.fetch(JCHEADER.KeyJobID), 0);
    JCH.ManagerMarks = "P0000007S0000009P0000007";
    ASSERT_EQ(JCHEADER.put(), 0);
    JCHEADER.close();
    OvManagerMode = 1;
    OvManagerEmployeeID = 7;
    crv::Script s;
    s.window("OVBrowseJCHeader").press("Close");
    run(OVBrowseJCHeader, s);
    JCHEADER.open();
    JCH.JobID = "100";
    ASSERT_EQ(JCHEADER.fetch(JCHEADER.KeyJobID), 0);
    EXPECT_EQ(JCH.ManagerMarks.clip(), "S0000009P0000007");
    JCHEADER.close();
}

TEST_F(AllJobsWindow, AManagersListSelectionIsDroppedWithItsJobs)
{
    add(JCLIMITS, [] {
        JCL.UserID = "JDS";
        JCL.Report = "Job Overview";
        JCL.SELECTEDJOBS = 2;
    });
    add(LIMLIST, [] {
        LL.LimitFile = "JCLimits";
        LL.LimitID = 1;
        LL.LimitType = "JobID";
        LL.LimitValue = "300";
    });
    OvManagerMode = 1;
    OvManagerEmployeeID = 7;
    crv::Script s;
    s.window("OVBrowseJCHeader").press("Close");
    run(OVBrowseJCHeader, s);
    EXPECT_EQ(q("SELECT COUNT(*) FROM LIMLIST"), 0);
    EXPECT_EQ(q("SELECT COUNT(*) FROM JCLIMITS WHERE SELECTEDJOBS=2"), 0);
}

TEST_F(AllJobsWindow, TheSelectorsHandBackTheirLetters)
{
    struct Case {
        void (*selector)();
        const char* in;
        const char* press; // "" closes the window
        const char* letter;
    };
    const Case cases[] = {
        {OVSummarySelector, "M", "WIP by Manager", "G"},
        {OVSummarySelector, "C", "Open a Limit Window for Analysis Report Printing", "X"},
        {OVSummarySelector, "C", "", ""},
        {OVReportSelector, "M", "PO Review w/Quantities", "d"},
        {OVReportSelector, "M", "Purchase Oder Review", "D"},
        {OVReportSelector, "M", "Trade Analysis", "M"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.press);
        OvReportFormat = c.in;
        crv::Script s;
        if (*c.press)
            s.window("Select a Printing Procedure").press(c.press);
        else
            s.window("Select a Printing Procedure").close();
        run(c.selector, s);
        EXPECT_EQ(OvReportFormat.clip(), c.letter);
    }
}

TEST_F(AllJobsWindow, CalledWithMTheSelectorHidesItsLimitsButton)
{
    OvReportFormat = "M";
    OvSummaryTab = 3;
    crv::Script s;
    s.window("OVSummarySelector").read("choices").key("Enter");
    const auto r = run(OVSummarySelector, s);
    EXPECT_EQ(r.display->reading("choices").find("Open a Limit Window"), std::string::npos);
    EXPECT_EQ(OvReportFormat.clip(), "B"); // the focus was on "Billing & Income"
}

} // namespace

namespace {

TEST_F(AllJobsWindow, ChangingAJobNeedsTheRight)
{
    crv::Script s;
    s.window("OVBrowseJCHeader")
        .press("C&hange Job")
        .answer("&Ok", "User JDS does not have sufficient access|to change job information.")
        .press("Close");
    run(OVBrowseJCHeader, s);
}

TEST_F(AllJobsWindow, LimitJobsSavesARangeAndTheListFollowsIt)
{
    crv::Script s;
    s.window("OVBrowseJCHeader").press("&Limit Jobs").read("limited").press("Close");
    s.window("Limit Jobs")
        .read("limits")
        .press("Range of Jobs")
        .type("JCL:JobFrom", "O'BRIEN")
        .type("JCL:JobTo", "O'BRIEN")
        .press("OK");
    const auto r = run(OVBrowseJCHeader, s);
    const std::string limits = r.display->reading("limits");
    // Without departmentalised statements the department limit cannot be switched on.
    EXPECT_NE(crvtestLine(limits, "Limit to Specific Department").find("disabled"), std::string::npos) << limits;
    const std::string list = r.display->reading("limited");
    EXPECT_NE(list.find("O'Brien House"), std::string::npos) << list;
    EXPECT_EQ(list.find("Harbor Bridge"), std::string::npos);
    EXPECT_NE(list.find("Jobs have been limited using Limit Jobs button"), std::string::npos);
    EXPECT_EQ(q("SELECT COUNT(*) FROM JCLIMITS WHERE SELECTEDJOBS=1 AND UserID='JDS'"), 1);
}

TEST_F(AllJobsWindow, ASignedInManagerCannotLiftTheManagerLimit)
{
    OvManagerMode = 1;
    OvManagerEmployeeID = 7;
    crv::Script s;
    s.window("OVBrowseJCHeader").press("&Limit Jobs").press("Close");
    s.window("Limit Jobs").read("limits").press("OK");
    const auto r = run(OVBrowseJCHeader, s);
    EXPECT_NE(crvtestLine(r.display->reading("limits"), "Limit to Specific Project Manager").find("disabled"),
              std::string::npos)
        << r.display->reading("limits");
}

} // namespace

namespace {

TEST_F(AllJobsWindow, AListOfJobsEditedFromTheLimitsWindowChoosesThem)
{
    crv::Script s;
    s.window("OVBrowseJCHeader").press("&Limit Jobs").read("limited").press("Close");
    s.window("Limit Jobs").press("List").press("Edit Job List").press("OK");
    s.window("List of Values").type("Value", "O'BRIEN").press("&Add").read("members").press("&Close");
    const auto r = run(OVBrowseJCHeader, s);
    EXPECT_NE(r.display->reading("members").find("O'BRIEN"), std::string::npos) << r.display->reading("members");
    const std::string list = r.display->reading("limited");
    EXPECT_NE(list.find("O'Brien House"), std::string::npos) << list;
    EXPECT_EQ(list.find("Harbor Bridge"), std::string::npos);
    EXPECT_EQ(q("SELECT COUNT(*) FROM LIMLIST WHERE LimitFile='JCLimits' AND LimitType='JobID'"), 1);
}

} // namespace

namespace {

TEST_F(AllJobsWindow, AJobThatIsNotThereOpensTheJobBrowseForTheRange)
{
    crv::Script s;
    s.window("OVBrowseJCHeader").press("&Limit Jobs").press("Close");
    s.window("Limit Jobs")
        .press("Range of Jobs")
        .type("JCL:JobFrom", "ZZZ")
        .type("JCL:JobTo", "O'BRIEN")
        .read("limits")
        .press("OK");
    s.window("Select a Job").choose("?List", "O'BRIEN").press("&Select");
    const auto r = run(OVBrowseJCHeader, s);
    EXPECT_EQ(q("SELECT COUNT(*) FROM JCLIMITS WHERE JobFrom='O''BRIEN' AND JobTo='O''BRIEN'"), 1)
        << r.display->reading("limits");
    EXPECT_NE(r.display->reading("limits").find("O'Brien House"), std::string::npos) << r.display->reading("limits");
}

} // namespace

namespace {

// A department the company does not have opens the department browse; its choice is stored.
TEST_F(AllJobsWindow, ADepartmentThatIsNotThereOpensTheDepartmentBrowse)
{
    sql("UPDATE SYSTEMS SET IncomeStatementDepartments = 1");
    for (const auto& department : {std::pair{"3", "Framing"}, std::pair{"5", "Concrete"}})
        add(GLDEP, [&] {
            GLD.DepartmentID = department.first;
            GLD.Description = department.second;
        });
    crv::Script s;
    s.window("OVBrowseJCHeader").press("&Limit Jobs").press("Close");
    s.window("Limit Jobs")
        .press("Limit to Specific Department")
        .type("JCL:REFFROM", "9")
        .read("chosen")
        .press("?CALLLOOKUP:3")
        .read("looked up")
        .press("OK");
    s.window("Select a Department").choose("?List", "Concrete").press("&Select");
    s.window("Select a Department").choose("?List", "Framing").press("&Select");
    const auto r = run(OVBrowseJCHeader, s);
    EXPECT_NE(crvtestLine(r.display->reading("chosen"), "?DEPARTMENTDESC").find("Concrete"), std::string::npos)
        << r.display->reading("chosen");
    EXPECT_NE(crvtestLine(r.display->reading("looked up"), "?DEPARTMENTDESC").find("Framing"), std::string::npos)
        << r.display->reading("looked up");
    EXPECT_EQ(q("SELECT COUNT(*) FROM JCLIMITS WHERE SELECTEDREF=1 AND REFFROM=3 AND UserID='JDS'"), 1);
}

// The markup of the Income / Cost Summary keeps its sign: a contract under its budget, and a
// job without a budget (-100 %), read negative; one far over a small budget reads whole.
TEST_F(AllJobsWindow, MarkupsReadWithTheirSignAndWhole)
{
    job("500", "Under Budget", 920, 0, 0, 0, 0, 0, 0, 0, 1);
    line("500", "05-100", "L", 1000, 0, 0);
    job("600", "No Budget", 400, 0, 0, 0, 0, 0, 0, 0, 1);
    line("600", "06-100", "L", 0, 10, 0);
    crv::Script s;
    s.window("OVBrowseJCHeader").tab("Income / Cost S&ummary").read("list").press("Close");
    const auto r = run(OVBrowseJCHeader, s);
    const std::string list = r.display->reading("list");
    const struct {
        const char* job;
        const char* markup;
    } cases[] = {{"Under Budget", " | -8% | "}, {"No Budget", " | -100% | "}, {"O'Brien House", " | 1,150% | "}};
    for (const auto& c : cases)
        EXPECT_NE(crvtestLine(list, c.job).find(c.markup), std::string::npos) << crvtestLine(list, c.job);
}

} // namespace
