// The financial overview window on the fixture company: its figures as shown, the setup that
// opens by itself while nothing is assigned, closing, and its report read back from the PDF.
#include <cstdio>

#include "crvm2/overview/statements/financial/financial.h"
#include "fixture.h"

namespace {

using namespace fintest;
using crvm2::financial::MOD;

std::string shell(const std::string& command)
{
    std::string out;
    if (FILE* p = popen(command.c_str(), "r")) {
        char buf[4096];
        for (size_t n; (n = fread(buf, 1, sizeof buf, p)) > 0;)
            out.append(buf, n);
        pclose(p);
    }
    return out;
}

using OverviewWindow = FinancialTest;

TEST_F(OverviewWindow, ShowsTheFiguresAndClearsTheBalanceSheetWhenItCloses)
{
    writeCompany();
    crv::Script s;
    s.window("Financial Overview").read("balance").tab("Income Statement").read("income").tab("Ratios").read("ratios").press("&Close");
    run(s, crvm2::OVManagement);
    const std::string balance = reading("balance");
    EXPECT_EQ(shown(balance, "MOD:CURRENTASSETS"), "87,000.00");
    EXPECT_EQ(shown(balance, "MOD:EQUITY"), "87,000.00");
    EXPECT_EQ(balance.find("FORMATLIST"), std::string::npos); // one format: no list
    const std::string income = reading("income");
    EXPECT_EQ(shown(income, "MOD:NETPROFIT"), "25,000.00");
    EXPECT_NE(income.find("\"100.00%\""), std::string::npos) << income;
    EXPECT_EQ(shown(reading("ratios"), "MOD:LIQUID1"), "3.48");
    // Closing clears the balance sheet; the income statement and the job totals stay for others.
    EXPECT_EQ(MOD.CURRENTASSETS.toDouble(), 0);
    EXPECT_EQ(MOD.NETPROFIT.toDouble(), 25000.00);
    EXPECT_GT(MOD.TOTALJOBCONTRACTS.toDouble(), 0);
    EXPECT_EQ(crvm2::CloseAllThread, 0);
}

TEST_F(OverviewWindow, ALossShowsItsProfitRateWithItsSign)
{
    writeCompany();
    // Every contract a tenth of what it was: the jobs are projected to lose money.
    sql("UPDATE JCHEADER SET CurrentContract = CurrentContract / 10, OriginalContract = OriginalContract / 10");
    crv::Script s;
    s.window("Financial Overview").tab("Job Profit Totals").read("profit").press("&Close");
    run(s, crvm2::OVManagement);
    ASSERT_LT(MOD.TOTALPROFITTODATE.toDouble(), 0) << reading("profit");
    const std::string rate = shown(reading("profit"), "TOTALPROFITRATE");
    EXPECT_EQ(rate.substr(0, 1), "-") << reading("profit");
    EXPECT_EQ(rate.back(), '%');
}

TEST_F(OverviewWindow, WithNothingAssignedTheSetupOpensFirst)
{
    writeCompany(false);
    crv::Script s;
    s.window("Financial Overview Setup").press("?LOOKUP0").press("&OK");
    s.window("Select a Financial Statement Line Item").choose("?List", "Current Assets").press("&Select");
    s.window("Financial Overview").read("balance").press("&Close");
    run(s, crvm2::OVManagement);
    EXPECT_EQ(shown(reading("balance"), "MOD:CURRENTASSETS"), "87,000.00");
}

TEST_F(OverviewWindow, PrintsTheFiguresWithOrWithoutGraphs)
{
    writeCompany();
    for (bool graphs : {false, true}) {
        SCOPED_TRACE(graphs ? "with graphs" : "without graphs");
        const std::string pdf = company->path() + (graphs ? "/with.pdf" : "/without.pdf");
        crv::Script s;
        s.window("Financial Overview")
            .press("&Print")
            .answer(graphs ? "&Yes" : "&No", "include graphs")
            .file(pdf)
            .answer("&No", "view the PDF file")
            .press("&Close");
        s.window("PRINTPREVIEW").press("Generate PDF File");
        run(s, crvm2::OVManagement);
        const std::string text = shell("pdftotext -layout '" + pdf + "' -");
        for (const char* t : {"Financial Overview", "Harbor Builders", "Current Assets", "87,000.00", "Net Profit",
                              "25,000.00", "Liquidity Ratios", "Burden as a Percentage Of Costs", "Active Job Profit Totals",
                              "Indirect and G&A Burden", "Gen & Admin %", "General & Administrative Costs"})
            EXPECT_NE(text.find(t), std::string::npos) << t << "\n" << text;
        EXPECT_EQ(text.find("&&"), std::string::npos) << text;
        EXPECT_EQ(text.find("Distribution of Assets") != std::string::npos, graphs) << text;
        EXPECT_EQ(text.find("Total Job Cost Distribution by Cost Type") != std::string::npos, graphs);
        if (graphs) { // the pages as pictures, to look at
            std::filesystem::create_directories(CRV_BINARY_DIR "/screenshots");
            shell("pdftoppm -png -r 60 '" + pdf + "' " CRV_BINARY_DIR "/screenshots/financial_overview_report");
        }
    }
}

TEST_F(OverviewWindow, CancelInTheGraphQuestionPrintsNothing)
{
    writeCompany();
    crv::Script s;
    s.window("Financial Overview").press("&Print").answer("&Cancel", "include graphs").press("&Close");
    run(s, crvm2::OVManagement);
    EXPECT_EQ(crvdata::GLO_PRINTPREVIEW, 1);
    EXPECT_EQ(transcriptText().find("PRINTPREVIEW"), std::string::npos) << transcriptText();
}

TEST_F(OverviewWindow, PrintingDirectlySkipsThePreviewOnceAndNoPdfIsMade)
{
    writeCompany();
    crv::Script s;
    s.window("Financial Overview")
        .rightClick("?PRINT")
        .popup("Print Report Directly to Default Printer")
        .answer("&No", "include graphs")
        .press("&Close");
    run(s, crvm2::OVManagement);
    EXPECT_EQ(crv::previewer::printLog().size(), 1u);
    EXPECT_EQ(crvdata::GLO_PRINTPREVIEW, 1);
    EXPECT_FALSE(std::filesystem::exists(company->path() + "/Overview Report.pdf"));
}

TEST_F(OverviewWindow, TheCompanysNameForCostTypeBCaptionsTheBurdenRows)
{
    writeCompany();
    crv::test::writeSettings([](crvdata::SYSTEMS_Record& r) { r.UDCostType = "Overhead"; });
    crv::Script s;
    s.window("Financial Overview").tab("Burden Percentages").read("burden").tab("Job Cost && Billing Totals").read("jobs").press("&Close");
    run(s, crvm2::OVManagement);
    EXPECT_NE(reading("burden").find("prompt ?BURDEN:PROMPT = \"Overhead\""), std::string::npos) << reading("burden");
    EXPECT_NE(reading("jobs").find("= \"Overhead Costs\""), std::string::npos) << reading("jobs");
    crvm2::financial::TQ.get(6);
    EXPECT_EQ(crvm2::financial::TQ.LABEL.clip(), "Overhead");
}

} // namespace
