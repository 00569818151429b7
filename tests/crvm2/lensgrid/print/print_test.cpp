// The printed view report: breaks that nest, subtotals per group, the report total, the lines it
// gathers for export, its page set-up, fonts and logo, the pages on paper, and the run to the
// previewer and a PDF.
#include <algorithm>
#include <regex>
#include <QColor>
#include <QImage>

#include "crvm2/lensgrid/print/custom_report.h"
#include "crvm2/lensgrid/print/print.h"
#include "harness.h"
#include "platform/kits/pdf/gui_app.h"
#include "platform/kits/pdf/page_check.h"
#include "platform/kits/pdf/report_pdf.h"
#include "platform/kits/previewer/page_image.h"
#include "platform/runtime/files/temp_name.h"
#include "platform/runtime/report/page.h"

namespace lgprint {
namespace {

namespace fs = std::filesystem;
using crv::report::PageOp;

class Print : public View {
protected:
    // Two sort levels with headings and subtotals, two totalled amounts and a check column.
    void receivables()
    {
        column("Region", 1, "@s20", "Left", 60);
        column("Customer", 2, "@s30", "Left", 100);
        column("Invoice", 3, "@s10", "Left", 50);
        column("Amount", 21, "@n-14.2", "Right", 70, 1);
        column("Paid", 22, "@n-14.2", "Right", 70, 1);
        column("Active", 4, "@s1", "Center", 30, 0, "Check");
        level("Region", true, true);
        level("Customer", true, true);
        const struct {
            const char *region, *customer, *invoice;
            double amount, paid;
            const char* active;
        } rows[] = {
            {"East", "Acme", "1", 100, 50, "X"}, {"East", "Acme", "2", 200, 0, ""},
            {"East", "Brown", "3", 50, 50, "x"},  {"West", "Brown", "4", 25, 0, " X"},
            {"West", "Zenith", "5", 10, 10, "X"},
        };
        for (const auto& r : rows)
            row({{1, r.region}, {2, r.customer}, {3, r.invoice}, {21, "", r.amount}, {22, "", r.paid}, {4, r.active}});
        row({{21, "", 385}, {22, "", 110}}); // the view's totals row
    }
    void logo(char placement, int w = 192, int h = 96)
    {
        const std::string file = company_->path() + "/logo.png";
        QImage image(w, h, QImage::Format_RGB32);
        image.fill(QColor(30, 90, 160));
        ASSERT_TRUE(image.save(QString::fromStdString(file)));
        ASSERT_EQ(IMAGES.open(), 0);
        IMAGES.clear();
        IMAGES.primeAutoInc();
        IMG.Type = "Lensgrid";
        IMG.NumericID = 7;
        IMG.Filename = file;
        IMG.Placement = std::string(1, placement);
        ASSERT_EQ(IMAGES.add(), 0);
        IMAGES.close();
    }
    // The whole report printed, as the run prints it, its pages read back; RXQUEUE holds its lines.
    std::vector<crv::report::Page> pages(std::function<void(CustomReport&)> look = {})
    {
        std::vector<crv::report::Page> out;
        crv::runMain([&] {
            CustomReport r;
            r.REPORTRUNDATE = crv::date(12, 27, 2026);
            r.REPORTRUNTIME = crv::Time(22 * 360000 + 1);
            r.report.open();
            r.prepare();
            while (r.printRows(200)) {
            }
            r.finish();
            r.spaceLine();
            r.report.close();
            if (look)
                look(r);
            crv::report::PageQueue q = r.report.pages();
            for (const std::string& f : q)
                out.push_back(crv::report::readPageFile(f));
            crv::report::deletePageFiles(q);
        });
        return out;
    }
    static std::vector<std::string> rxLines()
    {
        std::vector<std::string> l;
        for (size_t i = 0; RXQUEUE.get(i); ++i)
            l.push_back(std::string(RXQUEUE.line.clip()));
        return l;
    }
    static std::vector<std::string> texts(const crv::report::Page& p)
    {
        std::vector<std::string> t;
        for (const PageOp* op : p.texts())
            if (!op->text.empty() && op->text != ".")
                t.push_back(op->text);
        return t;
    }
};

TEST_F(Print, InnerSubtotalsCloseWithTheirOuterGroupAndTheReportTotalSumsThePrintedRows)
{
    receivables();
    pages();
    EXPECT_EQ(rxLines(), (std::vector<std::string>{
                             "Harbor Builders", "Receivables by Customer", "", "Region\tCustomer\tInvoice\tAmount\tPaid\tActive",
                             "East\tAcme\t1\t100.00\t50.00\tX",
                             "\t\t2\t200.00\t0.00\t",
                             "\tCustomer Acme Total:\t\t300.00\t50.00\t", "",
                             "\tBrown\t3\t50.00\t50.00\tx",
                             "\tCustomer Brown Total:\t\t50.00\t50.00\t", "",
                             "Region East Total:\t\t\t350.00\t100.00\t", "",
                             "West\tBrown\t4\t25.00\t0.00\t X",
                             "\tCustomer Brown Total:\t\t25.00\t0.00\t", "",
                             "\tZenith\t5\t10.00\t10.00\tX",
                             "\tCustomer Zenith Total:\t\t10.00\t10.00\t", "",
                             "Region West Total:\t\t\t35.00\t10.00\t", "",
                             "Report Total:\t\t\t385.00\t110.00\t", "",
                         }));
}

TEST_F(Print, PageShowsHeadingsRowsSubtotalsAndTicksOnlyAnUpperCaseX)
{
    receivables();
    CRH.Filter = "{Amount} > 0";
    const auto p = pages();
    ASSERT_EQ(p.size(), 1u);
    const std::vector<std::string> t = texts(p[0]);
    const std::vector<std::string> expected{
        "Harbor Builders", "Receivables by Customer", "Run:", "12/27/26", "10:00PM", "Region", "Customer", "Invoice", "Active", "Amount", "Paid",
        "East", "Acme", "1", "100.00", "50.00", "2", "200.00", "0.00", "Customer Acme Total:", "300.00", "50.00",
        "Brown", "3", "Customer Brown Total:", "Region East Total:", "350.00", "100.00", "West", "Brown", "4",
        "Customer Brown Total:", "25.00", "Zenith", "5", "Customer Zenith Total:", "Region West Total:", "35.00",
        "Report Total:", "385.00", "110.00", "Record Filter: {Amount} > 0", "Page:", "   1",
        "Printed Using Wexmoor Corvana Lensgrid Report Generator", "Customer Listing"};
    size_t at = 0;
    for (const std::string& e : expected) {
        const auto found = std::find(t.begin() + long(at), t.end(), e);
        ASSERT_NE(found, t.end()) << "missing in order: " << e << " in " << ::testing::PrintToString(std::vector<std::string>(t.begin() + long(at), t.end()));
        at = size_t(found - t.begin()) + 1;
    }
    // One box a row; a cross (two lines from its corners) only in the boxes of an "X" alone.
    std::vector<bool> ticks;
    for (const PageOp& op : p[0].ops)
        if (op.kind == PageOp::Box)
            ticks.push_back(false);
        else if (op.kind == PageOp::Line && !ticks.empty() && op.w > 0 && op.w < 200)
            ticks.back() = true;
    EXPECT_EQ(ticks, (std::vector<bool>{true, false, false, false, true}));
    EXPECT_EQ(std::count(t.begin(), t.end(), "X"), 0); // the check column prints boxes, not its text
}

TEST_F(Print, PagesFitThePaperWithoutOverprintingAndCarryTheLogo)
{
    ASSERT_EQ(crv::pdf::ensureGuiApplication(), "");
    receivables();
    crv::test::writeSettings([](SYSTEMS_Record& r) { r.CompanyName = "Northwestern Mechanical Contractors Incorp"; });
    CRH.ReportTitle = "Receivables by Region and Customer Name";
    CRH.Filter = std::string(400, 'F');
    for (int i = 0; i < 120; ++i) // enough rows for three pages
        row({{1, i < 60 ? "North" : "South"}, {2, "Customer with a rather long name " + std::to_string(i / 7)},
             {3, std::to_string(1000 + i)}, {21, "", 1234567.89}, {22, "", -1000000}});
    logo('C');
    const auto p = pages();
    ASSERT_GE(p.size(), 3u);
    for (size_t i = 0; i < p.size(); ++i)
        EXPECT_EQ(crv::pdf::pageLayoutFaults(p[i], 250), std::vector<std::string>{}) << "page " << i + 1;
    const PageOp* image = nullptr;
    for (const PageOp& op : p[0].ops)
        if (op.kind == PageOp::Image)
            image = &op;
    // A name wider than its column is cut to the column, not run into the next one.
    const std::vector<std::string> t = texts(p[0]);
    const auto cut = std::find_if(t.begin(), t.end(), [](const std::string& s) { return s.rfind("Customer with", 0) == 0; });
    ASSERT_NE(cut, t.end());
    EXPECT_LT(cut->size(), std::string("Customer with a rather long name 0").size());
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->w, 1320); // 2000 by 1000 at 96 per inch, capped to 660 high
    EXPECT_EQ(image->h, 660);
}

TEST_F(Print, PaperFontsAndLogoFollowTheView)
{
    receivables();
    CRH.PAPER = "Legal";
    CRH.ORIENTATION = "L";
    logo('C', 96, 38); // 1000 by 396 thousandths of an inch
    pages([](CustomReport& r) {
        crv::report::Report& rep = r.report;
        EXPECT_EQ(rep.paper, crv::report::Paper::Legal);
        EXPECT_EQ(rep.orientation, crv::report::Orientation::Landscape);
        EXPECT_EQ(rep.detailArea.w, 13000);
        EXPECT_EQ(rep.detailArea.y, 2300);
        EXPECT_EQ(rep.detailArea.h, 5050);
        EXPECT_EQ(rep.footer.y, 7500);
        EXPECT_EQ(rep.control("?IMAGE1")->x, 6500 - 1000 / 2);
        EXPECT_EQ(rep.control("?COMPANYNAME")->y, 700);
        EXPECT_EQ(rep.control("?REPORTTITLE")->y, 1013);
        EXPECT_EQ(rep.control("?REPORTRUNDATE")->y, 773);
        EXPECT_EQ(rep.control("?REPORTRUNDATE")->x, 7052 + 5500);
        EXPECT_EQ(rep.control("?H1")->y, 1544);
        EXPECT_EQ(rep.control("?LINE1")->y, 1700);
        EXPECT_EQ(rep.control("?LINE1")->w, 10 + 380 * 15);
        EXPECT_EQ(rep.control("?PAGEPROMPT")->x, 6781 + 5500);
    });
    CRH.PAPER = "Letter";
    CRH.ORIENTATION = "P";
    CRH.Typeface = "Arial";
    CRH.FontSize = 12;
    CRH.FontStyle = 700;
    CRH.ReadabilityBars = 0xE0E0E0;
    IMAGES.open();
    IMAGES.set();
    while (IMAGES.next() == 0)
        IMAGES.remove();
    IMAGES.close();
    logo('L', 92, 40);
    pages([](CustomReport& r) {
        crv::report::Report& rep = r.report;
        EXPECT_EQ(rep.detailArea.w, 7500);
        // The rule's place for a 12-point font: the check column "Active" is made as wide as its
        // heading needs in Arial 12 bold, so the heading prints whole on one line.
        EXPECT_EQ(rep.control("?LINE1")->y, 1080);
        EXPECT_EQ(std::string(r.H[4].clip()), "Active");
        EXPECT_EQ(rep.control("?H1")->font->face, "Arial");
        EXPECT_EQ(rep.control("?H1")->font->size, 12);
        EXPECT_TRUE(rep.control("?PRINTSTRING1")->font->bold());
        EXPECT_EQ(rep.control("?COMPANYNAME")->font->size, 20);
        EXPECT_EQ(rep.control("?COMPANYNAME")->font->face, "Arial");
        EXPECT_EQ(rep.control("?COMPANYNAME")->x, 250 + 958);
        EXPECT_EQ(rep.control("?H1")->y, 844);
        EXPECT_EQ(rep.control("?DBAR")->h, 216);
        EXPECT_EQ(rep.control("?TBAR")->h, 247);
        EXPECT_EQ(rep.control("?PRINTSTRING1:2")->font, std::nullopt); // the subtotals-only band keeps the design font
    });
}

TEST_F(Print, SubtotalsOnlyPrintsEachGroupsSubtotalLineAndDoubleSpacing)
{
    receivables();
    CRH.SUBTOTALSONLY = 1;
    CRH.DOUBLESPACE = 1;
    pages();
    // The subtotal lines as the view shows them, never a group's last row (its invoice, its
    // tick); the innermost groups' lines follow each other, an outer footer keeps its space.
    EXPECT_EQ(rxLines(), (std::vector<std::string>{
                             "Harbor Builders", "Receivables by Customer", "", "Region\tCustomer\tInvoice\tAmount\tPaid\tActive",
                             "\tCustomer Acme Total:\t\t300.00\t50.00\t", "",
                             "\tCustomer Brown Total:\t\t50.00\t50.00\t", "",
                             "Region East Total:\t\t\t350.00\t100.00\t", "", "",
                             "\tCustomer Brown Total:\t\t25.00\t0.00\t", "",
                             "\tCustomer Zenith Total:\t\t10.00\t10.00\t", "",
                             "Region West Total:\t\t\t35.00\t10.00\t", "", "",
                             "Report Total:\t\t\t385.00\t110.00\t", "", "",
                         }));
}

TEST_F(Print, AViewWithoutRowsPrintsZeroFootersForEveryLevelAndTheReportTotal)
{
    receivables();
    DataQueue.free();
    pages();
    EXPECT_EQ(rxLines(), (std::vector<std::string>{
                             "Harbor Builders", "Receivables by Customer", "", "Region\tCustomer\tInvoice\tAmount\tPaid\tActive",
                             "\tCustomer Total:\t\t0.00\t0.00\t", "",
                             "Region Total:\t\t\t0.00\t0.00\t", "",
                             "Report Total:\t\t\t0.00\t0.00\t", "",
                         }));
}

class PrintRun : public Print {
protected:
    void SetUp() override
    {
        Print::SetUp();
        ASSERT_EQ(crv::pdf::ensureGuiApplication(), "");
        receivables();
        // A run starts from a company without its settings record.
        ASSERT_EQ(SYSTEMS.open(), 0);
        SYSTEMS.clear();
        while (SYSTEMS.set() == 0 && SYSTEMS.next() == 0)
            ASSERT_EQ(SYSTEMS.remove(), 0);
        SYSTEMS.close();
        crv::test::reopenAsProgram();
    }
    void settingsRecord()
    {
        crv::test::writeSettings([](SYSTEMS_Record& r) { r.CompanyName = "Harbor Builders"; });
    }
};

TEST_F(PrintRun, CancelledOrWithoutItsSettingsRecordItPreviewsNothingAndSaysSo)
{
    crv::Script none;
    none.outside.answer("&Ok", "Nothing to Preview.");
    lgprint::Run r = run(PrintCustomReport, none);
    EXPECT_EQ(GLOBALRESPONSE, 1);

    settingsRecord();
    crv::Script cancel;
    cancel.window("Generating Report").press("Cancel").answer("&No", "CANCEL this Report?").press("Cancel").answer("&Yes");
    cancel.outside.answer("&Ok", "Nothing to Preview.");
    r = run(PrintCustomReport, cancel);
    EXPECT_EQ(r.transcript().find("PRINTPREVIEW"), std::string::npos) << r.transcript();
    EXPECT_EQ(GLOBALRESPONSE, 1);
}

TEST_F(PrintRun, EmailWritesItsPdfInThePrivateWorkFolderNotTheDataFolder)
{
    settingsRecord();
    crv::Script s;
    s.window("PRINTPREVIEW").press("Email Report (pdf)");
    s.window("Email Report")
        .type("To", "pm@client.test")
        .press("&Send")
        .answer("OK", "The report was not e-mailed.") // no mail server set up
        .press("&Cancel");
    const lgprint::Run r = run(PrintCustomReport, s);
    EXPECT_FALSE(fs::exists(company_->path() + "/Report.pdf")) << r.transcript();
    EXPECT_EQ(r.transcript().find("was not found"), std::string::npos) << r.transcript();
    fs::path work;
    ASSERT_TRUE(crv::privateWorkFolder(work).ok());
    for (const auto& e : fs::directory_iterator(work))
        EXPECT_NE(e.path().filename().string().rfind("mail-", 0), 0u) << "left behind: " << e.path();
}

TEST_F(PrintRun, PreviewsAndWritesThePdfWithItsLogo)
{
    logo('L');
    settingsRecord();
    const std::string pdf = company_->path() + "/view.pdf";
    crv::Script s;
    s.window("Generating Report").timers(1).read("progress");
    s.window("PRINTPREVIEW").press("Generate PDF File");
    s.outside.file(pdf).answer("&No", "Do you wish to view the PDF file");
    const lgprint::Run r = run(PrintCustomReport, s);
    EXPECT_NE(r.display->reading("progress").find("0  Records Read"), std::string::npos) << r.display->reading("progress");
    EXPECT_EQ(GLOBALRESPONSE, 1);
    ASSERT_TRUE(fs::exists(pdf)) << r.transcript();
    const std::string text = commandOutput("pdftotext -layout '" + pdf + "' - 2>/dev/null");
    for (const char* e : {"Harbor Builders", "Receivables by Customer", "Customer Acme Total:", "Region West Total:",
                          "Report Total:", "385.00", "Customer Listing"})
        EXPECT_NE(text.find(e), std::string::npos) << e << "\n" << text;
    EXPECT_NE(commandOutput("qpdf --check '" + pdf + "' 2>&1").find("No syntax or stream encoding errors"), std::string::npos);
    const std::string images = commandOutput("pdfimages -list '" + pdf + "' 2>/dev/null");
    EXPECT_NE(images.find("image     192    96"), std::string::npos) << images;
    EXPECT_EQ(rxLines().back(), "Printed Using Wexmoor Corvana Lensgrid Report Generator");
    EXPECT_NE(std::find(rxLines().begin(), rxLines().end(), std::string("Report Type: Customer Listing")), rxLines().end());
}

TEST_F(PrintRun, ExportFromThePreviewWritesHeaderLinesRowsAndTrailer)
{
    settingsRecord();
    CRH.Filter = "{Amount} > 0";
    PayrollInfoRestricted = 1;
    UsedQueue.get(1);
    UsedQueue.UQFIELDNAME = "Calculated Field";
    UsedQueue.UQFORMULA = "{Region}";
    UsedQueue.put();
    const std::string file = company_->path() + "/lines.txt";
    crv::Script s;
    s.window("PRINTPREVIEW").press("Export This Report");
    s.outside.file(file);
    run(PrintCustomReport, s);
    const std::string text = readFile(file);
    EXPECT_EQ(text.rfind("Harbor Builders\r\nReceivables by Customer\r\n\r\nRegion\tCustomer\t", 0), 0u) << text;
    const std::string tail = "\tCustomer Zenith Total:\t\t10.00\t10.00\t\r\n\r\n"
                             "Region West Total:\t\t\t35.00\t10.00\t\r\n\r\n"
                             "Report Total:\t\t\t385.00\t110.00\t\r\n\r\n\r\n"
                             "Report Type: Customer Listing\r\n"
                             "Record Filter: {Amount} > 0\r\n"
                             "Information restricted due to insufficient user access level.\r\n"
                             "Region={Region}\r\n\r\n"
                             "Printed Using Wexmoor Corvana Lensgrid Report Generator\r\n";
    ASSERT_GE(text.size(), tail.size());
    EXPECT_EQ(text.substr(text.size() - tail.size()), tail);
}

TEST_F(PrintRun, ACancelCanPreviewTheRowsDoneWithTheirClosingTotals)
{
    settingsRecord();
    DataQueue.free();
    for (int i = 0; i < 600; ++i)
        row({{1, i < 300 ? "East" : "West"}, {2, "C" + std::to_string(i)}, {21, "", 1}, {22, "", 2}});
    row({{21, "", 600}, {22, "", 1200}});
    for (bool preview : {true, false}) {
        SCOPED_TRACE(preview);
        crv::Script s;
        s.window("Generating Report")
            .timers(3) // the settings record's preparation, then 400 rows
            .press("Cancel")
            .answer("&Yes", "CANCEL this Report?")
            .answer(preview ? "&Yes" : "&No", "Preview Report generated so far?");
        if (preview)
            s.window("PRINTPREVIEW").close();
        else
            s.outside.answer("&Ok", "Nothing to Preview.");
        const lgprint::Run r = run(PrintCustomReport, s);
        const std::vector<std::string> l = rxLines();
        // Detail lines: "East\tC0\t...", then "\tC1\t..." with the repeated region left out.
        const auto detail = [](const std::string& x) {
            const size_t at = x.rfind("East", 0) == 0 || x.rfind("West", 0) == 0 ? 4 : 0;
            return x.compare(at, 2, "\tC") == 0 && x.size() > at + 2 && std::isdigit(static_cast<unsigned char>(x[at + 2]));
        };
        EXPECT_EQ(std::count_if(l.begin(), l.end(), detail), 400) << r.transcript();
        const auto total = std::find(l.begin(), l.end(), std::string("Report Total:\t\t\t400.00\t800.00\t"));
        EXPECT_EQ(total != l.end(), preview);
    }
}

TEST_F(Print, ANumericLevelInTheFirstNumberSlotDoesNotOverprintItsTotalInSubtotalsOnlyLines)
{
    ASSERT_EQ(crv::pdf::ensureGuiApplication(), "");
    column("Amount", 21, "@n-14.2", "Right", 70, 1);
    column("Paid", 22, "@n-14.2", "Right", 70, 1);
    level("Amount", true, true);
    row({{21, "", 5}, {22, "", 1}});
    row({{21, "", 5}, {22, "", 2}});
    row({{21, "", 7}, {22, "", 3}});
    row({{21, "", 17}, {22, "", 6}});
    CRH.SUBTOTALSONLY = 1;
    const auto p = pages();
    ASSERT_EQ(p.size(), 1u);
    EXPECT_EQ(crv::pdf::pageLayoutFaults(p[0], 250), std::vector<std::string>{});
    std::vector<std::string> figures;
    for (const std::string& x : texts(p[0]))
        if (!x.empty() && std::isdigit(static_cast<unsigned char>(x[0])) && x.find('.') != std::string::npos)
            figures.push_back(x);
    // Each group's subtotal line with both totals whole, then the report total.
    EXPECT_EQ(figures, (std::vector<std::string>{"10.00", "3.00", "7.00", "3.00", "17.00", "6.00"}));
}

// Columns wider in all than the page are narrowed to fit inside its margins: the last column's
// figures and totals print whole.
TEST_F(Print, ColumnsWiderThanThePageAreNarrowedToFitItsMargins)
{
    ASSERT_EQ(crv::pdf::ensureGuiApplication(), "");
    CRH.ORIENTATION = "L";
    for (int j = 0; j < 8; ++j)
        column(("Amount " + std::to_string(j + 1)).c_str(), 21 + j, "@n-15.2", "Right", 100, 1);
    std::vector<Value> cells, totals;
    for (int j = 0; j < 8; ++j) {
        cells.push_back({21 + j, "", 1234567.89});
        totals.push_back({21 + j, "", 2469135.78});
    }
    row(cells);
    row(cells);
    row(totals); // the view's totals row
    int ruleEnd = 0, areaWidth = 0;
    const auto p = pages([&](CustomReport& r) {
        const crv::report::Control* rule = r.report.control("?LINE1");
        ruleEnd = rule ? rule->x + rule->w : 1 << 30;
        areaWidth = r.report.detailArea.w;
    });
    ASSERT_EQ(p.size(), 1u);
    EXPECT_LE(ruleEnd, areaWidth) << "the columns end inside the detail area";
    EXPECT_EQ(crv::pdf::pageLayoutFaults(p[0], 250), std::vector<std::string>{});
    const std::vector<std::string> t = texts(p[0]);
    EXPECT_EQ(std::count(t.begin(), t.end(), "1,234,567.89"), 16);
    EXPECT_EQ(std::count(t.begin(), t.end(), "2,469,135.78"), 8) << "every report total whole";
}

// A word of the PDF as pdftotext -bbox places it, in points from the page's top left.
struct Word {
    std::string text;
    double x0, y0, x1, y1;
};

class PrintedWords : public Print {
protected:
    // The report printed to a PDF, as the run writes it, and its words read back.
    std::vector<Word> words()
    {
        std::vector<Word> out;
        const std::string pdf = company_->path() + "/words.pdf";
        crv::runMain([&] {
            CustomReport r;
            r.REPORTRUNDATE = crv::date(12, 27, 2026);
            r.REPORTRUNTIME = crv::Time(10 * 360000 + 1);
            r.report.open();
            r.prepare();
            while (r.printRows(200)) {
            }
            r.finish();
            r.report.close();
            crv::report::PageQueue q = r.report.pages();
            EXPECT_EQ(crv::pdf::writeReportPdf(q, pdf), "");
            crv::report::deletePageFiles(q);
        });
        const std::string xml = commandOutput("pdftotext -bbox '" + pdf + "' - 2>/dev/null");
        static const std::regex word(R"re(<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)" yMax="([\d.]+)">([^<]*)</word>)re");
        for (auto it = std::sregex_iterator(xml.begin(), xml.end(), word); it != std::sregex_iterator(); ++it)
            out.push_back({(*it)[5], std::stod((*it)[1]), std::stod((*it)[2]), std::stod((*it)[3]), std::stod((*it)[4])});
        return out;
    }
    static const Word* find(const std::vector<Word>& w, const std::string& text, size_t nth = 0)
    {
        for (const Word& x : w)
            if (x.text == text && nth-- == 0)
                return &x;
        return nullptr;
    }
    static bool overlap(const Word& a, const Word& b)
    {
        return a.x0 < b.x1 - 0.1 && b.x0 < a.x1 - 0.1 && a.y0 < b.y1 - 0.1 && b.y0 < a.y1 - 0.1;
    }
    // Words of the headings, rows and totals (from the headings' line to the page footer) that
    // print over each other.
    static std::vector<std::string> overlaps(const std::vector<Word>& w)
    {
        std::vector<std::string> o;
        const double top = (500 + 844) * 72.0 / 1000.0 - 0.5, bottom = 10000 * 72.0 / 1000.0;
        auto body = [&](const Word& x) { return x.y0 >= top && x.y1 <= bottom; };
        for (size_t i = 0; i < w.size(); ++i)
            for (size_t j = i + 1; j < w.size(); ++j)
                if (body(w[i]) && body(w[j]) && overlap(w[i], w[j]))
                    o.push_back(w[i].text + " / " + w[j].text);
        return o;
    }
    // Report x (thousandths of an inch in the detail area) in points on the page.
    static double points(int x) { return (500 + x) * 72.0 / 1000.0; }
};

// A heading longer than its column wraps inside it: every word prints whole, within its column,
// above the rule, and the rows start below its last line.
TEST_F(PrintedWords, AHeadingLongerThanItsColumnWrapsWholeInsideIt)
{
    ASSERT_EQ(crv::pdf::ensureGuiApplication(), "");
    column("Transaction Date", 21, "@d1", "Left", 40);
    column("Amount", 22, "@n-12.2", "Right", 60, 1);
    column("Description", 1, "@s30", "Left", 100);
    row({{21, "", 46000}, {22, "", 12.5}, {1, "Concrete"}});
    row({{21, "", 46001}, {22, "", 7.5}, {1, "Rebar"}});
    row({{22, "", 20}});
    const std::vector<Word> w = words();
    const Word *transaction = find(w, "Transaction"), *date = find(w, "Date"), *amount = find(w, "Amount"),
               *first = find(w, "Concrete");
    ASSERT_TRUE(transaction && date && amount && first) << "the heading's words print whole";
    EXPECT_GE(transaction->x0, points(10) - 0.5);
    EXPECT_LE(transaction->x1, points(10 + 600) + 0.5) << "inside its column";
    EXPECT_LE(date->x1, points(10 + 600) + 0.5);
    EXPECT_GE(date->y0, transaction->y1 - 0.5) << "on a second line";
    EXPECT_NEAR(amount->y0, transaction->y0, 0.5) << "the neighbour's heading stays on the first line";
    EXPECT_GT(first->y0, date->y1) << "the rows start below the heading";
    EXPECT_EQ(overlaps(w), std::vector<std::string>{});
}

// What the window shows, on paper: a "Calculate" column's subtotals and total are its formula
// over the sums, never a sum of its rows; True/False and Yes/No columns print their words; a
// narrow heading breaks at its blank and no word of it runs into the next column.
TEST_F(PrintedWords, CalculatedTotalsTrueFalseWordsAndNarrowHeadingsPrintAsTheWindowShowsThem)
{
    ASSERT_EQ(crv::pdf::ensureGuiApplication(), "");
    column("Journal ID", 1, "@s3", "Left", 22);
    column("Amount", 21, "@n-14.2", "Right", 70, 1);
    column("Paid", 22, "@n-14.2", "Right", 70, 1);
    column("Rate", 23, "@n-9.2", "Right", 50, 2);
    UsedQueue.get(UsedQueue.records());
    UsedQueue.UQFIELDNAME = "Calculated Field";
    UsedQueue.UQFORMULA = "{Paid}/{Amount}*100";
    UsedQueue.put();
    column("Posted", 2, "@s1", "Left", 40, 0, "TF");
    column("Billed", 3, "@s1", "Left", 40, 0, "YN");
    level("Journal ID", false, true);
    const struct {
        const char* journal;
        double amount, paid;
        const char *posted, *billed;
    } rows[] = {{"AP", 100, 50, "True", "Yes"}, {"AP", 200, 0, "False", "No"}, {"GL", 85, 60, "True", "No"}};
    for (const auto& r : rows)
        row({{1, r.journal}, {21, "", r.amount}, {22, "", r.paid}, {23, "", r.amount ? 100 * r.paid / r.amount : 0},
             {2, r.posted}, {3, r.billed}});
    row({{21, "", 385}, {22, "", 110}, {23, "", 110.0 / 385 * 100}}); // the view's totals row
    const std::vector<Word> w = words();
    std::vector<std::string> all;
    for (const Word& x : w)
        all.push_back(x.text);
    auto has = [&](const std::string& t) { return find(w, t) != nullptr; };
    // AP: 50 of 300 is 16.67 %, not 50.00 + 0.00; GL: 70.59 %; the report: 110 of 385, 28.57 %.
    EXPECT_TRUE(has("16.67")) << ::testing::PrintToString(all);
    EXPECT_TRUE(has("70.59"));
    EXPECT_TRUE(has("28.57"));
    EXPECT_FALSE(has("50.00") && has("120.59")) << "no sum of the rows' rates";
    for (const char* word : {"True", "False", "Yes", "No"})
        EXPECT_TRUE(has(word)) << word << " " << ::testing::PrintToString(all);
    const Word *journal = find(w, "Journal"), *id = find(w, "ID"), *amount = find(w, "Amount");
    ASSERT_TRUE(journal && id && amount) << ::testing::PrintToString(all);
    EXPECT_GE(id->y0, journal->y1 - 0.5) << "the heading breaks at its blank";
    EXPECT_LE(journal->x1, amount->x0) << "and keeps clear of the next column";
    EXPECT_FALSE(has("Jour") || has("nal")) << "never inside a word";
    EXPECT_EQ(overlaps(w), std::vector<std::string>{});
}

// Columns as the designer stores them narrow: true/false, yes/no and check columns of width 4
// get the room their words and headings need; amounts in columns too narrow for them never
// print with digits dropped; a figure's heading stands right-aligned over it.
TEST_F(PrintedWords, NarrowTrueFalseColumnsAndAmountsPrintWholeOrMarked)
{
    ASSERT_EQ(crv::pdf::ensureGuiApplication(), "");
    column("Posted", 1, "@s1", "Left", 4, 0, "TF");
    column("Billed", 2, "@s1", "Left", 4, 0, "YN");
    column("Active", 3, "@s1", "Center", 4, 0, "Check");
    for (int width : {24, 27, 30})
        column(("W" + std::to_string(width)).c_str(), 21 + (width - 24) / 3, "@n-14.2", "Right", uint16_t(width));
    column("Amount", 24, "@n-14.2", "Right", 70);
    row({{1, "False"}, {2, "Yes"}, {3, "X"}, {21, "", -1706}, {22, "", -1706}, {23, "", -10260}, {24, "", -10260}});
    row({{1, "True"}, {2, "No"}, {3, ""}, {21, "", 5}, {22, "", 12.5}, {23, "", 1706}, {24, "", 7.25}});
    const std::vector<Word> w = words();
    std::vector<std::string> all;
    for (const Word& x : w)
        all.push_back(x.text);
    auto has = [&](const std::string& t) { return find(w, t) != nullptr; };
    for (const char* word : {"Posted", "Billed", "Active", "True", "False", "Yes", "No"})
        EXPECT_TRUE(has(word)) << word << " " << ::testing::PrintToString(all);
    static const std::regex figure(R"(^-?[\d,]*\.?\d*$)");
    for (const std::string& t : all) {
        if (!std::regex_match(t, figure) || t.find_first_of("0123456789") == std::string::npos || t.find(',') == std::string::npos)
            continue;
        const size_t point = t.find('.');
        EXPECT_TRUE(point != std::string::npos && t.size() - point == 3) << "a figure cut short: " << t;
    }
    EXPECT_TRUE(has("-10,260.00")) << "the wide column prints it whole " << ::testing::PrintToString(all);
    const Word *heading = find(w, "Amount"), *amount = find(w, "7.25");
    ASSERT_TRUE(heading && amount);
    EXPECT_NEAR(heading->x1, amount->x1, 1.5) << "the heading ends where its figures end";
    EXPECT_EQ(overlaps(w), std::vector<std::string>{});
}

// A numeric sort level totalled in its own column: its subtotal caption has no room beside its
// figure, so it takes a line of its own and shows whole; the figures print below it.
TEST_F(PrintedWords, ASubtotalCaptionWithoutRoomBesideItsFigureShowsWholeAboveIt)
{
    ASSERT_EQ(crv::pdf::ensureGuiApplication(), "");
    column("Fiscal Period", 21, "@n3", "Right", 40, 1);
    column("Amount", 22, "@n-12.2", "Right", 60, 1);
    level("Fiscal Period", false, true);
    row({{21, "", 3}, {22, "", 1250.25}});
    row({{21, "", 3}, {22, "", 100}});
    row({{21, "", 4}, {22, "", 40}});
    row({{21, "", 10}, {22, "", 1390.25}});
    const std::vector<Word> w = words();
    std::string all;
    for (const Word& x : w)
        all += x.text + " ";
    for (const char* caption : {"Fiscal Period 3 Total:", "Fiscal Period 4 Total:", "Report Total:"})
        EXPECT_NE(all.find(caption), std::string::npos) << caption << "\n" << all;
    const Word *caption = find(w, "Total:"), *figure = find(w, "1,350.25");
    ASSERT_TRUE(caption && figure) << all;
    EXPECT_GT(figure->y0, caption->y0 + 1) << "the figures on the line below the caption";
    EXPECT_EQ(overlaps(w), std::vector<std::string>{});
}

TEST_F(Print, ColumnsWithoutASlotPrintNothingButTakeTheirWidth)
{
    column("Name", 3, "@s30", "Left", 100);
    column("Lost", 41, "@s10", "Left", 20);
    column("None", 0, "@s10", "Left", 20);
    column("Amount", 21, "@n-12.2", "Right", 80, 1);
    column("Active", 4, "@s1", "Center", 20, 0, "Check");
    row({{3, "Acme"}, {21, "", 5}, {4, "X"}});
    row({{21, "", 5}});
    pages([](CustomReport& r) {
        crv::report::Report& rep = r.report;
        EXPECT_EQ(rep.control("?H3")->x, 10);
        EXPECT_EQ(rep.control("?H3")->w, 1500);
        EXPECT_EQ(rep.control("?PRINTNUMERIC1")->x, 10 + 1500 + 600);
        EXPECT_EQ(rep.control("?T1")->w, 1200);
        EXPECT_EQ(rep.control("?H4")->x, 10 + 1500 + 600 + 1200);
        EXPECT_TRUE(rep.control("?PRINTSTRING4")->hidden);
        EXPECT_FALSE(rep.control("?CHECK1")->hidden);
        // The check column is at least as wide as stored, and as its heading needs.
        const int check = rep.control("?H4")->w;
        EXPECT_GE(check, 300);
        EXPECT_EQ(rep.control("?CHECK1")->x, 3310 + check / 2 - 75);
        EXPECT_EQ(rep.control("?LINE1")->w, 3310 + check);
    });
    EXPECT_EQ(rxLines()[3], "Name\tLost\tNone\tAmount\tActive");
    EXPECT_EQ(rxLines()[4], "Acme\t\t\t5.00\tX");
}

TEST_F(Print, PreviewPageScreenshot)
{
    ASSERT_EQ(crv::pdf::ensureGuiApplication(), "");
    receivables();
    CRH.ReadabilityBars = 0xF0E0D0;
    logo('C');
    crv::runMain([&] {
        CustomReport r;
        r.REPORTRUNDATE = crv::date(12, 27, 2026);
        r.REPORTRUNTIME = crv::Time(10 * 360000 + 1);
        r.report.open();
        r.prepare();
        while (r.printRows(200)) {
        }
        r.finish();
        r.report.close();
        crv::report::PageQueue q = r.report.pages();
        fs::create_directories(CRV_BINARY_DIR "/screenshots");
        EXPECT_EQ(crv::previewer::renderPageImage(q.at(0), CRV_BINARY_DIR "/screenshots/lensgrid_view_report.png", 100), "");
        crv::report::deletePageFiles(q);
    });
}

} // namespace
} // namespace lgprint
