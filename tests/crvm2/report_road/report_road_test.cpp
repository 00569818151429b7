#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <regex>

#include "crvm2/frame/report/page_file_name.h"
#include "crvm2/frame/report/preview_strings.h"
#include "crvm2/frame/report/report_flags.h"
#include "platform/framework/report/report_progress.h"
#include "crvdata/USERFILE.h"
#include "platform/kits/pdf/report_pdf.h"
#include "platform/kits/previewer/printing.h"
#include "platform/runtime/report/page.h"
#include "platform/runtime/window/headless.h"
#include "platform/runtime/window/threads.h"
#include "tests/crvm2/report_road/missing_listing.h"
#include "tests/platform/crvdata/open_company.h"
#include "tests/platform/kits/mail/smtp_sink.h"

using namespace crv;
using namespace roadtest;
using crv::mail::testing::SmtpSink;
namespace fs = std::filesystem;

namespace {

const int offscreen = setenv("QT_QPA_PLATFORM", "offscreen", 1);

std::string run(const std::string& command)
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

class Road : public ::testing::Test {
protected:
    void SetUp() override
    {
        missingDesc();
        company = std::make_unique<test::TempCompany>();
        crvdata::resetGlobals();
        test::openAsProgram(company->path());
        test::writeSettings([](crvdata::SYSTEMS_Record& r) { r.CompanyName = "Harbor Builders"; });
        crvm2::ReportPdfWanted = crvm2::ReportViewPdf = 0;
        pagesFolder = fs::path(company->path()) / "pages";
        report::setReportTempFolder(pagesFolder);
        previewer::clearPrintLog();
        setTestClock(Date(0), Time(0));
    }
    void TearDown() override { report::setReportTempFolder({}); }

    // rows lines over three accounts.
    void addRows(int rows)
    {
        MissingFile f(missingDesc());
        ASSERT_EQ(f.open(), 0);
        for (int i = 0; i < rows; ++i) {
            f.rec = Missing();
            f.rec.ID = i + 1;
            f.rec.Account = "1000-" + std::to_string(i % 3);
            f.rec.Description = "Transaction " + std::to_string(i + 1);
            f.rec.Amount = Number(i + 1) / Number(4);
            ASSERT_EQ(f.add(), 0);
        }
        f.close();
    }

    // Runs the report under the script; what the run left is kept for the checks.
    int runReport(Script script, std::function<void(MissingListing&)> adjust = {})
    {
        HeadlessDisplay hd(std::move(script));
        int response = -1;
        runMain([&] {
            MissingFile f(missingDesc());
            MissingListing r(f);
            if (adjust)
                adjust(r);
            response = r.run();
        });
        hd.check();
        transcript = hd.transcript();
        readings = hd.readings();
        documents = hd.documents();
        return response;
    }

    std::string reading(const std::string& name) const
    {
        for (auto& [n, text] : readings)
            if (n == name)
                return text;
        return "<no reading " + name + ">";
    }
    static int percentIn(const std::string& progressReading)
    {
        std::smatch m;
        if (!std::regex_search(progressReading, m, std::regex("PctText = \" *([0-9]+)%")))
            return -1;
        return std::stoi(m[1]);
    }
    std::string transcriptText() const
    {
        std::string all;
        for (auto& l : transcript)
            all += l + "\n";
        return all;
    }
    std::vector<std::string> leftovers() const
    {
        std::vector<std::string> files;
        if (fs::exists(pagesFolder))
            for (auto& e : fs::recursive_directory_iterator(pagesFolder))
                files.push_back(e.path().filename().string());
        return files;
    }
    // The company's mail settings point at the sink.
    void mailTo(const SmtpSink& smtp) const
    {
        std::ofstream(fs::path(company->path()) / "CNSetup.ini")
            << "[Email]\r\nServer=127.0.0.1\r\nPort=" << smtp.port() << "\r\nFrom=office@harbor.test\r\n";
    }
    std::string defaultPdf() const { return (fs::path(company->path()) / "Missing Transaction Listing.pdf").string(); }

    std::unique_ptr<test::TempCompany> company;
    fs::path pagesFolder;
    std::vector<std::string> transcript, documents;
    std::vector<std::pair<std::string, std::string>> readings;
};

TEST_F(Road, PreviewShowsEveryPageAndThePageFilesGoAtTheEnd)
{
    addRows(60);
    crvdata::GLO_PREVIEWZOOM = 2;
    Script s;
    s.window("Generating Report").read("progress");
    s.window("PRINTPREVIEW").read("preview").press("&Close");
    EXPECT_EQ(runReport(s), 1);
    EXPECT_NE(reading("preview").find("Zoom = \"Whole Page\""), std::string::npos);
    EXPECT_TRUE(std::regex_search(reading("progress"), std::regex("PctText = \"[ 0-9]{3}% Completed\""))) << reading("progress");
    EXPECT_NE(reading("progress").find("button \"Cancel\""), std::string::npos);
    EXPECT_NE(reading("preview").find("Page 1 of 2"), std::string::npos) << reading("preview");
    EXPECT_TRUE(transcript.empty()) << transcriptText();
    EXPECT_TRUE(previewer::printLog().empty());
    EXPECT_TRUE(leftovers().empty()) << leftovers().front();
    EXPECT_EQ(crvdata::PDFFILENAME.clip(), defaultPdf());
    EXPECT_FALSE(fs::exists(defaultPdf()));
}

TEST_F(Road, PrintChosenInThePreviewerOrDirectlyGoesToThePrinter)
{
    addRows(60);
    Script s;
    s.window("PRINTPREVIEW").press("&Print");
    EXPECT_EQ(runReport(s), 1);
    EXPECT_EQ(previewer::printLog(), std::vector<std::string>{"printed 2 pages of Missing Transaction Listing"});

    // Printing directly holds for one print: the caller puts the preview switch back.
    previewer::clearPrintLog();
    crvdata::GLO_PRINTPREVIEW = 0;
    Script direct;
    direct.window("Printing Report").read("progress");
    HeadlessDisplay hd(direct);
    runMain([&] {
        crvm2::callReport([] {
            MissingFile f(missingDesc());
            MissingListing r(f);
            r.run();
        });
    });
    hd.check();
    EXPECT_EQ(previewer::printLog(), std::vector<std::string>{"printed 2 pages of Missing Transaction Listing"});
    EXPECT_EQ(crvdata::GLO_PRINTPREVIEW, 1);
    EXPECT_EQ(crvdata::GLOBALRESPONSE, 1);
    EXPECT_TRUE(leftovers().empty());
}

TEST_F(Road, CancelAsksAndEachAnswerEndsTheRunItsWay)
{
    addRows(60);
    struct Case {
        const char* name;
        std::function<void(WindowScript&)> progress;
        const char* preview;  // the pages the previewer shows; nullptr: no previewer
        bool direct = false;
    };
    const Case cases[] = {
        {"No goes on", [](WindowScript& w) { w.timers(1).press("Cancel").answer("&No", "CANCEL this Report"); }, "Page 1 of 2"},
        {"Esc asks the same", [](WindowScript& w) { w.timers(1).key("Esc").answer("&No", "CANCEL this Report"); }, "Page 1 of 2"},
        {"Yes then Yes previews the pages so far",
         [](WindowScript& w) { w.timers(1).press("Cancel").answer("&Yes").answer("&Yes", "Preview Report generated so far?"); },
         "Page 1 of 1"},
        {"Yes then No ends without output",
         [](WindowScript& w) { w.timers(1).press("Cancel").answer("&Yes").answer("&No", "generated so far"); }, nullptr},
        {"Yes then Ignore goes on one record a tick",
         [](WindowScript& w) {
             w.timers(1).press("Cancel").answer("&Yes").answer("&Ignore").read("before").timers(3).read("after");
         },
         "Page 1 of 2"},
        {"Yes before any page asks nothing more", [](WindowScript& w) { w.press("Cancel").answer("&Yes"); }, nullptr},
        {"Yes while printing directly prints nothing", [](WindowScript& w) { w.timers(1).press("Cancel").answer("&Yes"); },
         nullptr, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        crvdata::GLO_PRINTPREVIEW = c.direct ? 0 : 1;
        previewer::clearPrintLog();
        Script s;
        c.progress(s.window(c.direct ? "Printing Report" : "Generating Report"));
        if (c.preview)
            s.window("PRINTPREVIEW").read("preview").press("&Close");
        EXPECT_EQ(runReport(s), 1);
        if (c.preview) {
            EXPECT_NE(reading("preview").find(c.preview), std::string::npos) << reading("preview");
        }
        // Two questions at most, and no "nothing to preview" note after a cancellation.
        EXPECT_EQ(transcriptText().find("Nothing to"), std::string::npos) << transcriptText();
        EXPECT_TRUE(previewer::printLog().empty());
        EXPECT_TRUE(leftovers().empty());
        if (std::string(c.name).find("Ignore") != std::string::npos) {
            // Three ticks read three records of the sixty: a few percent, not another batch of 25.
            const int before = percentIn(reading("before")), after = percentIn(reading("after"));
            EXPECT_GT(after, before);
            EXPECT_LE(after - before, 6);
        }
    }
}

TEST_F(Road, AnEmptyProcessFileHasNothingToPreviewOrPrint)
{
    for (auto [preview, text] : {std::pair{1, "Nothing to Preview."}, std::pair{0, "Nothing to Print."}}) {
        crvdata::GLO_PRINTPREVIEW = uint8_t(preview);
        Script s;
        s.outside.answer("&Ok", text);
        EXPECT_EQ(runReport(s), 1);
        ASSERT_EQ(transcript.size(), 1u);
        EXPECT_EQ(transcript[0], std::string("message \"NOTE...\" exclamation \"") + text + "\" [&Ok] -> &Ok");
    }
    // A report's own texts.
    Script s;
    s.outside.answer("&Ok", "There are no outstanding transactions for this account.");
    runReport(s, [](MissingListing& r) {
        r.nothingTitle = "Nothing to Print...";
        r.nothingText = "There are no outstanding transactions for this account.";
    });
    EXPECT_NE(transcriptText().find("\"Nothing to Print...\""), std::string::npos) << transcriptText();
}

TEST_F(Road, AReportMayAnswerWithThePreviewersAnswerAndItsOwnNothingIcon)
{
    auto ownWay = [](MissingListing& r) {
        r.answerFromPreviewer = true;
        r.nothingIcon = Icon::Information;
    };
    Script none;
    none.outside.answer("&Ok", "Nothing to Preview.");
    EXPECT_EQ(runReport(none, ownWay), 2); // nothing was shown, so nothing was printed
    ASSERT_EQ(transcript.size(), 1u);
    EXPECT_EQ(transcript[0], "message \"NOTE...\" information \"Nothing to Preview.\" [&Ok] -> &Ok");

    addRows(5);
    const struct {
        const char* button;
        int standard, own;
    } cases[] = {{"&Close", 1, 2}, {"&Print", 1, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.button);
        Script s;
        s.window("PRINTPREVIEW").press(c.button);
        EXPECT_EQ(runReport(s), c.standard);
        s = Script();
        s.window("PRINTPREVIEW").press(c.button);
        EXPECT_EQ(runReport(s, ownWay), c.own);
        EXPECT_EQ(crvdata::GLOBALRESPONSE, c.own);
    }
}

TEST_F(Road, PdfButtonAsksForTheNameAndWhetherToOpenIt)
{
    addRows(60);
    const std::string chosen = (fs::path(company->path()) / "chosen.pdf").string();
    Script s;
    s.window("PRINTPREVIEW").press("Generate PDF File");
    s.outside.file(chosen).answer("&Yes", "view the PDF file when it is created?");
    EXPECT_EQ(runReport(s), 1);
    EXPECT_NE(transcriptText().find("file dialog (save) \"PDF File Name and Location\" [PDF Files|*.pdf|All Files|*.*]"),
              std::string::npos)
        << transcriptText();
    ASSERT_TRUE(fs::exists(chosen));
    // Opened through the display, as every document is.
    EXPECT_EQ(documents, std::vector<std::string>{chosen});
    EXPECT_EQ(crvdata::PDFFILENAME.clip(), chosen);
    EXPECT_EQ(run("qpdf --check '" + chosen + "' >/dev/null 2>&1; echo $?"), "0\n");
    const std::string text = run("pdftotext -layout '" + chosen + "' -");
    for (const char* expected : {"Harbor Builders", "Missing Transaction Listing", "Transaction 1 ", "Transaction 60",
                                 "Account total", "Page 1 of 2", "Page 2 of 2"})
        EXPECT_NE(text.find(expected), std::string::npos) << expected << "\n" << text;
    EXPECT_TRUE(std::regex_search(run("pdfinfo '" + chosen + "'"), std::regex("Pages: +2\n")));
    EXPECT_TRUE(leftovers().empty());
    EXPECT_FALSE(fs::exists(defaultPdf()));
}

TEST_F(Road, CancellingThePdfDialogWritesNothing)
{
    addRows(5);
    Script s;
    s.window("PRINTPREVIEW").press("Generate PDF File");
    s.outside.cancelFile();
    EXPECT_EQ(runReport(s), 1);
    EXPECT_EQ(crvm2::ReportPdfWanted, 0);
    EXPECT_FALSE(fs::exists(defaultPdf()));
    for (auto& e : fs::directory_iterator(company->path()))
        EXPECT_NE(e.path().extension(), ".pdf") << e.path();
    EXPECT_TRUE(leftovers().empty());
}

TEST_F(Road, EmailButtonMailsThePdfUnderTheDefaultNameToTheAddressTheUserTypes)
{
    addRows(60);
    SmtpSink smtp;
    mailTo(smtp);
    // The body is the signed-on user's own text.
    crvdata::USERID = "PAT";
    ASSERT_EQ(crvdata::USERFILE.open(), 0);
    crvdata::USERFILE.clear();
    crvdata::USR.UserID = "PAT";
    crvdata::USR.EmailText = "Please find the listing attached.";
    ASSERT_EQ(crvdata::USERFILE.add(), 0);
    crvdata::USERFILE.close();
    Script s;
    s.window("PRINTPREVIEW").press("Email Report (pdf)");
    s.window("Email Report")
        .read("send")
        .press("&Send")
        .answer("OK", "Please enter the address to send the report to.")
        .type("To", "pm;boss@client.test")
        .press("&Send")
        .answer("OK", "The address \"pm;boss@client.test\" is not valid.")
        .type("To", "pm@client.test")
        .type("Name", "Pat Morgan")
        .type("Subject", "Missing transactions")
        .press("&Send");
    EXPECT_EQ(runReport(s), 1);
    // The window starts with the user's text, the file's name as the subject and the address
    // for the user to give; the PDF went to its default name without a dialog or a question.
    const std::string send = reading("send");
    EXPECT_NE(send.find("focus entry To"), std::string::npos) << send;
    EXPECT_NE(send.find("entry Subject prompt \"&Subject:\" = \"Missing Transaction Listing.pdf\""), std::string::npos) << send;
    EXPECT_NE(send.find("Please find the listing attached."), std::string::npos) << send;
    EXPECT_NE(send.find("string Attachment prompt \"Attachment:\" = \"Missing Transaction Listing.pdf\""), std::string::npos) << send;
    const std::string boxes = transcriptText();
    EXPECT_EQ(boxes.find("PDF File Name"), std::string::npos) << boxes;
    EXPECT_EQ(boxes.find("View PDF?"), std::string::npos) << boxes;
    ASSERT_TRUE(fs::exists(defaultPdf()));
    EXPECT_NE(run("pdftotext '" + defaultPdf() + "' -").find("Transaction 60"), std::string::npos);
    ASSERT_EQ(smtp.mails().size(), 1u) << "nothing went out before the address was right";
    const std::string mail = smtp.mails()[0].data;
    EXPECT_EQ(smtp.mails()[0].recipients, std::vector<std::string>{"<pm@client.test>"});
    EXPECT_NE(mail.find("Subject: Missing transactions"), std::string::npos) << mail.substr(0, 600);
    EXPECT_NE(mail.find("Pat Morgan"), std::string::npos);
    EXPECT_NE(mail.find("Missing Transaction Listing.pdf"), std::string::npos);
    // The body is base64: "Please find the listing attached."
    EXPECT_NE(mail.find("UGxlYXNlIGZpbmQgdGhlIGxpc3RpbmcgYXR0YWNoZWQu"), std::string::npos) << mail.substr(0, 900);
    EXPECT_EQ(crvm2::ReportPdfWanted, 1); // until the next run starts
    EXPECT_TRUE(leftovers().empty());

    // The next run names its pages the module's way: clock digits, page digits, ".wmf".
    const Time at = timeOf(10, 23, 45, 67);
    setTestClock(Date(80000), at);
    char expected[16];
    snprintf(expected, sizeof expected, "%04d0002.wmf", int(int32_t(at) % 10000));
    Script again;
    again.window("PRINTPREVIEW").press("&Close");
    runReport(again);
    EXPECT_EQ(crvm2::lastReportPageFileName(), (pagesFolder / expected).string());
    EXPECT_EQ(crvm2::ReportPdfWanted, 0);
    EXPECT_TRUE(leftovers().empty());
}

TEST_F(Road, AnUnprintedReportAsksBeforeItsPdfIsMadeWhenTheReportSaysSo)
{
    addRows(5);
    SmtpSink smtp;
    mailTo(smtp);
    auto confirming = [](MissingListing& r) { r.confirmUnprintedPdf = true; };
    Script s;
    s.window("PRINTPREVIEW").press("Email Report (pdf)");
    s.outside.answer("No", "Report Not Printed||Create PDF anyway?");
    runReport(s, confirming);
    EXPECT_FALSE(fs::exists(defaultPdf()));
    EXPECT_TRUE(smtp.mails().empty());
}

TEST_F(Road, PageFileNamesAreTakenAtOnceAndNeverShared)
{
    const Time at = timeOf(8, 0, 0, 41);
    setTestClock(Date(80000), at);
    const int digits = int(int32_t(at) % 10000);
    const std::string first = crvm2::ReportPageFileName(7);
    char name[16];
    snprintf(name, sizeof name, "%04d0007.wmf", digits);
    EXPECT_EQ(first, (pagesFolder / name).string());
    EXPECT_TRUE(fs::exists(first));
    EXPECT_EQ(fs::file_size(first), 0u);
    // The same clock again: the name is in use, so the next free digits are taken.
    const std::string second = crvm2::ReportPageFileName(7);
    snprintf(name, sizeof name, "%04d0007.wmf", (digits + 1) % 10000);
    EXPECT_EQ(second, (pagesFolder / name).string());
    EXPECT_EQ(crvm2::lastReportPageFileName(), second);
    fs::remove_all(pagesFolder);
}

TEST_F(Road, ExportWritesTheReportLinesAndItsParameters)
{
    addRows(4);
    const std::string file = (fs::path(company->path()) / "missing.txt").string();
    Script s;
    s.window("PRINTPREVIEW").press("Export This Report");
    s.outside.file(file);
    EXPECT_EQ(runReport(s), 1);
    EXPECT_NE(transcriptText().find("file dialog (save) \"Save to what Filename?\""), std::string::npos) << transcriptText();
    std::ifstream in(file, std::ios::binary);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(text,
              "Harbor Builders\r\nMissing Transaction Listing\r\n\r\nAccount\tDescription\tAmount\r\n\r\n"
              "1000-0\tTransaction 1\t0.25\r\n1000-0\tTransaction 4\t1.00\r\n1000-1\tTransaction 2\t0.50\r\n"
              "1000-2\tTransaction 3\t0.75\r\n\r\nReport Parameters:\r\nAccounts: All\r\nPeriod: 2026\r\n");
    EXPECT_TRUE(leftovers().empty());
}

// The lines of a report of pay or bank numbers are the user's alone, as its PDF is, also when
// they replace a file others could read; other reports' lines are written as any file.
TEST_F(Road, ExportOfAConfidentialReportIsPrivate)
{
    addRows(2);
    for (const bool confidential : {false, true}) {
        SCOPED_TRACE(confidential ? "confidential" : "plain");
        const fs::path file = fs::path(company->path()) / "lines.txt";
        {
            std::ofstream(file) << "an earlier export";
        }
        fs::permissions(file, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read | fs::perms::others_read);
        Script s;
        s.window("PRINTPREVIEW").press("Export This Report");
        s.outside.file(file.string());
        EXPECT_EQ(runReport(s, [&](MissingListing& r) { r.report.confidential = confidential; }), 1);
        std::ifstream in(file, std::ios::binary);
        const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        EXPECT_NE(text.find("Transaction 2\t0.50"), std::string::npos) << text;
        const fs::perms others = fs::perms::group_all | fs::perms::others_all;
        EXPECT_EQ((fs::status(file).permissions() & others) == fs::perms::none, confidential);
    }
}

TEST_F(Road, DisplayStringsComeFromTheSettingsFileOrTheirDefaults)
{
    crvm2::LoadPreviewStrings("Ask?", "Ask title", "For the board", "");
    const crvm2::PreviewStrings& d = crvm2::previewStrings();
    EXPECT_EQ(d.ProgWinTitlePrvw, "Generating Report");
    EXPECT_EQ(d.ProgWinUsrText, "For the board");
    EXPECT_EQ(d.AskPrvwDialogText, "Ask?");
    EXPECT_EQ(d.CancelPrvwPartialText, "Report Cancellation Requested!||Preview Report generated so far?");
    EXPECT_EQ(d.NoDfltPrtrText.substr(d.NoDfltPrtrText.size() - 28), "Continue with report anyway?"); // wider, whole
    EXPECT_EQ(d.ButtonOk, "&Ok");

    addRows(30);
    std::ofstream(fs::path(company->path()) / "CPCSRPTS.INI")
        << "[DISPLAY STRINGS 2.0]\r\nProgWinTitlePrvw=Building the listing\r\nCancelAreYouSureText=Stop the listing?\r\n"
           "ProgWinPctText=% done\r\n";
    Script s;
    s.window("Building the listing").read("progress").press("Cancel").answer("&No", "Stop the listing?");
    s.window("PRINTPREVIEW").press("&Close");
    runReport(s);
    EXPECT_TRUE(std::regex_search(reading("progress"), std::regex("PctText = \"[ 0-9]{3}% done\""))) << reading("progress");
}

TEST(ReportProgressWindow, PercentFollowsTheBytesReadAndNeverPassesOneHundred)
{
    // The file's size is an estimate: reading more than it said stops at 100.
    Script s;
    s.window("Generating Report").timers(1).read("one tick").timers(1).read("two ticks");
    HeadlessDisplay hd(s);
    std::vector<std::string> shown;
    int read = 0;
    runMain([&] {
        ReportProgress p("PrintSample");
        p.recordsPerTick = 3;
        p.setTotal(1000);
        p.first = [&] { return true; };
        p.step = [&] {
            p.advance(150);
            shown.push_back(p.percentShown());
            return ++read < 8;
        };
        EXPECT_EQ(p.run(), ReportProgress::Ended);
        EXPECT_FALSE(p.cancelled());
    });
    hd.check();
    EXPECT_EQ(shown, (std::vector<std::string>{" 15% Completed", " 30% Completed", " 45% Completed", " 60% Completed",
                                               " 75% Completed", " 90% Completed", "100% Completed", "100% Completed"}));
    EXPECT_NE(hd.reading("one tick").find("Progress = 45"), std::string::npos) << hd.reading("one tick");
    EXPECT_NE(hd.reading("two ticks").find("PctText = \" 90% Completed\""), std::string::npos);

    // An empty estimate shows nothing moving and divides by nothing.
    Script empty;
    HeadlessDisplay hd2(empty);
    runMain([&] {
        ReportProgress p("PrintSample");
        p.first = [&] { return true; };
        p.step = [&] {
            p.advance(150);
            return false;
        };
        p.run();
        EXPECT_EQ(p.percent(), 0);
    });
}

} // namespace
