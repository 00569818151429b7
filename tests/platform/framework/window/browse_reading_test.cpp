// How a browse reads: pages, load-all, ranges, filters, locators, sort replacement, hooks.
#include <functional>

#include "platform/framework/browse/browse_class.h"
#include "tests/platform/framework/window/widget_fixture.h"

using namespace crv;
using namespace crv::test;

namespace {

// Rows of the list in a reading.
size_t rowsIn(const std::string& reading)
{
    size_t n = 0;
    for (size_t at = 0; (at = reading.find("\n  ", at)) != std::string::npos; ++at)
        if (std::isdigit((unsigned char)reading[at + 3]))
            ++n;
    return n;
}

// A button of the test's own that runs an action of the browse.
struct Action : WindowService {
    int feq = 0;
    std::function<void()> run;
    int takeEvent(WindowManager& m) override
    {
        if (m.event() != event::Accepted || m.field() != feq)
            return level::Benign;
        run();
        return level::Notify;
    }
};

// A browse over the widgets by name, set up by each test.
std::function<void(WindowManager&, BrowseClass&)> configure;

void BrowseByName()
{
    WindowManager w("BrowseByName", "Widgets by Name");
    BrowseClass b(w, widgetFiles());
    b.list({{"Name", ref(WID.rec.Name), "s20", 80}, {"Amount", ref(WID.rec.Amount), "n-12.2", 50, 'R'}});
    b.sortOrders({{"", WID.KeyName, ref(WID.rec.Name)}});
    b.standardButtons();
    configure(w, b);
    w.run();
}

class Reading : public WidgetTest {
protected:
    void addFour()
    {
        ASSERT_EQ(addWidget(10, "a", "1"), 0);
        ASSERT_EQ(addWidget(20, "b", "20"), 0);
        ASSERT_EQ(addWidget(30, "c", "300"), 0);
        ASSERT_EQ(addWidget(40, "d", "4000"), 0);
    }
    // The first letter of each row's name.
    std::string names(Script& s)
    {
        run(s, BrowseByName);
        const std::string& r = reading("rows");
        std::string out;
        for (size_t at = 0; (at = r.find("\n  ", at)) != std::string::npos; ++at) {
            size_t p = at + 3;
            if (!std::isdigit((unsigned char)r[p]))
                continue;
            while (std::isdigit((unsigned char)r[p]) || r[p] == '*')
                ++p;
            out += r[p + 1];
        }
        return out;
    }
    static Script readRows()
    {
        Script s;
        s.window("Widgets by Name").read("rows").press("&Close");
        return s;
    }
};

TEST_F(Reading, RowsComeAPageAtATimeAndEndLoadsTheRest)
{
    for (int i = 1; i <= 120; ++i)
        ASSERT_EQ(addWidget(i, (i <= 100 ? "A" : "Z") + std::to_string(1000 + i), "1"), 0);
    Script s;
    s.window("Browse the Widget File")
        .read("first")
        .choose("?List", 50) // the page's last row: the next page comes
        .read("second")
        .key("End")
        .read("all")
        .tab("WID:KeyName")
        .key("Home")
        .key("Z")
        .read("z")
        .press("&Close");
    run(s, BrowseWidgets);
    EXPECT_EQ(rowsIn(reading("first")), 50u);
    EXPECT_EQ(rowsIn(reading("second")), 100u);
    EXPECT_EQ(rowsIn(reading("all")), 120u);
    EXPECT_TRUE(has(reading("all"), "list ?List selected 120")) << reading("all");
    // Found past the first page of the name order.
    EXPECT_TRUE(has(reading("z"), "101* 101 | Z1101")) << reading("z");
}

TEST_F(Reading, LoadAllReadsEveryRowForSendTo)
{
    for (int i = 1; i <= 70; ++i)
        ASSERT_EQ(addWidget(i, "W" + std::to_string(1000 + i), "1"), 0);
    static Action sendTo;
    configure = [](WindowManager& w, BrowseClass& b) {
        sendTo.feq = w.window().button("Send To");
        sendTo.run = [&b] { b.loadAll(); };
        w.addService(sendTo);
    };
    Script s;
    s.window("Widgets by Name").read("page").press("Send To").read("rows").press("&Close");
    run(s, BrowseByName);
    EXPECT_EQ(rowsIn(reading("page")), 50u);
    EXPECT_EQ(rowsIn(reading("rows")), 70u);
    EXPECT_TRUE(has(reading("rows"), "list ?List selected 1\n")) << reading("rows");
}

TEST_F(Reading, RangesAndFiltersChooseTheRows)
{
    addFour();
    static int32_t low, high, parentNumber;
    static Decimal<11, 2> limit;
    static int filterError;
    const struct {
        const char* what;
        std::function<void(WindowManager&, BrowseClass&)> setup;
        const char* rows;
    } cases[] = {
        {"between two variables", [](WindowManager&, BrowseClass& b) { low = 20, high = 30; b.range(ref(WID.rec.Number), ref(low), ref(high)); }, "bc"},
        {"through a parent's field", [](WindowManager&, BrowseClass& b) { parentNumber = 40; b.range(ref(WID.rec.Number), ref(parentNumber)); }, "d"},
        {"the key value in the buffer", [](WindowManager&, BrowseClass& b) { WID.rec.Number = 10; b.keyRange(ref(WID.rec.Number)); }, "a"},
        {"a filter with a bound name", [](WindowManager&, BrowseClass& b) {
             limit = 25;
             b.bindFilter("Limit", ref(limit));
             filterError = b.setFilter("WID:Amount > Limit AND UPPER(WID:Name) <> 'D'");
         }, "c"},
        {"a filter and a range", [](WindowManager&, BrowseClass& b) {
             low = 10, high = 30;
             b.range(ref(WID.rec.Number), ref(low), ref(high));
             filterError = b.setFilter("WID:Amount >= 20");
         }, "bc"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        filterError = 0;
        configure = c.setup;
        Script s = readRows();
        EXPECT_EQ(names(s), c.rows);
        EXPECT_EQ(filterError, 0);
    }
}

TEST_F(Reading, AFilterThatDoesNotCompileShowsNoRows)
{
    addFour();
    static int filterError;
    configure = [](WindowManager&, BrowseClass& b) { filterError = b.setFilter("WID:Amount >"); };
    Script s = readRows();
    EXPECT_EQ(names(s), "");
    EXPECT_NE(filterError, 0);
}

TEST_F(Reading, AnIncrementalLocatorGrowsWithEachKeyAndShowsWhatWasTyped)
{
    ASSERT_EQ(addWidget(1, "alpha", "1"), 0);
    ASSERT_EQ(addWidget(2, "beta", "1"), 0);
    ASSERT_EQ(addWidget(3, "Bravo", "1"), 0);
    ASSERT_EQ(addWidget(4, "brick", "1"), 0);
    configure = [](WindowManager& w, BrowseClass& b) {
        const int shown = w.window().string("");
        w.window().ctl(shown).label = "?Locator";
        b.sortOrders({{"", WID.KeyName, ref(WID.rec.Name), Locator::Incremental, "", shown}});
    };
    Script s;
    s.window("Widgets by Name")
        .choose("?List", 1)
        .key("B")
        .key("R")
        .key("I")
        .read("bri")
        .key("Q") // nothing begins "BRIQ": refused
        .read("briq")
        .key("Backspace")
        .key("Backspace")
        .read("br")
        .press("&Close");
    run(s, BrowseByName);
    EXPECT_TRUE(has(reading("bri"), "4* brick")) << reading("bri");
    EXPECT_TRUE(has(reading("bri"), "string ?Locator = \"BRI\"")) << reading("bri");
    EXPECT_TRUE(has(reading("briq"), "string ?Locator = \"BRI\"")) << reading("briq");
    EXPECT_TRUE(has(reading("br"), "string ?Locator = \"B\"")) << reading("br");
    EXPECT_TRUE(has(transcript().back(), "beep")) << transcript().back();
}

TEST_F(Reading, AnEntryLocatorMovesToTheFirstRowAtOrAfterTheValue)
{
    addFour();
    configure = [](WindowManager& w, BrowseClass& b) {
        static std::string typed;
        const int entry = w.entry("&Locate:", {ref(typed), "Locate"}, "@s20");
        b.sortOrders({{"", WID.KeyName, ref(WID.rec.Name), Locator::Entry, "", entry}});
    };
    Script s;
    s.window("Widgets by Name").type("Locate", "BZ").read("rows").press("&Close");
    run(s, BrowseByName);
    EXPECT_TRUE(has(reading("rows"), "3* c")) << reading("rows");
}

TEST_F(Reading, AReplacedSortStandsInUntilItIsRestored)
{
    addFour();
    static Action reverse, restore;
    configure = [](WindowManager& w, BrowseClass& b) {
        reverse.feq = w.window().button("Reverse");
        reverse.run = [&b] { b.replaceSort({"", {}, ref(WID.rec.Amount), Locator::None, "-WID:Amount"}); };
        restore.feq = w.window().button("Restore");
        restore.run = [&b] { b.restoreSort(); };
        w.addService(reverse);
        w.addService(restore);
    };
    Script s;
    s.window("Widgets by Name").choose("?List", 2).press("Reverse").read("reversed").press("Restore").read("rows").press("&Close");
    EXPECT_EQ(names(s), "abcd");
    EXPECT_TRUE(has(reading("reversed"), "  1 d |")) << reading("reversed");
    EXPECT_TRUE(has(reading("reversed"), "3* b |")) << reading("reversed");
    EXPECT_TRUE(has(reading("rows"), "2* b |")) << reading("rows");
}

TEST_F(Reading, ANewRecordTakesTheValueOfTheListsRange)
{
    addFour();
    static int32_t parentNumber;
    configure = [](WindowManager&, BrowseClass& b) {
        parentNumber = 40;
        b.range(ref(WID.rec.Number), ref(parentNumber));
        b.updateForm(UpdateWidget);
    };
    Script s;
    s.window("Widgets by Name").press("&Insert").read("rows").press("&Close");
    s.window("Adding a Widget Record").read("form").type("WID:Name", "e").press("&OK");
    EXPECT_EQ(names(s), "de");
    EXPECT_TRUE(has(reading("form"), "entry WID:Number prompt \"N&umber:\" = \"    40\"")) << reading("form");
    EXPECT_EQ(stored().back(), "5 40 e 0");
}

// A list's own columns and record check, through the browse's hooks.
struct FlaggedBrowse : BrowseClass {
    using BrowseClass::BrowseClass;
    Str<3> size;
    int resets = 0;
    bool validateRecord() override { return WID.rec.Number != 20; }
    void setQueueRecord() override { size = WID.rec.Amount.number() > Number(100) ? "BIG" : ""; }
    void resetFromView() override { ++resets; }
};

TEST_F(Reading, HooksComputeColumnsSkipRecordsAndSeeEachReset)
{
    addFour();
    static int resets;
    struct Proc {
        static void run()
        {
            WindowManager w("BrowseFlagged", "Flagged Widgets");
            FlaggedBrowse b(w, widgetFiles());
            b.list({{"Name", ref(WID.rec.Name), "s20", 80}, {"Size", ref(b.size), "s3", 20}});
            b.tabs({{"ByID", WID.KeyID, ref(WID.rec.ID)}, {"ByName", WID.KeyName, ref(WID.rec.Name)}});
            b.standardButtons();
            w.run();
            resets = b.resets;
        }
    };
    Script s;
    s.window("Flagged Widgets").tab("ByName").read("rows").press("&Close");
    run(s, Proc::run);
    EXPECT_TRUE(has(reading("rows"), "  1* a | \n  2 c | BIG\n  3 d | BIG\n")) << reading("rows");
    EXPECT_EQ(resets, 2); // opening, and the change of order
}

} // namespace
