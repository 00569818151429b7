// Compressing the stored posting reports in place, through the window as a user runs it.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "crvdata/POSTLOG.h"
#include "crvdata/files.h"
#include "crvm2/maintenance/postinglog/compress_postings.h"
#include "crvm2/maintenance/postinglog/postinglog.h"
#include "platform/crvdata/globals/globals.h"
#include "platform/runtime/window/headless.h"
#include "platform/runtime/window/threads.h"
#include "tests/platform/crvdata/generated_demo.h"
#include "tests/platform/crvdata/open_company.h"
#include "tests/platform/runtime/data/fixture.h"

namespace fs = std::filesystem;
using namespace crvdata;

namespace {

std::string pdfBytes(int n)
{
    std::string s = "%PDF-1.4\n% report " + std::to_string(n) + "\n";
    for (int i = 0; i < 400; ++i)
        s += "stream line " + std::to_string(i * n) + " of a posting report\n";
    s += std::string("\0\x01\xff binary tail", 15);
    return s + "%%EOF\n";
}

class Compress : public ::testing::Test {
protected:
    void SetUp() override
    {
        registerAllFiles();
        company = std::make_unique<crv::test::TempCompany>();
        resetGlobals();
        crv::test::openAsProgram(company->path());
    }
    void TearDown() override
    {
        while (POSTLOG.isOpen())
            POSTLOG.close();
        company.reset();
    }
    void store(const char* confirmation, const std::string& report)
    {
        ASSERT_EQ(POSTLOG.open(), 0);
        POSTLOG.clear();
        POSTLOG.primeAutoInc();
        PLG.Type = "P";
        PLG.ConfirmationNo = confirmation;
        PLG.PostingReport = report;
        ASSERT_EQ(POSTLOG.add(), 0);
        POSTLOG.close();
    }
    std::vector<std::string> reports()
    {
        std::vector<std::string> out;
        EXPECT_EQ(POSTLOG.open(), 0);
        POSTLOG.set();
        while (POSTLOG.next() == 0)
            out.push_back(PLG.PostingReport);
        POSTLOG.close();
        return out;
    }
    std::vector<std::string> runCompression()
    {
        crv::Script s;
        s.window("Compressing Posting PDFs").press("Proceed").answer("&OK", "All Posting PDFs have been compressed.").press("Close");
        crv::HeadlessDisplay d(std::move(s));
        crv::runMain([] { crvm2::CompressPostings(); });
        d.check();
        return d.transcript();
    }
    std::unique_ptr<crv::test::TempCompany> company;
};

} // namespace

TEST_F(Compress, PlainReportsBecomeArchivesThatGiveBackTheSameBytes)
{
    // A hostile confirmation number cannot name a path for the member.
    store("../../x1", pdfBytes(1));
    store("A00000002", pdfBytes(2));
    store("A00000003", ""); // no stored report: left alone
    store("A00000004", "not a PDF at all");
    runCompression();
    const auto after = reports();
    ASSERT_EQ(after.size(), 4u);
    EXPECT_TRUE(after[2].empty());
    const std::string originals[] = {pdfBytes(1), pdfBytes(2), "", "not a PDF at all"};
    for (size_t i : {0u, 1u, 3u}) {
        SCOPED_TRACE(i);
        EXPECT_TRUE(crvm2::postinglog::isCompressed(after[i]));
        std::string back;
        ASSERT_EQ(crvm2::postinglog::storedReportPdf(after[i], back), std::nullopt);
        EXPECT_EQ(back, originals[i]);
    }
    EXPECT_LT(after[1].size(), originals[1].size());

    // Checked with an outside tool: one member, named safely, with the comment.
    const fs::path zip = fs::path(company->path()) / "check.zip";
    std::ofstream(zip, std::ios::binary) << after[0];
    const std::string listing = (fs::path(company->path()) / "listing.txt").string();
    ASSERT_EQ(std::system(("unzip -l '" + zip.string() + "' > '" + listing + "' 2>&1").c_str()), 0);
    std::ifstream in(listing);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_NE(text.find("Posting Report"), std::string::npos) << text;
    EXPECT_NE(text.find(" x1.pdf"), std::string::npos) << text;
    EXPECT_EQ(text.find(".."), std::string::npos) << text;

    // A second run finds nothing left to compress.
    runCompression();
    EXPECT_EQ(reports(), after);
}

TEST_F(Compress, AnEmptyLogStillSaysItIsDone)
{
    const auto transcript = runCompression();
    bool said = false;
    for (const std::string& l : transcript)
        said |= l.find("Process Complete") != std::string::npos;
    EXPECT_TRUE(said);
}

// The demo company's stored reports, plain and compressed, are PDFs a reader accepts.
TEST(CompressDemo, EveryStoredReportOfTheDemoIsAValidPdf)
{
    if (!fs::exists(crv::test::demoGenerator()))
        GTEST_SKIP() << "the demo generator is not built: " << crv::test::demoGenerator();
    const fs::path folder = crv::test::openGeneratedDemo("posting-demo", "small");
    ASSERT_EQ(POSTLOG.open(), 0);
    int plain = 0, compressed = 0;
    POSTLOG.set();
    while (POSTLOG.next() == 0) {
        if (PLG.PostingReport.empty())
            continue;
        (crvm2::postinglog::isCompressed(PLG.PostingReport) ? compressed : plain)++;
        std::string pdf;
        ASSERT_EQ(crvm2::postinglog::storedReportPdf(PLG.PostingReport, pdf), std::nullopt);
        const fs::path file = folder / "check.pdf";
        std::ofstream(file, std::ios::binary) << pdf;
        EXPECT_EQ(std::system(("qpdf --check '" + file.string() + "' >/dev/null 2>&1").c_str()), 0)
            << PLG.ConfirmationNo.clip();
    }
    POSTLOG.close();
    EXPECT_GT(plain, 0);
    EXPECT_GT(compressed, 0);
}
