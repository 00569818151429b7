// Fetching tagged postings' stored reports from the data folder's archives and merging them.
#include <gtest/gtest.h>
#include <fmt/format.h>

#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>

#include "crvdata/POSTLOG.h"
#include "crvdata/files.h"
#include "crvm2/maintenance/postinglog/retrieve_reports.h"
#include "platform/crvdata/globals/globals.h"
#include "platform/kits/zip/zip_archive.h"
#include "platform/runtime/files/temp_name.h"
#include "platform/runtime/window/headless.h"
#include "platform/runtime/window/threads.h"
#include "tests/crvm2/maintenance/postinglog/fixtures.h"
#include "tests/platform/crvdata/open_company.h"
#include "tests/platform/runtime/data/fixture.h"

namespace fs = std::filesystem;
using namespace crvdata;

namespace {

std::string output(const std::string& command)
{
    std::string out;
    FILE* p = popen(command.c_str(), "r");
    if (!p)
        return out;
    char buf[4096];
    while (size_t n = fread(buf, 1, sizeof buf, p))
        out.append(buf, n);
    pclose(p);
    return out;
}

class Retrieve : public ::testing::Test {
protected:
    void SetUp() override
    {
        registerAllFiles();
        company = std::make_unique<crv::test::TempCompany>();
        resetGlobals();
        crv::test::openAsProgram(company->path());
        // 1299 and 1300 lie in different archives; 1301 has no stored report.
        ASSERT_EQ(POSTLOG.open(), 0);
        for (auto [id, conf] : std::vector<std::pair<uint32_t, const char*>>{{1299, "A00001299"}, {1300, "A00001300"},
                                                                              {1301, "A00001301"}, {1302, "A00001302"}}) {
            POSTLOG.clear();
            PLG.RecordID = id;
            PLG.Type = "P";
            PLG.ConfirmationNo = conf;
            ASSERT_EQ(POSTLOG.add(), 0);
        }
        POSTLOG.close();
        put(1299, "A00001299", "Report of posting 1299");
        put(1300, "A00001300", "Report of posting 1300");
        put(1302, "A00001302", "Report of posting 1302");
    }
    void TearDown() override
    {
        while (POSTLOG.isOpen())
            POSTLOG.close();
        company.reset();
    }
    void put(uint32_t id, const std::string& conf, const std::string& text)
    {
        crv::ZipArchive zip;
        ASSERT_TRUE(zip.open(crvm2::postinglog::reportArchiveOf(id), crv::ZipArchive::Update)) << zip.error();
        ASSERT_TRUE(zip.addBytes(conf + ".pdf", postinglog_test::onePagePdf(text)));
        ASSERT_TRUE(zip.close()) << zip.error();
    }
    std::vector<std::string> retrieve(const std::vector<uint32_t>& ids, crv::Script s = {})
    {
        crv::HeadlessDisplay d(std::move(s));
        crv::runMain([&] { crvm2::postinglog::retrievePostingReports(ids); });
        d.check();
        return d.documents();
    }
    std::unique_ptr<crv::test::TempCompany> company;
};

} // namespace

TEST_F(Retrieve, ReportsFromSeveralArchivesMergeInRecordOrder)
{
    EXPECT_EQ(crvm2::postinglog::reportArchiveOf(1299).filename(), "PLG000012.cvd");
    EXPECT_EQ(crvm2::postinglog::reportArchiveOf(1300).filename(), "PLG000013.cvd");
    const auto opened = retrieve({1299, 1300, 1301, 1302});
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(std::system(("qpdf --check '" + opened[0] + "' >/dev/null 2>&1").c_str()), 0);
    EXPECT_EQ(output("qpdf --show-npages '" + opened[0] + "'"), "3\n");
    const std::string text = output("pdftotext '" + opened[0] + "' -");
    const size_t a = text.find("posting 1299"), b = text.find("posting 1300"), c = text.find("posting 1302");
    ASSERT_NE(c, std::string::npos) << text;
    EXPECT_LT(a, b);
    EXPECT_LT(b, c);
    // The copies merged into the document are gone; it is in a private folder, not the data folder.
    EXPECT_EQ(std::distance(fs::directory_iterator(fs::path(opened[0]).parent_path()), fs::directory_iterator()), 1);
    EXPECT_NE(fs::path(opened[0]).parent_path(), fs::path(company->path()));
}

TEST_F(Retrieve, OneReportOpensAloneAndNoneOrNothingTaggedSaySo)
{
    const auto one = retrieve({1301, 1300});
    ASSERT_EQ(one.size(), 1u);
    EXPECT_EQ(output("qpdf --show-npages '" + one[0] + "'"), "1\n");

    crv::Script none;
    none.outside.answer("&OK", "No posting report information was saved for the tagged posting(s).");
    EXPECT_TRUE(retrieve({1301}, std::move(none)).empty());

    crv::Script untagged;
    untagged.outside.answer("&OK", "Please tag one or more postings for PDF retrieval.");
    EXPECT_TRUE(retrieve({}, std::move(untagged)).empty());
}

// A report that is stored but cannot be fetched is said with its reason, not as one never saved;
// so is a document the desktop has no program to show.
TEST_F(Retrieve, ADamagedArchiveAFullWorkFolderAndNoViewerAreSaidWithTheReason)
{
    ::signal(SIGXFSZ, SIG_IGN);
    struct rlimit normal {};
    ::getrlimit(RLIMIT_FSIZE, &normal);
    struct Case {
        const char* name;
        std::vector<uint32_t> ids;
        std::function<void()> make, undo;
        std::function<void(crv::WindowScript&)> answer;
    };
    const fs::path archive = crvm2::postinglog::reportArchiveOf(1300);
    const Case cases[] = {
        {"damaged archive", {1300}, [&] { std::ofstream(archive, std::ios::binary | std::ios::trunc) << "not an archive"; },
         [&] {
             fs::remove(archive);
             put(1300, "A00001300", "Report of posting 1300");
             put(1302, "A00001302", "Report of posting 1302");
         },
         [](crv::WindowScript& w) {
             w.answer("&OK", "The report of posting A00001300 could not be fetched: PLG000013.cvd: ");
         }},
        {"full work folder", {1299},
         [] {
             struct rlimit small = {64, RLIM_INFINITY};
             ::setrlimit(RLIMIT_FSIZE, &small);
         },
         [&] { ::setrlimit(RLIMIT_FSIZE, &normal); },
         [](crv::WindowScript& w) {
             w.answer("&OK", "The report of posting A00001299 could not be fetched: the copy in the work folder: ");
         }},
        {"no viewer", {1302}, [] {}, [] {},
         [](crv::WindowScript& w) { w.refuseDocument().answer("&OK", "No program associated with this file|"); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.make();
        crv::Script s;
        c.answer(s.outside);
        crv::HeadlessDisplay d(std::move(s));
        crv::runMain([&] { crvm2::postinglog::retrievePostingReports(c.ids); });
        c.undo();
        d.check();
        for (const std::string& l : d.transcript())
            EXPECT_EQ(l.find("No posting report information was saved"), std::string::npos) << l;
    }
}

// Copies fetched by a session that was killed are removed when the log next opens; those of
// sessions still running stay.
TEST(RetrieveCopies, ThoseOfEndedSessionsAreCleared)
{
    fs::path work;
    ASSERT_TRUE(crv::privateWorkFolder(work));
    const pid_t ended = fork();
    if (ended == 0)
        _exit(0);
    ASSERT_GT(ended, 0);
    waitpid(ended, nullptr, 0);
    const fs::path dead = work / ("reports-" + std::to_string(ended) + "-test01"),
                   mine = work / ("reports-" + std::to_string(::getpid()) + "-test02"),
                   running = work / ("reports-" + std::to_string(::getppid()) + "-test03");
    for (const fs::path& f : {dead, mine, running}) {
        fs::create_directories(f);
        std::ofstream(f / "posting-1.pdf") << "%PDF";
    }
    crvm2::postinglog::clearStaleReportCopies();
    EXPECT_FALSE(fs::exists(dead));
    EXPECT_TRUE(fs::exists(mine));
    EXPECT_TRUE(fs::exists(running));
    fs::remove_all(mine);
    fs::remove_all(running);
}
