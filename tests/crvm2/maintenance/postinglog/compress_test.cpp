// Compressing the stored posting reports in place, through the window as a user runs it.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "crvdata/POSTLOG.h"
#include "crvdata/files.h"
#include "crvm2/maintenance/postinglog/compress_postings.h"
#include "crvm2/maintenance/postinglog/postinglog.h"
#include "platform/crvdata/globals/globals.h"
#include "platform/runtime/data/transaction.h"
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
    std::vector<std::string> runCompression(const std::string& told = "All Posting PDFs have been compressed.")
    {
        crv::Script s;
        s.window("Compressing Posting PDFs").press("Proceed").answer("&OK", told).press("Close");
        crv::HeadlessDisplay d(std::move(s));
        crv::runMain([] { crvm2::CompressPostings(); });
        d.check();
        return d.transcript();
    }
    // The message boxes a run showed.
    static std::vector<std::string> messages(const std::vector<std::string>& transcript)
    {
        std::vector<std::string> out;
        for (const std::string& l : transcript)
            if (l.rfind("message ", 0) == 0)
                out.push_back(l);
        return out;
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

// With the work folder full nothing can be compressed: one message says how many were and were
// not, and why, and every report stays as it was. A report compressed before is not counted.
TEST_F(Compress, AFullWorkFolderIsToldOnceWithTheCountsAndTheReason)
{
    store("A00000009", pdfBytes(9));
    runCompression();
    for (const char* c : {"A00000001", "A00000002", "A00000003"})
        store(c, pdfBytes(c[8] - '0'));
    const auto before = reports();
    ::signal(SIGXFSZ, SIG_IGN);
    struct rlimit normal {};
    ::getrlimit(RLIMIT_FSIZE, &normal);
    struct rlimit full = {512, normal.rlim_max};
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &full), 0);
    const auto transcript = runCompression("0 Posting PDFs compressed; 3 Posting PDFs could not be compressed and are "
                                           "stored as before.||report.zip: ");
    ::setrlimit(RLIMIT_FSIZE, &normal);
    EXPECT_EQ(messages(transcript).size(), 1u);
    EXPECT_EQ(reports(), before);
    // With room again the same run compresses them all, and says how many.
    runCompression("All Posting PDFs have been compressed.||3 Posting PDFs compressed now.");
}

// The child: another station in the middle of writing the posting log of CRV_COMPRESS_FOLDER,
// until CRV_COMPRESS_STOP exists.
TEST(DISABLED_Child, HoldsThePostingLog)
{
    registerAllFiles();
    resetGlobals();
    crv::test::openAsProgram(std::getenv("CRV_COMPRESS_FOLDER"));
    ASSERT_EQ(POSTLOG.open(), 0);
    ASSERT_EQ(crv::data::logout(5, {&POSTLOG}), 0);
    POSTLOG.set();
    ASSERT_EQ(POSTLOG.next(), 0);
    PLG.Error = "being written";
    ASSERT_EQ(POSTLOG.put(), 0);
    std::ofstream(std::string(std::getenv("CRV_COMPRESS_STOP")) + ".ready") << "ready";
    for (int i = 0; i < 600 && !fs::exists(std::getenv("CRV_COMPRESS_STOP")); ++i)
        ::usleep(50000);
    (void)crv::data::rollback();
    POSTLOG.close();
}

// While another station holds the log the run waits for it once, says so and changes nothing.
TEST_F(Compress, AHeldLogIsWaitedForOnceAndSaid)
{
    store("A00000001", pdfBytes(1));
    store("A00000002", pdfBytes(2));
    const auto before = reports();
    const fs::path stop = fs::path(company->path()) / "stop";
    std::fflush(nullptr);
    const pid_t station = fork();
    if (station == 0) {
        setenv("CRV_COMPRESS_FOLDER", company->path().c_str(), 1);
        setenv("CRV_COMPRESS_STOP", stop.c_str(), 1);
        execl("/proc/self/exe", "child", "--gtest_filter=*DISABLED_Child.HoldsThePostingLog", "--gtest_also_run_disabled_tests",
              static_cast<char*>(nullptr));
        _exit(127);
    }
    for (int i = 0; i < 200 && !fs::exists(stop.string() + ".ready"); ++i)
        ::usleep(50000);
    ASSERT_TRUE(fs::exists(stop.string() + ".ready"));
    const auto started = std::chrono::steady_clock::now();
    const auto transcript = runCompression("Another station is using the posting log");
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    std::ofstream(stop) << "stop";
    int status = 0;
    waitpid(station, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    EXPECT_EQ(messages(transcript).size(), 1u);
    EXPECT_LT(seconds, 10.0);
    EXPECT_EQ(reports(), before);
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
