// The job overview window driven headless over the fixture company: how the job arrives, the
// caption, the figures on their tabs, the links, the refused requests and the prints through a
// temporary limits record.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <QImage>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "crvdata/JCHEADER.h"
#include "crvdata/JCLIMITS.h"
#include "crvdata/catalog.h"
#include "crvm2/frame/module_files.h"
#include "crvm2/frame/procedure_registry.h"
#include "crvm2/overview/dashboard/module_values.h"
#include "crvm2/overview/jobs/job_module_values.h"
#include "crvm2/overview/jobs/job_overview.h"
#include "crvm2/overview/jobs/job_prints.h"
#include "job_company_test.h"
#include "platform/crvdata/globals/globals.h"
#include "platform/runtime/window/headless.h"
#include "platform/runtime/window/window.h"
#include "platform/runtime/window/threads.h"
#include "platform/siblings/crvjc/print_servers.h"
#include "sql.h"
#include "tests/platform/kits/previewer/printed_text.h"
#include "tests/platform/runtime/data/fixture.h"

namespace {

using namespace crvdata;
using jobtest::line;

class JobWindow : public jobtest::JobCompanyTest {
protected:
    void SetUp() override
    {
        JobCompanyTest::SetUp();
        crvjc::servedReports().clear();
        crvm2::OvSuperintendentName = "";
        crvm2::OvManagerMode = 0;
        crvm2::CloseAllHidden = 0;
    }
    void TearDown() override
    {
        for (const char* p : {"OVBROWSEJCCOH", "OVBROWSEARINV", "OVBROWSEARRCPT"})
            crvm2::registerProcedure(p, nullptr);
        JobCompanyTest::TearDown();
    }

    // Runs the job overview on the job in the buffer (or the JOBFIELD way) with the script.
    std::unique_ptr<crv::HeadlessDisplay> open(crv::Script s, int request = 2, bool byJobField = false,
                                               const char* filter = "")
    {
        auto d = std::make_unique<crv::HeadlessDisplay>(std::move(s));
        crv::runMain([&] {
            REPORTFILTER = filter;
            if (byJobField) {
                JOBFIELD = jobtest::kJob;
            } else {
                JCHEADER.open();
                JCH.JobID = jobtest::kJob;
                JCHEADER.fetch(JCHEADER.KeyJobID);
                JCHEADER.close();
            }
            GLOBALREQUEST = uint8_t(request);
            crvm2::OVViewJCHeader();
            response_ = GLOBALRESPONSE;
            jobFieldAfter_ = std::string(JOBFIELD.clip());
        });
        d->check();
        return d;
    }

    int response_ = 0;
    std::string jobFieldAfter_;
};

TEST_F(JobWindow, ShowsTheJobInTheBufferOnItsTabs)
{
    crv::Script s;
    s.window("OVViewJCHeader").read("summary").tab("&Bonding").read("bonding").tab("&Financial").read("financial")
        .tab("&Costs by Cost Code").read("costs").tab("S&ubcontracts").read("subs").tab("AP Invoices").read("ap")
        .tab("POs").read("pos").tab("AR Billings").read("ar").press("Close");
    auto d = open(s);
    const std::string& summary = d->reading("summary");
    EXPECT_NE(summary.find("window \"Active Job Cost Overview (Job O'BRIEN - O'Brien Residence)\""), std::string::npos)
        << summary;
    EXPECT_NE(line(summary, "?CONTRACTCHANGEORDERS").find("10,000.00"), std::string::npos) << summary;
    EXPECT_NE(line(summary, "?JCH:CURRENTCONTRACT").find("100,000.00"), std::string::npos);
    EXPECT_NE(line(summary, "?BILLEDNOTRECEIVED").find("15,000.00"), std::string::npos);
    // No change-order window is there, so the figure is plain.
    EXPECT_EQ(summary.find("?CONTRACTCHANGEORDERSREGION"), std::string::npos);
    const std::string& bonding = d->reading("bonding");
    EXPECT_NE(line(bonding, "?LATESTCOSTEST ").find("88,000.00"), std::string::npos) << bonding;
    EXPECT_NE(line(bonding, "?ESTIMATEDFINALPROFIT").find("12,000.00"), std::string::npos);
    EXPECT_NE(line(bonding, "?JCH:RETAINED").find("3,000.00"), std::string::npos);
    const std::string& financial = d->reading("financial");
    EXPECT_NE(line(financial, "?PAIDOUT ").find("8,620.00"), std::string::npos) << financial;
    EXPECT_NE(line(financial, "?POSITIVECASHFLOW").find("36,380.00"), std::string::npos);
    EXPECT_EQ(response_, 2);
    const std::string& costs = d->reading("costs");
    EXPECT_NE(costs.find("0100L"), std::string::npos) << costs;
    EXPECT_EQ(costs.find("9,999.00"), std::string::npos); // the other job's line
    const std::string& subs = d->reading("subs");
    EXPECT_NE(subs.find("0300S"), std::string::npos) << subs;
    EXPECT_EQ(subs.find("0100L"), std::string::npos);
    EXPECT_NE(line(subs, "?SUBCURRENTCONTRACTTOTAL").find("27,000.00"), std::string::npos);
    const std::string& ap = d->reading("ap");
    EXPECT_NE(ap.find("V1"), std::string::npos) << ap;
    EXPECT_EQ(ap.find("V3"), std::string::npos);
    // Open: V1 10,000 less 7,000 paid, V2 2,000 less 999; retention only on V1.
    EXPECT_NE(line(ap, "V1").find("3,000.00"), std::string::npos) << line(ap, "V1");
    EXPECT_NE(line(ap, "?TOTALAPOPENAMOUNT").find("4,001.00"), std::string::npos) << ap;
    EXPECT_NE(line(ap, "?TOTALAPOPENRETENTION").find("1,000.00"), std::string::npos);
    EXPECT_NE(d->reading("pos").find("PO-1"), std::string::npos) << d->reading("pos");
    const std::string& ar = d->reading("ar");
    EXPECT_NE(ar.find("B1"), std::string::npos) << ar;
    EXPECT_NE(line(ar, "?TOTALAROPENAMOUNT").find("15,000.00"), std::string::npos) << ar;
    EXPECT_NE(line(ar, "?TOTALAROPENRETENTION").find("3,000.00"), std::string::npos);
}

TEST_F(JobWindow, ChangeOrderFigureOpensTheJobsChangeOrdersWhenThatWindowIsThere)
{
    static std::string handed;
    handed.clear();
    crvm2::registerProcedure("OVBROWSEJCCOH", [] { handed = std::string(JOBFIELD.clip()); });
    crv::Script s;
    s.window("OVViewJCHeader").read("summary").mouse("?CONTRACTCHANGEORDERSREGION", "up", 2, 2).press("Close");
    auto d = open(s);
    EXPECT_NE(d->reading("summary").find("?CONTRACTCHANGEORDERSREGION"), std::string::npos);
    EXPECT_EQ(handed, "O'BRIEN");
}

TEST_F(JobWindow, ByJobFieldTheWindowHeadsACloseAllChainAndConsumesTheId)
{
    crvm2::CloseAllThread = 0;
    static uint8_t during = 0;
    crv::Script s;
    s.window("OVViewJCHeader").read("open").press("Close");
    auto d = open(s, 0, true);
    EXPECT_NE(d->reading("open").find("(Job O'BRIEN - O'Brien Residence)"), std::string::npos);
    EXPECT_EQ(jobFieldAfter_, "");
    EXPECT_EQ(crvm2::CloseAllThread, 0);
    (void)during;
}

TEST_F(JobWindow, RemainingCostsFollowTheProjectedCostsBox)
{
    crv::Script s;
    s.window("OVViewJCHeader").tab("&Costs by Cost Code").read("budget")
        .press("Use Projected Costs minus Cost to Date for Remaining Costs").read("projected").press("Close");
    auto d = open(s);
    // 0200M: budget 30,000, cost 32,000, projected at its cost: remaining -2,000, then nothing.
    EXPECT_NE(line(d->reading("budget"), "0200M").find("32,000.00 | -2,000.00 |"), std::string::npos) << d->reading("budget");
    EXPECT_NE(line(d->reading("projected"), "0200M").find("32,000.00 | 0.00 |"), std::string::npos) << d->reading("projected");
    EXPECT_NE(line(d->reading("budget"), "?TOTALCOSTREMAINING").find("8,900.00"), std::string::npos);
    // Each line's projection less its cost: 7,000 + 0 + 0 + 4,000 + 900.
    EXPECT_NE(line(d->reading("projected"), "?TOTALCOSTREMAINING").find("11,900.00"), std::string::npos)
        << line(d->reading("projected"), "?TOTALCOSTREMAINING");
}

TEST_F(JobWindow, PrintMenuPrintsStraightToThePrinterAndTurnsThePreviewBackOn)
{
    GLO_PRINTPREVIEW = 1;
    crvm2::OvManagerMode = 1; // a signed-in manager: no rights to check, no question
    crv::Script s;
    s.window("OVViewJCHeader").rightClick("Print Summary").popup("Print Report Directly to Default Printer")
        .press("Close");
    open(s);
    crvm2::OvManagerMode = 0;
    ASSERT_EQ(crvjc::servedReports().size(), 1u);
    EXPECT_EQ(crvjc::servedReports()[0].server, "PRINTJOBSUMMARYSERVER");
    EXPECT_EQ(GLO_PRINTPREVIEW, 1);
}

TEST_F(JobWindow, CostCodeGraphBackgroundAsksForABar)
{
    crv::Script s;
    s.window("OVViewJCHeader").tab("Brea&kdown").press("Detailed by Cost Code").read("codes")
        .mouse("?GRAPHCOSTBYCODEAMOUNT", "up", 1, 1).answer("OK", "Click on the bars").press("Close");
    auto d = open(s);
    EXPECT_NE(d->reading("codes").find("?GRAPHPAGEDOWN"), std::string::npos);
}

TEST_F(JobWindow, CostListSortsByAClickedHeader)
{
    crv::Script s;
    s.window("OVViewJCHeader").tab("&Costs by Cost Code").clickHeader("?COSTSONLYBROWSE", 3).clickHeader("?COSTSONLYBROWSE", 3)
        .read("by cost").press("Close");
    auto d = open(s);
    // To date, highest first: 0200M (32,000) heads the list.
    const std::string& r = d->reading("by cost");
    const size_t list = r.find("list ?COSTSONLYBROWSE");
    ASSERT_NE(list, std::string::npos);
    const size_t first = r.find("\n  1", list);
    EXPECT_NE(r.substr(first, 40).find("0200M"), std::string::npos) << r.substr(list, 600);
}

TEST_F(JobWindow, InsertAndDeleteRequestsAreRefusedWithoutTheWindow)
{
    for (int request : {1, 3}) {
        SCOPED_TRACE(request);
        crv::Script s;
        s.window("OVViewJCHeader").answer("OK", request == 1 ? "insert" : "delete");
        open(s, request);
    }
}

TEST_F(JobWindow, HideCloseAllHidesItForTheChainWhileTheWindowIsOpen)
{
    static int hiddenDuring = -1;
    crvm2::registerProcedure("OVBROWSEJCCOH", [] { hiddenDuring = crvm2::OvHideCloseAll; });
    crv::Script s;
    s.window("OVViewJCHeader").read("open").mouse("?CONTRACTCHANGEORDERSREGION", "up", 2, 2).press("Close");
    auto d = open(s, 2, false, "HideCloseAll");
    EXPECT_EQ(d->reading("open").find("Close &All"), std::string::npos);
    EXPECT_EQ(hiddenDuring, 1);
    EXPECT_EQ(crvm2::CloseAllHidden, 0);
    EXPECT_TRUE(REPORTFILTER.blank());
}

TEST_F(JobWindow, SuperintendentSeesNeitherMoneyTabsNorBonding)
{
    crvm2::OvSuperintendentName = "Pat O'Neil";
    crv::Script s;
    s.window("OVViewJCHeader").read("open").press("Close");
    auto d = open(s);
    const std::string& r = d->reading("open");
    EXPECT_EQ(r.find("Job &Summary"), std::string::npos) << r.substr(0, 600);
    EXPECT_EQ(r.find("Print Bonding"), std::string::npos);
    EXPECT_NE(r.find("Print Summary"), std::string::npos);
    crvm2::OvSuperintendentName = "";
}

// Another user's saved limits, and a limits file that takes no new record from this station.
void refuseNewLimits(const std::string& database)
{
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(database.c_str(), &db), SQLITE_OK);
    char* err = nullptr;
    const int rc = sqlite3_exec(db,
                                "INSERT INTO JCLIMITS (LimitID, UserID, Report, ReportTitle) "
                                "VALUES (1, 'ANN', 'Summary Report', 'Ann''s saved limits');"
                                "CREATE TRIGGER refused BEFORE INSERT ON JCLIMITS WHEN NEW.UserID <> 'ANN' "
                                "BEGIN SELECT RAISE(ABORT, 'no room'); END;",
                                nullptr, nullptr, &err);
    EXPECT_EQ(rc, SQLITE_OK) << (err ? err : "");
    sqlite3_free(err);
    sqlite3_close(db);
}

TEST_F(JobWindow, TemporaryLimitsPrintRunsTheServerAndDeletesItsRecord)
{
    crvm2::JobPrintContext c;
    c.jobId = jobtest::kJob;
    std::string printed;
    crvtest::collectPrintedText(printed);
    GLO_PRINTPREVIEW = 0;
    crv::runMain([&] { EXPECT_TRUE(crvm2::printThroughLimits(crvm2::JobPrint::Summary, c, false)); });
    crv::previewer::setPrintHook(nullptr);
    GLO_PRINTPREVIEW = 1;
    EXPECT_NE(printed.find("O'Brien Residence"), std::string::npos) << printed;
    ASSERT_EQ(crvjc::servedReports().size(), 1u);
    const auto& served = crvjc::servedReports()[0];
    EXPECT_TRUE(served.limitsFound);
    EXPECT_EQ(served.report, "Summary Report");
    EXPECT_EQ(served.jobFrom, "O'BRIEN");
    ovtest::Sql sql(company_->database());
    EXPECT_EQ(sql.one("SELECT COUNT(*) FROM JCLIMITS"), 0);
}

TEST_F(JobWindow, LimitsRecordThatCouldNotBeInsertedIsNeitherPrintedNorDeleted)
{
    refuseNewLimits(company_->database());
    crv::Script s;
    s.outside.answer("OK", "Inserting JCLimits");
    crv::HeadlessDisplay d(s);
    crvm2::JobPrintContext c;
    c.jobId = jobtest::kJob;
    crv::runMain([&] { EXPECT_FALSE(crvm2::printThroughLimits(crvm2::JobPrint::Summary, c, false)); });
    d.check();
    EXPECT_TRUE(crvjc::servedReports().empty());
    ovtest::Sql sql(company_->database());
    EXPECT_EQ(sql.one("SELECT COUNT(*) FROM JCLIMITS WHERE UserID = 'ANN'"), 1); // the other user's record stays
    EXPECT_EQ(sql.one("SELECT COUNT(*) FROM JCLIMITS"), 1);
}

TEST_F(JobWindow, DetailListingOfTheHighlightedCodeSetsOnlyItsType)
{
    crvm2::JobPrintContext c;
    c.jobId = jobtest::kJob;
    c.costCode = "0400";
    c.costType = 'E';
    std::string printed;
    crvtest::collectPrintedText(printed);
    GLO_PRINTPREVIEW = 0;
    crv::runMain([&] {
        crvm2::printThroughLimits(crvm2::JobPrint::DetailListing, c, true);
        crvm2::printThroughLimits(crvm2::JobPrint::DetailListing, c, false);
    });
    crv::previewer::setPrintHook(nullptr);
    GLO_PRINTPREVIEW = 1;
    ASSERT_EQ(crvjc::servedReports().size(), 2u);
    EXPECT_EQ(crvjc::servedReports()[0].types, "E");
    EXPECT_EQ(crvjc::servedReports()[0].codeFrom, "0400");
    EXPECT_EQ(crvjc::servedReports()[1].types, "LMSEGB");
}

TEST(JobLimitsFilter, JobRangeQuotesAreDoubled)
{
    JCL.SELECTEDJOBS = 1;
    JCL.JobFrom = "O'BRIEN";
    JCL.JobTo = "O'BRIEN";
    JCL.IncludeInactive = JCL.IncludeClosed = 1;
    EXPECT_EQ(crvm2::buildLimitsFilter(0), " JCC:JobID>='O''BRIEN' AND JCC:JobID<='O''BRIEN'");
    // Without the status options only active open jobs, or also inactive closed ones.
    JCL.IncludeInactive = JCL.IncludeClosed = 0;
    EXPECT_EQ(crvm2::buildLimitsFilter(0),
              " JCC:JobID>='O''BRIEN' AND JCC:JobID<='O''BRIEN' AND  JCH:Active AND ~JCH:Closed AND  ~JCH:Closed");
    JCL.IncludeClosed = 1;
    EXPECT_EQ(crvm2::buildLimitsFilter(0),
              " JCC:JobID>='O''BRIEN' AND JCC:JobID<='O''BRIEN' AND  (JCH:Active OR (~JCH:Active AND JCH:CLosed))");
}

} // namespace

namespace {

// Notes, each time the window waits, how many pixels of each breakdown graph shown are the
// overrun's red.
class RedProbe : public crv::HeadlessDisplay {
public:
    using HeadlessDisplay::HeadlessDisplay;
    std::map<std::string, int> red; // by graph, the most seen
    bool feed(crv::Window& w) override
    {
        for (const crv::Control& c : w.controls())
            if (c.type == crv::CtlType::Image && c.label.rfind("?GRAPHCOST", 0) == 0 && !c.hide && !c.text.empty()) {
                const QImage img(QString::fromStdString(c.text));
                int n = 0;
                for (int y = 0; y < img.height(); ++y)
                    for (int x = 0; x < img.width(); ++x)
                        n += img.pixel(x, y) == qRgb(255, 0, 0);
                red[c.label] = std::max(red[c.label], n);
            }
        return HeadlessDisplay::feed(w);
    }
};

// 0200M, and with it the material type, is over its budget (32,000 projected against 30,000):
// its projected bar is red in the cost-type graphs by amount and by percent and in the cost-code
// graph (the legend's swatches are JobLists' test).
TEST_F(JobWindow, BreakdownGraphsDrawAProjectionOverItsBudgetInRed)
{
    crv::Script s;
    s.window("OVViewJCHeader").tab("Brea&kdown").press("Flatten Graph (Set Budgets at 100%)")
        .press("Detailed by Cost Code").press("Flatten Graph (Set Budgets at 100%)").press("Close");
    RedProbe d(s);
    crv::runMain([] {
        JCHEADER.open();
        JCH.JobID = jobtest::kJob;
        JCHEADER.fetch(JCHEADER.KeyJobID);
        JCHEADER.close();
        GLOBALREQUEST = 2;
        crvm2::OVViewJCHeader();
    });
    d.check();
    for (const char* graph : {"?GRAPHCOSTBYTYPEAMOUNTIMAGE", "?GRAPHCOSTBYTYPEPERCENTIMAGE", "?GRAPHCOSTBYCODEAMOUNTIMAGE"})
        EXPECT_GT(d.red[graph], 50) << graph;
}

} // namespace

namespace {

// A loss far beyond the contract reads whole on the Financial tab, its minus kept.
TEST_F(JobWindow, ProfitRateOfALossBeyondTheWholeContractReadsWhole)
{
    crv::Script s;
    s.window("OVViewJCHeader").tab("&Financial").type("?LATESTCOSTEST:2", "350000").read("financial").press("Close");
    auto d = open(s);
    const std::string rate = line(d->reading("financial"), "?PROFITRATE");
    EXPECT_NE(rate.find("-250.00"), std::string::npos) << rate; // (100,000 - 350,000) / 100,000
    EXPECT_EQ(rate.find('#'), std::string::npos) << rate;
}

} // namespace
