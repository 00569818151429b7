// The job overview's lists as a user meets them: Send To of each list with every row under the
// list's header, the breakdown list's signed percents, and the print buttons by the user's rights.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "crvdata/APDETAIL.h"
#include "crvdata/APDETPMT.h"
#include "crvdata/JCCOST.h"
#include "crvdata/JCHEADER.h"
#include "crvdata/NOTES.h"
#include "crvdata/USERFILE.h"
#include "crvm2/frame/procedure_registry.h"
#include "crvm2/overview/jobs/cost_type_graph.h"
#include "crvm2/overview/jobs/job_graphs.h"
#include "crvm2/overview/jobs/job_module_values.h"
#include "crvm2/overview/jobs/job_overview.h"
#include "crvm2/overview/jobs/selector.h"
#include "colour_probe.h"
#include "job_company_test.h"
#include "platform/crvdata/globals/globals.h"
#include "platform/runtime/window/headless.h"
#include "platform/runtime/window/threads.h"
#include "platform/siblings/crvjc/print_servers.h"

namespace {

using namespace crvdata;
using jobtest::line;
namespace fs = std::filesystem;

class JobLists : public jobtest::JobCompanyTest {
protected:
    void SetUp() override
    {
        JobCompanyTest::SetUp();
        crvm2::OvSuperintendentName = "";
        crvm2::OvManagerMode = 0;
    }

    void user(bool bonding)
    {
        ASSERT_EQ(USERFILE.open(), 0);
        USERFILE.clear();
        USR.UserID = "ANN";
        USR.JCAnalysis = USR.JCSummary = USR.JCDetail = 1;
        USR.JCBonding = bonding ? 1 : 0;
        ASSERT_EQ(USERFILE.add(), 0);
        USERFILE.close();
        USERID = "ANN";
    }

    std::unique_ptr<crv::HeadlessDisplay> open(crv::Script s)
    {
        auto d = std::make_unique<crv::HeadlessDisplay>(std::move(s));
        runJobOverview();
        d->check();
        return d;
    }
    // The fixture job's overview, through whatever display is current.
    static void runJobOverview()
    {
        crv::runMain([] {
            JCHEADER.open();
            JCH.JobID = jobtest::kJob;
            JCHEADER.fetch(JCHEADER.KeyJobID);
            JCHEADER.close();
            GLOBALREQUEST = 2;
            crvm2::OVViewJCHeader();
        });
    }

    static std::string slurp(const fs::path& p)
    {
        std::ifstream in(p);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
};

// More notes than the list reads at a time: the file holds every one of them.
TEST_F(JobLists, SendToSavesEveryRowOfTheListUnderItsHeader)
{
    ASSERT_EQ(NOTES.open(), 0);
    for (int i = 1; i <= 75; ++i) {
        NOTES.clear();
        NOTES.primeAutoInc();
        NOTE.FileName = "JCHeader";
        NOTE.EntityID = jobtest::kJob;
        NOTE.Heading = "Visit " + std::to_string(i);
        NOTE.Note = "Site visit";
        ASSERT_EQ(NOTES.add(), 0);
    }
    NOTES.close();
    const fs::path file = fs::path(company_->path()) / "notes.txt";
    crv::Script s;
    s.window("OVViewJCHeader").tab("Notes").press("?SENDTO:6").tab("&Costs by Cost Code").rightClick("?COSTSONLYBROWSE", 1)
        .popup("SendTo").tab("POs").read("pos").press("Close");
    s.window("Send To").press("&Save to File...").file(file.string());
    s.window("Send To").press("&Copy to Clipboard");
    auto d = open(s);
    const std::string notes = slurp(file);
    EXPECT_EQ(notes.rfind("Notes for Job O'BRIEN - O'Brien Residence\nDate\tHeading\tNote\n", 0), 0u) << notes.substr(0, 200);
    EXPECT_EQ(std::count(notes.begin(), notes.end(), '\n'), 77) << notes;
    EXPECT_NE(notes.find("Visit 75"), std::string::npos);
    const std::string codes = d->clipboard();
    EXPECT_EQ(codes.rfind("Budgeted Cost Codes for Job (O'BRIEN) O'Brien Residence\nCode\tDescription\t", 0), 0u) << codes;
    EXPECT_EQ(std::count(codes.begin(), codes.end(), '\n'), 2 + 5) << codes;
    // A list with rows offers Send To; the purchase orders' list has one order.
    EXPECT_EQ(line(d->reading("pos"), "button ?SENDTO:4").find("disabled"), std::string::npos) << d->reading("pos");
}

TEST_F(JobLists, AnEmptyListsSendToIsDisabled)
{
    crv::Script s;
    s.window("OVViewJCHeader").tab("Notes").read("notes").press("Close");
    auto d = open(s);
    EXPECT_NE(line(d->reading("notes"), "button ?SENDTO:6").find("[disabled]"), std::string::npos) << d->reading("notes");
}

// Material ran 2,000.00 over its budget: its variance percents are negative and say so.
TEST_F(JobLists, BreakdownListKeepsTheMinusOfANegativeVariancePercent)
{
    crv::Script s;
    s.window("OVViewJCHeader").tab("Brea&kdown").read("breakdown").press("Close");
    auto d = open(s);
    const std::string material = line(d->reading("breakdown"), "Material");
    ASSERT_FALSE(material.empty()) << d->reading("breakdown");
    std::istringstream cells(material);
    std::string cell, last;
    while (std::getline(cells, cell, '|'))
        last = cell;
    EXPECT_NE(last.find('-'), std::string::npos) << material;
}

TEST_F(JobLists, PrintBondingFollowsTheUsersBondingRight)
{
    for (bool right : {false, true}) {
        SCOPED_TRACE(right ? "with the right" : "without it");
        if (right) {
            ASSERT_EQ(USERFILE.open(), 0);
            USR.UserID = "ANN";
            ASSERT_EQ(USERFILE.fetch(USERFILE.KeyUserID), 0);
            USR.JCBonding = 1;
            ASSERT_EQ(USERFILE.put(), 0);
            USERFILE.close();
        } else {
            user(false);
        }
        crv::Script s;
        s.window("OVViewJCHeader").read("open").press("Close");
        auto d = open(s);
        const std::string& r = d->reading("open");
        EXPECT_EQ(line(r, "button ?PRINTBONDING").find("[disabled]") != std::string::npos, !right) << r;
        EXPECT_EQ(line(r, "button ?PRINTSUMMARY").find("[disabled]"), std::string::npos) << r;
    }
}

} // namespace

namespace {

// The comparison graph draws the rows the job overview leaves in the cost-type queue.
TEST_F(JobLists, CostTypeComparisonFillsTheQueueWithTheJobsSharesBeforeItDraws)
{
    static std::vector<std::string> rows;
    rows.clear();
    crvm2::registerProcedure("DRAWGRAPHSJC", [] {
        auto& tq = crvm2::TQ();
        for (size_t r = 1; tq.get(r) == 0; ++r)
            rows.push_back(std::string(tq.TQCOSTTYPE.clip()) + " " + std::string(tq.TQLABEL.clip()) + " " +
                           tq.TQAMOUNT2.toString());
    });
    crv::Script s;
    s.window("OVViewJCHeader").press("?GRAPHCOSTSBYTYPE").press("Close");
    open(s);
    crvm2::registerProcedure("DRAWGRAPHSJC", nullptr);
    // Shares of the job's 76,100.00 of cost (the cost line of no known type included).
    const std::vector<std::string> expected = {"L Labor 19.71",       "M Material 42.05", "S Subcontract 36.79",
                                               "E Equipment 1.31",    "G General 0",      "B Burden 0"};
    EXPECT_EQ(rows, expected);
}

} // namespace

namespace {

TEST_F(JobLists, TheCostCodeGraphsMenuSavesItAsAPicture)
{
    const fs::path file = fs::path(company_->path()) / "codes.png";
    crv::Script s;
    s.window("OVViewJCHeader").tab("Brea&kdown").press("Detailed by Cost Code").rightClick("?GRAPHCOSTBYCODEAMOUNT")
        .popup("Save As...").file(file.string()).press("Close");
    open(s);
    std::ifstream in(file, std::ios::binary);
    char magic[4] = {};
    in.read(magic, 4);
    EXPECT_EQ(std::string(magic + 1, 3), "PNG");
}

} // namespace

namespace {

// Paid out counts the payments of the job's invoice lines of the payment kind 1 besides the
// subcontract invoices' payments and the paid payroll.
TEST_F(JobLists, PaidOutCountsThePaymentsOfTheJobsInvoiceLines)
{
    ASSERT_EQ(APDETAIL.open(), 0);
    APDETAIL.clear();
    APD.InvoiceID = 2;
    APD.JobID = jobtest::kJob;
    APD.DetailID = 50;
    APD.Amount = 2000;
    ASSERT_EQ(APDETAIL.add(), 0);
    APDETAIL.close();
    ASSERT_EQ(APDETPMT.open(), 0);
    for (auto [kind, amount] : {std::pair{1, 300}, std::pair{2, 999}, std::pair{1, 45}}) {
        APDETPMT.clear();
        APDP.DetailID = 50;
        APDP.PaymentKind = uint8_t(kind);
        APDP.AmountPaid = amount;
        ASSERT_EQ(APDETPMT.add(), 0);
    }
    APDETPMT.close();
    crv::Script s;
    s.window("OVViewJCHeader").tab("&Financial").read("financial").press("Close");
    auto d = open(s);
    // 8,620.00 of subcontract payments and payroll, and 345.00 on the line.
    EXPECT_NE(line(d->reading("financial"), "?PAIDOUT ").find("8,965.00"), std::string::npos) << d->reading("financial");
}

} // namespace

namespace {

// The job overview's prints hand the job-cost reports their options in the limits record.
TEST_F(JobLists, PrintsCarryTheFieldReportsFlagAndTheFormatLetter)
{
    user(true);
    crvjc::servedReports().clear();
    crvm2::registerProcedure("OVREPORTSELECTOR", crvm2::OVReportSelector);
    crv::Script s;
    s.window("OVViewJCHeader").press("Field Reports are Current").press("Print Summary").answer("&Print Now")
        .press("Print Analysis").press("Close");
    s.window("OVReportSelector").press("?BUTTON1");
    s.window("PRINTPREVIEW").press("&Close");
    s.window("PRINTPREVIEW").press("&Close");
    auto d = open(s);
    crvm2::registerProcedure("OVREPORTSELECTOR", nullptr);
    ASSERT_EQ(crvjc::servedReports().size(), 2u);
    const crvjc::ServedReport& summary = crvjc::servedReports()[0];
    EXPECT_EQ(summary.summaryFormat, "D");
    EXPECT_EQ(summary.fieldReportsCurrent, 1);
    EXPECT_EQ(summary.includeInactive, 1);
    EXPECT_EQ(summary.includeClosed, 1);
    const crvjc::ServedReport& analysis = crvjc::servedReports()[1];
    EXPECT_FALSE(analysis.reportFormat.empty());
    EXPECT_EQ(analysis.fieldReportsCurrent, 1);
}

} // namespace

namespace {

// The change orders of a job and a cost line's transactions go to Send To with their headers.
TEST_F(JobLists, ChangeOrdersAndCostLineTransactionsSendTheirRows)
{
    crv::Script s;
    s.window("OVBrowseJCCOH").press("?SENDTO").press("Close");
    s.window("Send To").press("&Copy to Clipboard");
    s.window("OVViewJCCost").read("empty").press("Close");
    crv::HeadlessDisplay d(s);
    crv::runMain([] {
        JCHEADER.open();
        JCH.JobID = jobtest::kJob;
        JCHEADER.fetch(JCHEADER.KeyJobID);
        JCHEADER.close();
        JOBFIELD = jobtest::kJob;
        crvm2::OVBrowseJCCOH();
        JCCOST.open();
        JCC.JobEntryMask = std::string(crv::Str<10>(jobtest::kJob).view()) + "0400E";
        JCCOST.fetch(JCCOST.KeyRecordID);
        JCCOST.close();
        GLOBALREQUEST = 2;
        crvm2::OVViewJCCost();
    });
    d.check();
    const std::string sent = d.clipboard();
    EXPECT_EQ(sent.rfind("Change Order for Job (O'BRIEN) O'Brien Residence\nChange Order\t", 0), 0u) << sent;
    EXPECT_EQ(std::count(sent.begin(), sent.end(), '\n'), 2 + 6) << sent;
    // A cost line without ledger lines has nothing to send.
    EXPECT_NE(line(d.reading("empty"), "button ?SENDTO").find("[disabled]"), std::string::npos) << d.reading("empty");
}

} // namespace

namespace {

// The cost line's Print Detail Listing has the print menu on its right button: printing
// straight to the printer turns the preview back on afterwards.
TEST_F(JobLists, CostLinePrintMenuPrintsStraightToThePrinterAndTurnsThePreviewBackOn)
{
    crvjc::servedReports().clear();
    GLO_PRINTPREVIEW = 1;
    crv::Script s;
    s.window("OVViewJCCost").rightClick("Print Detail Listing").popup("Print Report Directly to Default Printer")
        .answer("&Print Now").press("Close");
    crv::HeadlessDisplay d(s);
    crv::runMain([] {
        JCCOST.open();
        JCC.JobEntryMask = std::string(crv::Str<10>(jobtest::kJob).view()) + "0400E";
        JCCOST.fetch(JCCOST.KeyRecordID);
        JCCOST.close();
        GLOBALREQUEST = 2;
        crvm2::OVViewJCCost();
    });
    d.check();
    ASSERT_EQ(crvjc::servedReports().size(), 1u);
    EXPECT_EQ(crvjc::servedReports()[0].server, "PRINTJCDETAILBUILD");
    EXPECT_EQ(GLO_PRINTPREVIEW, 1);
}

} // namespace

namespace {

// An inactive cost line is green in all nine columns, however the list is sorted; the others
// keep the list's colours.
TEST_F(JobLists, AnInactiveCostLineIsGreenInEveryColumnAndStaysSoWhenSorted)
{
    ASSERT_EQ(JCCOST.open(), 0);
    JCC.JobEntryMask = std::string(crv::Str<10>(jobtest::kJob).view()) + "0400E";
    ASSERT_EQ(JCCOST.fetch(JCCOST.KeyRecordID), 0);
    JCC.Inactive = 1;
    ASSERT_EQ(JCCOST.put(), 0);
    JCCOST.close();
    for (bool sorted : {false, true}) {
        SCOPED_TRACE(sorted ? "sorted by cost to date" : "in code order");
        crv::Script s;
        auto& w = s.window("OVViewJCHeader").tab("&Costs by Cost Code");
        if (sorted)
            w.clickHeader("?COSTSONLYBROWSE", 3);
        w.read("costs").press("Close");
        jobtest::ColourProbe d(s, "?COSTSONLYBROWSE");
        runJobOverview();
        d.check();
        ASSERT_EQ(d.rows.size(), 5u) << d.reading("costs");
        for (const auto& [code, columns] : d.rows) {
            SCOPED_TRACE(code);
            ASSERT_EQ(columns.size(), 9u);
            for (const jobtest::ShownColours& c : columns)
                EXPECT_EQ(c, (jobtest::ShownColours{code == "0400E" ? 0x008000 : -1, -1}));
        }
    }
}

} // namespace

namespace {

// The breakdown legend shows each series' text beside a swatch of the colour its bars are drawn
// in (window colours are blue-green-red).
TEST_F(JobLists, TheBreakdownLegendSwatchesHaveTheColoursOfTheGraphsSeries)
{
    std::map<std::string, int32_t> swatches;
    crv::Script s;
    s.window("OVViewJCHeader").tab("Brea&kdown").read("breakdown").press("Close");
    jobtest::WindowProbe d(s, [&](crv::Window& w) {
        if (w.procedure != "OVViewJCHeader")
            return;
        swatches.clear();
        for (const crv::Control& text : w.controls())
            if (text.type == crv::CtlType::Prompt && text.x >= 420 && text.y >= 34 && text.y < 74) {
                swatches[text.text] = -2; // no swatch
                for (const crv::Control& box : w.controls())
                    if (box.type == crv::CtlType::Box && box.y == text.y + 1 && box.x < text.x && box.x >= 412)
                        swatches[text.text] = box.colour;
            }
    });
    runJobOverview();
    d.check();
    const std::map<std::string, int32_t> expected = {{"Cost to Date", 0x0080FF},
                                                     {"Budget", 0xFF0000},
                                                     {"Projected Cost (Within Budget)", 0x008000},
                                                     {"Projected Cost (Overrun)", 0x0000FF}};
    EXPECT_EQ(swatches, expected);
    // The graphs draw their series in the same colours.
    const crvm2::jobs::JobFigures f;
    const crv::graph::Graph g = crvm2::jobs::costTypeAmountGraph(f, crvm2::jobs::costTypeRows(f));
    ASSERT_EQ(g.sets.size(), 3u);
    EXPECT_EQ(crvm2::jobs::windowColour(g.sets[0].color), 0x0080FF);
    EXPECT_EQ(crvm2::jobs::windowColour(g.sets[1].color), 0xFF0000);
    EXPECT_EQ(crvm2::jobs::windowColour(g.sets[2].color), 0x008000);
}

} // namespace
