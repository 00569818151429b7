// The cost-type comparison graph of one job against all jobs.
#include <gtest/gtest.h>

#include <QTest>
#include <filesystem>

#include "crvdata/JCHEADER.h"
#include "crvm2/overview/jobs/cost_type_graph.h"
#include "platform/crvdata/globals/globals.h"
#include "platform/runtime/window/headless.h"
#include "platform/runtime/window/threads.h"
#include "tests/platform/display/qt/driven.h"

using namespace crvdata;
using namespace crvm2;

namespace {

void fillShares()
{
    const char* labels[6] = {"Labor", "Material", "Subcontract", "Equipment", "General", "Burden"};
    const double all[6] = {42.5, 20, 25, 5, 7.5, 0}, job[6] = {50, 10, 30, 0, 10, 0};
    auto& tq = TQ();
    tq.free();
    for (int i = 5; i >= 0; --i) { // out of order: the graph puts them in type order
        tq.TQNUMBER = uint8_t(i + 1);
        tq.TQCOSTTYPE = std::string(1, "LMSEGB"[i]);
        tq.TQLABEL = labels[i];
        tq.TQAMOUNT = all[i];
        tq.TQAMOUNT2 = job[i];
        tq.add();
    }
    JOBFIELD = "1044";
    JCH.JobID = "1044";
    JCH.JobName = "Main Street";
    OvGraphTitle = "Costs By Type Comparison";
}

TEST(CostTypeGraph, TheComparisonIsCaptionedForTheJobAndShowsOnlyItsGraph)
{
    crv::Script s;
    s.window("DrawGraphsJC").read("graph").press("Close");
    auto display = std::make_unique<crv::HeadlessDisplay>(std::move(s));
    crv::runMain([] {
        fillShares();
        DrawGraphsJC();
    });
    display->check();
    const std::string g = display->reading("graph");
    EXPECT_NE(g.find("Costs By Type for Job 1044 Compared to All Jobs"), std::string::npos) << g;
    EXPECT_NE(g.find("?COSTSBYTYPECOMPARE"), std::string::npos);
    EXPECT_EQ(g.find("?COSTSBYTYPEGRAPH"), std::string::npos);
}

TEST(CostTypeGraph, Screenshot)
{
    const std::string shots = CRV_BINARY_DIR "/screenshots";
    std::filesystem::create_directories(shots);
    crvtest::Driven d([] {
        fillShares(); // the job's record buffer is the window thread's own
        DrawGraphsJC();
    });
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&d.form()));
    QTest::qWait(100);
    EXPECT_TRUE(d.form().grab().save(QString::fromStdString(shots + "/jobs_cost_type_compare.png")));
    d.act([&] { d.form().window()->post(crv::event::CloseWindow); });
    d.finish();
    EXPECT_EQ(d.error, "");
}

} // namespace
