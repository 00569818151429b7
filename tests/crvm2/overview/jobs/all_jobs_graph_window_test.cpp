// The all-jobs overview's graph as the window runs it: the paging buttons, the sort choice and
// Flatten act on the page drawn, and the graph's right-click menu saves the picture.
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "all_jobs_fixture.h"
#include "crvm2/frame/procedure_registry.h"
#include "crvm2/overview/jobs/all_jobs.h"
#include "crvm2/overview/jobs/all_jobs_graph.h"
#include "platform/kits/graph/draw.h"
#include "platform/siblings/crvjc/crvjc.h"

using namespace crvdata;
using namespace crvm2;
using jobstest::run;

namespace {

namespace fs = std::filesystem;

// The window's graph picture: its region's size in dialog units, drawn at this many pixels.
constexpr int kRegionX = 10, kRegionY = 52, kRegionW = 620, kRegionH = 184;
constexpr double kPxX = 3.0, kPxY = 3.25, kDpi = 96 * 3.0 / 1.6;

class AllJobsGraphWindow : public jobstest::JobsCompany {
protected:
    void SetUp() override
    {
        JobsCompany::SetUp();
        add(JCLIMITS, [] {
            JCL.UserID = "JDS";
            JCL.Report = "Job Overview";
            JCL.TYPEE = 1;
        });
        // Twenty more jobs than the fixture's: two pages and a bit.
        for (int i = 1; i <= 20; ++i) {
            const std::string id = (i < 10 ? "J0" : "J") + std::to_string(i);
            job(id.c_str(), ("Job number " + std::to_string(i)).c_str(), 1000 + i, 0, 0, 0, 0, 0, 0, 0, 1);
            line(id.c_str(), "01-100", "L", 500 + 10 * i, 100 * i, 0);
        }
        opened_.clear();
        registerProcedure("OVVIEWJCHEADER", [] { opened_ = std::string(JCH.JobID.clip()); });
    }
    void TearDown() override
    {
        registerProcedure("OVVIEWJCHEADER", nullptr);
        JobsCompany::TearDown();
    }

    struct Bar {
        int x = 0, y = 0;  // in the window's dialog units
        std::string job;   // the job it stands for
    };
    // Where the first bar of the page that sort and moves give is drawn, and its job: the page
    // is made here the way the window makes it.
    Bar firstBar(const std::string& sort, int pageDowns, bool flatten = false)
    {
        std::optional<Bar> at;
        crv::runMain([&] {
            jobs::JobList list;
            jobs::GraphPage page;
            page.flatten = flatten;
            jobstest::buildWithFilesOpen(list);
            jobs::sortGraphQueue(list, page, sort);
            for (int i = 0; i < pageDowns; ++i)
                jobs::pageDown(list, page);
            const crv::graph::Graph g = jobs::pageGraph(page);
            // Low in the plot, where every bar of some height stands; each probe lays the chart out.
            for (int y : {kRegionH * 3 / 4, kRegionH * 4 / 5})
                for (int x = 0; x < kRegionW / 4 && !at; x += 2)
                    if (auto hit = crv::graph::hitTest(g, int(kRegionW * kPxX), int(kRegionH * kPxY), x * kPxX, y * kPxY, kDpi);
                        hit && hit->point == 1)
                        at = Bar{kRegionX + x, kRegionY + y, hit->name.substr(0, hit->name.find(" - "))};
            JCMANAGER.close(), LIMLIST.close(), JCLIMITS.close();
            crvjc::jccostFiles().close(), crvjc::jcheaderFiles().close();
        });
        EXPECT_TRUE(at.has_value());
        return at.value_or(Bar{});
    }

    static std::string opened_;
};
std::string AllJobsGraphWindow::opened_;

TEST_F(AllJobsGraphWindow, PageDownShowsTheNextFifteenJobsAndABarOpensOne)
{
    const Bar second = firstBar("JobID", 1);
    ASSERT_NE(second.job, firstBar("JobID", 0).job);
    crv::Script s;
    s.window("OVBrowseJCHeader").tab("Graph View").press("?GRAPHPAGEDOWN").mouse("?INSIGHT", "down", second.x, second.y)
        .press("Close");
    run(OVBrowseJCHeader, s);
    EXPECT_EQ(opened_, second.job);
}

TEST_F(AllJobsGraphWindow, SortChoiceAndPageUpBringBackTheFirstPage)
{
    const Bar top = firstBar("Cost-", 0, true);
    ASSERT_EQ(top.job, "J20"); // the largest cost to date
    crv::Script s;
    s.window("OVBrowseJCHeader")
        .tab("Graph View")
        .choose("?CODEQSORT", "Costs to Date (Descending)")
        .press("?GRAPHPAGEDOWN")
        .press("?GRAPHPAGEUP")
        .press("Flatten Graph (Set Budgets at 100%)")
        .mouse("?INSIGHT", "down", top.x, top.y)
        .press("Close");
    run(OVBrowseJCHeader, s);
    EXPECT_EQ(opened_, "J20");
}

TEST_F(AllJobsGraphWindow, RightClickSavesTheGraphAsABitmap)
{
    const fs::path file = fs::path(company_->path()) / "jobs graph.bmp";
    crv::Script s;
    s.window("OVBrowseJCHeader").tab("Graph View").rightClick("?INSIGHT").popup("Save As...").file(file.string()).press("Close");
    const auto r = run(OVBrowseJCHeader, s);
    std::ifstream in(file, std::ios::binary);
    char magic[2] = {};
    in.read(magic, 2);
    EXPECT_EQ(std::string(magic, 2), "BM") << r.transcript();
}

} // namespace
