// The smaller services as windows use them: resizer, toolbar, file drop, edit in place, file
// dialog, calendar, fuzzy matching.
#include <gtest/gtest.h>

#include "platform/framework/services/calendar_class.h"
#include "platform/framework/services/eip_manager.h"
#include "platform/framework/services/file_drop_class.h"
#include "platform/framework/services/fuzzy_class.h"
#include "platform/framework/services/select_file_class.h"
#include "platform/framework/services/toolbar_class.h"
#include "platform/framework/services/window_resize_class.h"
#include "platform/framework/window/window_manager.h"
#include "platform/runtime/window/headless.h"
#include "platform/runtime/window/threads.h"

using namespace crv;

namespace {

struct Placed {
    int x = 0, y = 0, width = 0, height = 0;
    bool operator==(const Placed&) const = default;
};
Placed placed(const Window& w, int feq)
{
    const Control& c = w.ctl(feq);
    return {c.x, c.y, c.width, c.height};
}

TEST(WindowResizeClass, ControlsKeepTheirPlaceRelativeToTheEdgesTheyAreAnchoredTo)
{
    Placed close, list, title;
    Script s;
    s.window("Browse").resize(300, 150).close();
    HeadlessDisplay hd(s);
    runMain([&] {
        WindowManager wm("BrowseThings", "Browse");
        Window& w = wm.window();
        w.width = 200, w.height = 100;
        TableRows rows;
        const int l = w.list({}, "40L~A~@s10@", &rows);
        const int t = w.string("Title");
        const int c = w.button("&Close");
        w.ctl(l).x = 4, w.ctl(l).y = 4, w.ctl(l).width = 192, w.ctl(l).height = 70;
        w.ctl(t).x = 90, w.ctl(t).y = 78, w.ctl(t).width = 20, w.ctl(t).height = 10;
        w.ctl(c).x = 150, w.ctl(c).y = 80, w.ctl(c).width = 40, w.ctl(c).height = 14;
        WindowResizeClass resizer;
        resizer.setStrategy(l, Anchor::Both, Anchor::Both);
        resizer.setStrategy(t, Anchor::Centre, Anchor::Far);
        resizer.setStrategy(c, Anchor::Far, Anchor::Far);
        wm.addService(resizer);
        wm.run();
        close = placed(w, c), list = placed(w, l), title = placed(w, t);
    });
    EXPECT_EQ(close, (Placed{250, 130, 40, 14}));
    EXPECT_EQ(list, (Placed{4, 4, 292, 120}));
    EXPECT_EQ(title, (Placed{140, 128, 20, 10}));
}

TEST(WindowResizeClass, SpreadScalesAndTheDesignCanBeTakenBeforeTheHeightChanges)
{
    Window w("P", "P");
    w.width = 100, w.height = 100;
    const int b = w.button("&OK");
    w.ctl(b).x = 50, w.ctl(b).y = 20, w.ctl(b).width = 10, w.ctl(b).height = 10;
    WindowResizeClass resizer(WindowResizeClass::Spread);
    resizer.design(w);
    w.width = 200, w.height = 150; // as a window opened at the user's height
    resizer.resize(w);
    EXPECT_EQ(placed(w, b), (Placed{100, 30, 20, 15}));
}

// A browse's toolbar: Delete is offered only while there is a row.
struct Target : ToolbarTarget {
    int rows = 1;
    std::vector<ToolbarAction> taken;
    bool toolbarEnabled(ToolbarAction a) const override { return a != ToolbarAction::Delete || rows > 0; }
    void takeToolbar(ToolbarAction a) override
    {
        taken.push_back(a);
        if (a == ToolbarAction::Delete)
            --rows;
    }
};

TEST(ToolbarClass, ButtonsGoToTheTargetAndFollowItsEnableRules)
{
    Target target;
    bool windowSawDelete = false;
    std::string reading;
    Script s;
    s.window("Browse").press("?Insert").press("?Delete").read("after").close();
    HeadlessDisplay hd(s);
    runMain([&] {
        struct W : WindowManager {
            int del = 0;
            bool* saw = nullptr;
            using WindowManager::WindowManager;
            int takeAccepted() override
            {
                if (field() == del)
                    *saw = true;
                return WindowManager::takeAccepted();
            }
        } wm("BrowseThings", "Browse");
        Window& w = wm.window();
        const int ins = w.button("Insert");
        w.ctl(ins).label = "?Insert";
        wm.del = w.button("Delete");
        w.ctl(wm.del).label = "?Delete";
        wm.saw = &windowSawDelete;
        ToolbarClass toolbar;
        toolbar.addButton(ins, ToolbarAction::Insert);
        toolbar.addButton(wm.del, ToolbarAction::Delete);
        toolbar.setTarget(&target);
        wm.addService(toolbar);
        wm.run();
    });
    EXPECT_EQ(target.taken, (std::vector<ToolbarAction>{ToolbarAction::Insert, ToolbarAction::Delete}));
    EXPECT_FALSE(windowSawDelete);
    EXPECT_NE(hd.reading("after").find("button ?Delete \"Delete\" [disabled]"), std::string::npos) << hd.reading("after");
}

TEST(FileDropClass, FilesDroppedOnTheListAreListedAndFilteredByExtension)
{
    std::vector<std::string> got;
    Script s;
    s.window("Attachments").drop("?Files", {"/tmp/a.pdf", "/tmp/b.PDF", "/tmp/c.exe"}).drop("?Files", {"/tmp/d.txt"}).close();
    HeadlessDisplay hd(s);
    runMain([&] {
        WindowManager wm("BrowseImages", "Attachments");
        TableRows rows;
        const int list = wm.window().list({}, "40L~File~@s60@", &rows);
        wm.window().ctl(list).label = "?Files";
        FileDropClass drop;
        drop.init(wm, list, "*.pdf;doc");
        drop.onDrop = [&](const std::vector<std::string>& files) { got.insert(got.end(), files.begin(), files.end()); };
        wm.addService(drop);
        wm.run();
        EXPECT_EQ(wm.window().ctl(list).dropIds, (std::vector<std::string>{"~FILE"}));
    });
    EXPECT_EQ(got, (std::vector<std::string>{"/tmp/a.pdf", "/tmp/b.PDF"}));
}

TEST(EIPManager, ACellIsEditedInPlaceSavedOrCancelled)
{
    TableRows rows({"Code", "Amount"});
    rows.add({Value("100"), Value("5.00")});
    rows.add({Value("200"), Value("7.00")});
    std::vector<std::string> saves;
    Script s;
    s.window("Budget")
        .doubleClick("?Lines", 1, 2)
        .type("?EIPEntry", "6.50")           // saved on leaving
        .doubleClick("?Lines", 2, 1)
        .type("?EIPEntry", "x")              // refused: stays
        .key("Esc")                          // and cancelled
        .close();
    HeadlessDisplay hd(s);
    runMain([&] {
        WindowManager wm("UpdateBudget", "Budget");
        const int list = wm.window().list({}, "30L~Code~@s10@40R~Amount~@s10@", &rows);
        wm.window().ctl(list).label = "?Lines";
        EIPManager eip;
        eip.init(wm, list);
        eip.addColumn(1);
        eip.addColumn(2);
        eip.onSave = [&](size_t row, size_t col, const std::string& text) {
            saves.push_back(std::to_string(row) + "," + std::to_string(col) + "=" + text);
            if (text == "x")
                return false;
            rows.setCell(row, col, Value(text));
            return true;
        };
        wm.addService(eip);
        wm.run();
        EXPECT_FALSE(eip.editing());
    });
    EXPECT_EQ(saves, (std::vector<std::string>{"1,2=6.50", "2,1=x"}));
    EXPECT_EQ(rows.cell(1, 2).text(), "6.50");
    EXPECT_EQ(rows.cell(2, 1).text(), "200");
}

TEST(EIPManager, TabAndDownSaveAndMoveToTheNextCell)
{
    TableRows rows({"Code", "Amount"});
    rows.add({Value("100"), Value("5.00")});
    rows.add({Value("200"), Value("7.00")});
    std::vector<std::string> saves;
    Script s;
    s.window("Budget").doubleClick("?Lines", 1, 1).key("Tab").key("Down").read("editing").key("Esc").read("after").close();
    HeadlessDisplay hd(s);
    runMain([&] {
        WindowManager wm("UpdateBudget", "Budget");
        const int list = wm.window().list({}, "30L~Code~@s10@40R~Amount~@s10@", &rows);
        wm.window().ctl(list).label = "?Lines";
        EIPManager eip;
        eip.init(wm, list);
        eip.addColumn(1);
        eip.addColumn(2);
        eip.onSave = [&](size_t row, size_t col, const std::string& text) {
            saves.push_back(std::to_string(row) + "," + std::to_string(col) + "=" + text);
            return true;
        };
        wm.addService(eip);
        wm.run();
    });
    EXPECT_EQ(saves, (std::vector<std::string>{"1,1=100", "1,2=5.00"})); // Esc saves nothing
    EXPECT_NE(hd.reading("editing").find("focus entry ?EIPEntry"), std::string::npos) << hd.reading("editing");
    EXPECT_NE(hd.reading("editing").find("= \"7.00\""), std::string::npos) << hd.reading("editing");
    EXPECT_EQ(hd.reading("after").find("?EIPEntry"), std::string::npos) << hd.reading("after");
}

TEST(SelectFileAndCalendar, DialogsAskWithTheirTitleAndFilters)
{
    Date chosen;
    std::string file, none;
    Script s;
    s.outside.file("/tmp/out.pdf").cancelFile().date("2026-01-31");
    HeadlessDisplay hd(s);
    runMain([&] {
        SelectFileClass sf;
        sf.init("PDF File Name and Location", "PDF Files|*.pdf|All Files|*.*", FileMode::Save);
        file = sf.ask("Report.pdf");
        none = sf.ask();
        CalendarClass cal;
        chosen = cal.select();
    });
    hd.check();
    EXPECT_EQ(file, "/tmp/out.pdf");
    EXPECT_EQ(none, "");
    EXPECT_EQ(chosen, date(1, 31, 2026));
    EXPECT_EQ(hd.transcript().at(0), "file dialog (save) \"PDF File Name and Location\" [PDF Files|*.pdf|All Files|*.*] -> /tmp/out.pdf");
    EXPECT_EQ(hd.transcript().at(2), "calendar \"Select a Date\" -> 2026-01-31");
}

TEST(FuzzyClass, ScoresWithItsTwoOptions)
{
    FuzzyClass f;
    f.init();
    f.setOption(FuzzyClass::IgnoreCase, 1);
    f.setOption(FuzzyClass::WordsOnly, 0);
    EXPECT_EQ(f.match("smith", "John Smith Co"), 100);
    EXPECT_GT(f.match("smth", "Smith"), f.match("smth", "Somewhere That Hurts"));
    EXPECT_EQ(f.match("xyz", "Smith"), 0);
    EXPECT_EQ(f.match("", "Smith"), 0);
    f.setOption(FuzzyClass::WordsOnly, 1);
    EXPECT_EQ(f.match("smith", "Smithers"), 0);
    EXPECT_EQ(f.match("smith", "J. Smith"), 100);
    f.setOption(FuzzyClass::IgnoreCase, 0);
    EXPECT_EQ(f.match("smith", "J. Smith"), 0);
}

} // namespace
