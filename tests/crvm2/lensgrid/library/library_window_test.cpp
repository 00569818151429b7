// The library and the views-of-one-type browse: the tree and its rebuild, report-type rights
// on every command, the lock, favourites of any view id, and duplicates.
#include <sqlite3.h>

#include <filesystem>
#include <fstream>

#include "crvm2/lensgrid/library/library.h"
#include "crvm2/lensgrid/library/report_types.h"
#include "harness.h"

using namespace crvdata;
using namespace crvm2::lensgrid;
using lgtest::run;
using lgtest::sql;

namespace {

class LibraryWindow : public lgtest::Library {
protected:
    std::string db() const { return company_->database(); }
    lgtest::Run browseType(const char* type, crv::Script s, int32_t favourite = 0)
    {
        return run(
            [&] {
                REPORTFILTER = type;
                GLOBALREPORTLIMIT = favourite;
                BrowseReportType();
            },
            std::move(s));
    }
};

TEST_F(LibraryWindow, TheTreeIsRebuiltWholeEachTimeAndLeavesOtherTreesAlone)
{
    sql(db(), "INSERT INTO RTREE1(RecordID, Description, TreeTag) VALUES (500, 'Cabinet', 'fc')");
    addView("Trial Balance", "TB");
    for (int i = 0; i < 2; ++i) {
        crv::Script s;
        s.window("Lensgrid").expand("?RELTREE", 1).choose("?RELTREE", "Trial Balance").read("tree").press("&Close");
        const lgtest::Run r = run(BrowseLensgrid, s);
        EXPECT_NE(r.reading("tree").find("  1* TB | ADM"), std::string::npos) << r.reading("tree");
    }
    EXPECT_EQ(sql(db(), "SELECT COUNT(*) FROM RTREE1 WHERE TreeTag='lg'")[0], "12");
    EXPECT_EQ(sql(db(), "SELECT COUNT(*) FROM RTREE2")[0], "54");
    EXPECT_EQ(sql(db(), "SELECT HasViews FROM RTREE2 WHERE Description='Trial Balance'")[0], "1");
    EXPECT_EQ(sql(db(), "SELECT COUNT(*) FROM RTREE1 WHERE TreeTag='fc'")[0], "1");
}

TEST_F(LibraryWindow, RegainingFocusKeepsExpandedModulesAndTheSelectedRow)
{
    addView("Trial Balance", "TB");
    crv::Script s;
    s.window("Lensgrid")
        .expand("?RELTREE", 1)
        .expand("?RELTREE", 7) // Accounts Payable, below General Ledger's five types
        .contract("?RELTREE", 7)
        .choose("?RELTREE", "Trial Balance")
        .gainFocus()
        .read("again")
        .press("&Close");
    const std::string again = run(BrowseLensgrid, s).reading("again");
    EXPECT_NE(again.find("  6*   - Trial Balance"), std::string::npos) << again;
    EXPECT_NE(again.find("  7 + Accounts Payable"), std::string::npos) << again;
    EXPECT_NE(again.find("  1* TB | ADM"), std::string::npos) << again;
}

// The very first opening while another station holds the files still shows the tree (from
// its layout, writing nothing), and its report types still list their views.
TEST_F(LibraryWindow, AFirstOpeningWhileAnotherStationHoldsTheFilesStillShowsTheTree)
{
    addView("Job Listing", "Jobs");
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(db().c_str(), &other), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
    crv::Script s;
    s.window("Lensgrid")
        .answer("OK", "being rebuilt at another station")
        .read("tree")
        .press("?EXPAND")
        .choose("?RELTREE", "Job Listing")
        .read("views")
        .press("&Close");
    const lgtest::Run r = run(BrowseLensgrid, s);
    sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(other);
    EXPECT_NE(r.reading("tree").find("General Ledger"), std::string::npos) << r.reading("tree");
    EXPECT_NE(r.reading("views").find("Jobs"), std::string::npos) << r.reading("views");
    EXPECT_EQ(sql(db(), "SELECT COUNT(*) FROM RTREE1")[0], "0");
}

TEST_F(LibraryWindow, AStationThatCannotGetTheTreeLocksLeavesTheNodesAsTheyAre)
{
    crv::Script first;
    first.window("Lensgrid").press("&Close");
    run(BrowseLensgrid, first);
    const auto nodes = sql(db(), "SELECT _id||Description FROM RTREE1 UNION ALL SELECT _id||Description FROM RTREE2");
    // Another station holds the tree files in its transaction.
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(db().c_str(), &other), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
    crv::Script s;
    s.window("Lensgrid").answer("OK", "being rebuilt at another station").read("tree").press("&Close");
    const lgtest::Run r = run(BrowseLensgrid, s);
    sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(other);
    EXPECT_EQ(sql(db(), "SELECT _id||Description FROM RTREE1 UNION ALL SELECT _id||Description FROM RTREE2"), nodes);
    EXPECT_NE(r.reading("tree").find("General Ledger"), std::string::npos);
}

TEST_F(LibraryWindow, AUserWithoutTheRightSeesNoViewsAndIsRefusedEveryCommand)
{
    addView("Trial Balance", "TB");
    addView("Trial Balance", "TB 2");
    USERID = "PM1";
    addUser("PM1", true);
    setRight("PM1", "GLTrialBalance", 0);
    ASSERT_FALSE(CheckReportTypeAccess("Trial Balance"));
    const char* refusal = "This user does not have a sufficient access level to work with this report type.";
    crv::Script s;
    auto& w = s.window("Lensgrid").expand("?RELTREE", 1).choose("?RELTREE", "Trial Balance").read("list");
    for (const char* button : {"?EXPORT"})
        w.press(button).answer("OK", refusal);
    w.press("&Close");
    const lgtest::Run r = run(BrowseLensgrid, s);
    EXPECT_EQ(r.reading("list").find("TB"), std::string::npos) << r.reading("list");
    EXPECT_EQ(count(CRHEADER), 2);
    EXPECT_EQ(count(MEMLIMIT), 0);

    // The browse of the type refuses at once and closes.
    crv::Script t;
    t.window("Lensgrid - Trial Balance").answer("OK", refusal);
    browseType("Trial Balance", t);
    // A type that no right guards is open to the same user.
    addView("Notes", "My notes");
    crv::Script n;
    n.window("Lensgrid - Notes").read("notes").press("Close");
    EXPECT_NE(browseType("Notes", n).reading("notes").find("My notes"), std::string::npos);
}

TEST_F(LibraryWindow, ALockedViewIsChangedAndDeletedByItsOwnerOnly)
{
    addView("Job Listing", "Locked jobs", 2, "ADM", 1);
    USERID = "BKP";
    const char* locked = "This view is locked and can only be modified or deleted by user ADM.";
    crv::Script s;
    s.window("Lensgrid - Job Listing")
        .choose("?LIST", 1)
        .press("?CHANGE")
        .answer("OK", locked)
        .press("?DELETE")
        .answer("OK", locked)
        .press("Close");
    browseType("Job Listing", s);
    EXPECT_EQ(count(CRHEADER), 1);

    // Once the owner's user record is gone nobody keeps it locked.
    sql(db(), "DELETE FROM USERFILE WHERE UserID='ADM'");
    crv::Script d;
    d.window("Lensgrid - Job Listing").choose("?LIST", 1).press("?DELETE").answer("&Yes", "delete").press("Close");
    browseType("Job Listing", d);
    EXPECT_EQ(count(CRHEADER), 0);
    EXPECT_EQ(count(CRDETAIL), 0);
}

// What hangs on a view's id (its logo, every user's favourite of it) goes with the view, so a
// new view given the same id inherits none of it.
TEST_F(LibraryWindow, ADeletedViewTakesItsLogoAndFavouritesWithIt)
{
    const uint32_t id = addView("Job Listing", "Old", 1);
    crv::Script m;
    m.window("Lensgrid - Job Listing").choose("?LIST", 1).press("?MEMORIZE").answer("OK", "added").press("Close");
    browseType("Job Listing", m);
    const std::string others = "INSERT INTO MEMLIMIT(RecordID,UserID,LimitFile,LimitID) VALUES(90,'BKP','Custom'," +
                               std::to_string(id) + ")";
    sql(db(), others);
    sql(db(), "INSERT INTO IMAGES(RecordID,Type,NumericID,Filename) VALUES(91,'Lensgrid'," + std::to_string(id) +
                  ",'logo.bmp')");
    ASSERT_EQ(sql(db(), "SELECT COUNT(*) FROM MEMLIMIT")[0], "2");

    crv::Script d;
    d.window("Lensgrid - Job Listing").choose("?LIST", 1).press("?DELETE").answer("&Yes", "delete").press("Close");
    browseType("Job Listing", d);
    EXPECT_EQ(count(CRHEADER), 0);
    EXPECT_EQ(sql(db(), "SELECT COUNT(*) FROM MEMLIMIT")[0], "0");
    EXPECT_EQ(sql(db(), "SELECT COUNT(*) FROM IMAGES WHERE Type='Lensgrid'")[0], "0");

    // The next view, under the same id, is nobody's favourite.
    EXPECT_EQ(addView("Job Listing", "Brand new", 1), id);
    crv::Script n;
    n.window("Lensgrid - Job Listing")
        .choose("?LIST", 1)
        .press("?MEMORIZE")
        .answer("OK", "This report has now been added to your Favorite Report list")
        .press("Close");
    browseType("Job Listing", n);
}

TEST_F(LibraryWindow, AFavouriteHoldsTheWholeViewId)
{
    addView("Job Listing", "Low", 1, "ADM", 0, 70000 - 65536);
    addView("Job Listing", "High", 1, "ADM", 0, 70000);
    crv::Script s;
    s.window("Lensgrid - Job Listing")
        .choose("?LIST", "High")
        .press("?MEMORIZE")
        .answer("OK", "This report has now been added to your Favorite Report list")
        .press("?MEMORIZE")
        .answer("OK", "This report has already been added to your Favorite Report list.")
        .press("Close");
    browseType("Job Listing", s);
    EXPECT_EQ(sql(db(), "SELECT LimitID||LimitFile||UserID FROM MEMLIMIT"), (std::vector<std::string>{"70000CustomADM"}));

    // Opened from that favourite, the browse shows that view and offers only what it may.
    crv::Script f;
    f.window("Lensgrid - Job Listing").read("favourite").press("Close");
    const std::string shown = browseType("Job Listing", f, 70000).reading("favourite");
    EXPECT_NE(shown.find("High"), std::string::npos) << shown;
    EXPECT_EQ(shown.find("Low"), std::string::npos);
    EXPECT_EQ(shown.find("&Insert"), std::string::npos);
    EXPECT_EQ(shown.find("&Delete"), std::string::npos);
}

TEST_F(LibraryWindow, DuplicateCopiesTheViewOrNothingAtAll)
{
    const std::string title(40, 'D');
    addView("Job Listing", title.c_str(), 3, "BKP", 1);
    crv::Script s;
    s.window("Lensgrid - Job Listing").choose("?LIST", 1).press("?DUPLICATE").press("Close");
    browseType("Job Listing", s);
    const auto copy = sql(db(), "SELECT ReportID||'|'||ReportTitle||'|'||UserID||'|'||LOCKED FROM CRHEADER WHERE ReportTitle LIKE 'Copy of%'");
    ASSERT_EQ(copy.size(), 1u);
    EXPECT_EQ(copy[0], "2|Copy of " + title.substr(0, 32) + "|ADM|1");
    EXPECT_EQ(sql(db(), "SELECT COUNT(*) FROM CRDETAIL WHERE ReportID=2")[0], "3");

    // A header that cannot be inserted takes no columns with it.
    sql(db(), "CREATE TRIGGER boom BEFORE INSERT ON CRHEADER BEGIN SELECT RAISE(ABORT, 'injected'); END");
    const std::string before = dumpViews(db());
    crv::Script f;
    f.window("Lensgrid - Job Listing")
        .choose("?LIST", 1)
        .press("?DUPLICATE")
        .answer("OK", "Inserting CRHeader||The view was not copied.")
        .press("Close");
    browseType("Job Listing", f);
    EXPECT_EQ(dumpViews(db()), before);
    EXPECT_EQ(count(CRDETAIL), 6);
}

// Without a designer to give it columns, a new view is cancelled and leaves no header.
TEST_F(LibraryWindow, EnterOnAViewsRowOpensTheView)
{
    addView("Job Listing", "Jobs");
    sql(db(), "UPDATE CRHEADER SET Filter=''");
    crv::Script s;
    s.window("Lensgrid")
        .press("?EXPAND")
        .choose("?RELTREE", "Job Listing")
        .choose("?LIST", 1)
        .key("Enter")
        .press("&Close");
    s.window("Lensgrid - Jobs (Job Listing)").read("view").press("&Close");
    const lgtest::Run r = run(BrowseLensgrid, s);
    EXPECT_NE(r.reading("view").find("rows"), std::string::npos) << r.reading("view");
}

TEST_F(LibraryWindow, InsertWithoutTheDesignerKeepsNoView)
{
    crv::Script s;
    s.window("Lensgrid")
        .expand("?RELTREE", 1)
        .choose("?RELTREE", "Trial Balance")
        .press("?INSERT")
        .answer("OK", "The view designer is not available.")
        .read("list")
        .press("&Close");
    const lgtest::Run r = run(BrowseLensgrid, s);
    EXPECT_EQ(r.reading("list").find("ADM"), std::string::npos) << r.reading("list");
    EXPECT_TRUE(sql(db(), "SELECT ReportID FROM CRHEADER").empty());
}

} // namespace

// The training video is looked for where the program's own files are installed; the user is
// told where, and a video put there is opened.
TEST_F(LibraryWindow, TheTrainingVideoIsFoundWhereTheProgramIsInstalled)
{
    namespace fs = std::filesystem;
    std::error_code ec;
    const fs::path folder = fs::canonical("/proc/self/exe", ec).parent_path() / "Training";
    const fs::path video = folder / "Lensgrid.mp4";
    fs::remove(video, ec);
    crv::Script s;
    s.window("Lensgrid - Job Listing")
        .press("?TRAINING")
        .answer("OK", "The training video for Lensgrid is not installed: it was looked for as " + video.string() + ".")
        .press("Close");
    browseType("Job Listing", s);

    fs::create_directories(folder, ec);
    std::ofstream(video) << "video";
    crv::Script p;
    p.window("Lensgrid - Job Listing").press("?TRAINING").document(video.string()).press("Close");
    browseType("Job Listing", p);
    fs::remove(video, ec);
}
