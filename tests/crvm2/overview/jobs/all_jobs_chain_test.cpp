// The all-jobs overview on the small demo company as a user walks it: a job opened, one of its
// drill-downs opened and closed, then another job chosen; that job opens, whatever the
// drill-down was handed. The graph's bars open their jobs with the demo's own settings, and
// Close All started in a chain opened from the menu closes it.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "crvdata/JCHEADER.h"
#include "crvm2/frame/procedure_registry.h"
#include "crvm2/overview/dashboard/module_values.h"
#include "crvm2/overview/dashboard/window/overview_window.h"
#include "crvm2/overview/jobs/all_jobs.h"
#include "crvm2/overview/jobs/all_jobs_build.h"
#include "platform/runtime/values/date.h"
#include "platform/runtime/values/text.h"
#include "crvm2/overview/jobs/all_jobs_graph.h"
#include "crvm2/overview/jobs/job_overview.h"
#include "crvm2/overview/ledgers/ar_invoice_view.h"
#include "platform/crvdata/globals/globals.h"
#include "platform/kits/graph/draw.h"
#include "platform/runtime/window/headless.h"
#include "platform/runtime/window/threads.h"
#include "platform/siblings/crvjc/crvjc.h"
#include "tests/platform/crvdata/generated_demo.h"

namespace {

using namespace crvdata;

class AllJobsChain : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        crv::test::openGeneratedDemo("alljobs-chain", "small");
        crv::setTestClock(crv::date(12, 15, 2026), 1); // the day the demo's books end
    }
    void SetUp() override
    {
        USERID = "ADM";
        JOBFIELD = "";
        REPORTFILTER = "";
        crvm2::registerProcedure("OVVIEWJCHEADER", crvm2::OVViewJCHeader);
        crvm2::registerProcedure("OVBROWSEJCCOH", crvm2::OVBrowseJCCOH);
        crvm2::registerProcedure("OVBROWSEARINV", crvm2::OVBrowseARInv);
        crvm2::registerProcedure("OVBROWSEARRCPT", crvm2::OVBrowseARRcpt);
        crvm2::registerProcedure("CLOSEALL", crvm2::CloseAll);
    }
    void TearDown() override
    {
        for (const char* p : {"OVVIEWJCHEADER", "OVBROWSEJCCOH", "OVBROWSEARINV", "OVBROWSEARRCPT", "CLOSEALL"})
            crvm2::registerProcedure(p, nullptr);
    }

    // The job id of a row of a list as the window reads it ("  2 25-0010 | ...", "  1* ..." selected).
    static std::string rowJob(const std::string& reading, int row)
    {
        const std::string head = "\n" + std::string(row < 10 ? "  " : " ") + std::to_string(row);
        for (size_t at = reading.find(head); at != std::string::npos; at = reading.find(head, at + 1)) {
            size_t from = at + head.size();
            if (from < reading.size() && reading[from] == '*')
                ++from;
            if (from >= reading.size() || reading[from] != ' ')
                continue;
            return std::string(crv::trimView(reading.substr(from, reading.find(" |", from) - from)));
        }
        return {};
    }
    static std::string caption(const std::string& reading)
    {
        const size_t at = reading.find("Active Job Cost Overview (Job ");
        return at == std::string::npos ? std::string() : reading.substr(at, reading.find(')', at) + 1 - at);
    }
};

// Each drill-down of the first job, then the second job: the second opens as itself.
TEST_F(AllJobsChain, TheNextJobChosenOpensAfterEachDrillDown)
{
    struct Drill {
        const char* name;
        std::function<void(crv::WindowScript&)> open; // on the job overview
        const char* child;                            // the window it opens, closed at once
        const char* close;
    };
    const Drill drills[] = {
        {"change orders", [](crv::WindowScript& w) { w.mouse("?CONTRACTCHANGEORDERSREGION", "up", 2, 2); },
         "OVBrowseJCCOH", "Close"},
        {"billed", [](crv::WindowScript& w) { w.mouse("?JCH:BILLEDREGION", "up", 2, 2); }, "OVBrowseARInv", "&Close"},
        {"received", [](crv::WindowScript& w) { w.mouse("?JCH:RECEIVEDREGION", "up", 2, 2); }, "OVBrowseARRcpt", "&Close"},
        {"note", [](crv::WindowScript& w) { w.tab("Notes").press("&Insert"); }, "UpdateNotes", "&Cancel"},
    };
    for (const Drill& drill : drills) {
        SCOPED_TRACE(drill.name);
        crv::Script s;
        crv::WindowScript& all = s.window("OVBrowseJCHeader");
        all.read("list").choose("?LIST1GENERAL", 1).press("&View Job");
        crv::WindowScript& first = s.window("OVViewJCHeader");
        first.read("first");
        drill.open(first);
        first.press("Close");
        s.window(drill.child).press(drill.close);
        s.windows[0].choose("?LIST1GENERAL", 2).press("&View Job");
        s.window("OVViewJCHeader").read("second").press("Close");
        s.windows[0].press("Close");
        crv::HeadlessDisplay d(s);
        crv::runMain([] { crvm2::OVBrowseJCHeader(); });
        d.check();
        const std::string& list = d.reading("list");
        const std::string one = rowJob(list, 1), two = rowJob(list, 2);
        ASSERT_FALSE(one.empty() || two.empty() || one == two) << list;
        EXPECT_NE(caption(d.reading("first")).find("(Job " + one + " - "), std::string::npos) << caption(d.reading("first"));
        EXPECT_NE(caption(d.reading("second")).find("(Job " + two + " - "), std::string::npos)
            << caption(d.reading("second"));
        EXPECT_EQ(JOBFIELD.clip(), "") << "nothing is left for the next window";
    }
}

// A bar of each of the three series on the graph's first page opens that bar's job, with the
// demo's own job number digits.
TEST_F(AllJobsChain, EveryBarOfTheGraphOpensItsJob)
{
    constexpr int kRegionX = 10, kRegionY = 52, kRegionW = 620, kRegionH = 184;
    constexpr double kPxX = 3.0, kPxY = 3.25, kDpi = 96 * 3.0 / 1.6;
    static std::string opened;
    crvm2::registerProcedure("OVVIEWJCHEADER", [] { opened = std::string(JCH.JobID.clip()); });
    struct Bar {
        int x = 0, y = 0;
        std::string job;
    };
    std::vector<Bar> bars; // one of each set
    {
        // The window makes the user's "Job Overview" limits when it first opens; the page is
        // then made as the window makes it.
        crv::Script s;
        s.window("OVBrowseJCHeader").press("Close");
        crv::HeadlessDisplay d(s);
        crv::runMain([] { crvm2::OVBrowseJCHeader(); });
        d.check();
    }
    crv::runMain([&] {
        crvm2::jobs::JobList list;
        crvm2::jobs::GraphPage page;
        crvjc::jcheaderFiles().open();
        crvjc::jccostFiles().open();
        JCLIMITS.open(), LIMLIST.open(), JCMANAGER.open();
        crvm2::jobs::buildJobList(list);
        crvm2::jobs::sortGraphQueue(list, page, "JobID");
        const crv::graph::Graph g = crvm2::jobs::pageGraph(page);
        for (int set = 1; set <= 3; ++set) {
            bool found = false;
            for (int y = kRegionH - 30; y > 20 && !found; y -= 4)
                for (int x = 0; x < kRegionW && !found; ++x)
                    if (auto hit = crv::graph::hitTest(g, int(kRegionW * kPxX), int(kRegionH * kPxY), x * kPxX, y * kPxY, kDpi);
                        hit && hit->set == set && !hit->name.empty() && hit->name[0] != '-') {
                        bars.push_back({kRegionX + x, kRegionY + y, hit->name.substr(0, hit->name.find(" - "))});
                        found = true;
                    }
            EXPECT_TRUE(found) << "no bar of set " << set;
        }
        JCMANAGER.close(), LIMLIST.close(), JCLIMITS.close();
        crvjc::jccostFiles().close(), crvjc::jcheaderFiles().close();
    });
    ASSERT_EQ(bars.size(), 3u);
    for (const Bar& b : bars) {
        SCOPED_TRACE(b.job);
        opened.clear();
        crv::Script s;
        s.window("OVBrowseJCHeader").tab("Graph View").mouse("?INSIGHT", "down", b.x, b.y).press("Close");
        crv::HeadlessDisplay d(s);
        crv::runMain([] { crvm2::OVBrowseJCHeader(); });
        d.check();
        EXPECT_EQ(opened, b.job);
    }
}

// Opened from the menu, the all-jobs overview heads its chain: Close All closes the job
// overview opened from it and then the overview itself.
TEST_F(AllJobsChain, CloseAllFromAJobOpenedOffTheMenuClosesTheChain)
{
    crv::Script s;
    s.window("OVBrowseJCHeader").choose("?LIST1GENERAL", 1).press("&View Job");
    s.window("OVViewJCHeader").press("Close &All");
    s.window("CloseAll");
    crv::HeadlessDisplay d(s);
    crv::runMain([] {
        crvm2::CloseAllThread = 0;
        crvm2::OVBrowseJCHeader();
    });
    d.check();
    EXPECT_EQ(crvm2::CloseAllThread, 0);
}

} // namespace
