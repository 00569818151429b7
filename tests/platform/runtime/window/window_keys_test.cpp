// Key alerts, key injection and the runtime's own handling of keys.
#include <gtest/gtest.h>

#include <functional>

#include "platform/runtime/values/str.h"
#include "platform/runtime/window/dialogs.h"
#include "platform/runtime/window/headless.h"
#include "platform/runtime/window/keys.h"
#include "platform/runtime/window/threads.h"
#include "platform/runtime/window/window.h"

using namespace crv;

TEST(WindowKeys, NamesAndCodes)
{
    struct Case {
        const char* name;
        int code;
    } cases[] = {
        {"Tab", 9}, {"Enter", 13}, {"Left", 37}, {"Up", 38}, {"Right", 39}, {"Down", 40}, {"Shift+Tab", 265},
        {"Shift+Enter", 269}, {"Shift+Shift", 272}, {"F2", 113}, {"F7", 118}, {"Ctrl+'", 734}, {"Esc", 27},
        {"ctrl+alt+d", 0x200 + 0x400 + 'D'}, {"Right Click", 2}, {"Double Click", 5}, {"Shift+Left Click", 257},
        {"Ctrl+Left Click", 513}, {"Ctrl+Right", 0x200 + 39},
    };
    for (auto& c : cases) {
        EXPECT_EQ(keyCode(c.name), c.code) << c.name;
        EXPECT_EQ(keyCode(keyName(c.code)), c.code) << keyName(c.code);
    }
    EXPECT_FALSE(keyCode("F13"));
    EXPECT_FALSE(keyCode("Hyper+A"));
}

TEST(WindowKeys, AlertsReachTheFocusedControlAndInjectedKeysMoveTheFocus)
{
    Script s;
    s.window("Nav")
        .key("Enter")      // alerted on A: the procedure presses Tab
        .key("Enter")      // B has no alert and the window no default button: nothing
        .key("Shift+Tab")  // back to A
        .key("Down")       // alerted on A again
        .key("Tab")        // to the spin box
        .key("Up")         // the spin box's own: its value goes up one step
        .key("Tab")        // to the button
        .key("Enter");     // presses it
    HeadlessDisplay hd(s);
    std::vector<std::string> log;
    int32_t a = 0, b = 0, spin = 1;
    runMain([&] {
        Window w("Nav", "Nav");
        int fa = w.entry({ref(a), "A"}, "@n3"), fb = w.entry({ref(b), "B"}, "@n3");
        int fs = w.spin({ref(spin), "Spin"}, "@n3", Number(0), Number(9));
        int ok = w.button("&OK");
        w.ctl(fa).alert(key::Enter);
        w.ctl(fa).alert(key::Down);
        (void)fb, (void)fs;
        w.open();
        while (w.accept()) {
            const Control& c = w.ctl(w.field() ? w.field() : 1);
            switch (w.event()) {
            case event::AlertKey:
                log.push_back("alert " + c.use.name + " " + keyName(w.keyCode()));
                w.pressKey(key::Tab);
                break;
            case event::Selected: log.push_back("selected " + c.use.name); break;
            case event::NewSelection: log.push_back("new selection " + c.use.name + " " + std::to_string(spin)); break;
            case event::Accepted:
                log.push_back("accepted " + c.text);
                if (w.field() == ok) w.close();
                break;
            default: break;
            }
        }
    });
    hd.check();
    EXPECT_EQ(log, (std::vector<std::string>{"alert A Enter", "selected B", "selected A", "alert A Down", "selected B",
                                             "selected Spin", "new selection Spin 2", "selected ", "accepted &OK"}));
}

TEST(WindowKeys, RightClickAlertSelectionAndPopupLetAWindowCutText)
{
    Script s;
    s.window("Memo").selectText("LOC:Memo", 1, 6).rightClick("LOC:Memo").popup("Cu&t").read("after").close();
    HeadlessDisplay hd(s);
    Str<20> memo("Hello World");
    runMain([&] {
        Window w("Memo", "Memo");
        w.button("&OK");
        int f = w.entry({ref(memo), "LOC:Memo"}, "@s20");
        w.alert(key::MouseRight);
        w.open();
        while (w.accept()) {
            if (w.event() != event::AlertKey || w.keyCode() != key::MouseRight || w.focus() != f) continue;
            const Control& c = w.ctl(f);
            std::string text = c.shown;
            if (popup("&Copy|Cu&t|&Paste") == 2) {
                setClipboard(text.substr(c.selStart - 1, c.selEnd - c.selStart + 1));
                w.change(f, Value(text.substr(c.selEnd)));
            }
        }
    });
    hd.check();
    EXPECT_EQ(clipboard(), "Hello ");
    EXPECT_EQ(memo, "World");
    EXPECT_NE(hd.reading("after").find("entry LOC:Memo = \"World\""), std::string::npos) << hd.reading("after");
}

TEST(WindowKeys, HeaderClickAlertedOnAListEndsOnTheRegionPutUnderTheMouse)
{
    Script s;
    s.window("Sort").clickHeader("?List", 2).clickHeader("?List", 1, "Ctrl+Left").click("?List", 1, 1).close();
    HeadlessDisplay hd(s);
    TableRows rows;
    rows.add({Value("a"), Value("b")});
    std::vector<std::string> log;
    runMain([&] {
        Window w("Sort", "Sort");
        int list = w.list({}, "40L~First~@s10@50L~Second~@s10@", &rows);
        Control& l = w.ctl(list);
        l.label = "?List", l.x = 10, l.y = 20, l.width = 90, l.height = 60;
        l.alert(key::MouseLeft);
        w.alert(key::CtrlMouseLeft);
        int region = w.region();
        w.ctl(region).hide = true;
        w.open();
        while (w.accept()) {
            Control& lc = w.ctl(list);
            if (w.event() == event::AlertKey && w.field() == list && lc.mouseRow == 0) {
                // A pressed-looking region over the clicked header cell.
                Control& r = w.ctl(region);
                r.x = lc.x, r.y = lc.y, r.width = lc.columns[0].width, r.height = lc.headerHeight;
                if (lc.mouseCol == 2) r.x += lc.columns[0].width, r.width = lc.columns[1].width;
                r.hide = false;
                log.push_back("press " + std::to_string(lc.mouseCol) + " " + keyName(w.keyCode()));
            } else if (w.event() == event::AlertKey)
                log.push_back("row " + std::to_string(lc.mouseRow));
            if (w.event() == event::MouseUp && w.field() == region) {
                w.ctl(region).hide = true;
                log.push_back("release over " + std::to_string(lc.mouseCol));
            }
        }
    });
    hd.check();
    EXPECT_EQ(log, (std::vector<std::string>{"press 2 Left Click", "release over 2", "press 1 Ctrl+Left Click",
                                             "release over 1", "row 1"}));
}

// Enter in an entry accepts it and presses the default button, but an entry the window acts on
// by itself (a search that keeps the focus, a refused value) does only that.
TEST(WindowKeys, EnterInAnEntryThatTheWindowActsOnDoesNotPressTheDefaultButton)
{
    struct Case {
        const char* what;
        std::function<void(WindowScript&)> act;
        std::vector<std::string> log;
    };
    const std::vector<Case> cases = {
        {"a plain entry", [](WindowScript& w) { w.enter("Amount", "12"); },
         {"accepted Amount Enter", "selected Search", "accepted Next>> Enter"}},
        {"the search entry", [](WindowScript& w) { w.enter("Search", "Smith"); },
         {"selected Search", "accepted Search Enter", "searched Smith", "selected Search"}},
        {"the search entry left by Tab", [](WindowScript& w) { w.type("Search", "Smith"); },
         {"selected Search", "accepted Search", "searched Smith", "selected Search"}},
    };
    for (const Case& c : cases) {
        Script s;
        WindowScript& steps = s.window("Steps");
        c.act(steps);
        steps.close();
        HeadlessDisplay hd(s);
        std::vector<std::string> log;
        Str<10> amount, search;
        runMain([&] {
            Window w("Steps", "Steps");
            const int fa = w.entry({ref(amount), "Amount"}, "@s10");
            const int fs = w.entry({ref(search), "Search"}, "@s10");
            const int next = w.button("Next>>");
            w.ctl(next).isDefault = true;
            (void)fa;
            w.open();
            while (w.accept()) {
                const Control& ctl = w.ctl(w.field() ? w.field() : 1);
                const std::string name = ctl.use.name.empty() ? ctl.text : ctl.use.name;
                if (w.event() == event::Selected && w.field()) log.push_back("selected " + name);
                if (w.event() != event::Accepted) continue;
                log.push_back("accepted " + name + (w.keyCode() == key::Enter ? " Enter" : ""));
                if (w.field() == fs) {
                    log.push_back("searched " + std::string(search.clip()));
                    w.select(fs); // the search keeps the focus for the next one
                }
            }
        });
        hd.check();
        EXPECT_EQ(log, c.log) << c.what;
    }
}

// Enter on a list's row opens it as a double click does, unless a button is the window's default.
TEST(WindowKeys, EnterOnAListRowDoesWhatADoubleClickOnItDoesWhereNoButtonIsTheDefault)
{
    for (bool withDefault : {false, true}) {
        Script s;
        s.window("Accounts").choose("?List", 2).key("Enter").close();
        HeadlessDisplay hd(s);
        std::vector<std::string> log;
        TableRows rows;
        rows.add({Value("1000"), Value("Cash")});
        rows.add({Value("1010"), Value("Payroll Cash")});
        runMain([&] {
            Window w("Accounts", "Accounts");
            const int list = w.list({}, "40L~Account~@s10@50L~Name~@s20@", &rows);
            w.ctl(list).label = "?List";
            w.ctl(list).alert(key::MouseLeft2);
            const int open = w.button("&Reconcile");
            w.ctl(open).isDefault = withDefault;
            w.open();
            while (w.accept()) {
                if (w.event() == event::AlertKey && w.field() == list && w.keyCode() == key::MouseLeft2)
                    log.push_back("double click on row " + std::to_string(w.ctl(list).mouseRow) + " zone " +
                                  std::to_string(w.ctl(list).mouseZone));
                if (w.event() == event::Accepted && w.field() == open) log.push_back("reconcile");
            }
        });
        hd.check();
        EXPECT_EQ(log, std::vector<std::string>{withDefault ? "reconcile" : "double click on row 2 zone 0"}) << withDefault;
    }
}

// A wizard's steps turn only by its own buttons: a press on a step's tab does nothing.
TEST(WindowKeys, TheTabsOfAWizardTurnOnlyByTheProgram)
{
    Script s;
    s.window("Wizard").tab("Step 3").read("pressed").press("&Next>>").read("next").close();
    HeadlessDisplay hd(s);
    std::vector<size_t> shown;
    runMain([&] {
        Window w("Wizard", "Wizard");
        const int sheet = w.sheet();
        w.ctl(sheet).wizard = true;
        w.inside(sheet);
        for (const char* step : {"Step 1", "Step 2", "Step 3"}) w.tab(step);
        w.inside(0);
        const int next = w.button("&Next>>");
        w.open();
        while (w.accept()) {
            if (w.event() == event::Accepted && w.field() == next) w.select(sheet, w.ctl(sheet).selected + 1);
            if (w.event() == event::NewSelection && w.field() == sheet) shown.push_back(w.ctl(sheet).selected);
        }
        shown.push_back(w.ctl(sheet).selected);
    });
    hd.check();
    EXPECT_EQ(shown.back(), 2u) << "Next moved one step; the tab pressed moved none";
}
