#include <QImage>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>

#include "platform/crvdata/globals/globals.h"
#include "platform/kits/previewer/page_image.h"
#include "platform/kits/previewer/pdf_emailer.h"
#include "platform/kits/previewer/print_preview.h"
#include "platform/kits/previewer/printing.h"
#include "platform/runtime/report/page.h"
#include "platform/runtime/report/report.h"
#include "platform/runtime/window/headless.h"
#include "platform/runtime/window/threads.h"

using namespace crv;
using namespace crv::previewer;
namespace fs = std::filesystem;

namespace {

const int offscreen = setenv("QT_QPA_PLATFORM", "offscreen", 1);

class Previewer : public ::testing::Test {
protected:
    void SetUp() override
    {
        folder = fs::path(::testing::TempDir()) / ("previewer-" + std::to_string(getpid()));
        fs::remove_all(folder);
        fs::create_directories(folder);
        report::setReportTempFolder(folder);
        for (int n = 1; n <= 3; ++n) {
            report::Page page;
            page.size = report::paperSize(report::Paper::Letter);
            report::PageOp text(report::PageOp::Text, 500, 500, 3000, 200);
            text.text = "Page body " + std::to_string(n);
            page.ops.push_back(text);
            pages.push_back((folder / ("p" + std::to_string(n) + ".page")).string());
            report::writePageFile(pages.back(), page);
        }
        job.jobName = "Missing Transaction Listing";
        clearPrintLog();
        setPrintHook(nullptr);
        crvdata::resetGlobals();
    }
    void TearDown() override
    {
        report::setReportTempFolder({});
        fs::remove_all(folder);
    }

    // Runs the previewer with the e-mail, PDF and export buttons under the script.
    int preview(Script script, int zoomOptions = 0)
    {
        PreviewOptions o;
        o.zoomOptions = zoomOptions;
        o.buttons = {{"eml.ico", "Email Report (pdf)", &email},
                     {"pdf.ico", "Generate PDF File", &pdf},
                     {"export.ico", "Export This Report", &exportFlag}};
        HeadlessDisplay hd(std::move(script));
        int result = -1;
        runMain([&] { result = PRINTPREVIEW(pages, &job, o); });
        hd.check();
        last = hd.readings().empty() ? "" : hd.readings().back().second;
        return result;
    }

    fs::path folder;
    report::PageQueue pages;
    report::Report job;
    uint8_t email = 0, pdf = 0, exportFlag = 0;
    std::string last;
};

TEST_F(Previewer, EachButtonSetsOnlyItsOwnFlagAndOnlyPrintAnswersOne)
{
    struct Case {
        const char* button;
        int result;
        uint8_t email, pdf, exportFlag;
    };
    for (const Case& c : {Case{"&Print", 1, 0, 0, 0}, Case{"&Close", 0, 0, 0, 0},
                          Case{"Email Report (pdf)", 0, 1, 0, 0}, Case{"Generate PDF File", 0, 0, 1, 0},
                          Case{"Export This Report", 0, 0, 0, 1}}) {
        email = pdf = exportFlag = 0;
        Script s;
        s.window("PRINTPREVIEW").press(c.button);
        EXPECT_EQ(preview(s), c.result) << c.button;
        EXPECT_EQ(email, c.email) << c.button;
        EXPECT_EQ(pdf, c.pdf) << c.button;
        EXPECT_EQ(exportFlag, c.exportFlag) << c.button;
    }
    EXPECT_TRUE(printLog().empty()); // the previewer only answers; printing is the caller's
}

TEST_F(Previewer, PagesStepAndZoomGoesThroughItsSteps)
{
    Script s;
    s.window("Print Preview - Missing Transaction Listing")
        .read("first")
        .press("&Next").press("&Next").read("last page")
        .press("Zoom &In").press("Zoom &In").read("zoomed")
        .press("&First").press("Zoom &Out").press("Zoom &Out").press("Zoom &Out").press("Zoom &Out").press("Zoom &Out")
        .read("smallest")
        .press("&Close");
    HeadlessDisplay hd(s);
    runMain([&] { PRINTPREVIEW(pages, &job, {}); });
    hd.check();
    const std::string& first = hd.reading("first");
    EXPECT_NE(first.find("PageText = \"Page 1 of 3\""), std::string::npos) << first;
    EXPECT_NE(first.find("button \"&Previous\" [disabled]"), std::string::npos) << first;
    EXPECT_NE(first.find("Zoom = \"100%\""), std::string::npos) << first;
    const std::string& lastPage = hd.reading("last page");
    EXPECT_NE(lastPage.find("Page 3 of 3"), std::string::npos) << lastPage;
    EXPECT_NE(lastPage.find("button \"&Next\" [disabled]"), std::string::npos) << lastPage;
    EXPECT_NE(hd.reading("zoomed").find("Zoom = \"200%\""), std::string::npos);
    const std::string& smallest = hd.reading("smallest");
    EXPECT_NE(smallest.find("Zoom = \"25%\""), std::string::npos) << smallest;
    EXPECT_NE(smallest.find("button \"Zoom &Out\" [disabled]"), std::string::npos) << smallest;
    EXPECT_NE(smallest.find("Page 1 of 3"), std::string::npos);
}

TEST_F(Previewer, PageKeysTurnPagesWithinTheReport)
{
    Script s;
    s.window("PRINTPREVIEW")
        .key("PgDn").read("second")
        .key("Right").key("Down").read("still last") // no page after the last
        .key("PgUp").key("Left").read("first")
        .key("End").read("end")
        .key("Home").read("home")
        .press("&Close");
    HeadlessDisplay hd(s);
    runMain([&] { PRINTPREVIEW(pages, &job, {}); });
    hd.check();
    for (auto [reading, page] : {std::pair{"second", 2}, {"still last", 3}, {"first", 1}, {"end", 3}, {"home", 1}})
        EXPECT_NE(hd.reading(reading).find("Page " + std::to_string(page) + " of 3"), std::string::npos)
            << reading << "\n" << hd.reading(reading);
}

TEST_F(Previewer, ZoomOptionsOpenAFittedViewAndThePagePictureIsRemovedOnClose)
{
    for (auto [options, shown] : {std::pair{ZoomPageWidth, "Page Width"}, std::pair{ZoomWholePage, "Whole Page"}}) {
        Script s;
        s.window("PRINTPREVIEW").read("open").press("&Close");
        preview(s, options);
        EXPECT_NE(last.find(std::string("Zoom = \"") + shown + "\""), std::string::npos) << last;
    }
    const size_t at = last.find("image ?Page file \"");
    ASSERT_NE(at, std::string::npos) << last;
    const std::string png = last.substr(at + 18, last.find('"', at + 18) - at - 18);
    EXPECT_EQ(fs::path(png).extension(), ".png");
    EXPECT_FALSE(fs::exists(png));
}

TEST_F(Previewer, PagePictureShowsTheTextAtTheZoom)
{
    const fs::path png = folder / "page.png";
    ASSERT_EQ(renderPageImage(pages[0], png, 96), "");
    QImage image(QString::fromStdString(png.string()));
    ASSERT_FALSE(image.isNull());
    EXPECT_EQ(image.width(), 816); // 8.5 inches at 96 dots
    EXPECT_EQ(image.height(), 1056);
    // The text sits half an inch in and down: dark pixels there, none in the empty corner.
    auto darkIn = [&](int x0, int y0, int w, int h) {
        int dark = 0;
        for (int y = y0; y < y0 + h; ++y)
            for (int x = x0; x < x0 + w; ++x)
                dark += qGray(image.pixel(x, y)) < 128;
        return dark;
    };
    EXPECT_GT(darkIn(48, 48, 200, 20), 20);
    EXPECT_EQ(darkIn(600, 900, 100, 100), 0);
    EXPECT_NE(renderPageImage(folder / "missing.page", png), "");
}

TEST_F(Previewer, PagePictureDrawsWhatThePdfDraws)
{
    // A logo at its own size and a rounded filled box, as the PDF writer draws them.
    const fs::path logoFile = folder / "logo.png", pageFile = folder / "shapes.page", png = folder / "shapes.png";
    QImage logo(96, 48, QImage::Format_RGB32);
    logo.fill(QColor(255, 0, 0));
    ASSERT_TRUE(logo.save(QString::fromStdString(logoFile.string())));
    report::Page page;
    page.size = {8500, 11000};
    report::PageOp image(report::PageOp::Image, 1000, 1000);
    image.text = logoFile.string();
    report::PageOp box(report::PageOp::Box, 1000, 3000, 2000, 1000);
    box.fill = 0xff0000; // blue, as the report colours count
    box.rounded = true;
    page.ops = {image, box};
    report::writePageFile(pageFile, page);
    ASSERT_EQ(renderPageImage(pageFile, png, 96), "");
    const QImage shown(QString::fromStdString(png.string()));
    ASSERT_FALSE(shown.isNull());
    EXPECT_EQ(QColor(shown.pixel(96 + 40, 96 + 20)), QColor(255, 0, 0)); // an inch in: the logo's middle
    EXPECT_EQ(QColor(shown.pixel(96 + 120, 96 + 20)), QColor(Qt::white)); // past its own width
    EXPECT_EQ(QColor(shown.pixel(96 + 96, 288 + 48)), QColor(0, 0, 255));
}

TEST_F(Previewer, CopiesPrintThroughTheHookOrIntoTheLog)
{
    EXPECT_EQ(HANDLECOPIES(pages, 2, true, job.jobName), "");
    EXPECT_EQ(printLog(), std::vector<std::string>{"printed 6 pages of Missing Transaction Listing"});

    std::vector<report::PageQueue> jobs;
    setPrintHook([&](const report::PageQueue& q, const std::string&) {
        jobs.push_back(q);
        return std::string();
    });
    HANDLECOPIES(pages, 2, false);
    HANDLECOPIES({}, 3);
    ASSERT_EQ(jobs.size(), 1u); // nothing to print is no job
    EXPECT_EQ(jobs[0], (report::PageQueue{pages[0], pages[0], pages[1], pages[1], pages[2], pages[2]}));
    EXPECT_TRUE(SUPPORTED(0));
}

TEST_F(Previewer, PageOfPagesIsFilledInAndAMissingPageIsReported)
{
    report::Page page = report::readPageFile(pages[1]);
    report::PageOp p(report::PageOp::PageOfPages, 500, 900, 2000, 200);
    p.text = "Page {n} of {m}";
    page.ops.push_back(p);
    report::writePageFile(pages[1], page);
    EXPECT_EQ(ASSGNPGOFPG(pages), "");
    const report::Page filled = report::readPageFile(pages[1]);
    ASSERT_EQ(filled.texts().size(), 2u);
    EXPECT_EQ(filled.texts()[1]->text, "Page 2 of 3");
    EXPECT_NE(ASSGNPGOFPG({(folder / "gone.page").string()}), "");
}

TEST_F(Previewer, MailSettingsComeFromTheSetupFileAndAMissingPdfIsToldNotSent)
{
    crvdata::INIPATH = folder.string();
    std::ofstream(folder / "CNSetup.ini") << "[Email]\r\nServer=mail.harbor.test\r\nPort=587\r\nAuthUser=office@harbor.test\r\n"
                                             "AuthPassword=s3cret\r\n";
    const mail::MailSettings s = setupMailSettings();
    EXPECT_EQ(s.server, "mail.harbor.test");
    EXPECT_EQ(s.port, 587);
    EXPECT_EQ(s.authUser, "office@harbor.test");
    EXPECT_EQ(s.authPassword, "s3cret");

    Script script;
    script.outside.answer("OK", "was not found");
    HeadlessDisplay hd(script);
    std::string error;
    runMain([&] { error = CPCSPDFEmailer(2, (folder / "none.pdf").string(), "a@b.test", "A", "S", "T"); });
    hd.check();
    EXPECT_NE(error.find("none.pdf"), std::string::npos);
    ASSERT_EQ(hd.transcript().size(), 1u);
    EXPECT_EQ(hd.transcript()[0].find("s3cret"), std::string::npos);
}

} // namespace
