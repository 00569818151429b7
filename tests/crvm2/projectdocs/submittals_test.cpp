// The submittal browse, package form and item form, driven headless end to end.
#include <filesystem>

#include "crvdata/JCCOST.h"
#include "crvdata/JCHEADER.h"
#include "crvdata/PDSUB.h"
#include "crvdata/PDSUBDET.h"
#include "crvm2/projectdocs/projectdocs.h"
#include "harness.h"
#include "platform/framework/services/auto_entry_class.h"
#include "platform/kits/autoentry/auto_entry.h"
#include "platform/runtime/window/dialogs.h"

using namespace crvdata;
using pdtest::run;

namespace {

// The record a change form works on, read as a list would leave it (the file stays open).
void readFirst(crv::data::File& f, crv::data::KeyRef key)
{
    f.open();
    f.set(key);
    f.next();
}

class Submittals : public pdtest::Company {
protected:
    void package(const char* number, const char* job = "", const char* code = "")
    {
        add<PDSUB_File, PDSUB_Record>(PDSUB, PDS, [&](PDSUB_Record& r) {
            r.Number = number;
            r.JobID = job;
            r.CostCode = code;
        });
    }
    void item(uint32_t subId, const char* name)
    {
        add<PDSUBDET_File, PDSUBDET_Record>(PDSUBDET, PDSD, [&](PDSUBDET_Record& r) {
            r.SubID = subId;
            r.Item = name;
        });
    }
    void costLine(const char* job, const char* mask)
    {
        add<JCCOST_File, JCCOST_Record>(JCCOST, JCC, [&](JCCOST_Record& r) {
            r.JobID = job;
            r.EntryMask = mask;
            r.CostCode = mask;
            r.JobEntryMask = std::string(job) + mask;
        });
    }
    std::vector<std::pair<uint32_t, std::string>> items()
    {
        std::vector<std::pair<uint32_t, std::string>> v;
        PDSUBDET.open();
        PDSUBDET.set();
        while (PDSUBDET.next() == 0)
            v.emplace_back(PDSD.SubID, PDSD.Item.str());
        PDSUBDET.close();
        return v;
    }
    PDSUB_Record firstPackage()
    {
        PDSUB.open();
        PDSUB.set(PDSUB.KeySubID);
        PDSUB_Record r{};
        if (PDSUB.next() == 0)
            r = PDS;
        PDSUB.close();
        return r;
    }
};

TEST_F(Submittals, InsertingAPackageWithItemsKeepsTheItemsOnItsNumber)
{
    crv::Script s;
    s.window("Browse the PDSub File").press("&Insert").read("list").press("&Close");
    s.window("Adding a PDSub Record")
        .type("PDS:Number", "S-7")
        .type("PDS:Description", "Door hardware")
        .press("&Insert")
        .press("&Insert")
        .read("items")
        .press("&OK");
    s.window("Adding a PDSubDet Record").type("PDSD:Item", "Hinges").press("&OK");
    s.window("Adding a PDSubDet Record").type("PDSD:Item", "Locks").press("Closed").press("&OK");
    auto r = run(crvm2::BrowseSubmittals, s);

    const PDSUB_Record p = firstPackage();
    EXPECT_EQ(p.Number.str(), "S-7");
    EXPECT_EQ(items(), (std::vector<std::pair<uint32_t, std::string>>{{p.SubID, "Hinges"}, {p.SubID, "Locks"}}));
    EXPECT_NE(r.reading("items").find("0 | Hinges"), std::string::npos) << r.reading("items");
    EXPECT_NE(r.reading("items").find("1 | Locks"), std::string::npos) << r.reading("items");
    EXPECT_NE(r.reading("list").find("S-7"), std::string::npos) << r.reading("list");
}

TEST_F(Submittals, EachFormRemembersItsTextEntriesUnderItsOwnName)
{
    const std::filesystem::path file = std::filesystem::path(company_->path()) / "EasyAutoEntry.cvd";
    crv::AutoEntry store;
    ASSERT_TRUE(store.open(file)) << store.error();
    crv::setAutoEntryStore(&store);
    crv::Script s;
    s.window("Adding a PDSub Record")
        .type("PDS:Trade", "Masonry")
        .type("PDS:Revision", "3")
        .press("&Insert")
        .press("&OK");
    s.window("Adding a PDSubDet Record").type("PDSD:Item", "Hinges").type("PDSD:Note1", "Brass").press("&OK");
    run(crvm2::UpdatePDSub, s, Request::Insert);
    crv::setAutoEntryStore(nullptr);
    EXPECT_EQ(store.suggestions("UpdatePDSub", "PDS:Trade", ""), std::vector<std::string>{"Masonry"});
    EXPECT_EQ(store.suggestions("UpdatePDSubDet", "PDSD:Item", ""), std::vector<std::string>{"Hinges"});
    // Numbers and notes are not offered again.
    EXPECT_TRUE(store.suggestions("UpdatePDSub", "PDS:Revision", "").empty());
    EXPECT_TRUE(store.suggestions("UpdatePDSubDet", "PDSD:Note1", "").empty());
    store.close();
}

TEST_F(Submittals, ItemsOfACancelledNewPackageAreNotLeftBehind)
{
    package("S-1");
    item(1, "Kept");
    crv::Script s;
    s.window("Adding a PDSub Record").press("&Insert").press("&Cancel");
    s.window("Adding a PDSubDet Record").type("PDSD:Item", "Orphan").press("&OK");
    run(crvm2::UpdatePDSub, s, Request::Insert);
    EXPECT_EQ(count(PDSUB), 1);
    EXPECT_EQ(items(), (std::vector<std::pair<uint32_t, std::string>>{{1, "Kept"}}));
}

TEST_F(Submittals, CostCodeStandsBlankOrKnownAndElseComesFromTheLookUp)
{
    costLine("J-1", "01-100L");
    costLine("J-1", "01-200M");
    costLine("J-2", "09-900S");
    struct Case {
        const char* job;
        const char* typed;
        bool lookUp;       // the look-up opens
        const char* pick;  // its row chosen, or cancelled when null
        const char* saved; // null: the form stays open on the cost code
    } cases[] = {
        {"J-1", "", false, nullptr, ""},
        {"J-1", "01-200m", false, nullptr, "01-200m"},
        {"J-1", "09-900S", true, "01-100L", "01-100L"},   // another job's code is not this job's
        {"", "09-900S", false, nullptr, "09-900S"},       // without a job any job's code stands
        {"J-1", "XX", true, nullptr, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        PDSUB.open();
        PDSUB.set();
        while (PDSUB.next() == 0)
            PDSUB.remove();
        PDSUB.close();
        package("S-1", c.job);
        crv::Script s;
        s.window("Changing a PDSub Record").type("PDS:CostCode", c.typed);
        if (c.lookUp) {
            auto& look = s.window("Select a Cost Code").read("look-up");
            if (c.pick)
                look.choose("?List", c.pick, 1).press("&Select");
            else
                look.press("&Close");
        }
        auto& form = s.windows.front();
        if (c.saved)
            form.press("&OK");
        else
            form.read("refused").press("&Cancel").answer("Yes");
        auto r = run(crvm2::UpdatePDSub, s, Request::Change, [] { readFirst(PDSUB, PDSUB.KeySubID); });
        if (c.saved) {
            EXPECT_EQ(firstPackage().CostCode.str(), c.saved);
        } else {
            EXPECT_EQ(pdtest::line(r.reading("refused"), "focus"), "focus entry PDS:CostCode prompt \"C&ost Code:\"");
            EXPECT_EQ(firstPackage().CostCode.str(), "");
        }
        if (c.lookUp && std::string(c.job) == "J-1") {
            EXPECT_EQ(r.reading("look-up").find("09-900S"), std::string::npos) << r.reading("look-up");
        }
    }
}

TEST_F(Submittals, ANewPackageTakesAJobAndLooksUpOnlyThatJobsCostCodes)
{
    add<JCHEADER_File, JCHEADER_Record>(JCHEADER, JCH, [](JCHEADER_Record& r) {
        r.JobID = "J-2";
        r.JobName = "Harbor Pier";
    });
    costLine("J-1", "01-100L");
    costLine("J-2", "09-900S");
    costLine("J-2", "09-950M");
    crv::Script s;
    s.window("Adding a PDSub Record").type("PDS:Number", "S-9").type("PDS:JobID", "J-2").read("job").type("PDS:CostCode", "XX")
        .press("&OK");
    s.window("Select a Cost Code").read("look-up").choose("?List", "09-950M", 1).press("&Select");
    auto r = run(crvm2::UpdatePDSub, s, Request::Insert);
    const PDSUB_Record p = firstPackage();
    EXPECT_EQ(p.JobID.str(), "J-2");
    EXPECT_EQ(p.CostCode.str(), "09-950M");
    EXPECT_NE(r.reading("job").find("Harbor Pier"), std::string::npos) << r.reading("job");
    EXPECT_EQ(r.reading("look-up").find("01-100L"), std::string::npos) << r.reading("look-up");
    EXPECT_NE(r.reading("look-up").find("09-900S"), std::string::npos) << r.reading("look-up");
}

TEST_F(Submittals, ViewOnlyFormsCloseOnOkWithoutWriting)
{
    package("S-1");
    item(1, "Hinges");
    crv::Script s;
    s.window("View Record")
        .read("package")
        .press("&Insert")
        .press("&OK");
    auto r = run(crvm2::UpdatePDSub, s, Request::View, [] { readFirst(PDSUB, PDSUB.KeySubID); });
    EXPECT_NE(pdtest::line(r.reading("package"), "entry PDS:Number").find("[readonly]"), std::string::npos)
        << r.reading("package");
    EXPECT_EQ(firstPackage().Number.str(), "S-1");
    EXPECT_EQ(items().size(), 1u);

    crv::Script t;
    t.window("View Record").read("item").press("&OK");
    auto i = run(crvm2::UpdatePDSubDet, t, Request::View, [] { readFirst(PDSUBDET, PDSUBDET.KeyRecordID); });
    EXPECT_NE(pdtest::line(i.reading("item"), "check PDSD:Closed").find("[disabled]"), std::string::npos) << i.reading("item");
    PDSUBDET.open();
    PDSUBDET.set();
    PDSUBDET.next();
    EXPECT_EQ(PDSD.Closed, 0);
    PDSUBDET.close();
}

TEST_F(Submittals, DeletingAPackageDeletesItsItems)
{
    package("S-1");
    package("S-2");
    item(1, "Hinges");
    item(2, "Locks");
    crv::Script s;
    s.window("Browse the PDSub File").choose("?List", "S-1", 2).press("&Delete").answer("Yes").read("after").press("&Close");
    auto r = run(crvm2::BrowseSubmittals, s);
    EXPECT_EQ(count(PDSUB), 1);
    EXPECT_EQ(items(), (std::vector<std::pair<uint32_t, std::string>>{{2, "Locks"}}));
    EXPECT_EQ(r.reading("after").find("S-1"), std::string::npos);
}

TEST_F(Submittals, TabsOrderTheListAndTheirLocatorsFindByTheOrdersField)
{
    package("c-3", "J-1");
    package("B-2", "J-3");
    package("A-1", "J-2");
    crv::Script s;
    s.window("Browse the PDSub File")
        .read("by id")
        .tab("PDS:KeyNumber")
        .key("C")
        .read("by number")
        .tab("PDS:KeyJobID")
        .read("by job")
        .press("&Close");
    auto r = run(crvm2::BrowseSubmittals, s, 0);
    EXPECT_EQ(r.response, Response::Completed);
    auto order = [](const std::string& reading) {
        return std::to_string(reading.find("A-1") < reading.find("B-2")) + std::to_string(reading.find("B-2") < reading.find("c-3"));
    };
    EXPECT_EQ(order(r.reading("by id")), "00");   // c-3, B-2, A-1 as added
    EXPECT_EQ(order(r.reading("by number")), "11");
    EXPECT_EQ(order(r.reading("by job")), "10"); // J-1 c-3, J-2 A-1, J-3 B-2
    EXPECT_NE(r.reading("by id").find("PDS:KeyNumber"), std::string::npos); // the captions are the key names
    EXPECT_NE(r.reading("by number").find("3* 1 | c-3"), std::string::npos) << r.reading("by id") << r.reading("by number");
    EXPECT_EQ(r.reading("by id").find("&Select"), std::string::npos); // shown only to select
}

TEST_F(Submittals, SelectLeavesTheChosenPackageInTheBuffer)
{
    package("S-1");
    package("S-2");
    crv::Script s;
    s.window("Browse the PDSub File").read("select").choose("?List", "S-2", 2).press("&Select");
    auto r = run(crvm2::BrowseSubmittals, s, Request::Select);
    EXPECT_EQ(r.response, Response::Completed);
    EXPECT_EQ(PDS.Number.str(), "S-2");
    EXPECT_NE(r.reading("select").find("&Select"), std::string::npos);

    crv::Script c;
    c.window("Browse the PDSub File").press("&Close");
    EXPECT_EQ(run(crvm2::BrowseSubmittals, c, Request::Select).response, Response::Cancelled);
}

TEST_F(Submittals, TabMovesThroughTheGeneralEntriesInOrderPastTheLookUpButton)
{
    crv::Script s;
    auto& w = s.window("Adding a PDSub Record").read("0");
    for (int i = 1; i <= 6; ++i)
        w.key("Tab").read(std::to_string(i));
    w.press("&Cancel");
    auto r = run(crvm2::UpdatePDSub, s, Request::Insert);
    std::vector<std::string> focus;
    for (int i = 0; i <= 6; ++i)
        focus.push_back(pdtest::line(r.reading(std::to_string(i)), "focus").substr(0, 30));
    EXPECT_EQ(focus, (std::vector<std::string>{"focus sheet", "focus entry PDS:JobID prompt \"", "focus entry PDS:Trade prompt \"",
                                               "focus entry PDS:Number prompt ", "focus entry PDS:Vendor prompt ",
                                               "focus entry PDS:CostCode promp", "focus entry PDS:Supplier promp"}));
}

TEST_F(Submittals, RightClickOnAnEntryOffersCopy)
{
    crv::Script s;
    s.window("Adding a PDSub Record")
        .type("PDS:Number", "S-9")
        .selectText("PDS:Number", 1, 3)
        .rightClick("PDS:Number")
        .popup("&Copy")
        .press("&Cancel")
        .answer("Yes");
    auto r = run(crvm2::UpdatePDSub, s, Request::Insert, [] { crv::setClipboard(""); });
    EXPECT_NE(r.transcript().find("&Copy"), std::string::npos) << r.transcript();
}

} // namespace
