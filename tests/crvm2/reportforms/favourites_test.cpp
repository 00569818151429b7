// Favourite reports: kept in step with what they point to, opened, duplicated with what they
// point to, removed; a form favourite opens the memorized-form window.
#include "crvdata/APLIMITS.h"
#include "crvdata/CRDETAIL.h"
#include "crvdata/CRHEADER.h"
#include "crvm2/reportforms/favourites.h"
#include "harness.h"

namespace {

using namespace formstest;
using namespace crvdata;

class Favourites : public DemoCompany {
protected:
    int32_t definition(const std::string& title)
    {
        int32_t id = 0;
        crv::runMain([&] {
            ASSERT_EQ(APLIMITS.open(), 0);
            APLIMITS.clear();
            ASSERT_EQ(APLIMITS.primeAutoInc(), 0);
            APL.Report = "Universal Job Report";
            APL.ReportTitle = title;
            APL.UserID = "ADM";
            ASSERT_EQ(APLIMITS.add(), 0);
            id = APL.LimitID;
            APLIMITS.close();
        });
        return id;
    }
    void favourite(const std::string& kind, const std::string& report, uint32_t limit, const std::string& title,
                   const std::string& file = {}, const std::string& user = "ADM")
    {
        crv::runMain([&] {
            ASSERT_EQ(MEMLIMIT.open(), 0);
            MEMLIMIT.clear();
            ASSERT_EQ(MEMLIMIT.primeAutoInc(), 0);
            ML.UserID = user;
            ML.LimitFile = kind;
            ML.Report = report;
            ML.LimitID = limit;
            ML.ReportTitle = title;
            ML.FileName = file;
            ASSERT_EQ(MEMLIMIT.add(), 0);
            MEMLIMIT.close();
        });
    }
    std::vector<std::string> favourites()
    {
        std::vector<std::string> f;
        crv::runMain([&] {
            MEMLIMIT.open();
            MEMLIMIT.set();
            while (MEMLIMIT.next() == 0)
                f.push_back(ML.UserID.str() + " " + ML.LimitFile.str() + " " + std::to_string(ML.LimitID) + " " +
                            ML.ReportTitle.str() + (ML.FileName.blank() ? "" : " @" + fs::path(ML.FileName.str()).filename().string()));
            MEMLIMIT.close();
        });
        return f;
    }
};

TEST_F(Favourites, TheCheckDropsFavouritesOfDeletedLimitsAndFollowsNewTitles)
{
    const int32_t kept = definition("Owner Meeting");
    favourite("APLimits", "Universal Job Report", uint32_t(kept), "Old Title");
    favourite("APLimits", "Universal Job Report", 9999, "Deleted Long Ago", {}, "BKP");
    favourite("Quillmark", "PrintVendorListFM", 0, "Gone.rpt", (data() / "Gone.rpt").string());
    crv::runMain(crvm2::reportforms::CheckFavourites);
    EXPECT_EQ(favourites(), (std::vector<std::string>{"ADM APLimits " + std::to_string(kept) + " Owner Meeting",
                                                      "ADM Quillmark 0 Gone.rpt @Gone.rpt"}));
}

TEST_F(Favourites, SelectingOpensWhatTheyPointTo)
{
    const int32_t id = definition("Owner Meeting");
    definition("Another Definition");
    favourite("APLimits", "Universal Job Report", uint32_t(id), "Owner Meeting");
    favourite("APLimits", "No Such Report", uint32_t(id), "Owner Meeting");
    favourite("Quillmark", "PrintVendorListFM", 0, "Gone.rpt", (data() / "Gone.rpt").string());
    favourite("Quillmark", "PrintVendorListFM", 0, "VendorList.rpt", (data() / "VendorList.rpt").string());
    crv::Script s;
    auto& w = s.window("Favorite Reports");
    w.read("list").choose("?List", "Universal Job Report", 2).press("&Select");
    w.choose("?List", "No Such Report", 2).press("&Select");
    w.choose("?List", "Gone.rpt").press("&Select").answer("OK", "This report has been deleted.");
    w.choose("?List", "VendorList.rpt").press("&Select").press("Close");
    s.window("Universal Job Reports").read("one").press("Close");
    s.window("MemorizedQuillmark").press("&Print Report");
    s.window("Which Records to Print").press("&Print");
    s.window("PRINTPREVIEW").press("Close");
    Ran r = run(crvm2::BrowseMemLimit, s);
    EXPECT_NE(r.reading("list").find("Favorite Reports for:"), std::string::npos);
    const std::string& one = r.reading("one");
    EXPECT_NE(one.find("Owner Meeting"), std::string::npos) << one;
    EXPECT_EQ(one.find("Another Definition"), std::string::npos) << one;
    EXPECT_EQ(one.find("&Insert"), std::string::npos) << "a favourite's definition cannot be inserted beside";
    EXPECT_EQ(GLOBALREPORTLIMIT, 0);
}

TEST_F(Favourites, ADuplicateCopiesWhatItPointsToAndNeverOverwrites)
{
    const std::string forty(40, 'T');
    const int32_t id = definition(forty);
    favourite("APLimits", "Universal Job Report", uint32_t(id), forty);
    favourite("Quillmark", "PrintVendorListFM", 0, "VendorList.rpt", (data() / "VendorList.rpt").string());
    crv::Script s;
    auto& w = s.window("Favorite Reports");
    w.choose("?List", forty).press("?DUPLICATE");
    w.choose("?List", "VendorList.rpt").press("?DUPLICATE");
    w.choose("?List", "VendorList.rpt").press("?DUPLICATE");
    w.press("Close");
    run(crvm2::BrowseMemLimit, s);
    const auto f = favourites();
    ASSERT_EQ(f.size(), 5u);
    EXPECT_EQ(f[2].substr(f[2].find(' ', 13) + 1), "Copy of " + std::string(32, 'T'));
    EXPECT_EQ(f[3], "ADM Quillmark 0 Copy of VendorList.rpt @Copy of VendorList.rpt");
    EXPECT_EQ(f[4], "ADM Quillmark 0 Copy of VendorList.rpt @Copy (2) of VendorList.rpt");
    EXPECT_TRUE(fs::exists(data() / "Copy of VendorList.rpt"));
    EXPECT_TRUE(fs::exists(data() / "Copy (2) of VendorList.rpt"));
    crv::runMain([&] {
        APLIMITS.open();
        EXPECT_EQ(APLIMITS.records(), 2);
        APLIMITS.close();
    });
}

TEST_F(Favourites, RemovingAsksAndLeavesWhatItPointedTo)
{
    const int32_t id = definition("Owner Meeting");
    favourite("APLimits", "Universal Job Report", uint32_t(id), "Owner Meeting");
    crv::Script s;
    auto& w = s.window("Favorite Reports");
    w.press("&Remove Highlighted Report").answer("&No", "Are you sure");
    w.press("&Remove Highlighted Report").answer("&Yes", "Are you sure");
    w.press("&Remove Highlighted Report").read("empty").press("Close");
    Ran r = run(crvm2::BrowseMemLimit, s);
    EXPECT_TRUE(favourites().empty());
    EXPECT_NE(r.reading("empty").find("?List"), std::string::npos);
    crv::runMain([&] {
        APLIMITS.open();
        EXPECT_EQ(APLIMITS.records(), 1);
        APLIMITS.close();
    });
}

} // namespace
