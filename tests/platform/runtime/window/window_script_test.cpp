// Scripts driving a window through each kind of event, in C++ and in JSON.
#include <gtest/gtest.h>

#include "platform/runtime/window/dialogs.h"
#include "platform/runtime/window/headless.h"
#include "platform/runtime/window/threads.h"
#include "sample_window.h"

using namespace crv;

namespace {

void fill(SampleData& d)
{
    d.rows.add({Value(1), Value("Alpha")});
    d.rows.add({Value(2), Value("Beta")});
    d.tree.add({Value("Root"), Value(-1)});
    d.tree.add({Value("Leaf"), Value(2)});
}

Script everyEventScript()
{
    Script s;
    s.window("Sample Window")
        .type("SMP:Number", "42")
        .type("Name", "bad")
        .read("refused")
        .type("Name", "Smith")
        .press("Active")
        .press("&Tab")
        .choose("?List", "Beta", 2)
        .doubleClick("?List", 1, 1)
        .rightClick("?List", 1, 2)
        .clickHeader("?List", 2)
        .columnWidth("?List", 2, 90)
        .drop("?List", {"/tmp/a.pdf", "/tmp/b.pdf"})
        .drag("?List", "?Tree")
        .expand("?Tree", 1)
        .contract("?Tree", 1)
        .choose("SMP:State", "Closed")
        .mouse("?Region", "down", 3, 4)
        .tab("Notes")
        .timers(2)
        .key("Ctrl+'")
        .key("F2")
        .resize(300, 200)
        .iconize()
        .loseFocus()
        .gainFocus()
        .close()
        .read("end")
        .press("OK");
    return s;
}

const std::vector<std::string> kEveryEventLog = {
    "OpenWindow",
    "Accepted SMP:Number = 42",
    "Selected SMP:Name",
    "Accepted SMP:Name = bad",
    "refused SMP:Name",
    "Selected SMP:Name",
    "Accepted SMP:Name = Smith",
    "Selected SMP:Active",
    "Accepted SMP:Active",
    "Accepted SMP:Kind",
    "NewSelection ?List row 2",
    "NewSelection ?List row 1",
    "Accepted ?List double",
    "PreAlertKey ?List Right Click",
    "AlertKey ?List Right Click",
    "HeaderPressed ?List",
    "ColumnResize ?List",
    "Drop ?List ~FILE /tmp/a.pdf,/tmp/b.pdf",
    "Drag ?List AddToList",
    "Drop ?Tree AddToList",
    "Expanded ?Tree",
    "Contracted ?Tree",
    "NewSelection SMP:State row 2",
    "Accepted SMP:State",
    "MouseDown ?Region",
    "TabChanging ?Sheet",
    "NewSelection ?Sheet row 2",
    "Timer",
    "Timer",
    "PreAlertKey SMP:State Ctrl+'",
    "AlertKey SMP:State Ctrl+'",
    "Sized 300x200",
    "Iconized",
    "LoseFocus",
    "GainFocus",
    "CloseWindow refused",
    "Accepted &OK",
    "CloseWindow",
};

} // namespace

TEST(WindowScript, EveryEventKindReachesTheProcedureInOrder)
{
    SampleData d;
    fill(d);
    HeadlessDisplay hd(everyEventScript());
    runMain([&] { SampleWindow(d); });
    hd.check();
    EXPECT_EQ(d.log, kEveryEventLog);
    // Use variables hold what was typed and chosen, through their pictures.
    EXPECT_EQ(d.number, "42");
    EXPECT_EQ(d.name, "Smith");
    EXPECT_EQ(d.active, 1);
    EXPECT_EQ(d.kind, "T");
    EXPECT_EQ(d.state, "C");
    // The tree row was expanded and contracted again through its level field.
    EXPECT_EQ(d.tree.cell(1, 2).text(), "-1");
}

TEST(WindowScript, RefusedEntryKeepsTheFocusAndTheDumpShowsIt)
{
    SampleData d;
    fill(d);
    HeadlessDisplay hd(everyEventScript());
    runMain([&] { SampleWindow(d); });
    std::string expected = R"(window "Sample Window" (SampleWindow)
focus entry SMP:Name prompt "N&ame:"
prompt = "&Number:"
entry SMP:Number prompt "&Number:" = "42"
prompt = "N&ame:"
entry SMP:Name prompt "N&ame:" = "bad"
check SMP:Active "&Active" = "off"
option SMP:Kind "Kind" = ""
radio "&Comma"
radio "&Tab"
list ?List
  header | ID | Name
  1 1 | Alpha
  2 2 | Beta
list ?Tree
  header | Node
  1 + Root
droplist SMP:State = ""
sheet ?Sheet = "General"
tab "General"
tab "Notes"
region ?Region
button "&OK"
button "&Cancel"
)";
    // Line by line, so that a difference names its line.
    auto lines = [](const std::string& s) {
        std::vector<std::string> v;
        size_t p = 0, e;
        while ((e = s.find('\n', p)) != std::string::npos) v.push_back(s.substr(p, e - p)), p = e + 1;
        return v;
    };
    auto got = lines(hd.reading("refused")), want = lines(expected);
    for (size_t i = 0; i < std::max(got.size(), want.size()); ++i)
        EXPECT_EQ(i < got.size() ? got[i] : "<none>", i < want.size() ? want[i] : "<none>") << "line " << i + 1;
    // After the tab change the Notes tab is current: the General tab's region is not shown.
    EXPECT_EQ(hd.reading("end").find("?Region"), std::string::npos);
    EXPECT_NE(hd.reading("end").find("sheet ?Sheet = \"Notes\""), std::string::npos);
    EXPECT_NE(hd.reading("end").find("  1* 1 | Alpha"), std::string::npos) << hd.reading("end");
}

TEST(WindowScript, JsonScriptDoesWhatTheCppScriptDoes)
{
    const char* json = R"({
      "windows": [
        {"window": "SampleWindow", "steps": [
          {"type": "SMP:Number", "text": "42"},
          {"type": "Name", "text": "bad"},
          {"read": "refused"},
          {"type": "Name", "text": "Smith"},
          {"press": "Active"},
          {"press": "&Tab"},
          {"choose": "?List", "text": "Beta", "column": 2},
          {"click": "?List", "row": 1, "column": 1, "mouse": "Double"},
          {"click": "?List", "row": 1, "column": 2, "mouse": "Right"},
          {"click": "?List", "row": 0, "column": 2},
          {"columnwidth": "?List", "column": 2, "width": 90},
          {"drop": "?List", "files": ["/tmp/a.pdf", "/tmp/b.pdf"]},
          {"drag": "?List", "to": "?Tree"},
          {"expand": "?Tree", "row": 1},
          {"contract": "?Tree", "row": 1},
          {"choose": "SMP:State", "text": "Closed"},
          {"mouse": "?Region", "action": "down", "x": 3, "y": 4},
          {"tab": "Notes"},
          {"timers": 2},
          {"key": "Ctrl+'"},
          {"key": "F2"},
          {"resize": true, "width": 300, "height": 200},
          {"iconize": true},
          {"losefocus": true},
          {"gainfocus": true},
          {"close": true},
          {"read": "end"},
          {"press": "OK"}
        ]}
      ]
    })";
    SampleData a, b;
    fill(a), fill(b);
    std::vector<std::pair<std::string, std::string>> readingsA;
    {
        HeadlessDisplay hdA(everyEventScript());
        runMain([&] { SampleWindow(a); });
        readingsA = hdA.readings();
    }
    HeadlessDisplay hdB(Script::fromJson(json));
    runMain([&] { SampleWindow(b); });
    hdB.check();
    EXPECT_EQ(b.log, a.log);
    EXPECT_EQ(hdB.readings(), readingsA);
}

TEST(WindowScript, JsonFaultsAreNamedWithTheirLine)
{
    struct Case {
        const char* json;
        const char* says;
    } cases[] = {
        {R"({"windows": [{"window": "A", "steps": [{"prss": "OK"}]}]})", "unknown key \"prss\""},
        {R"({"windows": [{"window": "A", "steps": [{"press": "OK", "type": "X"}]}]})", "two actions"},
        {"{\"windows\": [\n{\"steps\": []}]}", "line 2"},
        {R"({"windows": [{"window": "A", "steps": [{"timers": 1.5}]}]})", "whole number"},
        {R"({"windows": [)", "JSON line 1"},
        {R"({"windows": [{"window": "A\q"}]})", "bad escape"},
    };
    for (auto& c : cases) {
        try {
            Script::fromJson(c.json);
            ADD_FAILURE() << "accepted " << c.json;
        } catch (const std::invalid_argument& e) {
            EXPECT_NE(std::string(e.what()).find(c.says), std::string::npos) << e.what();
        }
    }
    // Escapes and non-ASCII text come through.
    Script s = Script::fromJson(R"({"windows": [{"window": "Caf\u00e9 \"x\"", "steps": [{"file": null}]}]})");
    EXPECT_EQ(s.windows[0].match, "Caf\xC3\xA9 \"x\"");
    EXPECT_TRUE(s.windows[0].steps[0].cancel);
}

TEST(WindowScript, ScriptThatCannotBeAppliedFailsWithItsReason)
{
    struct Case {
        const char* name;
        Script script;
        const char* says;
    };
    std::vector<Case> cases;
    {
        Script s;
        s.window("Sample Window").press("&Delete");
        cases.push_back({"no such control", s, "no control \"&Delete\""});
    }
    {
        Script s;
        s.window("Sample Window").press("OK");
        s.window("Never Shown");
        cases.push_back({"window never comes up", s, "window \"Never Shown\" never came up"});
    }
    {
        Script s;
        s.window("Sample Window").answer("Yes");
        cases.push_back({"answer for a box that does not come up", s, "no such box came up"});
    }
    {
        Script s;
        s.window("Sample Window").choose("?List", 7);
        cases.push_back({"no such row", s, "has 2 rows, no row 7"});
    }
    {
        Script s;
        s.window("Sample Window").key("Hyper+Q");
        cases.push_back({"unknown key", s, "unknown key"});
    }
    {
        Script s;
        s.window("Sample Window").drop("SMP:Number", {"/tmp/x"});
        cases.push_back({"drop refused", s, "does not accept drops of \"~FILE\""});
    }
    for (auto& c : cases) {
        SampleData d;
        fill(d);
        d.closeRefusals = 0;
        HeadlessDisplay hd(c.script);
        hd.timerLimit = 5;
        try {
            runMain([&] { SampleWindow(d); });
            hd.check();
            ADD_FAILURE() << c.name << ": no failure";
        } catch (const ScriptError& e) {
            EXPECT_NE(std::string(e.what()).find(c.says), std::string::npos) << c.name << ": " << e.what();
        }
    }
}

TEST(WindowScript, WindowWaitingForInputThatNeverComesFailsInsteadOfHanging)
{
    Script s;
    s.window("Plain").read("start");
    HeadlessDisplay hd(s);
    try {
        runMain([] {
            Window w("Plain", "Plain");
            w.button("&OK");
            w.open();
            while (w.accept()) {
            }
        });
        FAIL() << "no failure";
    } catch (const ScriptError& e) {
        EXPECT_NE(std::string(e.what()).find("window \"Plain\" waits for input and its script has no more steps"), std::string::npos) << e.what();
    }
}

TEST(WindowScript, NestedWindowTakesItsOwnStepsAndTheOuterOneRegainsFocus)
{
    Script s;
    s.window("Outer").press("Open").answer("OK").press("Quit");
    s.window("DetailWindow").type("Amount", "12").press("OK");
    HeadlessDisplay hd(s);
    std::vector<std::string> log;
    crv::Str<8> amount;
    runMain([&] {
        Window w("OuterWindow", "Outer");
        int open = w.button("&Open"), quit = w.button("&Quit");
        w.open();
        while (w.accept()) {
            log.push_back("outer " + eventName(w.event()));
            if (w.event() == event::Accepted && w.field() == open) {
                Window d("DetailWindow", "Detail");
                d.prompt("&Amount:");
                d.entry({ref(amount), "LOC:Amount"}, "@s8");
                int ok = d.button("OK");
                d.open();
                while (d.accept())
                    if (d.event() == event::Accepted && d.field() == ok) d.close();
                message("Saved " + amount.str(), "Note", Icon::Information);
            }
            if (w.event() == event::Accepted && w.field() == quit) w.close();
        }
    });
    hd.check();
    EXPECT_EQ(log, (std::vector<std::string>{"outer OpenWindow", "outer Accepted", "outer GainFocus", "outer Accepted"}));
    EXPECT_EQ(hd.transcript(), (std::vector<std::string>{"message \"Note\" information \"Saved 12\" [&OK] -> &OK"}));
}
