// The universal job report over a demo job: defined through its form, printed as one combined
// PDF whose pages follow the definition's order; and the rules of its code string.
#include <algorithm>
#include <fstream>
#include <map>
#include <set>

#include "crvdata/APLIMITS.h"
#include "crvdata/ARINV.h"
#include "crvdata/GLTRANS.h"
#include "crvdata/ARLIMITS.h"
#include "crvdata/GLFISCAL.h"
#include "crvdata/JCHEADER.h"
#include "crvdata/JCLIMITS.h"
#include "crvm2/reportforms/favourites.h"
#include "crvm2/reportforms/universal_report.h"
#include "harness.h"
#include "platform/runtime/values/picture.h"
#include "platform/siblings/crvjc/job_report_figures.h"
#include "platform/siblings/crvjc/print_servers.h"

namespace {

using namespace formstest;
using namespace crvdata;
namespace rf = crvm2::reportforms;

TEST(UniversalCodes, AreReadAtOddPositionsInTheirOrder)
{
    EXPECT_EQ(rf::includedReports("3301"), (std::vector<std::string>{"A/R Job Status", "Summary - Costs by Type"}));
    // "10" stands across the pair boundary of "0108": not a code of the string.
    EXPECT_EQ(rf::includedReports("0108"), (std::vector<std::string>{"Summary - Costs by Type", "Analysis - Complete"}));
    EXPECT_EQ(rf::includedReports(""), std::vector<std::string>{});
    EXPECT_EQ(rf::includedReports("019"), std::vector<std::string>{"Summary - Costs by Type"});
    EXPECT_EQ(rf::universalCodes().size(), 33u);
}

TEST(UniversalCodes, TheJobFilterHoldsEachIdAsAValue)
{
    EXPECT_EQ(rf::BuildJobFilter(0, "", "", {}), " JCH:Active AND ~JCH:Closed AND ~JCH:Closed");
    EXPECT_EQ(rf::BuildJobFilter(1, "100", "200", {}),
              " JCC:JobID>='100' AND JCC:JobID<='200' AND JCH:Active AND ~JCH:Closed AND ~JCH:Closed");
    EXPECT_EQ(rf::BuildJobFilter(2, "", "", {"100", "200"}),
              " ( JCC:JobID='100' OR JCC:JobID='200') AND JCH:Active AND ~JCH:Closed AND ~JCH:Closed");
    // A quote in an id is doubled: it stays inside its value.
    EXPECT_EQ(rf::BuildJobFilter(2, "", "", {"O'B' OR 1=1"}),
              " JCC:JobID='O''B'' OR 1=1' AND JCH:Active AND ~JCH:Closed AND ~JCH:Closed");
}

class Universal : public DemoCompany {};

// The rows of the included list in a reading.
std::string included(const std::string& reading)
{
    size_t at = reading.find("\nlist ?IncludedReports");
    if (at == std::string::npos)
        return {};
    at = reading.find('\n', at + 1) + 1;
    std::string rows;
    while (at < reading.size() && reading.compare(at, 2, "  ") == 0) {
        const size_t end = reading.find('\n', at);
        rows += reading.substr(at, end - at + 1);
        at = end + 1;
    }
    return rows;
}

TEST_F(Universal, ADemoJobsReportIsOneCombinedPdfInTheDefinitionsOrder)
{
    // An active, open job whose name's start no other such job shares.
    std::string job, name, typed;
    crv::runMain([&] {
        std::vector<std::pair<std::string, std::string>> open;
        JCHEADER.open();
        JCHEADER.set(JCHEADER.KeyJobID);
        while (JCHEADER.next() == 0)
            if (JCH.Active && !JCH.Closed)
                open.push_back({JCH.JobID.str(), JCH.JobName.str()});
        JCHEADER.close();
        for (const auto& [id, n] : open) {
            const std::string start = n.substr(0, 10); // what the entry holds
            if (std::count_if(open.begin(), open.end(), [&](const auto& o) { return o.second.rfind(start, 0) == 0; }) == 1) {
                job = id, name = n, typed = start;
                break;
            }
        }
    });
    ASSERT_FALSE(job.empty());
    // A user's saved receivables limits under the id 0: the run's own limits never take its number.
    crv::runMain([&] {
        ASSERT_EQ(ARLIMITS.open(), 0);
        ARLIMITS.clear();
        ARL.LimitID = 0;
        ARL.Report = "Job Status Report";
        ARL.ReportTitle = "Kept by its user";
        ASSERT_EQ(ARLIMITS.add(), 0);
        ARLIMITS.close();
    });
    crv::Script s;
    auto& b = s.window("Universal Job Reports");
    b.press("&Insert").read("list").press("&Print").document("Universal Report for Job " + job + ".pdf").press("Close");
    auto& f = s.window("Adding a Universal Report");
    // The From job by the start of its name, the To job by its id.
    f.type("APL:ReportTitle", "Site Meeting").press("Range").type("APL:JobFrom", typed).type("APL:JobTo", job);
    f.press("Universal PDF (no previews)");
    for (const char* report : {"A/R Job Status", "Summary - Costs by Type"})
        f.choose("?AvailableReports", report).press("?Add Report");
    f.choose("?AvailableReports", "Detail - Detail Listing").drag("?AvailableReports", "?IncludedReports");
    f.read("form").press("&OK");
    Ran r = run(crvm2::BrowseUniversalReportLimits, s);
    EXPECT_NE(r.reading("list").find("Site Meeting"), std::string::npos) << r.reading("list");
    const std::string combined = PDFFILENAME.str();
    ASSERT_NE(combined.find("Universal Report for Job " + job + ".pdf"), std::string::npos) << r.transcript();
    EXPECT_EQ(UNIVERSALREPORT, 0);
    const std::string check = shell("qpdf --check '" + combined + "' 2>&1");
    EXPECT_NE(check.find("No syntax or stream encoding errors"), std::string::npos) << check;
    const std::string pages = shell("qpdf --show-npages '" + combined + "'");
    EXPECT_GE(std::stoi(pages), 3);
    const std::string text = shell("pdftotext -layout '" + combined + "' -");
    const size_t ar = text.find("Site Meeting - A/R Job Status");
    const size_t summary = text.find("Site Meeting - Job Summary Report");
    const size_t detail = text.find("Site Meeting - Job Cost Detail Listing");
    ASSERT_NE(ar, std::string::npos) << text;
    ASSERT_NE(summary, std::string::npos) << text;
    ASSERT_NE(detail, std::string::npos) << text;
    EXPECT_LT(ar, summary);
    EXPECT_LT(summary, detail);
    EXPECT_NE(text.find(name.substr(0, 20)), std::string::npos) << "each report lists the job";
    // The job-cost pages hold the job's figures, not only its id and name.
    EXPECT_NE(text.find("Report Total:", summary), std::string::npos) << text;
    EXPECT_NE(text.find("Job " + job + " Total:", detail), std::string::npos) << text;
    // The temporary limits records are gone again; the definition keeps its code string.
    crv::runMain([&] {
        JCLIMITS.open();
        EXPECT_EQ(JCLIMITS.records(), 0);
        JCLIMITS.close();
        APLIMITS.open();
        APLIMITS.clear();
        APL.Report = "Universal Job Report";
        APLIMITS.set(APLIMITS.KeyReport, APLIMITS.KeyReport);
        ASSERT_EQ(APLIMITS.next(), 0);
        EXPECT_EQ(APL.LienCPFilename.str(), "330126");
        EXPECT_EQ(APLIMITS.records(), 1);
        APLIMITS.close();
        ARLIMITS.open();
        EXPECT_EQ(ARLIMITS.records(), 1);
        ARLIMITS.clear();
        ARL.LimitID = 0;
        ASSERT_EQ(ARLIMITS.fetch(ARLIMITS.KeyLimitID), 0);
        EXPECT_EQ(ARL.ReportTitle.str(), "Kept by its user");
        ARLIMITS.close();
    });
}

// Print with nothing to print says why: no definition highlighted, or one without reports.
TEST_F(Universal, PrintWithoutADefinitionOrItsReportsSaysWhy)
{
    crv::Script s;
    auto& b = s.window("Universal Job Reports");
    b.press("&Print").answer("OK", "Highlight the universal job report to print first.");
    b.press("&Insert").press("&Print").answer("OK", "\"Empty Pack\" includes no reports yet").press("Close");
    s.window("Adding a Universal Report").type("APL:ReportTitle", "Empty Pack").press("&OK");
    Ran r = run(crvm2::BrowseUniversalReportLimits, s);
    EXPECT_EQ(r.transcript().find("PRINTPREVIEW"), std::string::npos) << r.transcript();
}

TEST_F(Universal, TheFormRebuildsItsListsFromTheCodeStringAndKeepsTheirOrder)
{
    crv::runMain([] {
        JCHEADER.open();
        JCHEADER.set(JCHEADER.KeyJobID);
        ASSERT_EQ(JCHEADER.next(), 0);
        JCHEADER.close();
        ASSERT_EQ(APLIMITS.open(), 0);
        APLIMITS.clear();
        ASSERT_EQ(APLIMITS.primeAutoInc(), 0);
        APL.Report = "Universal Job Report";
        APL.ReportTitle = "Monthly";
        APL.LienCPFilename = "0108";
        APL.SELECTEDJOBS = 0;
        APL.JobFrom = JCH.JobID;
        ASSERT_EQ(APLIMITS.add(), 0);
        APLIMITS.close();
    });
    crv::Script s;
    s.window("Universal Job Reports").press("&Change").press("Close");
    auto& f = s.window("Changing a Universal Report");
    f.read("opened");
    f.choose("?IncludedReports", 1).press("?MoveUp").read("up");
    f.press("?MoveDown").read("down");
    f.press("?Remove Report").read("removed");
    f.press("&OK");
    Ran r = run(crvm2::BrowseUniversalReportLimits, s);
    const std::string& o = r.reading("opened");
    EXPECT_LT(o.find("Summary - Costs by Type"), o.find("Analysis - Complete")) << o;
    EXPECT_NE(o.find("option APL:SELECTEDJOBS \"Jobs\" = \"Range\""), std::string::npos) << "All with a From job is a range";
    // Move Up on the first row changes nothing; Move Down swaps it with the next.
    EXPECT_EQ(included(r.reading("up")), included(o));
    EXPECT_EQ(included(r.reading("down")), "  1 Analysis - Complete\n  2* Summary - Costs by Type\n") << r.reading("down");
    // The removed report goes back to its place by code among the available ones.
    const std::string& removed = r.reading("removed");
    const size_t available = removed.find("?AvailableReports");
    EXPECT_LT(removed.find("Summary - Costs by Type", available), removed.find("Summary - Billing & Income", available));
    crv::runMain([] {
        APLIMITS.open();
        APLIMITS.set();
        ASSERT_EQ(APLIMITS.next(), 0);
        EXPECT_EQ(APL.LienCPFilename.str(), "08");
        APLIMITS.close();
    });
}


// The dates come from the calendar, the fiscal periods must be the ledger's (a period that is
// not opens the look-up) and show their descriptions, and the title takes the user's letter case.
TEST_F(Universal, TheDatesPeriodsAndTitleAreEnteredAsTheFormAsks)
{
    uint16_t period = 0, other = 0;
    std::string description;
    crv::runMain([&] {
        ASSERT_EQ(GLFISCAL.open(), 0);
        GLFISCAL.set(GLFISCAL.KeyFiscalPeriodUp);
        ASSERT_EQ(GLFISCAL.next(), 0);
        period = GLF.FiscalPeriod;
        description = GLF.Description.str();
        GLFISCAL.set(GLFISCAL.KeyFiscalPeriodDown);
        ASSERT_EQ(GLFISCAL.next(), 0);
        other = GLF.FiscalPeriod; // the look-up lists the latest first
        GLFISCAL.close();
    });
    std::ofstream(data() / "CNSetup.ini", std::ios::app) << "[Case ADM]\nReportTitle=UPR\n";
    crv::Script s;
    auto& f = s.window("Adding a Universal Report");
    f.type("APL:ReportTitle", "site meeting").press("?CalendarFrom").date("2026-11-02");
    f.type("APL:FPFROM", std::to_string(period)).read("period");
    f.type("APL:FPTO", "9999").press("&OK");
    s.window("Select a Fiscal Period").choose("?List", 1).press("&Select");
    Ran r = run([] {
        GLOBALREQUEST = 1;
        crvm2::UpdateUniversalReportLimits();
    }, s);
    EXPECT_NE(r.reading("period").find("LOC:FPFROMDESC = \"" + description + "\""), std::string::npos) << r.reading("period");
    crv::runMain([&] {
        APLIMITS.open();
        APLIMITS.set();
        ASSERT_EQ(APLIMITS.next(), 0);
        EXPECT_EQ(APL.ReportTitle.str(), "SITE MEETING");
        EXPECT_EQ(APL.DATEFROM, crv::date(11, 2, 2026));
        EXPECT_EQ(crv::Number(APL.FPFROM).toInt(), period);
        EXPECT_EQ(crv::Number(APL.FPTO).toInt(), other);
        APLIMITS.close();
    });
}

// A definition over one fiscal period, landscape, with its options: the job-cost and receivables
// reports it runs get them, print only what was posted in that period, on landscape pages.
TEST_F(Universal, ThePeriodsOrientationAndOptionsReachEveryReport)
{
    // A job with invoices posted in more than one period; the run covers its latest one.
    std::string job, inside, outside;
    int period = 0;
    crvjc::Money cost;
    crv::runMain([&] {
        std::map<std::string, std::map<int, std::string>> invoices; // job -> period -> an invoice
        ASSERT_EQ(ARINV.open(), 0);
        ARINV.set();
        while (ARINV.next() == 0)
            if (ARI.Posted && !ARI.JobID.blank())
                invoices[ARI.JobID.str()][int(ARI.FPPosted)] = ARI.InvoiceNo.str();
        ARINV.close();
        // ... and costs posted in it.
        ASSERT_EQ(GLTRANS.open(), 0);
        for (const auto& [id, byPeriod] : invoices) {
            if (byPeriod.size() < 2)
                continue;
            crvjc::Money sum;
            GLTRANS.clear();
            GLT.JobID = id;
            GLTRANS.set(GLTRANS.KeyJobID, GLTRANS.KeyJobID);
            while (GLTRANS.next() == 0 && GLT.JobID.str() == id)
                if (GLT.SubsidiaryID == "J" && !GLT.CostCode.blank() &&
                    crv::Number(GLT.FiscalPeriod).toInt() == byPeriod.rbegin()->first && !(GLT.JournalID == "S/J") &&
                    !(GLT.JournalID == "C/R"))
                    sum = GLT.CreditDebit == "D" ? sum + GLT.Amount : sum - GLT.Amount;
            if (sum == crvjc::Money())
                continue;
            job = id, period = byPeriod.rbegin()->first, cost = sum;
            inside = byPeriod.rbegin()->second, outside = byPeriod.begin()->second;
            break;
        }
        GLTRANS.close();
        ASSERT_FALSE(job.empty());
        ASSERT_EQ(APLIMITS.open(), 0);
        APLIMITS.clear();
        ASSERT_EQ(APLIMITS.primeAutoInc(), 0);
        APL.Report = "Universal Job Report";
        APL.ReportTitle = "Period Pack";
        APL.LienCPFilename = "012632";
        APL.SELECTEDJOBS = 1;
        APL.JobFrom = job;
        APL.JobTo = job;
        APL.SELECTEDFP = 1;
        APL.FPFROM = period;
        APL.FPTO = period;
        APL.ORIENTATION = "L";
        APL.LabelFormat = "PDF";
        APL.PAYSTATUSUNPOSTED = APL.DUPLICATENUMBER = APL.DUPLICATEAMOUNT = 1;
        ASSERT_EQ(APLIMITS.add(), 0);
        APLIMITS.close();
    });
    crvjc::servedReports().clear();
    crv::Script s;
    s.window("Universal Job Reports").press("&Print").document("Universal Report for Job " + job + ".pdf").press("Close");
    Ran r = run(crvm2::BrowseUniversalReportLimits, s);
    ASSERT_EQ(crvjc::servedReports().size(), 2u) << r.transcript();
    for (const crvjc::ServedReport& served : crvjc::servedReports()) {
        EXPECT_EQ(served.selectedFp, 1) << served.server;
        EXPECT_EQ(served.fpFrom, period) << served.server;
        EXPECT_EQ(served.fpTo, period) << served.server;
        EXPECT_EQ(served.orientation, "L") << served.server;
    }
    EXPECT_EQ(crvjc::servedReports()[0].options, "AR CO AP");
    EXPECT_EQ(crvjc::servedReports()[1].options, "") << "the detail listing takes none of them";
    const std::string combined = PDFFILENAME.str();
    const std::string text = shell("pdftotext -layout '" + combined + "' -");
    const std::string periods = "(Periods " + std::to_string(period) + " to " + std::to_string(period) + ")";
    const size_t summary = text.find("Period Pack - Job Summary Report " + periods);
    const size_t detail = text.find("Period Pack - Job Cost Detail Listing " + periods);
    const size_t history = text.find("Period Pack - A/R History " + periods);
    ASSERT_NE(summary, std::string::npos) << text;
    ASSERT_NE(detail, std::string::npos) << text;
    ASSERT_NE(history, std::string::npos) << text;
    // The costs printed are the period's ledger costs of the job.
    const std::string figure(crv::trimView(crv::format(crv::Value(cost), "n-15.2")));
    const size_t total = text.find("Report Total:", summary);
    ASSERT_NE(total, std::string::npos) << text;
    EXPECT_NE(text.substr(total, text.find('\n', total) - total).find(figure), std::string::npos) << figure << "\n" << text;
    const size_t jobTotal = text.find("Job " + job + " Total:", detail);
    ASSERT_NE(jobTotal, std::string::npos) << text;
    EXPECT_NE(text.substr(jobTotal, text.find('\n', jobTotal) - jobTotal).find(figure), std::string::npos) << figure;
    // A/R History lists the invoice posted in the period, not the earlier one.
    EXPECT_NE(text.find(inside, history), std::string::npos) << text.substr(history);
    EXPECT_EQ(text.find(" " + outside + " ", history), std::string::npos) << text.substr(history);
    // Every page of the pack is landscape.
    const std::string info = shell("pdfinfo -f 1 -l 999 '" + combined + "' | grep 'size:'");
    ASSERT_FALSE(info.empty());
    EXPECT_EQ(info.find("612 x 792"), std::string::npos) << info;
    EXPECT_NE(info.find("792 x 612"), std::string::npos) << info;
}

// A header click sorts the definitions; the highlighted row stays the record it shows.
TEST_F(Universal, TheListSortsByItsHeadersAndActsOnTheRowShown)
{
    crv::runMain([] {
        ASSERT_EQ(APLIMITS.open(), 0);
        for (const char* title : {"Bravo", "alpha", "Zulu"}) {
            APLIMITS.clear();
            ASSERT_EQ(APLIMITS.primeAutoInc(), 0);
            APL.Report = "Universal Job Report";
            APL.ReportTitle = title;
            ASSERT_EQ(APLIMITS.add(), 0);
        }
        APLIMITS.close();
    });
    crv::Script s;
    auto& b = s.window("Universal Job Reports");
    b.clickHeader("?List", 1).read("ascending").choose("?List", 1).press("?DUPLICATE");
    b.clickHeader("?List", 1).clickHeader("?List", 1).read("descending").choose("?List", 1).press("?DUPLICATE");
    b.press("Close");
    Ran r = run(crvm2::BrowseUniversalReportLimits, s);
    const std::string& up = r.reading("ascending");
    ASSERT_NE(up.find("alpha"), std::string::npos) << up;
    EXPECT_LT(up.find("alpha"), up.find("Bravo")) << up;
    EXPECT_LT(up.find("Bravo"), up.find("Zulu")) << up;
    const std::string& down = r.reading("descending");
    EXPECT_LT(down.find("Zulu"), down.find("Bravo")) << down;
    std::set<std::string> titles;
    crv::runMain([&] {
        APLIMITS.open();
        APLIMITS.set();
        while (APLIMITS.next() == 0)
            titles.insert(APL.ReportTitle.str());
        APLIMITS.close();
    });
    EXPECT_EQ(titles, (std::set<std::string>{"Bravo", "alpha", "Zulu", "Copy of alpha", "Copy of Zulu"})) << r.transcript();
}

} // namespace
