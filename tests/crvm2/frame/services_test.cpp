// The window services on one test window, driven through headless scripts as a user would.
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <tuple>

#include "crvm2/frame/clipboard_menu.h"
#include "crvm2/frame/column_fit.h"
#include "crvm2/frame/field_navigator.h"
#include "crvm2/frame/header_sort.h"
#include "platform/framework/window/window_manager.h"
#include "platform/runtime/values/str.h"
#include "platform/runtime/window/dialogs.h"
#include "platform/runtime/window/headless.h"
#include "platform/runtime/window/rows.h"
#include "platform/runtime/window/threads.h"

using namespace crvm2;
using crv::Script;

namespace {

// A window with one control of every kind the navigator knows, a sortable and fittable list,
// and the clipboard menu, installed in the order every window installs them.
struct TestWindow : crv::WindowManager {
    crv::Str<20> name = "Alpha", code = "BETA";
    int32_t count = 5;
    crv::Str<200> notes, memo;
    int check = 0;
    crv::TableRows rows{{"DATE", "AMOUNT", "NAME"}};
    int eName, eCode, spin, multi, single, list, check1, ok, other, accepted = 0;
    int focusAtStart = 0;
    std::vector<std::string> sorts;
    std::vector<crv::ListColumn> columnsAtEnd;
    HeaderSortClass sort{window()};
    FieldNavigatorClass nav{window()};
    ColumnFitClass fit{window()};
    ClipboardMenuService clip;

    TestWindow() : WindowManager("TestServices", "Test Services")
    {
        crv::Window& w = window();
        eName = entry("&Name:", {crv::ref(name), "TST:Name"}, "@s20");
        eCode = entry("&Code:", {crv::ref(code), "TST:Code"}, "@s20");
        w.ctl(eCode).upper = true;
        spin = w.spin({crv::ref(count), "TST:Count"}, "@n3", crv::Number(0), crv::Number(10));
        multi = w.textBox({crv::ref(notes), "TST:Notes"});
        w.ctl(multi).singleLine = false;
        single = w.textBox({crv::ref(memo), "TST:Memo"});
        rows.add({crv::Value(80000), crv::Value(12), crv::Value("smith")});
        rows.add({crv::Value(80002), crv::Value(7), crv::Value("Adams")});
        rows.add({crv::Value(80001), crv::Value(30), crv::Value("jones and sons")});
        list = w.list({}, "40L(2)M~Date~@d1@#1#40R(2)M~Amount~@n10.2@#2#60L(2)M~Name~@s30@#3#", &rows);
        w.ctl(list).label = "?List";
        w.ctl(list).x = 10, w.ctl(list).y = 60, w.ctl(list).width = 140, w.ctl(list).height = 50;
        check1 = w.check("&Active", {crv::ref(check), "TST:Active"});
        ok = w.button("&OK");
        other = w.button("&Other");
        for (int f : {eName, eCode, spin})
            w.ctl(f).x = 40, w.ctl(f).y = 10 * f, w.ctl(f).width = 60, w.ctl(f).height = 10;
        w.ctl(ok).x = 10, w.ctl(ok).y = 120, w.ctl(ok).width = 40, w.ctl(ok).height = 14;

        sort.init(rows, list);
        sort.onSort = [this](const std::string& e) { sorts.push_back(e); };
        fit.addListBox(list, rows);
        addService(sort);
        addService(nav);
        addService(fit);
        addService(clip);
    }
    void open() override
    {
        WindowManager::open();
        if (focusAtStart) window().select(focusAtStart);
    }
    int takeAccepted() override
    {
        if (field() == ok || field() == other) ++accepted;
        return WindowManager::takeAccepted();
    }
    int kill() override
    {
        columnsAtEnd = window().ctl(list).columns;
        return WindowManager::kill();
    }
};

// Runs the test window through the script's steps; returns the window's state at the end.
struct Session {
    crv::HeadlessDisplay display;
    std::optional<TestWindow> w;
    std::string last;

    Session(Script s, std::function<void(TestWindow&)> setup = {}) : display(std::move(s))
    {
        crv::runMain([&] {
            w.emplace();
            if (setup) setup(*w);
            w->run();
        });
        last = display.readings().empty() ? "" : display.readings().back().second;
    }
};

std::string focusLine(const std::string& reading)
{
    size_t p = reading.find("\nfocus ");
    return p == std::string::npos ? "" : reading.substr(p + 1, reading.find('\n', p + 1) - p - 1);
}

// ---- Keyboard navigation ----

TEST(FieldNavigator, EnterAndArrowsMoveTheFocusByKindOfControl)
{
    struct Case {
        const char* from; // the control that has the focus
        const char* key;
        const char* focusAfter; // what the focus line names afterwards
    } cases[] = {
        {"TST:Name", "Enter", "entry TST:Code"},
        {"TST:Name", "Down", "entry TST:Code"},
        {"TST:Code", "Up", "entry TST:Name"},
        {"TST:Name", "Right", "entry TST:Name"}, // the caret moves
        {"TST:Code", "Left", "entry TST:Code"},
        {"TST:Count", "Enter", "text TST:Notes"},
        {"TST:Count", "Up", "spin TST:Count"}, // the spin box steps
        {"TST:Notes", "Enter", "text TST:Notes"}, // a new line of its own
        {"TST:Notes", "Down", "text TST:Notes"},
        {"TST:Memo", "Enter", "list ?List"},
        {"TST:Memo", "Up", "text TST:Notes"},
        {"?List", "Right", "check TST:Active"},
        {"?List", "Left", "text TST:Memo"},
        {"?List", "Down", "list ?List"}, // moves within the list
        {"TST:Active", "Enter", "button \"&OK\""},
        {"&OK", "Down", "button \"&Other\""},
        {"&Other", "Up", "button \"&OK\""},
    };
    for (const Case& c : cases) {
        Script s;
        s.window("Test Services").key(c.key).read("after").close();
        Session r(s, [&](TestWindow& w) {
            for (auto& ctl : w.window().controls())
                if (ctl.use.name == c.from || ctl.text == c.from || ctl.label == c.from) w.focusAtStart = ctl.feq;
        });
        EXPECT_EQ(focusLine(r.last).rfind(std::string("focus ") + c.focusAfter, 0), 0u)
            << c.from << " + " << c.key << ": " << focusLine(r.last);
    }
}

TEST(FieldNavigator, SpinKeepsUpAndDownAndButtonsKeepEnter)
{
    Script s;
    s.window("Test Services").key("Up").key("Up").read("spun").close();
    Session r(s, [](TestWindow& w) { w.focusAtStart = w.spin; });
    EXPECT_EQ(r.w->count, 7);

    Script b;
    b.window("Test Services").key("Enter").close();
    Session rb(b, [](TestWindow& w) { w.focusAtStart = w.ok; });
    EXPECT_EQ(rb.w->accepted, 1);
}

TEST(FieldNavigator, AnExcludedControlKeepsEveryKeysOwnMeaning)
{
    Script s;
    s.window("Test Services").key("Down").key("Enter").read("after").close();
    Session r(s, [](TestWindow& w) {
        w.nav.addExcluded(w.eName);
        w.nav.addExcluded(w.eName);
        w.focusAtStart = w.eName;
    });
    EXPECT_EQ(r.w->nav.excludedControls().size(), 1u);
    EXPECT_EQ(focusLine(r.last).rfind("focus entry TST:Name", 0), 0u) << focusLine(r.last);
}

// ---- Column fitting ----

TEST(ColumnFit, ADividerDoubleClickFitsTheColumnToItsWidestText)
{
    Script s;
    s.window("Test Services").clickDivider("?List", 3).close();
    Session r(s);
    // "jones and sons" is 14 characters at 4 units each, plus twice the indent of 2, plus 1.
    EXPECT_EQ(r.w->columnsAtEnd[2].width, 14 * 4 + 4 + 1);
    EXPECT_EQ(r.w->columnsAtEnd[0].width, 40);
}

// A window that takes a list's double-click for itself (marking a row) and has no fitter of its
// own: the module's divider fitting fits the column, and the window's double-click does not run.
TEST(ColumnFit, EveryListWhoseDoubleClickTheWindowTakesFitsOnItsDivider)
{
    struct Marking : crv::WindowManager {
        crv::TableRows rows{{"MARK", "NAME"}};
        int list = 0;
        std::vector<int> marked;
        int widthAtEnd = 0;
        Marking() : WindowManager("Marking", "Marking")
        {
            rows.add({crv::Value("N"), crv::Value("Harbor Lumber and Supply")});
            list = window().list({}, "20L(2)@s1@#1#40L(2)M~Name~@s40@#2#", &rows);
            window().ctl(list).label = "?List";
            window().ctl(list).alert(crv::key::MouseLeft2);
        }
        int takeFieldEvent() override
        {
            crv::Window& w = window();
            if (w.field() == list && w.event() == crv::event::AlertKey && w.keyCode() == crv::key::MouseLeft2) {
                marked.push_back(w.ctl(list).mouseRow);
                return crv::level::Notify;
            }
            return WindowManager::takeFieldEvent();
        }
        int kill() override
        {
            widthAtEnd = window().ctl(list).columns[1].width;
            return WindowManager::kill();
        }
    };
    installDividerFit();
    Script s;
    s.window("Marking").clickDivider("?List", 2).doubleClick("?List", 1, 2).close();
    crv::HeadlessDisplay display(s);
    std::vector<int> marked;
    int width = 0;
    crv::runMain([&] {
        Marking m;
        m.run();
        marked = m.marked, width = m.widthAtEnd;
    });
    removeDividerFit();
    display.check();
    EXPECT_EQ(width, 24 * 4 + 4 + 1) << "fitted to \"Harbor Lumber and Supply\"";
    EXPECT_EQ(marked, std::vector<int>{1}) << "only the double-click on the row marks it";
}

TEST(ColumnFit, TheHeaderDecidesWhenTheRowsAreShorter)
{
    Script s;
    s.window("Test Services").clickDivider("?List", 2).close();
    Session r(s);
    // "Amount": 6 characters, + 2, + twice the header indent (none).
    EXPECT_EQ(r.w->columnsAtEnd[1].width, 6 * 4 + 2);
}

TEST(ColumnFit, BodyDoubleClicksHiddenAndFixedColumnsAreLeftAlone)
{
    Script s;
    s.window("Test Services").doubleClick("?List", 2, 3).clickDivider("?List", 1).clickDivider("?List", 2).close();
    Session r(s, [](TestWindow& w) {
        w.window().ctl(w.list).columns[0].resizable = false;
        w.window().ctl(w.list).columns[1].width = 0;
    });
    EXPECT_EQ(r.w->columnsAtEnd[2].width, 60);
    EXPECT_EQ(r.w->columnsAtEnd[0].width, 40);
    EXPECT_EQ(r.w->columnsAtEnd[1].width, 0);
}

TEST(ColumnFit, AGroupsWidthIsTheSumOfItsColumns)
{
    Script s;
    s.window("Test Services").clickDivider("?List", 3).close();
    Session r(s, [](TestWindow& w) {
        for (int c : {1, 2}) w.window().ctl(w.list).columns[size_t(c)].group = 1;
    });
    EXPECT_EQ(r.w->columnsAtEnd[2].groupWidth, 40 + 14 * 4 + 5);
}

TEST(ColumnFit, StyleFontsAndEveryIndentWidenTheColumn)
{
    crv::Window w("FitStyles", "Fit Styles");
    crv::TableRows rows{{"NAME", "STYLE"}};
    rows.add({crv::Value("abcd"), crv::Value(0)});
    rows.add({crv::Value("abc"), crv::Value(2.7)}); // style 2, fraction cut off
    const int list = w.list({}, "40L(1)MY~Nm~L(1)@s20@", &rows);
    w.ctl(list).styles[2] = crv::Font{"", 16, -1, 0, 0}; // only the size is set
    w.ctl(list).styles[3] = crv::Font{"", 40, -1, 0, 0};
    crv::ListColumn& col = w.ctl(list).columns[0];
    col.indents[1] = 3; // a right indent beside the format's left one
    col.headerIndents[2] = 5;
    ColumnFitClass fit(w);
    fit.addListBox(list, rows);
    fit.fitColumn(list, 1);
    // "abc" at 16 points is 24 units against "abcd" at 8 points, 16; the indents 1 and 3
    // count twice each: 24 + 8 + 1. The header "Nm": 8 + 2 + twice 1 + 5, 22.
    EXPECT_EQ(w.ctl(list).columns[0].width, 33);
    rows.row(2)[1] = crv::Value(3);
    fit.fitColumn(list, 1);
    EXPECT_EQ(w.ctl(list).columns[0].width, 60 + 8 + 1);
}

// ---- Header sorting ----

std::string headerLine(const std::string& reading)
{
    size_t p = reading.find("  header |");
    return p == std::string::npos ? "" : reading.substr(p + 2, reading.find('\n', p) - p - 2);
}

TEST(HeaderSort, ClicksSortReverseAndAddColumnsWithTheirMarks)
{
    Script s;
    s.window("Test Services")
        .clickHeader("?List", 1).read("date up")
        .clickHeader("?List", 1).read("date down")
        .clickHeader("?List", 3).read("name")
        .clickHeader("?List", 1).clickHeader("?List", 2, "Ctrl+Left").read("two")
        .clickHeader("?List", 1, "Ctrl+Left").read("date reversed")
        .clickHeader("?List", 2, "Shift+Left").read("cleared")
        .clickHeader("?List", 2).read("after shift")
        .close();
    Session r(s);
    auto& d = r.display;
    EXPECT_EQ(headerLine(d.reading("date up")), "header | Date[+] | Amount | Name");
    EXPECT_EQ(headerLine(d.reading("date down")), "header | Date[-] | Amount | Name");
    EXPECT_EQ(headerLine(d.reading("two")), "header | Date[+1] | Amount[+2] | Name");
    EXPECT_EQ(headerLine(d.reading("date reversed")), "header | Date[-1] | Amount[+2] | Name");
    EXPECT_EQ(headerLine(d.reading("cleared")), "header | Date | Amount | Name");
    // The Shift+clicked column counts as the current one: a plain click sorts it down.
    EXPECT_EQ(headerLine(d.reading("after shift")), "header | Date | Amount[-] | Name");
    const std::vector<std::string> expected = {
        "+DATE", "-DATE", "+UPPER(NAME)", "+DATE", "+DATE,+AMOUNT", "-DATE,+AMOUNT", "", "", "-AMOUNT"};
    EXPECT_EQ(r.w->sorts, expected);
    // Without a view the list's own rows are sorted: by name, without regard to case.
    const std::string& byName = d.reading("name");
    EXPECT_LT(byName.find("Adams"), byName.find("jones"));
    EXPECT_LT(byName.find("jones"), byName.find("smith"));
}

TEST(HeaderSort, ColumnsThatShowNoFieldOfTheViewCannotBeSorted)
{
    Script s;
    s.window("Test Services").clickHeader("?List", 3).read("name").clickHeader("?List", 2).read("amount").close();
    const std::vector<std::string> view = {"amount", "DATE"}; // the labels, in any case
    Session r(s, [&](TestWindow& w) {
        w.sort.kill();
        w.sort.init(w.rows, w.list, &view);
        w.sort.onSort = [&w](const std::string& e) { w.sorts.push_back(e); };
    });
    EXPECT_EQ(headerLine(r.display.reading("name")), "header | Date | Amount | Name");
    EXPECT_EQ(headerLine(r.display.reading("amount")), "header | Date | Amount[+] | Name");
}

TEST(HeaderSort, DividerClicksAndBodyClicksDoNotSort)
{
    Script s;
    s.window("Test Services").click("?List", 0, 1).click("?List", 2, 1).read("after").close();
    Session r(s, [](TestWindow& w) { w.window().ctl(w.list).columns[0].header = "Date"; });
    // A body click still selects its row.
    EXPECT_NE(r.last.find("  2* "), std::string::npos) << r.last;
}

TEST(HeaderSort, WithGroupHeadersThePressedCellIsTheColumnsOwnHeaderRow)
{
    struct Case {
        int column, top, height;
    } cases[] = {{2, 65, 5}, {1, 60, 10}}; // the band is 10 high at 60; column 1 is in no group
    for (const Case& c : cases) {
        Script s;
        s.window("Test Services").click("?List", 0, c.column).close();
        Session r(s, [](TestWindow& w) {
            for (size_t i : {1, 2}) w.window().ctl(w.list).columns[i].group = 1;
        });
        const crv::Control* region = nullptr;
        for (const crv::Control& ctl : r.w->window().controls())
            if (ctl.type == crv::CtlType::Region) region = &ctl;
        ASSERT_NE(region, nullptr);
        EXPECT_EQ(region->y, c.top) << c.column;
        EXPECT_EQ(region->height, c.height) << c.column;
    }
}

TEST(HeaderSort, SortExpressionsByKindOfColumn)
{
    crv::Window w("x", "x");
    HeaderSortClass s(w);
    EXPECT_EQ(s.sortExpression("+", "ARI:Date", "@d1"), "+ARI:Date");
    EXPECT_EQ(s.sortExpression("-", "ARI:Amount", "n-12.2"), "-ARI:Amount");
    EXPECT_EQ(s.sortExpression("+", "ARI:Time", "@T3"), "+ARI:Time");
    EXPECT_EQ(s.sortExpression("+", "ARI:Name", "@s30"), "+UPPER(ARI:Name)");
    EXPECT_EQ(s.sortExpression("+", "ARI:Name", ""), "+UPPER(ARI:Name)");
    s.noCase = false;
    EXPECT_EQ(s.sortExpression("+", "ARI:Name", "@s30"), "+ARI:Name");
    s.usePictureForCase = true;
    EXPECT_EQ(s.sortExpression("+", "ARI:Name", "@s30"), "+UPPER(ARI:Name)");
}

// ---- Clipboard menu ----

TEST(ClipboardMenu, RightClickOffersCopyCutPasteOnEntries)
{
    struct Case {
        const char* name;
        const char* control;
        int first, last; // selection (last 0: caret before first)
        const char* clipboardBefore;
        const char* menu;   // the pop-up as offered, "" when none comes up
        const char* choose;
        const char* valueAfter;
        const char* clipboardAfter;
    } cases[] = {
        {"copy", "TST:Name", 1, 3, "", "popup \"&Copy|Cu&t|~&Paste\"", "&Copy", "Alpha", "Alp"},
        {"cut first characters", "TST:Name", 1, 2, "x", "popup \"&Copy|Cu&t|&Paste\"", "Cu&t", "pha", "Al"},
        {"cut in the middle", "TST:Name", 2, 3, "", "popup \"&Copy|Cu&t|~&Paste\"", "Cu&t", "Aha", "lp"},
        {"paste at the caret", "TST:Name", 3, 0, "XY", "popup \"~&Copy|~Cu&t|&Paste\"", "&Paste", "AlXYpha", "XY"},
        {"paste over a selection", "TST:Name", 2, 4, "--", "popup \"&Copy|Cu&t|&Paste\"", "&Paste", "A--a", "--"},
        {"paste in capitals", "TST:Code", 5, 0, "ta", "popup \"~&Copy|~Cu&t|&Paste\"", "&Paste", "BETATA", "ta"},
        {"nothing to offer", "TST:Name", 2, 0, "", "", "", "Alpha", ""},
    };
    for (const Case& c : cases) {
        Script s;
        auto& ws = s.window("Test Services");
        ws.selectText(c.control, c.first, c.last).rightClick(c.control);
        if (*c.menu) ws.popup(c.choose);
        ws.close();
        std::string clipAfter;
        Session r(s, [&](TestWindow&) { crv::setClipboard(c.clipboardBefore); });
        const auto& t = r.display.transcript();
        if (*c.menu) {
            ASSERT_FALSE(t.empty()) << c.name;
            EXPECT_EQ(t.back().substr(0, t.back().find(" ->")), c.menu) << c.name;
        } else
            EXPECT_TRUE(t.empty()) << c.name;
        const std::string value = std::string(c.control) == "TST:Code" ? r.w->code.str() : r.w->name.str();
        EXPECT_EQ(value, c.valueAfter) << c.name;
        EXPECT_EQ(r.display.clipboard(), c.clipboardAfter) << c.name;
    }
}

TEST(ClipboardMenu, OtherControlsAndClicksOutsideTheFocusedEntry)
{
    crv::Window w("x", "x");
    int e = w.entry({}, "@s10");
    int b = w.button("&B");
    int l = w.list({}, "20L~A~", nullptr);
    w.ctl(e).x = 0, w.ctl(e).y = 0, w.ctl(e).width = 40, w.ctl(e).height = 10;
    w.ctl(b).x = 0, w.ctl(b).y = 20, w.ctl(b).width = 40, w.ctl(b).height = 10;
    Script s;
    crv::HeadlessDisplay d(s);
    crv::setClipboard("text");
    crv::runMain([&] {
        w.open();
        w.select(l);
        w.accept();
        w.accept();
        EXPECT_EQ(EditClipboardMenu(w), 0); // a list has the focus: taken, no menu
        w.select(e);
        w.accept();
        w.mouseOver(b);
        EXPECT_EQ(EditClipboardMenu(w), -1); // the mouse is over the button
        w.close();
    });
    EXPECT_TRUE(d.transcript().empty());
}


// A window that adds nothing by hand offers the menu once it is among the window kits; a control
// that alerts the right button itself keeps its own clicks.
TEST(ClipboardMenu, EveryWindowOffersItOnceInstalled)
{
    struct Plain : crv::WindowManager {
        crv::Str<20> name = "Alpha";
        crv::TableRows rows{{"NAME"}};
        int eName = 0, list = 0, own = 0, ownClicks = 0;
        Plain() : WindowManager("PlainWindow", "Plain Window")
        {
            crv::Window& w = window();
            eName = entry("&Name:", {crv::ref(name), "PLN:Name"}, "@s20");
            rows.add({crv::Value("smith")});
            list = w.list({}, "60L(2)~Name~@s30@#1#", &rows);
            w.ctl(list).label = "?List";
            own = w.button("&Print");
            w.ctl(own).alert(crv::key::MouseRight);
            w.ctl(eName).x = 40, w.ctl(eName).y = 10, w.ctl(eName).width = 60, w.ctl(eName).height = 10;
            w.ctl(list).x = 10, w.ctl(list).y = 30, w.ctl(list).width = 100, w.ctl(list).height = 30;
            w.ctl(own).x = 10, w.ctl(own).y = 70, w.ctl(own).width = 40, w.ctl(own).height = 14;
        }
        int takeFieldEvent() override
        {
            if (event() == crv::event::AlertKey && field() == own && keyCode() == crv::key::MouseRight) ++ownClicks;
            return WindowManager::takeFieldEvent();
        }
    };
    auto session = [](bool installed) {
        Script s;
        auto& ws = s.window("Plain Window");
        ws.selectText("PLN:Name", 1, 3).rightClick("PLN:Name");
        if (installed) ws.popup("Cu&t");
        // With a list focused the menu takes every other right click of the window.
        ws.choose("?List", 1).rightClick("&Print").close();
        crv::HeadlessDisplay d(std::move(s));
        crv::setClipboard("");
        std::string name;
        int ownClicks = 0;
        crv::runMain([&] {
            Plain w;
            w.run();
            name = w.name.str(), ownClicks = w.ownClicks;
        });
        d.check();
        return std::make_tuple(name, d.clipboard(), ownClicks, d.transcript().size());
    };

    const size_t kits = crv::windowKits().services.size();
    installClipboardMenu();
    installClipboardMenu(); // once only: a second copy would offer the menu twice
    EXPECT_EQ(crv::windowKits().services.size(), kits + 1);
    EXPECT_EQ(session(true), std::make_tuple(std::string("ha"), std::string("Alp"), 1, size_t(1)));
    removeClipboardMenu();
    EXPECT_EQ(session(false), std::make_tuple(std::string("Alpha"), std::string(""), 1, size_t(0)));
}

} // namespace
