// The rows of the all-jobs overview against the cost lines summed in SQL, and the selections
// that choose them.
#include <map>

#include "all_jobs_fixture.h"
#include "crvm2/overview/jobs/all_jobs_build.h"
#include "crvm2/overview/jobs/all_jobs_marks.h"
#include "crvm2/overview/jobs/sign_in_files.h"
#include "platform/siblings/crvjc/crvjc.h"

using namespace crvdata;
using namespace crvm2;

namespace {

int64_t cents(const JobMoney& m) { return int64_t(m.raw()); }

class AllJobsFigures : public jobstest::JobsCompany {
protected:
    std::map<std::string, jobs::JobRow> build()
    {
        std::map<std::string, jobs::JobRow> rows;
        jobstest::buildWithFilesOpen(list_);
        for (size_t r = 1; list_.rows.get(r) == 0; ++r)
            rows[list_.rows.JTQJOBID.str()] = list_.rows.buffer();
        JCMANAGER.close();
        LIMLIST.close();
        JCLIMITS.close();
        crvjc::jccostFiles().close();
        crvjc::jcheaderFiles().close();
        return rows;
    }
    // The user's "Job Overview" record with a selection.
    void limits(const std::function<void()>& fill)
    {
        add(JCLIMITS, [&] {
            JCL.UserID = "JDS";
            JCL.Report = "Job Overview";
            JCL.TYPEE = 1;
            fill();
        });
    }
    void listed(const char* job)
    {
        add(LIMLIST, [&] {
            LL.LimitFile = "JCLimits";
            LL.LimitID = 1;
            LL.LimitType = "JobID";
            LL.LimitValue = job;
        });
    }
    jobs::JobList list_;
};

TEST_F(AllJobsFigures, EachRowSumsItsCostLinesAsSqlDoes)
{
    limits([] {}); // the record the window creates: inactive jobs shown
    const auto rows = build();
    // Open jobs with cost lines, inactive ones shown by default, the closed one not.
    std::vector<std::string> ids;
    for (auto& [id, r] : rows)
        ids.push_back(id);
    EXPECT_EQ(ids, (std::vector<std::string>{"100", "300", "O'BRIEN"}));
    EXPECT_EQ(int64_t(rows.size()), q("SELECT COUNT(DISTINCT c.JobID) FROM JCCOST c JOIN JCHEADER h ON h.JobID=c.JobID "
                                      "WHERE h.Closed=0"));
    for (auto& [id, r] : rows) {
        const std::string where = " FROM JCCOST WHERE JobID='" + std::string(id == "O'BRIEN" ? "O''BRIEN" : id) + "'";
        SCOPED_TRACE(id);
        EXPECT_EQ(cents(r.JTQBUDGET), q("SELECT TOTAL(CurrentBudget)" + where));
        EXPECT_EQ(cents(r.JTQCOSTS), q("SELECT TOTAL(CostToDate)" + where));
        EXPECT_EQ(cents(r.JTQLABOR), q("SELECT TOTAL(CostToDate)" + where + " AND CostType='L'"));
        EXPECT_EQ(cents(r.JTQMANHOURS), q("SELECT TOTAL(UnitsToDate)" + where + " AND CostType='L'"));
        EXPECT_EQ(cents(r.JTQMATERIAL), q("SELECT TOTAL(CostToDate)" + where + " AND CostType='M'"));
        EXPECT_EQ(cents(r.JTQEQUIPMENT), q("SELECT TOTAL(CostToDate)" + where + " AND CostType='E'"));
        EXPECT_EQ(cents(r.JTQBURDEN), q("SELECT TOTAL(CostToDate)" + where + " AND CostType='B'"));
    }
    EXPECT_EQ(cents(GRANDTOTALCOSTS), q("SELECT TOTAL(c.CostToDate) FROM JCCOST c JOIN JCHEADER h ON h.JobID=c.JobID "
                                        "WHERE h.Closed=0"));
}

TEST_F(AllJobsFigures, WorkInProgressOfAJobWithAnEstimate)
{
    const jobs::JobRow r = build().at("100");
    // Cost 354 of an estimate of 800 on a contract of 1000: profit 200, earned 354/800 of it.
    EXPECT_EQ(cents(r.JTQCOLUMN6), 80000);
    EXPECT_EQ(cents(r.JTQCOLUMN5), 44600);   // cost to complete
    EXPECT_EQ(cents(r.JTQCOLUMN7), 20000);   // estimated final profit
    EXPECT_EQ(cents(r.JTQCOLUMN8), 8850);    // gross profit to date
    EXPECT_EQ(cents(r.JTQCOLUMN11), 44250);  // earned
    EXPECT_EQ(cents(r.JTQCOLUMN17), 15750);  // billings in excess of costs
    EXPECT_EQ(cents(r.JTQCOLUMN18), 0);
    EXPECT_EQ(cents(r.JTQCOLUMN4), 25400);   // current year cost
    EXPECT_EQ(cents(r.JTQCOLUMN16), 55000);  // current year billings
    // The line of another type counts in budget and cost only.
    EXPECT_EQ(cents(r.JTQCOSTS), 35400);
    EXPECT_EQ(cents(r.JTQLABOR + r.JTQMATERIAL + r.JTQSUBCONTRACT), 35000);
}

TEST_F(AllJobsFigures, AJobWithoutEstimateEarnsNothingAndKeepsItsWholeMargin)
{
    const jobs::JobRow r = build().at("O'BRIEN");
    EXPECT_EQ(cents(r.JTQCOLUMN6), 0);
    EXPECT_EQ(cents(r.JTQCOLUMN5), -3000);
    EXPECT_EQ(cents(r.JTQCOLUMN7), 50000);
    EXPECT_EQ(cents(r.JTQCOLUMN8), 0);
    EXPECT_EQ(cents(r.JTQCOLUMN20), 0);
    EXPECT_EQ(cents(r.JTQCOLUMN21), 10000);
}

TEST_F(AllJobsFigures, SelectionsChooseTheirJobs)
{
    struct Case {
        const char* name;
        std::function<void()> fill;
        std::vector<const char*> jobs;
        std::vector<std::string> expect;
    };
    const std::vector<Case> cases = {
        {"range of one quoted id", [] { JCL.SELECTEDJOBS = 1, JCL.JobFrom = "O'BRIEN", JCL.JobTo = "O'BRIEN"; }, {}, {"O'BRIEN"}},
        {"range", [] { JCL.SELECTEDJOBS = 1, JCL.JobFrom = "100", JCL.JobTo = "300"; }, {}, {"100", "300"}},
        {"list", [] { JCL.SELECTEDJOBS = 2; }, {"O'BRIEN", "300"}, {"300", "O'BRIEN"}},
        {"empty list", [] { JCL.SELECTEDJOBS = 2; }, {}, {}},
        {"list holding a quote that would end the text", [] { JCL.SELECTEDJOBS = 2; }, {"X' OR '1'='1"}, {}},
        {"active only", [] { JCL.TYPEE = 0; }, {}, {"100", "O'BRIEN"}},
        {"closed too", [] { JCL.TYPEL = 1; }, {}, {"100", "200", "300", "O'BRIEN"}},
        {"superintendent", [] { JCL.SELECTSUPERVISOR = 1, JCL.SupervisorID = 9; }, {}, {"100", "O'BRIEN"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        JCLIMITS.open();
        JCLIMITS.set();
        while (JCLIMITS.next() == 0)
            JCLIMITS.remove();
        JCLIMITS.close();
        LIMLIST.open();
        LIMLIST.set();
        while (LIMLIST.next() == 0)
            LIMLIST.remove();
        LIMLIST.close();
        limits(c.fill);
        for (const char* j : c.jobs)
            listed(j);
        std::vector<std::string> got;
        for (auto& [id, r] : build())
            got.push_back(id);
        EXPECT_EQ(got, c.expect) << list_.filter;
        EXPECT_FALSE(list_.failedFilter) << list_.filter;
        EXPECT_EQ(OvJobsLimited, 1);
    }
}

TEST_F(AllJobsFigures, ASignedInManagerSeesTheirJobsWithAndWithoutCostLines)
{
    OvManagerEmployeeID = 7;
    const auto rows = build();
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(cents(rows.at("100").JTQCOSTS), 35400);
    EXPECT_EQ(cents(rows.at("400").JTQCOSTS), 0);
    EXPECT_EQ(cents(rows.at("400").JTQCONTRACT), 9000);
    OvManagerEmployeeID = 0;
}

TEST_F(AllJobsFigures, EachUserKeepsTheirOwnSelection)
{
    add(JCLIMITS, [] {
        JCL.UserID = "ZZZ";
        JCL.Report = "Job Overview";
        JCL.SELECTEDJOBS = 1, JCL.JobFrom = "100", JCL.JobTo = "100";
    });
    // Without a record of their own the user sees the open, active jobs, not the other's range.
    const auto rows = build();
    EXPECT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows.count("O'BRIEN"), 1u);
    limits([] {});
    EXPECT_EQ(build().size(), 3u);
    EXPECT_EQ(OvJobsLimited, 0);
}

TEST(ManagerMarks, OnlyTheFirstOccurrenceOfEachMarkIsCut)
{
    EXPECT_EQ(jobs::withoutMarks("P0000007S0000009P0000007", 7, 9), "P0000007");
    EXPECT_EQ(jobs::withoutMarks("S0000009", 7, 0), "S0000009");
    EXPECT_EQ(jobs::withoutMarks("", 7, 9), "");
}

} // namespace
