// The jobs graph: its pages, filler rows and the projections it draws.
#include "all_jobs_fixture.h"
#include "crvm2/overview/jobs/all_jobs_graph.h"
#include "platform/siblings/crvjc/crvjc.h"

using namespace crvdata;
using namespace crvm2;

namespace {

class JobsGraph : public jobstest::JobsCompany {
protected:
    void SetUp() override
    {
        JobsCompany::SetUp();
        add(JCLIMITS, [] {
            JCL.UserID = "JDS";
            JCL.Report = "Job Overview";
            JCL.TYPEE = 1;
        });
        jobstest::buildWithFilesOpen(list_);
    }
    void TearDown() override
    {
        JCMANAGER.close();
        LIMLIST.close();
        JCLIMITS.close();
        crvjc::jccostFiles().close();
        crvjc::jcheaderFiles().close();
        JobsCompany::TearDown();
    }
    // The shown rows as "code:budget/cost/projected", fillers as their dashes.
    std::vector<std::string> shown()
    {
        std::vector<std::string> v;
        for (size_t r = 1; page_.rows.get(r) == 0; ++r)
            v.push_back(page_.rows.CDQEMPTY ? page_.rows.CDQDESCRIPTION.str()
                                            : page_.rows.CDQCOSTCODE.str() + ":" + page_.rows.CDQBUDGET.toString() + "/" +
                                                  page_.rows.CDQCOST.toString() + "/" +
                                                  page_.rows.CDQPROJECTED.toString());
        return v;
    }
    jobs::JobList list_;
    jobs::GraphPage page_;
};

TEST_F(JobsGraph, FewJobsAreFollowedByFillerRowsAndNoMoveChangesThePage)
{
    jobs::sortGraphQueue(list_, page_, "Cost-");
    // Three jobs in falling cost, then seven filler rows.
    const auto first = shown();
    ASSERT_EQ(first.size(), 10u);
    EXPECT_EQ(first[3], "-");
    EXPECT_EQ(first[9], "-------");
    EXPECT_EQ(first[0].substr(0, 4), "100:");
    for (auto move : {jobs::moveDown, jobs::moveUp, jobs::pageDown, jobs::pageUp}) {
        move(list_, page_);
        EXPECT_EQ(shown(), first);
    }
}

TEST_F(JobsGraph, AProjectionAboveTwiceTheBudgetIsDrawnAtTheBudget)
{
    jobs::GraphRow r;
    r.CQCOSTCODE = "100";
    r.CQBUDGET = 300; // the estimate of 800 is more than twice this
    r.CQCOST = 354;
    jobs::calcProjectedCost(r);
    EXPECT_EQ(r.CQPROJECTED.toString(), "300");
    EXPECT_EQ(r.CQPROJECTEDPERCENT.toString(), "100");
    jobs::GraphRow z;
    z.CQCOSTCODE = "O'BRIEN";
    z.CQCOST = 30;
    jobs::calcProjectedCost(z);
    EXPECT_EQ(z.CQPROJECTED.toString(), "30"); // no budget: the cost, both percents 0
    EXPECT_TRUE(z.CQCOSTPERCENT.isZero());
}

TEST_F(JobsGraph, TheLabelsNameTheJobAndItsName)
{
    jobs::sortGraphQueue(list_, page_, "JobID");
    const crv::graph::Graph g = jobs::pageGraph(page_);
    ASSERT_EQ(g.sets.size(), 3u);
    EXPECT_EQ(g.sets[0].description, "Costs");
    EXPECT_EQ(g.sets[0].points[0].name, "100 - Harbor Bridge");
    EXPECT_EQ(g.sets[0].points[2].name, "O'BRIEN - O'Brien House");
    EXPECT_EQ(g.yAxisPicture, "n$-21.2");
}

} // namespace
