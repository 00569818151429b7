// What a list/form pair gets from the framework besides the basic requests: a new record
// primed from the list's range, the coded-entry check, the standard form buttons and the
// cancel that does not ask, remembered entries, icon columns.
#include <unistd.h>

#include <filesystem>

#include "platform/framework/browse/browse_class.h"
#include "platform/framework/services/auto_entry_class.h"
#include "platform/framework/window/coded_entry.h"
#include "platform/framework/window/form_manager.h"
#include "platform/kits/autoentry/auto_entry.h"
#include "platform/runtime/values/text.h"
#include "tests/platform/framework/window/widget_fixture.h"

using namespace crv;
using namespace crv::test;
using crvdata::Request;
using crvdata::Response;
namespace fs = std::filesystem;

namespace {

using FormKit = WidgetTest;

int32_t shownNumber = 20;

void BrowseByNumber()
{
    WindowManager w("BrowseByNumber", "Widgets by Number");
    BrowseClass b(w, widgetFiles());
    b.list({{"ID", ref(WID.rec.ID), "n6", 30, 'R'}, {"Name", ref(WID.rec.Name), "s20", 80}});
    b.sortOrders({{"", WID.KeyID, {}, Locator::None}});
    b.range(ref(WID.rec.Number), ref(shownNumber));
    b.standardButtons();
    b.updateForm(UpdateWidget);
    w.run();
}

TEST_F(FormKit, AnInsertFromARangedListStartsWithTheRangeValueThatTheFormsClearWouldWipe)
{
    addThree();
    Script s;
    s.window("Widgets by Number").press("&Insert").read("after").press("&Close");
    s.window("Adding a Widget Record").read("form").type("WID:Name", "Delta").press("&OK");
    run(s, BrowseByNumber);
    EXPECT_TRUE(has(reading("form"), "= \"    20\"")) << reading("form");
    EXPECT_TRUE(has(reading("after"), "2* 4 | Delta")) << reading("after");
    EXPECT_EQ(stored().back(), "4 20 Delta 0");
}

Str<20> code;
int afters = 0;

// An entry that must name a widget, with the widget list as its pick list.
void PickCode()
{
    WindowManager w("PickCode", "Pick a Code");
    w.procedure(1, BrowseWidgets);
    CodedEntry c;
    c.entry = w.entry("&Code:", {ref(code), "Code"}, "@s20");
    c.lookup = w.window().button("...");
    w.window().ctl(c.lookup).label = "?Lookup";
    Str<20> other;
    w.entry("&Other:", {ref(other), "Other"}, "@s20"); // where the focus goes after an accept that stands
    c.pickList = 1;
    c.blank = [] { return code.blank(); };
    c.found = [] {
        WID.clear();
        WID.rec.Name = code;
        return widgetFiles().tryFetch(WID.KeyName) == 0;
    };
    c.prime = [] { WID.rec.Name = code; };
    c.take = [] { code = WID.rec.Name; };
    c.after = [] { ++afters; };
    w.addService(c);
    w.run();
}

TEST_F(FormKit, ACodedEntryStandsWhenFoundPicksWhenNotAndRefusesWhenThePickIsCancelled)
{
    addThree();
    const struct {
        const char* name;
        const char* typed;
        const char* pick; // the pick list's answer: a row to select, "" to close it, null: not opened
        const char* left;
        int afters;
        bool refused;
    } cases[] = {
        {"found in either case", "bravo", nullptr, "bravo", 1, false},
        {"blank", "", nullptr, "", 1, false},
        {"chosen", "zzz", "3", "beta", 1, false},
        {"cancelled", "zzz", "", "zzz", 0, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        code = "";
        afters = 0;
        Script s;
        s.window("Pick a Code").type("Code", c.typed).read("after").close();
        if (c.pick && *c.pick)
            s.window("Browse the Widget File").choose("?List", std::stoi(c.pick)).press("&Select");
        else if (c.pick)
            s.window("Browse the Widget File").press("&Close");
        run(s, PickCode);
        EXPECT_EQ(code.str(), c.left);
        EXPECT_EQ(afters, c.afters);
        EXPECT_EQ(has(reading("after"), "focus entry Code"), c.refused) << reading("after");
    }
    // A refusal does not hold over the next accept of the same window.
    code = "";
    afters = 0;
    Script again;
    again.window("Pick a Code").type("Code", "zzz").type("Code", "bravo").close();
    again.window("Browse the Widget File").press("&Close");
    run(again, PickCode);
    EXPECT_EQ(afters, 1);
    // The look-up button opens the pick list whatever the entry holds.
    code = "";
    afters = 0;
    Script s;
    s.window("Pick a Code").type("Code", "bravo").press("?Lookup").close();
    s.window("Browse the Widget File").choose("?List", 1).press("&Select");
    run(s, PickCode);
    EXPECT_EQ(code.str(), "alpha");
    EXPECT_EQ(afters, 2);
}

bool asking = true;

void UpdateName()
{
    FormManager f("UpdateName", "Update the Widget File", widgetFiles());
    f.changeTitle = "Changing a Widget Record";
    f.cancelAsks = asking;
    f.entry("&Name:", {ref(WID.rec.Name), "WID:Name"}, "@s20");
    f.standardButtons();
    f.run();
}

TEST_F(FormKit, StandardButtonsAndACancelThatNeedNotAsk)
{
    addThree();
    for (bool ask : {true, false}) {
        SCOPED_TRACE(ask);
        asking = ask;
        WID.set(WID.KeyID);
        WID.next();
        WID.next();
        Script s;
        auto& form = s.window("Changing a Widget Record").read("form").type("WID:Name", "Changed").press("&Cancel");
        if (ask)
            form.answer("&Yes", "Are you sure you want to cancel?");
        EXPECT_EQ(run(s, UpdateName, Request::Change), Response::Cancelled);
        for (const char* button : {"button \"&OK\"", "button \"&Cancel\"", "button \"&Help\""})
            EXPECT_TRUE(has(reading("form"), button)) << reading("form");
        EXPECT_EQ(transcript().size(), ask ? 1u : 0u);
        EXPECT_EQ(stored()[1], "2 20 Bravo 20");
    }
    // The ditto key is registered for every input control.
    WID.set(WID.KeyID);
    WID.next();
    Script s;
    s.window("Changing a Widget Record").type("WID:Name", "Alpha2").press("&OK");
    run(s, UpdateName, Request::Change);
    Value saved;
    ASSERT_TRUE(history::recall("UpdateName", "WID:Name", saved));
    EXPECT_EQ(saved.text().substr(0, 6), "Alpha2");
}

TEST_F(FormKit, RememberedEntriesAreKeptUnderTheProcedure)
{
    const fs::path file = fs::temp_directory_path() / ("EasyAutoEntry_form_" + std::to_string(::getpid()) + ".cvd");
    AutoEntry store;
    ASSERT_TRUE(store.open(file)) << store.error();
    setAutoEntryStore(&store);
    auto proc = [] {
        WindowManager w("UpdateMemo", "Update the Memo");
        w.remembered = {w.entry("&Name:", {ref(code), "Code"}, "@s20")};
        w.entry("&Other:", {ref(WID.rec.Name), "WID:Name"}, "@s20");
        w.run();
    };
    Script s;
    s.window("Update the Memo").type("Code", "Concrete pour").type("WID:Name", "Not kept").close();
    run(s, proc);
    EXPECT_EQ(store.suggestions("UpdateMemo", "Code", ""), std::vector<std::string>{"Concrete pour"});
    EXPECT_TRUE(store.suggestions("UpdateMemo", "WID:Name", "").empty());
    setAutoEntryStore(nullptr);
    store.close();
    fs::remove(file);
}

struct IconSeen {
    std::vector<int> icons;
    std::vector<std::string> cells;
    bool locatesOnName = false;
} seen;

void BrowseWithIcons()
{
    WindowManager w("BrowseIcons", "Widgets with Icons");
    struct Icons : BrowseClass {
        using BrowseClass::BrowseClass;
        uint8_t icon = 0;
        void setQueueRecord() override { icon = WID.rec.Amount.number() < Number(100) ? 1 : 2; }
    } b(w, widgetFiles());
    b.list({{"", {}, "s1", 12, 'L', ref(b.icon)}, {"Name", ref(WID.rec.Name), "s20", 80}});
    b.sortOrders({{"", WID.KeyID, {}, Locator::None}});
    struct Look : WindowService {
        Icons& b;
        explicit Look(Icons& b) : b(b) {}
        void opened(WindowManager& m) override
        {
            const Control& c = m.window().ctl(b.listFeq());
            for (size_t r = 1; r <= b.rows().rowCount(); ++r) {
                seen.icons.push_back(int(b.rows().cell(r, size_t(c.columns[0].iconField())).number().toInt()));
                seen.cells.push_back(c.cellText(r, 1) + "/" + clip(c.cellText(r, 2)));
            }
            // The column after the icon column is still found by its field.
            b.sortByExpression("+UPPER(WID:Name)");
            seen.locatesOnName = b.sortOrder().locate.ptr == &WID.rec.Name;
            m.close();
        }
    } look(b);
    w.addService(look);
    w.run();
}

TEST_F(FormKit, AnIconColumnCarriesEachRowsIconBesideItsValue)
{
    addThree();
    seen = {};
    run(Script(), BrowseWithIcons);
    EXPECT_EQ(seen.icons, (std::vector<int>{1, 1, 2}));
    EXPECT_EQ(seen.cells, (std::vector<std::string>{" /alpha", " /Bravo", " /beta"}));
    EXPECT_TRUE(seen.locatesOnName);
}

} // namespace
