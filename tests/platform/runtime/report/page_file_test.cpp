#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <set>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/runtime/report/page.h"
#include "platform/runtime/report/page_queue.h"

using namespace crv::report;

namespace {

Page samplePage()
{
    Page page;
    page.size = pageSize(Paper::Legal, Orientation::Landscape);
    page.orientation = Orientation::Landscape;
    page.paper = Paper::Legal;
    PageOp text(PageOp::Text, 500, 600, 1500, 167);
    text.align = Align::Right;
    text.font = Font{"Arial Narrow", 8, 0x0000ff, 700, true, true, false};
    text.text = "Tab\there, line\nbreak, back\\slash, caf\xc3\xa9";
    page.ops.push_back(text);
    PageOp pop(PageOp::PageOfPages, 7000, 10400, 1000, 167);
    pop.text = "Page {n} of {m}";
    page.ops.push_back(pop);
    PageOp line(PageOp::Line, 10, 1000, 7469, 0);
    line.penWidth = 20;
    line.colour = 0x808080;
    page.ops.push_back(line);
    PageOp box(PageOp::Box, 0, 0, 7490, 144);
    box.colour = NoColour;
    box.fill = 0xe0e0e0;
    box.rounded = true;
    page.ops.push_back(box);
    PageOp ellipse(PageOp::Ellipse, 10, 10, 90, 90);
    ellipse.fill = Black;
    page.ops.push_back(ellipse);
    PageOp image(PageOp::Image, 10, 10, 958, 656);
    image.text = "/tmp/logo files/logo.png";
    page.ops.push_back(image);
    PageOp graph(PageOp::Graph, 0, 2000, 3500, 2500);
    graph.text = "?GRAPH1";
    page.ops.push_back(graph);
    return page;
}

} // namespace

TEST(PageFile, EveryOperationSurvivesWritingAndReading)
{
    const Page page = samplePage();
    const auto file = std::filesystem::path(testing::TempDir()) / "roundtrip.crvp";
    writePageFile(file, page);
    const Page back = readPageFile(file);
    EXPECT_EQ(back.size, page.size);
    EXPECT_EQ(back.orientation, Orientation::Landscape);
    EXPECT_EQ(back.paper, Paper::Legal);
    EXPECT_EQ(back.ops, page.ops);
    // One line per operation: the text's tab and line break are escaped, not written raw.
    std::ifstream in(file);
    int lines = 0;
    for (std::string l; std::getline(in, l);)
        ++lines;
    EXPECT_EQ(lines, 2 + int(page.ops.size()));
    std::filesystem::remove(file);
}

TEST(PageFile, RejectsOtherFilesAndSkipsUnknownRecords)
{
    EXPECT_THROW(parsePageFile("hello\n"), std::runtime_error);
    EXPECT_THROW(parsePageFile(""), std::runtime_error);
    EXPECT_THROW(parsePageFile("CRVPAGE\t1\nL\t1\t2\tx\t4\t0\t0\n"), std::runtime_error);
    EXPECT_THROW(parsePageFile("CRVPAGE\t1\nT\t1\t2\n"), std::runtime_error);
    EXPECT_THROW(readPageFile("/nonexistent/page.crvp"), std::runtime_error);
    const Page p = parsePageFile("CRVPAGE\t1\nPAGE\t8500\t11000\tP\tLetter\nZ\tsomething new\nL\t1\t2\t3\t4\t0\t0\n");
    ASSERT_EQ(p.ops.size(), 1u);
    EXPECT_EQ(p.ops[0].kind, PageOp::Line);
}

TEST(PageQueue, CopiesRepeatTheRunOrEachPage)
{
    const PageQueue q{"a", "b", "c"};
    struct Case {
        int copies;
        bool collate;
        PageQueue expected;
    } cases[] = {
        {1, true, {"a", "b", "c"}},
        {0, false, {"a", "b", "c"}},
        {2, true, {"a", "b", "c", "a", "b", "c"}},
        {2, false, {"a", "a", "b", "b", "c", "c"}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(handleCopies(q, c.copies, c.collate), c.expected) << c.copies << c.collate;
}

TEST(PageQueue, PageOfPagesIsFilledFromTheQueueAndFilesAreDeleted)
{
    setReportTempFolder(std::filesystem::path(testing::TempDir()) / "pgofpg");
    PageQueue q;
    for (int i = 1; i <= 3; ++i) {
        Page p;
        PageOp op(PageOp::PageOfPages, 100, 200, 0, 0);
        op.text = "Page {n} of {m}";
        p.ops.push_back(op);
        q.push_back(defaultPageFileName(i));
        writePageFile(q.back(), p);
    }
    EXPECT_EQ(std::set<std::string>(q.begin(), q.end()).size(), 3u) << "names are unique";
    assignPageOfPages(q);
    for (int i = 0; i < 3; ++i) {
        const Page p = readPageFile(q[size_t(i)]);
        ASSERT_EQ(p.ops.size(), 1u);
        EXPECT_EQ(p.ops[0].kind, PageOp::Text);
        EXPECT_EQ(p.ops[0].text, "Page " + std::to_string(i + 1) + " of 3");
    }
    PageQueue copy = q;
    deletePageFiles(q);
    EXPECT_TRUE(q.empty());
    for (const auto& f : copy)
        EXPECT_FALSE(std::filesystem::exists(f));
}

// Page files go in the run's session folder inside the user's private work folder (cleared
// with the session when the run ends), never in a folder another user made or pointed elsewhere.
TEST(PageQueue, PageFilesLiveInTheUsersPrivateFolder)
{
    namespace fs = std::filesystem;
    const fs::path tmp = fs::path(testing::TempDir()) / ("pages-private-" + std::to_string(::getpid()));
    fs::remove_all(tmp);
    fs::create_directories(tmp / "elsewhere");
    const std::string oldTmp = getenv("TMPDIR") ? getenv("TMPDIR") : "";
    setenv("TMPDIR", tmp.c_str(), 1);
    setReportTempFolder({});
    const fs::path mine = tmp / ("crvm2-" + std::to_string(::geteuid()));

    const fs::path page = defaultPageFileName(1);
    EXPECT_EQ(page.parent_path().parent_path(), mine);
    EXPECT_EQ(page.parent_path().filename().string().rfind("session-", 0), 0u) << page;
    struct stat st {};
    ASSERT_EQ(::lstat(mine.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0700u);
    EXPECT_EQ(st.st_uid, ::geteuid());

    fs::remove_all(mine);
    fs::create_directory_symlink(tmp / "elsewhere", mine); // planted by someone else
    EXPECT_THROW(defaultPageFileName(2), std::runtime_error);
    EXPECT_TRUE(fs::is_empty(tmp / "elsewhere"));

    if (oldTmp.empty())
        unsetenv("TMPDIR");
    else
        setenv("TMPDIR", oldTmp.c_str(), 1);
    fs::remove_all(tmp);
}
