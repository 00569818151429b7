// What the cabinet shows and attaches to: keys longer than ten characters kept whole, the
// employee's middle initial, a user with no names, a caption left blank, and the node that
// Insert attaches to after Expand All and Contract All.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "cabinet_harness.h"
#include "crvdata/INMASTER.h"
#include "crvdata/PREMP.h"

namespace {

using namespace crvdata;
namespace fs = std::filesystem;
using cabtest::Cabinet;
using cabtest::highlighted;
using cabtest::runCabinet;
using cabtest::writeAll;

std::string viewedItem;
void recordItem() { viewedItem = INM.ItemID.str(); }

class Records : public Cabinet {
protected:
    void item(const char* id, const char* description)
    {
        add(INMASTER, [&] {
            INM.ItemID = id;
            INM.Description = description;
            INM.Active = 1;
        });
    }
    void rightTo(const std::function<void(USERFILE_Record&)>& change)
    {
        ASSERT_EQ(USERFILE.open(), 0);
        USERFILE.clear();
        USR.UserID = "ANN";
        ASSERT_EQ(USERFILE.fetch(USERFILE.KeyUserID), 0);
        change(USR);
        ASSERT_EQ(USERFILE.put(), 0);
        USERFILE.close();
    }
};

// Two items whose ids share their first ten characters are two records to the cabinet.
TEST_F(Records, ItemIdsLongerThanTenCharactersStayWhole)
{
    rightTo([](USERFILE_Record& u) { u.INItemListing = 1; });
    item("PIPE-COPPER-1/2", "Copper pipe 1/2 in");
    item("PIPE-COPPER-3/4", "Copper pipe 3/4 in");
    crvm2::registerProcedure("UPDATEINMASTER", recordItem);
    viewedItem.clear();
    const fs::path sheet = folder() / "data sheet.pdf";
    writeAll(sheet, "%PDF-1.4 3/4 in\n");
    // Databases: Vendors, Jobs, Items, Personal Folder; the items by id.
    crv::Script s;
    auto& cab = s.window("File Cabinet");
    cab.expand("?RELTREE", 3).choose("?RELTREE", "PIPE-COPPER-3/4 - Copper pipe 3/4 in");
    cab.drop("?IMAGELIST", {sheet.string()}).press("View Record");
    cab.choose("?RELTREE", "PIPE-COPPER-1/2 - Copper pipe 1/2 in").read("other");
    cab.choose("?RELTREE", "PIPE-COPPER-3/4 - Copper pipe 3/4 in").read("this").press("Close");
    const auto d = runCabinet(s);
    EXPECT_EQ(text("SELECT TRIM(StringID) FROM IMAGES"), "PIPE-COPPER-3/4");
    EXPECT_EQ(text("SELECT GROUP_CONCAT(TRIM(TextKey), ',') FROM RTREE2 WHERE TRIM(Kind) = 'INMaster'"),
              "PIPE-COPPER-1/2,PIPE-COPPER-3/4");
    EXPECT_EQ(viewedItem, "PIPE-COPPER-3/4");
    EXPECT_EQ(d->reading("other").find("data sheet.pdf"), std::string::npos) << d->reading("other");
    EXPECT_NE(d->reading("this").find("Item Record | data sheet.pdf"), std::string::npos) << d->reading("this");
}

TEST_F(Records, NamesShowTheMiddleInitialAndAUserWithoutNamesByTheId)
{
    rightTo([](USERFILE_Record& u) {
        u.PREmployeeListing = 1;
        u.FirstName = "";
        u.LastName = "";
    });
    add(PREMP, [] {
        PRE.EmployeeID = 5;
        PRE.LastName = "Doe";
        PRE.FirstName = "Jane";
        PRE.Middle = "Quinn";
        PRE.Status = 1;
    });
    crv::Script s;
    // Databases: Vendors, Employees, Jobs, Personal Folder.
    s.window("File Cabinet").expand("?RELTREE", 2).expand("?RELTREE", 5).read("tree").press("Close");
    const auto d = runCabinet(s);
    const std::string& tree = d->reading("tree");
    EXPECT_NE(tree.find("Doe, Jane Q. (5)"), std::string::npos) << tree;
    const size_t folderRow = tree.find("Personal Folder");
    ASSERT_NE(folderRow, std::string::npos) << tree;
    EXPECT_NE(tree.find("ANN", folderRow), std::string::npos) << tree;
}

// A caption cleared in the attachment's form takes the file's name, as a new attachment's does.
TEST_F(Records, ACaptionLeftBlankTakesTheFilesName)
{
    const fs::path bid = folder() / "Bid, final.pdf";
    writeAll(bid, "%PDF-1.4 bid\n");
    crv::Script s;
    s.window("File Cabinet")
        .expand("?RELTREE", 1)
        .choose("?RELTREE", 2)
        .drop("?IMAGELIST", {bid.string()})
        .press("Change")
        .read("changed")
        .press("Close");
    s.window("UpdateImages").type("IMG:Caption", "").press("&OK");
    const auto d = runCabinet(s);
    EXPECT_EQ(text("SELECT TRIM(Caption) FROM IMAGES"), "Bid, final.pdf");
    EXPECT_NE(d->reading("changed").find("Vendor Record | Bid, final.pdf"), std::string::npos) << d->reading("changed");
}

// What is highlighted after Expand All and Contract All is what Insert attaches to.
TEST_F(Records, AfterContractAllTheHighlightedNodeIsTheOneInsertServes)
{
    crv::Script s;
    auto& cab = s.window("File Cabinet");
    cab.expand("?RELTREE", 1).choose("?RELTREE", "Acme Supply (7)");
    cab.press("?EXPAND").read("expanded");
    cab.press("?CONTRACT").read("contracted");
    cab.press("Close");
    const auto d = runCabinet(s);
    EXPECT_EQ(highlighted(d->reading("expanded")), "Acme Supply (7)");
    EXPECT_EQ(cabtest::line(d->reading("expanded"), "button ?INSERT").find("[disabled]"), std::string::npos)
        << d->reading("expanded");
    EXPECT_EQ(highlighted(d->reading("contracted")), "Vendors");
    EXPECT_NE(cabtest::line(d->reading("contracted"), "button ?INSERT").find("[disabled]"), std::string::npos)
        << d->reading("contracted");
}

} // namespace
