// The overview report in each mode, with and without graphs, read back from its PDF; the
// transaction detail; and the print road from the window.
#include "crvdata/GLMASTER.h"
#include "crvdata/GLTRANS.h"
#include "crvdata/JCCOST.h"
#include "crvdata/JCHEADER.h"
#include "crvm2/overview/dashboard/refresh.h"
#include "crvm2/overview/dashboard/window/overview_window.h"
#include "harness.h"
#include "platform/kits/pdf/page_check.h"
#include "platform/kits/previewer/page_image.h"
#include "platform/kits/previewer/printing.h"
#include "platform/runtime/report/page.h"
#include "platform/runtime/values/picture.h"
#include "platform/runtime/values/text.h"

namespace {

using namespace ovwtest;

std::string amount(const crvm2::Money& m) { return crv::clip(crv::left(crv::format(crv::Value(m), "n-19.2"))); }

class PrintOverview : public OverviewTest {
protected:
    // Runs the report to the previewer and from there into a PDF; the PDF's text.
    std::string printToPdf(const std::string& pdf)
    {
        crv::Script s;
        s.window("PRINTPREVIEW").read("preview").press("Generate PDF File");
        s.outside.file(pdf).answer("&No", "view the PDF file");
        run(s, crvm2::PrintOverview);
        return shell("pdftotext -layout '" + pdf + "' -");
    }
};

TEST_F(PrintOverview, EachModePrintsItsBoxesAndWithGraphsItsGraphs)
{
    struct Case {
        const char* mode;
        const char* title;
        std::vector<const char*> present, absent, graphs, notGraphs;
    };
    const Case cases[] = {
        {"O", "Company Overview", {"Cash Balance", "Accounts Receivable", "Accounts Payable", "Active Jobs", "YTD Payroll", "Harbor Builders"},
         {},
         {"Accounts Receivable Distribution", "Accounts Payable Distribution", "Cash Distribution", "Credit Card Distribution",
          "Income/Pro", "Year to Date Payroll Distribution", "Totals for All Jobs",
          "Open Purchase Order Amounts by Issue Month", "Year to Date Equipment Analysis"},
         {}},
        {"R", "Accounts Receivable Overview", {"A/R Balance", "MTD Billings", "1-30 Days"}, {"A/P Balance", "Cash Balance", "Active Jobs"},
         {"Accounts Receivable Distribution"}, {"Accounts Payable Distribution", "Cash Distribution"}},
        {"P", "Accounts Payable Overview", {"A/P Balance", "Discounts Available", "121+ Days"}, {"A/R Balance", "Cash Balance"},
         {"Accounts Payable Distribution"}, {"Accounts Receivable Distribution", "Totals for All Jobs"}},
    };
    for (const Case& c : cases)
        for (int graphs : {0, 1}) {
            SCOPED_TRACE(std::string(c.mode) + (graphs ? " with graphs" : " without graphs"));
            crvdata::ACCOUNTFIELD = c.mode;
            crvm2::refreshOverview(c.mode[0], 0);
            crvdata::REPORTFILTER = "Company Overview";
            crvm2::OvPrintGraphs = uint8_t(graphs);
            const std::string pdf = (fs::path(company->path()) / (std::string(c.mode) + std::to_string(graphs) + ".pdf")).string();
            const std::string text = printToPdf(pdf);
            if (c.mode[0] == 'O' && graphs) { // kept beside the screenshots for a look
                fs::create_directories(fs::path(CRV_BINARY_DIR) / "screenshots");
                fs::copy_file(pdf, fs::path(CRV_BINARY_DIR) / "screenshots" / "overview_report.pdf", fs::copy_options::overwrite_existing);
            }
            ASSERT_TRUE(fs::exists(pdf));
            EXPECT_EQ(crvdata::REPORTFILTER.clip(), c.title);
            EXPECT_NE(text.find(c.title), std::string::npos) << text;
            for (const char* p : c.present)
                EXPECT_NE(text.find(p), std::string::npos) << p << "\n" << text;
            for (const char* a : c.absent)
                EXPECT_EQ(text.find(a), std::string::npos) << a << "\n" << text;
            for (const char* g : c.graphs)
                EXPECT_EQ(text.find(g) != std::string::npos, graphs == 1) << g << "\n" << text;
            for (const char* g : c.notGraphs)
                EXPECT_EQ(text.find(g), std::string::npos) << g;
            if (c.mode[0] != 'P') {
                EXPECT_NE(text.find(amount(crvm2::OvFigures.CURRENTARBALANCE)), std::string::npos) << text;
            }
            if (c.mode[0] != 'R') {
                EXPECT_NE(text.find(amount(crvm2::OvFigures.CURRENTAPBALANCE)), std::string::npos) << text;
            }
            // Graphs are pictures in the PDF, and every picture file went with the run.
            const std::string images = shell("pdfimages -list '" + pdf + "' | tail -n +3 | wc -l");
            EXPECT_EQ(std::stoi(images), graphs ? (c.mode[0] == 'O' ? 9 : 1) : 0) << images;
        }
}

TEST_F(PrintOverview, TheWindowAsksAboutGraphsAndPrintsItsOwnFigures)
{
    crv::Script s;
    s.window("Company Overview")
        .press("?PRINT")
        .answer("&No", "Do you wish to include graphs in your printout?")
        .press("&Close");
    s.window("PRINTPREVIEW").read("preview").press("&Close");
    run(s, crvm2::Overview);
    EXPECT_NE(reading("preview").find("Print Preview"), std::string::npos) << reading("preview");
    EXPECT_NE(transcriptText().find("message \"Include Graphs?\" question"), std::string::npos) << transcriptText();
    EXPECT_EQ(crvm2::OvPrintGraphs, 0);

    // Right click on Print: printing directly holds for that one print.
    crv::previewer::clearPrintLog();
    crv::Script direct;
    direct.window("Company Overview")
        .rightClick("?PRINT")
        .popup("Print Report Directly to Default Printer")
        .answer("&Yes", "include graphs")
        .press("&Close");
    run(direct, crvm2::Overview);
    EXPECT_EQ(crv::previewer::printLog().size(), 1u);
    EXPECT_EQ(crvdata::GLO_PRINTPREVIEW, 1);
    EXPECT_EQ(crvm2::OvPrintGraphs, 1);
}

TEST_F(PrintOverview, ATransactionPrintsInFullWithItsJob)
{
    using namespace crvdata;
    auto add = [](crv::data::File& f, const std::function<void()>& fill) {
        ASSERT_EQ(f.open(), 0);
        f.clear();
        fill();
        ASSERT_EQ(f.add(), 0);
        f.close();
    };
    add(GLMASTER, [] {
        GLM.AccountNumber = "5950";
        GLM.Description = "Subcontract Testing";
    });
    add(JCHEADER, [] {
        JCH.JobID = "J-PRINT";
        JCH.JobName = "Harbor Pier Repair";
    });
    add(JCCOST, [] {
        JCC.JobID = "J-PRINT";
        JCC.CostCode = "0300";
        JCC.JobEntryMask = "J-PRINT   0300      S";
        JCC.Description = "Concrete formwork";
    });
    uint32_t id = 0;
    add(GLTRANS, [&] {
        GLT.RecordID = 7001;
        GLT.AccountNumber = "5950";
        GLT.Description = "Pier forms";
        GLT.CreditDebit = "D";
        GLT.Amount = *crv::Number::parse("1234.50");
        GLT.SubsidiaryID = "J";
        GLT.JobID = "J-PRINT";
        GLT.CostCode = "0300";
        GLT.CostType = "S";
        GLT.GroupCode = "SUB";
        GLT.JobEntryMask = "J-PRINT   0300      S";
        GLT.ClearedStatus = "C";
        GLT.JournalID = "A/P";
    });
    id = GLT.RecordID;
    ASSERT_NE(id, 0u);
    crvdata::REPORTFILTER = "Overview Transaction Detail";
    crvdata::JCLIMITID = int32_t(id);
    crvm2::OvPrintGraphs = 1; // the transaction printout has no graphs whatever this says
    const std::string pdf = (fs::path(company->path()) / "transaction.pdf").string();
    const std::string text = printToPdf(pdf);
    for (const char* expected : {"Overview Transaction Detail", "General Information", "Subsidiary Information", "Pier forms",
                                 "1,234.50", "Debit", "Subcontract Testing", "Job ID:", "Harbor Pier Repair", "Cost Code:",
                                 "Concrete formwork", "Group:", "SUB", "Checking Transactions", "Miscellaneous"})
        EXPECT_NE(text.find(expected), std::string::npos) << expected << "\n" << text;
    EXPECT_EQ(shell("pdfimages -list '" + pdf + "' | tail -n +3 | wc -l"), "0\n");
}

// Every page as it goes to the printer: its texts on the paper, inside the printer's reach, and
// none printed over another.
TEST_F(PrintOverview, EveryPageOfEveryModeFitsThePaperWithoutOverprinting)
{
    std::vector<std::string> faults;
    int pages = 0;
    crv::previewer::setPrintHook([&](const crv::report::PageQueue& queue, const std::string&) {
        for (const std::string& file : queue) {
            ++pages;
            if (pages <= 2) { // the company's figures and its first graphs, for a look
                fs::create_directories(fs::path(CRV_BINARY_DIR) / "screenshots");
                const fs::path png = fs::path(CRV_BINARY_DIR) / "screenshots" /
                                     ("overview_report_page" + std::to_string(pages) + ".png");
                EXPECT_EQ(crv::previewer::renderPageImage(file, png, 100), "");
            }
            for (const std::string& f : crv::pdf::pageLayoutFaults(crv::report::readPageFile(file), 250))
                faults.push_back("page " + std::to_string(pages) + ": " + f);
        }
        return std::string();
    });
    for (const char* mode : {"O", "R", "P"}) {
        SCOPED_TRACE(mode);
        crvdata::ACCOUNTFIELD = mode;
        crvm2::refreshOverview(mode[0], 0);
        crvdata::REPORTFILTER = "Company Overview";
        crvm2::OvPrintGraphs = 1;
        crv::Script s;
        s.window("PRINTPREVIEW").press("&Print");
        run(s, crvm2::PrintOverview);
    }
    crvdata::REPORTFILTER = "Overview Transaction Detail";
    crvdata::JCLIMITID = 0;
    crv::Script s;
    s.window("PRINTPREVIEW").press("&Print");
    run(s, crvm2::PrintOverview);
    crv::previewer::setPrintHook(nullptr);
    EXPECT_GE(pages, 6);
    EXPECT_TRUE(faults.empty()) << ::testing::PrintToString(faults);
}

// A print dialog the person cancels is no fault: nothing is said. A printer's fault is told.
TEST_F(PrintOverview, ACancelledPrintDialogWarnsOfNothingAndAPrinterFaultIsTold)
{
    for (const bool cancelled : {true, false}) {
        SCOPED_TRACE(cancelled ? "cancelled" : "printer fault");
        crv::previewer::setPrintHook([&](const crv::report::PageQueue&, const std::string&) {
            return std::string(cancelled ? crv::previewer::kPrintCancelled : "The printer reported an error.");
        });
        crvdata::ACCOUNTFIELD = "O";
        crvm2::refreshOverview('O', 0);
        crvdata::REPORTFILTER = "Company Overview";
        crvm2::OvPrintGraphs = 0;
        crv::Script s;
        s.window("PRINTPREVIEW").press("&Print");
        if (!cancelled) // told once the preview is closed
            s.outside.answer("OK", "The printer reported an error.");
        run(s, crvm2::PrintOverview);
    }
    crv::previewer::setPrintHook(nullptr);
}

TEST_F(PrintOverview, AnyOtherRequestHasNothingToPreview)
{
    crvdata::REPORTFILTER = "";
    crv::Script s;
    s.outside.answer("&Ok", "Nothing to Preview.");
    run(s, crvm2::PrintOverview);
    EXPECT_NE(transcriptText().find("Nothing to Preview."), std::string::npos) << transcriptText();
}

} // namespace
