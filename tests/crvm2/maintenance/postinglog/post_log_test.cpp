// The posting log window driven headless: what each tab lists, tags, the status colours, Find,
// Send To, the stored report of a posting, ACH lines, voucher e-mail and the record views.
#include <gtest/gtest.h>
#include <fmt/format.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>

#include "crvdata/GLTRANS.h"
#include "crvdata/IMAGES.h"
#include "crvdata/NOTES.h"
#include "crvdata/PLDDEP.h"
#include "crvdata/POSTLOG.h"
#include "crvdata/files.h"
#include "crvm2/maintenance/postinglog/postinglog.h"
#include "crvm2/maintenance/postinglog/retrieve_reports.h"
#include "platform/crvdata/globals/globals.h"
#include "platform/kits/zip/zip_archive.h"
#include "platform/runtime/values/picture.h"
#include "platform/runtime/window/headless.h"
#include "platform/runtime/window/threads.h"
#include "platform/runtime/window/window.h"
#include "tests/crvm2/maintenance/postinglog/fixtures.h"
#include "tests/platform/crvdata/open_company.h"
#include "tests/platform/runtime/data/fixture.h"

namespace fs = std::filesystem;
using namespace crvdata;

namespace {

constexpr int32_t kDay = 82000; // a day of 2025

struct Entry {
    uint32_t id;
    const char* type;
    std::string text;
    uint32_t journal;
    const char* confirmation;
    int32_t date;
    int32_t time;
    const char* user = "ADM";
};

std::string withUserText(const std::string& system, const std::string& user)
{
    std::string s = system;
    s.resize(220, ' ');
    return s + user;
}

const std::vector<Entry>& entries()
{
    static const std::vector<Entry> e = {
        {10, "P", "0001 Completed: Payables Invoices", 1050, "A00000010", kDay + 1, 3600001},
        {11, "P", "0003 Completed with warnings: General Journal", 1051, "A00000011", kDay + 2, 3600001, "BKP"},
        {12, "P", "0001 Started: Cash Receipts", 1052, "A00000012", kDay + 3, 3600001},
        {13, "M", "Month end closed", 0, "", kDay + 4, 3600001},
        {14, "P", "0002 Completed: Payroll Checks", 1054, "A00000014", kDay + 5, 3600001},
        {20, "B", withUserText("Nightly back-up, all files", "before year end"), 0, "", kDay + 1, 7200000},
        {21, "B", "Short back-up text", 0, "", kDay + 3, 7200000},
        {22, "R", withUserText("Restore of the company", "test restore"), 0, "", kDay + 2, 7200000},
        {30, "G", "Purge of closed jobs", 0, "", kDay + 9, 100},
        {31, "G", "Purge of old payables", 0, "", kDay + 1, 100},
        {40, "C", "0001 Completed: Instant Check", 1060, "A00000040", kDay + 6, 3600001},
        {41, "D", "0001 Completed: Direct Deposit Checks", 1061, "A00000041", kDay + 7, 3600001},
        {50, "A", "0009 Abandoned: Payables Checks", 1070, "A00000050", kDay + 8, 3600001},
    };
    return e;
}

// The rows of a list in a window reading, each as its cells joined by " | " (row number and
// selection mark left off); `selected` gets the selected row.
std::vector<std::string> listRows(const std::string& reading, const std::string& label, size_t* selected = nullptr)
{
    std::vector<std::string> rows;
    std::istringstream in(reading);
    std::string line;
    bool inList = false;
    while (std::getline(in, line)) {
        if (line.rfind("list " + label, 0) == 0) {
            inList = true;
            continue;
        }
        if (!inList)
            continue;
        if (line.rfind("  ", 0) != 0)
            break;
        if (line.rfind("  header", 0) == 0)
            continue;
        std::istringstream cells(line);
        std::string number;
        cells >> number;
        if (selected && !number.empty() && number.back() == '*')
            *selected = rows.size() + 1;
        std::string rest;
        std::getline(cells, rest);
        rows.push_back(rest.empty() ? rest : rest.substr(1));
    }
    return rows;
}

std::string column(const std::string& row, size_t n) // from 1
{
    size_t start = 0;
    for (size_t i = 1; i < n; ++i) {
        start = row.find(" | ", start);
        if (start == std::string::npos)
            return {};
        start += 3;
    }
    const size_t end = row.find(" | ", start);
    return row.substr(start, end == std::string::npos ? std::string::npos : end - start);
}

// The confirmation numbers (or, for rows without one, descriptions) a reading's main list shows.
std::vector<std::string> shownPostings(const std::string& reading)
{
    std::vector<std::string> out;
    for (const std::string& r : listRows(reading, "?PostList")) {
        const std::string conf = column(r, 7);
        out.push_back(conf.empty() ? column(r, 5) : conf);
    }
    return out;
}

// A headless display that also lets a test look at a window's controls as it waits.
class Inspecting : public crv::HeadlessDisplay {
public:
    using HeadlessDisplay::HeadlessDisplay;
    std::function<void(const Inspecting&, crv::Window&)> look;
    bool feed(crv::Window& w) override
    {
        if (look && w.procedure == "BrowsePostLog")
            look(*this, w);
        return HeadlessDisplay::feed(w);
    }
};

class PostLog : public ::testing::Test {
protected:
    void SetUp() override
    {
        registerAllFiles();
        company = std::make_unique<crv::test::TempCompany>();
        resetGlobals();
        crv::test::openAsProgram(company->path());
        ASSERT_EQ(POSTLOG.open(), 0);
        for (const Entry& e : entries()) {
            POSTLOG.clear();
            PLG.RecordID = e.id;
            PLG.Type = e.type;
            PLG.Error = e.text;
            PLG.JournalID = e.journal;
            PLG.ConfirmationNo = e.confirmation;
            PLG.Date = e.date;
            PLG.Time = e.time;
            PLG.UserID = e.user;
            PLG.UsersOnLine = 2;
            PLG.VERSIONNUMBER = crv::Number::fromScaled(1425, 2);
            ASSERT_EQ(POSTLOG.add(), 0);
        }
        POSTLOG.close();
        ASSERT_EQ(PLDDEP.open(), 0);
        PLDDEP.clear();
        PLD.RecordID = 1;
        PLD.ConfirmationNo = "a00000011"; // another case than the posting's
        PLD.DataString = std::string(94, '1');
        ASSERT_EQ(PLDDEP.add(), 0);
        PLDDEP.close();
        // Signed on as a user who may see pay: the ACH lines open for them.
        postinglog_test::addUser("KMS", true);
        USERID = "KMS";
    }
    void TearDown() override
    {
        while (POSTLOG.isOpen())
            POSTLOG.close();
        company.reset();
    }

    // Runs the window with the script; returns the display for its readings.
    std::unique_ptr<Inspecting> browse(crv::Script s, std::function<void(const Inspecting&, crv::Window&)> look = {})
    {
        auto d = std::make_unique<Inspecting>(std::move(s));
        d->look = std::move(look);
        crv::runMain([] { crvm2::BrowsePostLog(); });
        d->check();
        return d;
    }

    std::unique_ptr<crv::test::TempCompany> company;
};

TEST_F(PostLog, EachTabListsItsKindsNewestFirstAndPurgesInFileOrder)
{
    crv::Script s;
    auto& w = s.window("Postings and Backups");
    const char* tabs[] = {"Postings", "Backups / Restores", "Data File Purges", "Instant Checks", "Abandoned Postings"};
    for (const char* t : tabs)
        w.tab(t).read(t);
    w.tab("Backups / Restores").tab("Abandoned Postings").read("abandoned after backups").press("?Close");
    auto d = browse(std::move(s));

    // Postings that lack "Completed" (id 12) are on no tab; "M" records always on the first.
    EXPECT_EQ(shownPostings(d->reading("Postings")),
              (std::vector<std::string>{"A00000014", "Month end closed", "A00000011", "A00000010"}));
    EXPECT_EQ(shownPostings(d->reading("Data File Purges")),
              (std::vector<std::string>{"Purge of closed jobs", "Purge of old payables"}));
    EXPECT_EQ(shownPostings(d->reading("Instant Checks")), (std::vector<std::string>{"A00000041", "A00000040"}));
    EXPECT_EQ(shownPostings(d->reading("Abandoned Postings")), (std::vector<std::string>{"A00000050"}));
    EXPECT_EQ(shownPostings(d->reading("abandoned after backups")), (std::vector<std::string>{"A00000050"}));

    const std::string& backups = d->reading("Backups / Restores");
    EXPECT_EQ(backups.find("list ?PostList"), std::string::npos) << "the main list is hidden on the backups tab";
    const auto rows = listRows(backups, "?BackupList");
    ASSERT_EQ(rows.size(), 3u) << backups;
    EXPECT_EQ(column(rows[0], 4), "Short back-up text");
    EXPECT_EQ(column(rows[0], 5), "");
    EXPECT_EQ(column(rows[1], 4), "Restore of the company");
    EXPECT_EQ(column(rows[1], 5), "test restore");
    EXPECT_EQ(column(rows[2], 5), "before year end");
    // The tag buttons belong to the Postings and Instant Checks tabs only.
    EXPECT_NE(d->reading("Instant Checks").find("\"&Tag / Untag\""), std::string::npos);
    EXPECT_EQ(d->reading("Data File Purges").find("\"&Tag / Untag\""), std::string::npos);
}

TEST_F(PostLog, UnfinishedPostingsAreRedInEveryColumnButTheTag)
{
    // (record id, red): a "P" status above "0002" is red; "0002" and kinds other than "P" are not.
    const std::vector<std::pair<uint32_t, bool>> cases = {{10, false}, {11, true}, {14, false}};
    std::map<std::string, std::vector<int32_t>> seen; // confirmation -> text colour of each column
    std::map<std::string, int64_t> ach;               // confirmation -> the ACH column's icon
    crv::Script s;
    s.window("Postings and Backups").read("rows").press("?Close");
    auto d = browse(std::move(s), [&](const Inspecting&, crv::Window& w) {
        for (const crv::Control& c : w.controls()) {
            if (c.label != "?PostList" || !c.rows())
                continue;
            for (size_t r = 1; r <= c.rows()->rowCount(); ++r) {
                std::vector<int32_t> colours;
                for (const crv::ListColumn& col : c.columns)
                    colours.push_back(int32_t(c.rows()->cell(r, col.field + 1).number().toInt()));
                seen[c.cellText(r, 7)] = colours;
                ach[c.cellText(r, 7)] = c.rows()->cell(r, c.columns[7].field + 5).number().toInt();
            }
        }
    });
    for (auto [id, red] : cases) {
        const std::string conf = fmt::format("A{:08}", id);
        ASSERT_TRUE(seen.count(conf)) << conf;
        const auto& colours = seen[conf];
        EXPECT_EQ(colours[0], -1) << conf << ": the tag column keeps its colours";
        for (size_t c = 1; c < colours.size(); ++c)
            EXPECT_EQ(colours[c], red ? 255 : -1) << conf << " column " << c + 1;
    }
    // The ACH mark follows the lines filed under the confirmation number, in any case.
    EXPECT_EQ(ach["A00000011"], 1);
    EXPECT_EQ(ach["A00000010"], 2);
}

TEST_F(PostLog, TheDateHeaderSortsByDateAndTimeAndTheTimeHeaderDoesNotSort)
{
    crv::Script s;
    s.window("Postings and Backups")
        .clickHeader("?PostList", 2)
        .read("up")
        .clickHeader("?PostList", 2)
        .read("down")
        .clickHeader("?PostList", 3)
        .read("time")
        .tab("Instant Checks")
        .tab("Postings")
        .read("tab again")
        .press("?Close");
    auto d = browse(std::move(s));
    EXPECT_NE(d->reading("up").find("Date[+]"), std::string::npos) << d->reading("up");
    const std::vector<std::string> newest = {"A00000014", "Month end closed", "A00000011", "A00000010"};
    EXPECT_EQ(shownPostings(d->reading("up")), std::vector<std::string>(newest.rbegin(), newest.rend()));
    EXPECT_EQ(shownPostings(d->reading("down")), newest);
    EXPECT_EQ(shownPostings(d->reading("time")), newest);
    EXPECT_EQ(shownPostings(d->reading("tab again")), newest);
    EXPECT_EQ(d->reading("tab again").find("[+"), std::string::npos) << "a tab change clears the header marks";
}

TEST_F(PostLog, TagsToggleByButtonSpaceAndClickAndTagAllReverseUntagAndShowModes)
{
    crv::Script s;
    s.window("Postings and Backups")
        .choose("?PostList", 1)
        .press("?Tag")            // row 1 tagged, selection to row 2
        .read("button")
        .choose("?PostList", 2)
        .key("Space")             // row 2 tagged, selection to row 3
        .click("?PostList", 4, 1) // row 4 tagged by a click on its tag, selection stays on it
        .read("toggled")
        .press("?ShowTags")
        .read("tagged only")
        .press("?ShowTags")
        .read("untagged only")
        .press("?ShowTags")
        .press("?RevTags")
        .read("reversed")
        .press("?TagAll")
        .read("all")
        .press("?UntagAll")
        .read("none")
        .press("?Close");
    auto d = browse(std::move(s));
    auto tags = [&](const std::string& name, size_t* sel = nullptr) {
        std::string out;
        for (const std::string& r : listRows(d->reading(name), "?PostList", sel))
            out += r.rfind("*", 0) == 0 ? '*' : '-';
        return out;
    };
    size_t sel = 0;
    EXPECT_EQ(tags("button", &sel), "*---");
    EXPECT_EQ(sel, 2u);
    EXPECT_EQ(tags("toggled", &sel), "**-*");
    EXPECT_EQ(sel, 4u);
    EXPECT_EQ(tags("tagged only"), "***");
    EXPECT_NE(d->reading("tagged only").find("\"Showing Tagged\""), std::string::npos);
    EXPECT_EQ(tags("untagged only"), "-");
    EXPECT_NE(d->reading("untagged only").find("\"Showing UnTagged\""), std::string::npos);
    EXPECT_EQ(tags("reversed"), "--*-");
    EXPECT_EQ(tags("all"), "****");
    EXPECT_EQ(tags("none"), "----");
}

TEST_F(PostLog, ReversingTagsOnOneTabDropsTheTagsOfAnotherAndReopeningShowsNone)
{
    crv::Script s;
    s.window("Postings and Backups")
        .tab("Instant Checks")
        .choose("?PostList", 1)
        .press("?Tag")
        .tab("Postings")
        .press("?RevTags")
        .tab("Instant Checks")
        .read("checks")
        .press("?Close");
    s.window("Postings and Backups").read("again").press("?Close");
    auto d = std::make_unique<Inspecting>(std::move(s));
    crv::runMain([] {
        crvm2::BrowsePostLog();
        crvm2::BrowsePostLog();
    });
    d->check();
    for (const std::string& r : listRows(d->reading("checks"), "?PostList"))
        EXPECT_NE(r.rfind("*", 0), 0u) << r;
    for (const std::string& r : listRows(d->reading("again"), "?PostList"))
        EXPECT_NE(r.rfind("*", 0), 0u) << r;
    EXPECT_TRUE(TAGQUE.empty());
}

TEST_F(PostLog, FindStartsAfterTheSelectionWrapsAndSaysWhenNothingMatches)
{
    struct Case {
        const char* type;
        const char* text;
        const char* date; // for "Date"
        size_t from;      // selected row before
        size_t expected;  // selected row after; 0: not found
    };
    // Rows of the Postings tab: A00000014, Month end (journal 0), A00000011 (BKP), A00000010.
    const Case cases[] = {
        {"Description", "completed", nullptr, 1, 3},   // the next match after row 1
        {"Description", "completed", nullptr, 4, 1},   // wraps to the top
        {"User ID", "bkp", nullptr, 1, 3},
        {"Journal", "1050", nullptr, 1, 4},
        {"Journal", "abc", nullptr, 1, 2},             // not a number: journal 0
        {"Confirmation #", "0011", nullptr, 4, 3},
        {"Date", nullptr, "2025-07-03", 1, 3},         // the day of A00000011
        {"Date", nullptr, "2025-07-31", 1, 0},         // no posting that day
        {"Description", "nowhere", nullptr, 2, 0},
    };
    for (const Case& c : cases) {
        crv::Script s;
        auto& w = s.window("Postings and Backups");
        w.choose("?PostList", int(c.from)).choose("?SearchType", c.type);
        if (c.text)
            w.type("?SearchText", c.text); // accepting the text finds
        else
            w.press("?Calendar").date(c.date);
        if (!c.expected)
            w.answer("&OK", "No matching entry found.");
        w.read("found").press("?Close");
        auto d = browse(std::move(s));
        size_t sel = 0;
        listRows(d->reading("found"), "?PostList", &sel);
        EXPECT_EQ(sel, c.expected ? c.expected : c.from) << c.type << " " << (c.text ? c.text : c.date);
    }
}

TEST_F(PostLog, FindOnTheBackupsTabSelectsInTheBackupListAndF3FindsAgain)
{
    crv::Script s;
    s.window("Postings and Backups")
        .tab("Backups / Restores")
        .choose("?SearchType", "Description")
        .type("?SearchText", "test restore") // the user's part of the log text is searched too
        .read("first")
        .choose("?SearchType", "Journal")
        .key("F3")
        .answer("&OK", "No matching entry found.")
        .press("?Close");
    auto d = browse(std::move(s));
    size_t sel = 0;
    const auto rows = listRows(d->reading("first"), "?BackupList", &sel);
    ASSERT_GE(sel, 1u);
    EXPECT_EQ(column(rows[sel - 1], 5), "test restore");
}

TEST_F(PostLog, SendToSendsEveryRowOfTheTabUnderTheWindowsTitle)
{
    crv::Script s;
    s.window("Postings and Backups").tab("Instant Checks").press("?SendTo").press("?Close");
    s.window("Send To").read("send").press("Cancel");
    auto d = browse(std::move(s));
    const std::string& shown = d->reading("send");
    EXPECT_NE(shown.find("Postings and Backups"), std::string::npos) << shown;
    EXPECT_NE(shown.find("2 rows"), std::string::npos) << shown;
}

TEST_F(PostLog, TheSelectedPostingsStoredReportOpensWithItsOriginalBytes)
{
    const std::string pdf = postinglog_test::onePagePdf("Report of posting 11");
    {
        crv::ZipArchive zip;
        ASSERT_TRUE(zip.open(crvm2::postinglog::reportArchiveOf(11), crv::ZipArchive::Update)) << zip.error();
        ASSERT_TRUE(zip.addBytes("A00000011.pdf", pdf));
        ASSERT_TRUE(zip.close()) << zip.error();
    }
    crv::Script s;
    s.window("Postings and Backups").choose("?PostList", 3).press("?PDFReports").read("after").press("?Close");
    std::string opened;
    auto d = browse(std::move(s), [&](const Inspecting& shown, crv::Window&) {
        if (opened.empty() && !shown.documents().empty()) {
            std::ifstream in(shown.documents()[0], std::ios::binary);
            opened.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        }
    });
    ASSERT_EQ(d->documents().size(), 1u);
    EXPECT_EQ(opened, pdf);
    EXPECT_FALSE(fs::exists(fs::path(d->documents()[0]).parent_path())) << "the fetched copy goes when the window closes";
    EXPECT_NE(fs::path(d->documents()[0]).parent_path(), fs::path(company->path()));
    // The selected row stood in for the tags only for this retrieval.
    for (const std::string& r : listRows(d->reading("after"), "?PostList"))
        EXPECT_NE(r.rfind("*", 0), 0u) << r;
}

TEST_F(PostLog, CompressFromTheLogZipsStoredReportsAndTheListComesBack)
{
    ASSERT_EQ(POSTLOG.open(), 0);
    POSTLOG.clear();
    PLG.RecordID = 10;
    ASSERT_EQ(POSTLOG.fetch(POSTLOG.KeyRecordID), 0);
    PLG.PostingReport = postinglog_test::onePagePdf("Report of posting 10");
    ASSERT_EQ(POSTLOG.put(), 0);
    POSTLOG.close();
    crv::Script s;
    s.window("Postings and Backups").press("?Compress").read("after").press("?Close");
    s.window("Compressing Posting PDFs").press("Proceed").answer("&OK", "All Posting PDFs have been compressed.").press("Close");
    auto d = browse(std::move(s));
    EXPECT_EQ(listRows(d->reading("after"), "?PostList").size(), 4u);
    ASSERT_EQ(POSTLOG.open(), 0);
    POSTLOG.clear();
    PLG.RecordID = 10;
    ASSERT_EQ(POSTLOG.fetch(POSTLOG.KeyRecordID), 0);
    EXPECT_EQ(PLG.PostingReport.substr(0, 2), "PK");
    POSTLOG.close();
}

TEST_F(PostLog, AchLinesOpenOnlyForAPostingThatHasThem)
{
    crv::Script s;
    s.window("Postings and Backups")
        .read("ach column")
        .choose("?PostList", 1)
        .press("?ViewACH")
        .answer("&OK", "No ACH File information was saved for this posting.")
        .choose("?PostList", 3) // its lines are filed under another case
        .press("?ViewACH")
        .press("?Close");
    s.window("BrowsePLDDep").read("lines").press("&Close");
    auto d = browse(std::move(s));
    EXPECT_EQ(listRows(d->reading("lines"), "?LIST").size(), 1u) << d->reading("lines");
}

TEST_F(PostLog, VouchersAreMailedForPaychecksAndForPayablesChecksWithAnImage)
{
    ASSERT_EQ(GLTRANS.open(), 0);
    auto line = [](uint32_t id, int64_t journal, uint32_t employee, uint32_t vendor) {
        GLTRANS.clear();
        GLT.RecordID = id;
        GLT.JournalNo = crv::Number(journal);
        GLT.EmployeeID = employee;
        GLT.VendorID = vendor;
        ASSERT_EQ(GLTRANS.add(), 0);
    };
    line(1, 1054, 7, 0);  // a paycheck
    line(2, 1051, 0, 31); // a payables check without its voucher image
    line(3, 1050, 0, 32); // one with it
    GLTRANS.close();
    ASSERT_EQ(IMAGES.open(), 0);
    IMAGES.clear();
    IMG.Type = "GLTrans";
    IMG.NumericID = 3;
    ASSERT_EQ(IMAGES.add(), 0);
    IMAGES.close();

    crv::Script s;
    s.window("Postings and Backups")
        .choose("?PostList", 1)
        .press("?EmailVouchers")
        .answer("&OK", "Paychecks vouchers of journal 1054")
        .choose("?PostList", 3)
        .press("?EmailVouchers")
        .answer("&OK", "No PDF Voucher Images were created for this posting.")
        .choose("?PostList", 4)
        .press("?EmailVouchers")
        .answer("&OK", "APChecks vouchers of journal 1050")
        .press("?Close");
    browse(std::move(s));
}

TEST_F(PostLog, OpenedToViewTheLogOffersNoDetailView)
{
    crv::Script s;
    // A double click or View Detail would open the record; the script fails on any window it lacks.
    s.window("Postings and Backups").doubleClick("?PostList", 1).press("?ViewDetail").read("still").press("?Close");
    auto d = std::make_unique<Inspecting>(std::move(s));
    crv::runMain([] {
        GLOBALREQUEST = Request::View;
        crvm2::BrowsePostLog();
    });
    d->check();
    EXPECT_NE(d->reading("still").find("(BrowsePostLog)"), std::string::npos);
}

TEST_F(PostLog, ATallWindowGivesItsHeightToTheLists)
{
    OPENMAX = 1; // the host's choice of tall windows
    MAXHEIGHT = 400;
    std::map<std::string, std::pair<int, int>> seen; // label -> y, height
    crv::Script s;
    s.window("Postings and Backups").press("?Close");
    browse(std::move(s), [&](const Inspecting&, crv::Window& w) {
        for (const crv::Control& c : w.controls())
            seen[c.label] = {c.y, c.height};
        seen["window"] = {0, w.height};
    });
    OPENMAX = 0;
    MAXHEIGHT = 0;
    EXPECT_EQ(seen["window"].second, 400);
    EXPECT_EQ(seen["?PostList"].first + seen["?PostList"].second, seen["?BackupList"].first + seen["?BackupList"].second);
    EXPECT_LT(seen["?PostList"].first + seen["?PostList"].second, seen["?Tag"].first);
    EXPECT_LE(seen["?Close"].first + seen["?Close"].second, 400);
    EXPECT_GT(seen["?Close"].first, 370);
    EXPECT_EQ(seen["?TagAll"].first, 22) << "the tab's buttons stay in the tab";
}

TEST_F(PostLog, ThePostingViewShowsTheRecordAndItsNotesWithTheirSendToHeader)
{
    ASSERT_EQ(NOTES.open(), 0);
    int32_t number = 0;
    for (auto [kind, key, heading] : {std::tuple{"PostLog", "A00000011", "Reposted"}, {"PostLog", "A00000010", "Other"},
                                      {"APInv", "A00000011", "Not ours"}}) {
        NOTES.clear();
        NOTE.RecordID = ++number;
        NOTE.FileName = kind;
        NOTE.EntityID = key;
        NOTE.Heading = heading;
        NOTE.Date = kDay;
        ASSERT_EQ(NOTES.add(), 0);
    }
    NOTES.close();
    crv::Script s;
    s.window("Postings and Backups").choose("?PostList", 3).press("?ViewDetail").press("?Close");
    s.window("Viewing a Posting or Backup Record")
        .read("general")
        .tab("Notes")
        .read("notes")
        .press("?SendNotes")
        .press("&Insert")
        .read("inserted")
        .press("OK");
    s.window("Send To").read("send").press("Cancel");
    s.window("Adding a Note").type("NOTE:Heading", "Checked").press("&OK");
    auto d = browse(std::move(s));
    const std::string& general = d->reading("general");
    EXPECT_NE(general.find("= \"" + crv::format(crv::Value(kDay + 2), "d01") + "  10:00 AM\""), std::string::npos) << general;
    EXPECT_NE(general.find("PLG:JournalID"), std::string::npos);
    EXPECT_NE(general.find("\"        1,051\""), std::string::npos);
    EXPECT_NE(general.find("14.25"), std::string::npos) << general;
    EXPECT_NE(general.find("[readonly]"), std::string::npos);
    const auto notes = listRows(d->reading("notes"), "?NoteList");
    ASSERT_EQ(notes.size(), 1u) << d->reading("notes");
    EXPECT_EQ(column(notes[0], 2), "Reposted");
    EXPECT_NE(d->reading("send").find("Notes for Posting Journal No. 1051, Confirmation No. A00000011"), std::string::npos)
        << d->reading("send");
    EXPECT_EQ(listRows(d->reading("inserted"), "?NoteList").size(), 2u) << d->reading("inserted");
}

TEST_F(PostLog, TheBackupViewSplitsTheLogTextAndAViewRequestOffersNoNoteActions)
{
    crv::Script s;
    s.window("Postings and Backups").tab("Backups / Restores").choose("?BackupList", 2).press("?ViewBackup").press("?Close");
    s.window("Viewing a Backup or Restore R").read("restore").press("&Close");
    auto d = browse(std::move(s));
    const std::string& restore = d->reading("restore");
    EXPECT_NE(restore.find("LOC:UserDescription prompt \"User Description\" [readonly] = \"test restore\""), std::string::npos)
        << restore;
    EXPECT_EQ(restore.find("PLG:JournalID"), std::string::npos);

    // Opened to view (as from a report view): the record read by its confirmation number.
    crv::Script v;
    v.window("View Record").read("view").tab("Notes").read("notes").press("OK");
    crv::HeadlessDisplay hd(std::move(v));
    crv::runMain([] {
        POSTLOG.open();
        POSTLOG.clear();
        PLG.ConfirmationNo = "A00000010";
        POSTLOG.fetch(POSTLOG.KeyConfirmation);
        GLOBALREQUEST = Request::View;
        crvm2::ViewPostLog();
        POSTLOG.close();
    });
    hd.check();
    EXPECT_NE(hd.reading("view").find("A00000010"), std::string::npos) << hd.reading("view");
    EXPECT_EQ(hd.reading("notes").find("&Insert"), std::string::npos) << hd.reading("notes");
}

} // namespace
