#include <sys/stat.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <set>
#include <QImage>
#include <gtest/gtest.h>

#include "platform/kits/pdf/gui_app.h"
#include "platform/kits/pdf/pdf_document.h"
#include "platform/kits/pdf/report_pdf.h"
#include "platform/runtime/report/page.h"
#include "platform/runtime/values/picture.h"
#include "platform/runtime/window/headless.h"
#include "tests/platform/runtime/files/full_disk.h"
#include "tests/platform/runtime/report/job_report_fixture.h"

using namespace crv;
using namespace crv::report;
namespace fs = std::filesystem;

namespace {

const int offscreen = setenv("QT_QPA_PLATFORM", "offscreen", 1);

// Output of a shell command (the arguments are our own temporary paths, quoted).
std::string run(const std::string& command, int* status = nullptr)
{
    std::string out;
    FILE* p = popen((command + " 2>&1").c_str(), "r");
    char buf[4096];
    while (size_t n = fread(buf, 1, sizeof buf, p))
        out.append(buf, n);
    const int rc = pclose(p);
    if (status)
        *status = WEXITSTATUS(rc);
    return out;
}

std::string q(const fs::path& p) { return "'" + p.string() + "'"; }

std::string pdfText(const fs::path& pdf, int page = 0)
{
    std::string range = page ? " -f " + std::to_string(page) + " -l " + std::to_string(page) : "";
    return run("pdftotext -layout" + range + " " + q(pdf) + " -");
}

int pdfPages(const fs::path& pdf)
{
    const std::string info = run("pdfinfo " + q(pdf));
    const size_t at = info.find("Pages:");
    return at == std::string::npos ? -1 : std::atoi(info.c_str() + at + 6);
}

class PdfTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_EQ(offscreen, 0);
        dir = fs::path(::testing::TempDir()) / "pdf-kit";
        fs::create_directories(dir);
        setReportTempFolder(dir / "pages");
    }
    void TearDown() override { deletePageFiles(written); }

    // A queue of simple pages, one text each.
    PageQueue pages(const std::vector<std::string>& texts, Paper paper = Paper::Letter,
                    Orientation o = Orientation::Portrait)
    {
        PageQueue queue;
        for (size_t i = 0; i < texts.size(); ++i) {
            Page page;
            page.paper = paper;
            page.orientation = o;
            page.size = pageSize(paper, o);
            PageOp op(PageOp::Text, 1000, 1000, 0, 0);
            op.text = texts[i];
            page.ops.push_back(op);
            queue.push_back(defaultPageFileName(int(i + 1)));
            writePageFile(queue.back(), page);
            written.push_back(queue.back());
        }
        return queue;
    }
    fs::path dir;
    PageQueue written;
};

} // namespace

TEST_F(PdfTest, JobListingBecomesOnePdfPagePerPageFileWithItsTextsInOrder)
{
    report::testing::JobReport fixture;
    const auto rows = report::testing::jobRows();
    fixture.run(rows);
    written = fixture.report.pages();
    const fs::path pdf = dir / "Job Listing.pdf";
    ASSERT_EQ(pdf::writeReportPdf(fixture.report.pages(), pdf, {"Job Cost Listing", ""}), "");

    int status = -1;
    const std::string check = run("qpdf --check " + q(pdf), &status);
    EXPECT_EQ(status, 0) << check;
    const int n = int(fixture.report.pages().size());
    EXPECT_EQ(pdfPages(pdf), n);
    EXPECT_NE(run("pdfinfo " + q(pdf)).find("612 x 792 pts"), std::string::npos) << "Letter";

    // Every line of the run appears, in order, each page closed by its "Page n of m".
    std::string all;
    for (int p = 1; p <= n; ++p) {
        const std::string text = pdfText(pdf, p);
        EXPECT_NE(text.find("Harbor Street Builders"), std::string::npos) << "page " << p;
        EXPECT_NE(text.find("Page " + std::to_string(p) + " of " + std::to_string(n)), std::string::npos);
        all += text;
    }
    size_t at = 0;
    for (const auto& row : rows) {
        const size_t found = all.find(row.description + " ", at);
        ASSERT_NE(found, std::string::npos) << row.description << " after offset " << at;
        const size_t amount = all.find(format(Value(row.amount), report::testing::JobReport::AmountPicture), found);
        ASSERT_NE(amount, std::string::npos);
        EXPECT_EQ(all.substr(found, amount - found).find('\n'), std::string::npos) << "amount on the row's line";
        at = found;
    }
    EXPECT_NE(all.find("Report Total:", at), std::string::npos);
}

TEST_F(PdfTest, PaperAndOrientationComeFromEachPageFile)
{
    PageQueue q1 = pages({"Legal landscape"}, Paper::Legal, Orientation::Landscape);
    PageQueue q2 = pages({"Ledger portrait"}, Paper::Ledger, Orientation::Portrait);
    q1.insert(q1.end(), q2.begin(), q2.end());
    const fs::path pdf = dir / "papers.pdf";
    ASSERT_EQ(pdf::writeReportPdf(q1, pdf), "");
    auto sizeOf = [&](int page) {
        const std::string info = run("pdfinfo -f " + std::to_string(page) + " -l " + std::to_string(page) + " " + q(pdf));
        const size_t at = info.find("size:");
        return info.substr(at, info.find(" pts", at) - at);
    };
    EXPECT_NE(sizeOf(1).find("1008 x 612"), std::string::npos) << sizeOf(1);
    EXPECT_NE(sizeOf(2).find("792 x 1224"), std::string::npos) << sizeOf(2);
    EXPECT_NE(pdfText(pdf, 1).find("Legal landscape"), std::string::npos);
}

TEST_F(PdfTest, ImagesAndShapesAreDrawn)
{
    ASSERT_EQ(pdf::ensureGuiApplication(), "");
    const fs::path png = dir / "logo.png";
    QImage logo(64, 32, QImage::Format_RGB32);
    logo.fill(Qt::darkBlue);
    ASSERT_TRUE(logo.save(QString::fromStdString(png.string())));

    Report r;
    Band& b = r.addDetail("?LOGO");
    b.add({"?IMAGE1", ControlType::Image, 0, 0}).text = png.string();
    report::Control& bar = b.add({"?DBAR", ControlType::Box, 0, 400, 7490, 144});
    bar.fill = 0xc0c0c0;
    bar.colour = 0xc0c0c0;
    b.add({"?CHECK1", ControlType::Check, 0, 600}).text = "Done";
    r.print(b);
    r.close();
    written = r.pages();
    const fs::path pdf = dir / "logo.pdf";
    ASSERT_EQ(pdf::writeReportPdf(r.pages(), pdf), "");
    const std::string images = run("pdfimages -list " + q(pdf));
    EXPECT_NE(images.find(" 64 "), std::string::npos) << images;
    EXPECT_NE(images.find(" 32 "), std::string::npos) << images;
    EXPECT_NE(pdfText(pdf).find("Done"), std::string::npos);
}

TEST_F(PdfTest, FailuresLeaveTheEarlierFileAndOpenOnlyWhenAsked)
{
    const fs::path pdf = dir / "kept.pdf";
    std::vector<fs::path> opened;
    pdf::setOpenDocumentHook([&](const fs::path& p) { opened.push_back(p); });
    ASSERT_EQ(pdf::writeReportPdf(pages({"one"}), pdf), "");
    EXPECT_TRUE(opened.empty());
    const auto before = fs::file_size(pdf);

    const std::string missing = pdf::writeReportPdf({(dir / "no-such-page.crvp").string()}, pdf, {}, true);
    EXPECT_NE(missing.find("no-such-page.crvp"), std::string::npos) << missing;
    EXPECT_EQ(fs::file_size(pdf), before);
    EXPECT_FALSE(fs::exists(dir / "kept.pdf.part"));
    EXPECT_NE(pdf::writeReportPdf({}, pdf), "");
    EXPECT_NE(pdf::writeReportPdf(pages({"x"}), dir / "no-folder" / "x.pdf"), "");
    EXPECT_TRUE(opened.empty());

    ASSERT_EQ(pdf::writeReportPdf(pages({"two"}), pdf, {}, true), "");
    EXPECT_EQ(opened, std::vector<fs::path>{pdf});
    pdf::setOpenDocumentHook(nullptr);

    // Without a hook the display opens it, as every other document.
    HeadlessDisplay display((Script()));
    ASSERT_EQ(pdf::writeReportPdf(pages({"three"}), pdf, {}, true), "");
    EXPECT_EQ(display.documents(), std::vector<std::string>{fs::absolute(pdf).string()});
}

TEST_F(PdfTest, MergeAppendsDocumentsAndInsertsPagesAtAPosition)
{
    const fs::path a = dir / "a.pdf", b = dir / "b.pdf", merged = dir / "merged.pdf", inserted = dir / "inserted.pdf";
    ASSERT_EQ(pdf::writeReportPdf(pages({"PageA1", "PageA2"}), a), "");
    ASSERT_EQ(pdf::writeReportPdf(pages({"PageB1", "PageB2", "PageB3"}), b), "");

    ASSERT_EQ(pdf::mergePdfFiles({a, b}, merged), "");
    EXPECT_EQ(pdfPages(merged), 5);
    auto order = [&](const fs::path& pdf) {
        std::string seq;
        for (int p = 1; p <= pdfPages(pdf); ++p) {
            const std::string t = pdfText(pdf, p);
            seq += t.substr(t.find("Page") + 4, 2) + " ";
        }
        return seq;
    };
    EXPECT_EQ(order(merged), "A1 A2 B1 B2 B3 ");

    pdf::PdfDocument target, source;
    ASSERT_EQ(target.read(a), pdf::PdfOk);
    ASSERT_EQ(source.read(b), pdf::PdfOk);
    EXPECT_EQ(target.insertPages(source, 2, 2, 2), pdf::PdfOk) << target.errorText();
    source.close(); // the copied pages stay good
    EXPECT_EQ(target.pageCount(), 4);
    ASSERT_EQ(target.write(inserted), pdf::PdfOk) << target.errorText();
    EXPECT_EQ(order(inserted), "A1 B2 B3 A2 ");
    int status = -1;
    run("qpdf --check " + q(inserted), &status);
    EXPECT_EQ(status, 0);
}

TEST_F(PdfTest, MergeErrorsNameTheFailingStep)
{
    const fs::path a = dir / "only.pdf";
    ASSERT_EQ(pdf::writeReportPdf(pages({"Only"}), a), "");
    std::ofstream(dir / "junk.pdf") << "not a pdf";

    pdf::PdfDocument doc;
    EXPECT_EQ(doc.read(dir / "junk.pdf"), pdf::PdfReadFailed);
    EXPECT_FALSE(doc.errorText().empty());
    EXPECT_EQ(doc.insertPages(doc), pdf::PdfNotInitialised);
    pdf::PdfDocument one, other;
    ASSERT_EQ(one.read(a), pdf::PdfOk);
    ASSERT_EQ(other.read(a), pdf::PdfOk);
    EXPECT_EQ(one.insertPages(other, -1, 2, 1), pdf::PdfBadPageRange);
    EXPECT_EQ(one.insertPages(other, 5), pdf::PdfBadPageRange);
    EXPECT_EQ(one.pageCount(), 1);

    const std::string error = pdf::mergePdfFiles({a, dir / "junk.pdf"}, dir / "out.pdf");
    EXPECT_EQ(error.rfind("Cannot read " + (dir / "junk.pdf").string(), 0), 0u) << error;
    EXPECT_FALSE(fs::exists(dir / "out.pdf"));
}

namespace {

std::set<std::string> namesIn(const fs::path& folder)
{
    std::set<std::string> out;
    for (const auto& e : fs::directory_iterator(folder))
        out.insert(e.path().filename().string());
    return out;
}

// The disk fills while the PDF is written: the reason comes back, nothing broken sits under
// the target's name (an earlier PDF stays whole) and no temporary is left beside it.
TEST_F(PdfTest, AFullDiskIsReportedWithItsReasonAndLeavesNoFileBehind)
{
    const PageQueue report = pages({"Aged Receivables", "Page two", "Page three"});
    const fs::path folder = dir / "full-disk";
    fs::remove_all(folder);
    fs::create_directories(folder);
    const fs::path pdf = folder / "Aged Receivables.pdf";
    ASSERT_EQ(pdf::writeReportPdf(pages({"Earlier"}), folder / "earlier.pdf"), "");
    const auto earlierSize = fs::file_size(folder / "earlier.pdf");

    for (const fs::path& target : {pdf, folder / "earlier.pdf"}) {
        const std::string why = crvtest::onAFullDisk(4096, [&] { return pdf::writeReportPdf(report, target, {}, false); });
        EXPECT_EQ(why.rfind("Cannot write the PDF file " + target.string() + ": ", 0), 0u) << why;
        EXPECT_NE(why.find("File too large"), std::string::npos) << why;
    }
    EXPECT_EQ(namesIn(folder), std::set<std::string>{"earlier.pdf"});
    EXPECT_EQ(fs::file_size(folder / "earlier.pdf"), earlierSize);
    EXPECT_NE(pdfText(folder / "earlier.pdf").find("Earlier"), std::string::npos);

    // The merge writes through the same road: its sources stay, nothing is left at the target.
    const std::string merge = crvtest::onAFullDisk(4096, [&] {
        return pdf::mergePdfFiles({folder / "earlier.pdf", folder / "earlier.pdf"}, folder / "merged.pdf");
    });
    EXPECT_NE(merge.find("File too large"), std::string::npos) << merge;
    EXPECT_EQ(namesIn(folder), std::set<std::string>{"earlier.pdf"});
}

// Retrieved reports merge into the copy of the first one, which qpdf is still reading.
TEST_F(PdfTest, TheMergeMayReplaceItsFirstSource)
{
    const fs::path folder = dir / "merge-into-first";
    fs::remove_all(folder);
    fs::create_directories(folder);
    const fs::path first = folder / "first.pdf", second = folder / "second.pdf";
    ASSERT_EQ(pdf::writeReportPdf(pages({"PageA1", "PageA2"}), first), "");
    ASSERT_EQ(pdf::writeReportPdf(pages({"PageB1"}), second), "");
    ASSERT_EQ(pdf::mergePdfFiles({first, second}, first), "");
    EXPECT_EQ(pdfPages(first), 3);
    int status = -1;
    run("qpdf --check " + q(first), &status);
    EXPECT_EQ(status, 0);
    EXPECT_NE(pdfText(first, 3).find("PageB1"), std::string::npos);
    EXPECT_EQ(namesIn(folder), (std::set<std::string>{"first.pdf", "second.pdf"}));
}

} // namespace

// A report that holds pay or bank numbers says so on its pages, and every PDF made of them is
// the user's alone, even where it replaces a file others could read; other reports' files are
// as readable as the user's umask makes them.
TEST_F(PdfTest, APdfOfConfidentialPagesIsTheUsersAloneWhateverItReplaces)
{
    const mode_t umaskWas = ::umask(022);
    report::testing::JobReport plain;
    plain.run(report::testing::jobRows());
    report::testing::JobReport pay;
    pay.report.confidential = true;
    pay.run(report::testing::jobRows());
    for (const std::string& page : pay.report.pages())
        EXPECT_TRUE(readPageFile(page).confidential) << page;
    EXPECT_FALSE(readPageFile(plain.report.pages().front()).confidential);
    const fs::path shared = dir / "listing.pdf", secret = dir / "pay.pdf";
    fs::remove(shared);
    std::ofstream(secret) << "an older file";
    fs::permissions(secret, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read | fs::perms::others_read);
    EXPECT_EQ(pdf::writeReportPdf(plain.report.pages(), shared), "");
    EXPECT_EQ(pdf::writeReportPdf(pay.report.pages(), secret), "");
    auto mode = [](const fs::path& p) { return fs::status(p).permissions() & fs::perms::all; };
    EXPECT_EQ(mode(shared), fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read | fs::perms::others_read);
    EXPECT_EQ(mode(secret), fs::perms::owner_read | fs::perms::owner_write);
    written = plain.report.pages();
    deletePageFiles(written);
    written = pay.report.pages();
    ::umask(umaskWas);
}
