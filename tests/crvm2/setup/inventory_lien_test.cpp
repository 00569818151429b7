// The inventory options with the relief method every item takes on, and the lien-waiver formats
// with the clean-up of copies of their record.
#include "crvm2/setup/options/cs_windows.h"
#include "cs_fixture.h"

using namespace crvdata;
using setuptest::line;

namespace {

class Inventory : public setuptest::CashCompany {
protected:
    void TearDown() override
    {
        while (INMASTER.isOpen())
            INMASTER.close();
        CashCompany::TearDown();
    }
    void items(const std::vector<std::pair<const char*, const char*>>& rows)
    {
        ASSERT_EQ(INMASTER.open(), 0);
        for (const auto& [id, method] : rows) {
            INMASTER.clear();
            INM.ItemID = id;
            INM.ReliefMethod = method;
            ASSERT_EQ(INMASTER.add(), 0) << crv::data::error();
        }
        INMASTER.close();
    }
    // Item id, method and row version.
    std::vector<std::tuple<std::string, std::string, int64_t>> stock()
    {
        std::vector<std::tuple<std::string, std::string, int64_t>> out;
        EXPECT_EQ(INMASTER.open(), 0);
        INMASTER.set(INMASTER.KeyItemID);
        while (INMASTER.next() == 0)
            out.emplace_back(std::string(INM.ItemID.clip()), std::string(INM.ReliefMethod.clip()), INMASTER.version());
        INMASTER.close();
        return out;
    }
    std::vector<std::string> methods()
    {
        std::vector<std::string> out;
        for (const auto& [id, method, version] : stock())
            out.push_back(method);
        return out;
    }
};

TEST_F(Inventory, ANewReliefMethodIsWrittenIntoEveryItemThatHoldsAnother)
{
    items({{"BOLT", "FIFO"}, {"NUT", "LIFO"}, {"PIPE", "Average"}, {"WIRE", ""}, {"TAPE", "Last"}});
    struct Case {
        const char* from;
        const char* choice;
        std::vector<std::string> after; // BOLT NUT PIPE TAPE WIRE
    };
    const Case cases[] = {
        {"F", "Average Cost", {"Average", "Average", "Average", "Average", "Average"}},
        {"A", "Standard Cost", {"Standard", "Standard", "Standard", "Standard", "Standard"}},
        {"S", "Last Cost", {"Last", "Last", "Last", "Last", "Last"}},
        {"C", "Last In-First Out (LIFO)", {"LIFO", "LIFO", "LIFO", "LIFO", "LIFO"}},
        {"L", "First In-First Out (FIFO)", {"FIFO", "FIFO", "FIFO", "FIFO", "FIFO"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.choice);
        settings(2, [&](SYSTEMS_Record& s) { s.INVENTORYTYPE = c.from; });
        const size_t rows = log().size();
        crv::Script s;
        s.window("SetupOptionsIN").press(c.choice).press("&OK");
        const setuptest::Run r = setuptest::run(crvm2::SetupOptionsIN, s);
        ASSERT_EQ(r.response, Response::Completed) << r.transcript();
        EXPECT_EQ(methods(), c.after);
        EXPECT_EQ(log().size(), rows + 1);
        EXPECT_EQ(logTexts().back(), std::string("Set Inventory Relief Method to '") + c.choice + "'");
    }
}

TEST_F(Inventory, AnItemAlreadyOnTheMethodAndAnUnchangedMethodAreNotWritten)
{
    items({{"BOLT", "Average"}, {"NUT", "FIFO"}});
    settings(0, [](SYSTEMS_Record& s) { s.INVENTORYTYPE = "F"; });
    const auto before = stock();
    crv::Script same;
    same.window("SetupOptionsIN").press("&OK");
    setuptest::run(crvm2::SetupOptionsIN, same);
    EXPECT_EQ(stock(), before) << "unchanged method: no item written, whatever they hold";
    crv::Script change;
    change.window("SetupOptionsIN").press("Average Cost").press("&OK");
    setuptest::run(crvm2::SetupOptionsIN, change);
    const auto after = stock();
    EXPECT_EQ(std::get<2>(after[0]), std::get<2>(before[0])) << "BOLT already held Average";
    EXPECT_EQ(std::get<1>(after[1]), "Average");
    EXPECT_EQ(stored().INVENTORYTYPE.clip(), "A");
}

TEST_F(Inventory, EachSettingWritesItsRowInTheTablesOrder)
{
    settings(2, [](SYSTEMS_Record& s) {
        s.InventoryControl = "1300";
        s.INVENTORYTYPE = "F";
        s.COGSONTHEFLY = 1;
        s.NEXTINTICKET = 1200;
    });
    crv::Script s;
    s.window("SetupOptionsIN")
        .type("SYS:NEXTINTICKET", "1500")
        .press("Automatically Assign Pick Ticket Number")
        .press("Modify Cost of Goods Sold during Pick Ticket and AR Invoice Entry")
        .press("Standard Cost")
        .type("SYS:CostOfGoodsSold", "5000-00")
        .type("SYS:InventoryControl", "1010-00")
        .press("&OK");
    setuptest::run(crvm2::SetupOptionsIN, s);
    EXPECT_EQ(logTexts(), (std::vector<std::string>{
                              "Changed Inventory Control Account from 1300         to 1010-00",
                              "Changed Cost of Goods Sold Account from              to 5000-00",
                              "Set Inventory Relief Method to 'Standard Cost'",
                              "Turned off 'Modify Cost of Goods Sold during Pick Ticket and AR Invoice Entry'",
                              "Turned on 'Automatically Assign Pick Ticket Number'",
                              "Changed Next Pick Ticket Number from 1200 to 1500",
                          }));
    for (const setuptest::LogRow& row : log())
        EXPECT_EQ(row.activity, "Setup Accounting Options IN");
    const SYSTEMS_Record rec = stored();
    EXPECT_EQ(rec.InventoryControl.clip(), "1010-00");
    EXPECT_EQ(rec.CostOfGoodsSold.clip(), "5000-00");
    EXPECT_EQ(rec.COGSONTHEFLY, 0);
    EXPECT_EQ(rec.AUTONUMBERINTICKET, 1);
    EXPECT_EQ(rec.NEXTINTICKET, 1500u);
}

TEST_F(Inventory, AnItemThatCannotBeWrittenSavesNothingAndSaysWhy)
{
    items({{"BOLT", "FIFO"}, {"NUT", "FIFO"}});
    settings(2, [](SYSTEMS_Record& s) { s.INVENTORYTYPE = "F"; });
    sql("CREATE TRIGGER refuse BEFORE UPDATE ON INMASTER WHEN NEW.ItemID = 'NUT' "
        "BEGIN SELECT RAISE(ABORT, 'locked'); END;");
    const std::string before = dump();
    crv::Script s;
    s.window("SetupOptionsIN").press("Average Cost").press("&OK").answer("OK", "Saving INMaster").press("&Cancel");
    const setuptest::Run r = setuptest::run(crvm2::SetupOptionsIN, s);
    EXPECT_NE(r.transcript().find("Nothing was saved"), std::string::npos) << r.transcript();
    EXPECT_EQ(dump(), before) << "BOLT's rewrite and the settings rolled back";
}

TEST_F(Inventory, AnAccountNotInTheChartOpensItAndCancelKeepsTheDatabaseAsItWas)
{
    settings(2);
    const std::string before = dump();
    crv::Script s;
    s.window("SetupOptionsIN")
        .type("SYS:InventoryControl", "7777")
        .read("cancelled")
        .press("First In-First Out (FIFO)")
        .type("SYS:NEXTINTICKET", "9")
        .press("&Cancel");
    s.window("LookupGLMaster").press("&Close");
    const setuptest::Run r = setuptest::run(crvm2::SetupOptionsIN, s);
    EXPECT_EQ(line(r.reading("cancelled"), "focus"), "focus entry SYS:InventoryControl prompt \"Inventory Control\"");
    EXPECT_EQ(r.response, Response::Cancelled);
    EXPECT_EQ(dump(), before);
}

class LienWaivers : public setuptest::CashCompany {
protected:
    void TearDown() override
    {
        while (APLIMITS.isOpen())
            APLIMITS.close();
        CashCompany::TearDown();
    }
    void addLimits(const char* report, uint8_t format, const char* file = "", const char* title = "")
    {
        ASSERT_EQ(APLIMITS.open(), 0);
        APLIMITS.clear();
        ASSERT_EQ(APLIMITS.primeAutoInc(), 0);
        APL.Report = report;
        APL.ReportTitle = title;
        APL.PayStatusOpen = format;
        APL.PAYSTATUSPAID = format;
        APL.PayStatusReady = format;
        APL.PayStatusAsOf = format;
        APL.LienCPFilename = file;
        ASSERT_EQ(APLIMITS.add(), 0);
        APLIMITS.close();
    }
    std::vector<APLIMITS_Record> waivers()
    {
        std::vector<APLIMITS_Record> out;
        EXPECT_EQ(APLIMITS.open(), 0);
        APLIMITS.set(APLIMITS.KeyLimitID);
        while (APLIMITS.next() == 0)
            if (APL.Report.clip() == "Lien Waivers")
                out.push_back(APL);
        APLIMITS.close();
        return out;
    }
    setuptest::Run release(crv::Script s)
    {
        setuptest::Run r;
        r.display = std::make_unique<crv::HeadlessDisplay>(std::move(s));
        crv::runMain([&] {
            opened = crvm2::setup::openLienReleaseForms();
            r.response = GLOBALRESPONSE;
        });
        r.display->check();
        return r;
    }
    bool opened = false;
};

TEST_F(LienWaivers, ANewRecordStartsAtFormatOneAndOkAddsIt)
{
    settings(0);
    crv::Script s;
    s.window("LienWaiverSetup").read("open").press("&OK");
    const setuptest::Run r = release(s);
    EXPECT_TRUE(opened);
    const std::string open = r.reading("open");
    EXPECT_EQ(line(open, "window"), "window \"Lien Waiver Form Selection\" (LienWaiverSetup)") << open;
    for (const char* kind : {"APL:PAYSTATUSOPEN", "APL:PAYSTATUSPAID", "APL:PAYSTATUSREADY", "APL:PAYSTATUSASOF"})
        EXPECT_NE(line(open, std::string("option ") + kind).find("\"Format 1\""), std::string::npos) << open;
    EXPECT_EQ(open.find("entry APL:Lien"), std::string::npos) << "no file entry shows";
    const std::vector<APLIMITS_Record> w = waivers();
    ASSERT_EQ(w.size(), 1u);
    EXPECT_EQ(w[0].UserID.clip(), "ADM");
    EXPECT_EQ(w[0].ModifyDate.days, crv::today().days);
    EXPECT_EQ(w[0].PayStatusOpen, 1);
    EXPECT_EQ(w[0].PayStatusAsOf, 1);
}

TEST_F(LienWaivers, QuillmarkShowsTheFileAndAnotherFormatHidesItButKeepsTheName)
{
    settings(0);
    addLimits("Lien Waivers", 1, "/forms/old-cp.rpt");
    crv::Script s;
    s.window("LienWaiverSetup")
        .read("open")
        .press("?CPFORMAT3")
        .read("designed")
        .type("APL:LienCPFilename", "/forms/harbor-cp.rpt")
        .press("?UFFORMAT3")
        .press("?LOOKUPUF")
        .file("/forms/harbor-uf.rpt")
        .press("?CPFORMAT2")
        .read("format 2")
        .press("&OK");
    const setuptest::Run r = release(s);
    EXPECT_EQ(r.reading("open").find("entry APL:LienCPFilename"), std::string::npos) << "format 1 with a name: hidden";
    EXPECT_NE(line(r.reading("designed"), "entry APL:LienCPFilename").find("/forms/old-cp.rpt"), std::string::npos);
    EXPECT_EQ(r.reading("format 2").find("entry APL:LienCPFilename"), std::string::npos);
    const std::vector<APLIMITS_Record> saved = waivers();
    ASSERT_EQ(saved.size(), 1u);
    EXPECT_EQ(saved[0].PayStatusOpen, 2);
    EXPECT_EQ(saved[0].LienCPFilename.clip(), "/forms/harbor-cp.rpt") << "the name stays in the record";
    EXPECT_EQ(saved[0].PayStatusAsOf, 3);
    EXPECT_EQ(saved[0].LienUFFilename.clip(), "/forms/harbor-uf.rpt");
}

TEST_F(LienWaivers, AFormFileNameLongerThanItsFieldIsRefusedAndTheOldOneKept)
{
    settings(0);
    addLimits("Lien Waivers", 3);
    const std::string longName = "/forms/" + std::string(60, 'x') + ".rpt";
    crv::Script s;
    s.window("LienWaiverSetup")
        .press("?LOOKUPUP")
        .file(longName)
        .answer("OK", "longer than the 50 characters")
        .press("?LOOKUPCP")
        .file(longName)
        .press("&OK");
    release(s);
    const std::vector<APLIMITS_Record> saved = waivers();
    ASSERT_EQ(saved.size(), 1u);
    EXPECT_TRUE(saved[0].LienUPFilename.blank());
    EXPECT_EQ(saved[0].LienCPFilename.clip(), longName) << "this one holds 250";
}

TEST_F(LienWaivers, CopiesOfTheRecordAreRemovedAndTheFirstOpensForAChange)
{
    settings(0);
    addLimits("Lien Waivers", 2);
    addLimits("AP Aging", 1);
    addLimits("Lien Waivers", 3);
    addLimits("LIEN WAIVERS", 1);
    crv::Script s;
    s.window("LienWaiverSetup").read("open").press("&Cancel");
    const setuptest::Run r = release(s);
    EXPECT_TRUE(opened);
    EXPECT_NE(line(r.reading("open"), "option APL:PAYSTATUSOPEN").find("\"Format 2\""), std::string::npos)
        << r.reading("open");
    EXPECT_EQ(r.response, Response::Cancelled);
    ASSERT_EQ(APLIMITS.open(), 0);
    EXPECT_EQ(APLIMITS.records(), 2) << "the first waiver record and the aging limits";
    APLIMITS.close();
    const std::vector<APLIMITS_Record> left = waivers();
    ASSERT_EQ(left.size(), 1u);
    EXPECT_EQ(left[0].PayStatusOpen, 2);
}

TEST_F(LienWaivers, ACleanUpThatFailsRemovesNoCopyAndOpensNothing)
{
    settings(0);
    addLimits("Lien Waivers", 2);
    addLimits("Lien Waivers", 3);
    addLimits("Lien Waivers", 1);
    sql("CREATE TRIGGER refuse BEFORE DELETE ON APLIMITS WHEN OLD.PayStatusOpen = 1 "
        "BEGIN SELECT RAISE(ABORT, 'locked'); END;");
    const std::string before = dump();
    crv::Script s;
    s.outside.answer("OK", "No copy was removed");
    release(s);
    EXPECT_FALSE(opened);
    EXPECT_EQ(dump(), before);
}

TEST_F(LienWaivers, CancelAfterAChangeAsksAndLeavesTheDatabaseAsItWas)
{
    settings(0);
    addLimits("Lien Waivers", 2);
    const std::string before = dump();
    crv::Script s;
    s.window("LienWaiverSetup").press("?UPFORMAT3").type("APL:LienUPFilename", "/forms/up.rpt").press("&Cancel").answer(
        "&Yes", "Are you sure you want to cancel?");
    const setuptest::Run r = release(s);
    EXPECT_EQ(r.response, Response::Cancelled);
    EXPECT_EQ(dump(), before);
}

TEST_F(LienWaivers, ADeleteRequestIsRefused)
{
    settings(0);
    addLimits("Lien Waivers", 2);
    crv::Script s;
    s.outside.answer("OK", "deletions are not allowed");
    const setuptest::Run r = setuptest::run(crvm2::LienWaiverSetup, s, Request::Delete);
    EXPECT_EQ(r.response, Response::Cancelled);
    EXPECT_EQ(waivers().size(), 1u);
}

} // namespace
