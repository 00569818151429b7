// The balance back-up report read back from its PDF and checked for fit, and the payables
// test list window, driven headless.
#include <cstdio>
#include <filesystem>
#include <functional>

#include "books_fixture.h"
#include "crvm2/frame/report/report_flags.h"
#include "crvm2/overview/balance/backup/print_balback.h"
#include "crvm2/overview/balance/backup/test_list.h"
#include "platform/kits/pdf/page_check.h"
#include "platform/kits/previewer/page_image.h"
#include "platform/kits/previewer/printing.h"
#include "platform/runtime/report/page.h"
#include "platform/runtime/report/page_queue.h"
#include "platform/runtime/values/picture.h"
#include "platform/runtime/values/text.h"
#include "platform/runtime/window/headless.h"
#include "platform/runtime/window/threads.h"

namespace {

using namespace bbtest;
namespace fs = std::filesystem;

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

std::string shown(const Money& m) { return crv::clip(crv::left(crv::format(crv::Value(m), "n-21.2"))); }

class Printed : public Books {
protected:
    void SetUp() override
    {
        Books::SetUp();
        crv::test::writeSettings([](crvdata::SYSTEMS_Record& r) { r.CompanyName = "Harbor Builders"; });
        crvdata::GLO_PRINTPREVIEW = 1;
        crvm2::ReportPdfWanted = crvm2::ReportViewPdf = 0;
        crv::report::setReportTempFolder(fs::path(company->path()) / "pages");
        crv::previewer::clearPrintLog();
    }
    void TearDown() override
    {
        crv::report::setReportTempFolder({});
        Books::TearDown();
    }
    void run(crv::Script script, const std::function<void()>& proc)
    {
        crv::HeadlessDisplay hd(std::move(script));
        crv::runMain(proc);
        hd.check();
        readings = hd.readings();
    }
    std::string reading(const std::string& name) const
    {
        for (auto& [n, text] : readings)
            if (n == name)
                return text;
        return "<no reading " + name + ">";
    }
    std::vector<std::pair<std::string, std::string>> readings;
};

TEST_F(Printed, TheReportPrintsEveryRowAsTheLastComputationLeftIt)
{
    balance("1100", 2, 123456789012); // 1,234,567,890.12: wider than the window's own fields allow
    arInvoice(1, 2, 100000, 0);
    balance("5000", 2, 250000);
    crvdata::SYSTEMS.open();
    crvdata::SYSTEMS.set();
    crvdata::SYSTEMS.next();
    crvdata::SYS.BurdenOpen = ""; // a row the window hides
    ASSERT_EQ(crvdata::SYSTEMS.put(), 0);
    crvdata::SYSTEMS.close();
    compute(7);
    const std::string pdf = (fs::path(company->path()) / "balback.pdf").string();
    crv::Script s;
    s.window("PRINTPREVIEW").read("preview").press("Generate PDF File");
    s.outside.file(pdf).answer("&No", "view the PDF file");
    run(s, crvm2::PrintBalBack);
    ASSERT_TRUE(fs::exists(pdf));
    const std::string text = shell("pdftotext -layout '" + pdf + "' -");
    EXPECT_EQ(crvdata::REPORTFILTER.clip(), "Balance Back Overview");
    for (const std::string& t :
         {std::string("Harbor Builders"), std::string("Balance Back Overview"), std::string("Fiscal Period:"),
          std::string("Period 7"), std::string("Accounts Receivable"), std::string("Retention Receivable"),
          std::string("Total Receivables in GL"), std::string("Subcontracts Payable"), std::string("Retention Payable"),
          std::string("Total Payables in GL"), std::string("Job Income and Job Costs"), std::string("Labor Costs"),
          std::string("Burden Costs"), std::string("Total Job Costs in GL"), std::string("Total Job Costs"),
          std::string("(1100) Accounts Receivable"), shown(crvm2::BalBack.GLARTRADE),
          shown(crvm2::BalBack.ARTRADEDIFF), shown(crvm2::BalBack.GLLABOR), std::string("1,000.00")})
        EXPECT_NE(text.find(t), std::string::npos) << t << "\n" << text;
}

TEST_F(Printed, TheReportFitsThePaperWithoutOverprinting)
{
    balance("1100", 2, -999999999999999); // the widest figure a 15-digit amount holds
    balance("2000", 2, 99999999999999);
    balance("5000", 2, -999999999999999);
    apInvoice(1, 5, "T", "O", 100000, 10000, 40000, 1000);
    compute(kCurrent);
    std::vector<std::string> faults;
    int pages = 0;
    crv::previewer::setPrintHook([&](const crv::report::PageQueue& queue, const std::string&) {
        for (const std::string& file : queue) {
            ++pages;
            fs::create_directories(fs::path(CRV_BINARY_DIR) / "screenshots");
            EXPECT_EQ(crv::previewer::renderPageImage(
                          file, fs::path(CRV_BINARY_DIR) / "screenshots" / "balance_back_report.png", 100),
                      "");
            for (const std::string& f : crv::pdf::pageLayoutFaults(crv::report::readPageFile(file), 250))
                faults.push_back(f);
        }
        return std::string();
    });
    crv::Script s;
    s.window("PRINTPREVIEW").press("&Print");
    run(s, crvm2::PrintBalBack);
    crv::previewer::setPrintHook(nullptr);
    EXPECT_EQ(pages, 1);
    // No figure is too wide for its picture.
    EXPECT_EQ(shown(crvm2::BalBack.ARTRADEDIFF), "9,999,999,999,999.99");
    EXPECT_TRUE(faults.empty()) << ::testing::PrintToString(faults);
}

TEST_F(Printed, WithoutPreviewThePageGoesStraightToThePrinter)
{
    compute(kCurrent);
    crvdata::GLO_PRINTPREVIEW = 0;
    run(crv::Script{}, crvm2::PrintBalBack);
    EXPECT_EQ(crv::previewer::printLog().size(), 1u);
    EXPECT_EQ(crvdata::REPORTFILTER.clip(), "Balance Back Overview");
}

TEST_F(Printed, TheTestListShowsWhatThePayablesSideFound)
{
    // Before any computation: two empty lists and zero totals.
    crvm2::TestQ.free();
    crvm2::VendorTestQ.free();
    crvm2::TQTOTALAMT = crvm2::TQTOTALSUB = crvm2::TQTOTALRET = Money();
    crv::Script empty;
    empty.window("Caption").read("list").press("Close");
    run(empty, crvm2::BrowseTestQ);
    EXPECT_NE(reading("list").find("0.00"), std::string::npos) << reading("list");

    apInvoice(1, 5, "T", "O", 100000, 10000, 40000, 1000, 0, 7);
    apInvoice(2, 5, "S", "O", 50000, 5000, 0, 0, 0, 7);
    apInvoice(3, 5, "T", "O", 30000, 0, 0, 0, 0, 9);
    compute(kCurrent);
    EXPECT_EQ(cents(crvm2::TQTOTALAMT), 49000 + 30000);
    EXPECT_EQ(cents(crvm2::TQTOTALSUB), 45000);
    EXPECT_EQ(cents(crvm2::TQTOTALRET), 15000);
    ASSERT_EQ(crvm2::VendorTestQ.records(), 2u);
    EXPECT_EQ(crvm2::VendorTestQ.entry(1).VTQVENDOR, 7u);
    EXPECT_EQ(cents(crvm2::VendorTestQ.entry(1).VTQTRADE), 49000);
    EXPECT_EQ(cents(crvm2::VendorTestQ.entry(1).VTQSUB), 45000);
    crv::Script s;
    s.window("Caption").read("list").press("Close");
    run(s, crvm2::BrowseTestQ);
    const std::string dump = reading("list");
    for (const char* t : {"490.00", "450.00", "300.00", "790.00", "150.00"})
        EXPECT_NE(dump.find(t), std::string::npos) << t << "\n" << dump;
}

} // namespace

#ifdef CRV_WITH_QT_DISPLAY
#include <QPushButton>

#include "tests/platform/display/qt/driven.h"

namespace {

TEST_F(Printed, TheTestListWindowFitsTheScreen)
{
    for (uint32_t i = 1; i <= 30; ++i)
        apInvoice(i, 5, i % 3 ? "T" : "S", "O", 99999999999, 1000000, 0, 0, 0, 100000 + i % 7);
    compute(kCurrent);
    crvtest::Driven d(crvm2::BrowseTestQ);
    EXPECT_EQ(d.layoutFaults(), "");
    EXPECT_TRUE(d.screenshot("browse_test_q"));
    int close = 0;
    for (const crv::Control& c : d.form().window()->controls())
        if (c.label == "?BUTTON1")
            close = c.feq;
    ASSERT_NE(close, 0);
    d.act([&] { d.widget<QPushButton>(close)->click(); });
    d.finish();
}

} // namespace
#endif
