// The widget browse and form driven as a user drives them.
#include "platform/framework/window/window_manager.h"
#include "tests/platform/framework/window/widget_fixture.h"

using namespace crv;
using namespace crv::test;
using crvdata::Request;
using crvdata::Response;

namespace {

using BrowseForm = WidgetTest;

TEST_F(BrowseForm, InsertNumbersTheRecordBeforeTheFormShowsAndSelectsItAfter)
{
    addThree();
    Script s;
    s.window("Browse the Widget File").press("&Insert").read("after").press("&Close");
    s.window("Adding a Widget Record")
        .read("form")
        .type("WID:Number", "40")
        .type("WID:Name", "Gamma")
        .type("WID:Amount", "12.5")
        .press("&OK");
    EXPECT_EQ(run(s, BrowseWidgets), Response::Completed);
    EXPECT_TRUE(has(reading("form"), "string WID:ID = \"     4\"")) << reading("form");
    EXPECT_TRUE(has(reading("after"), "4* 4 | Gamma | 12.50")) << reading("after");
    EXPECT_EQ(stored().back(), "4 40 Gamma 12.5");
}

TEST_F(BrowseForm, ChangeWritesTheHighlightedRecordAndKeepsItSelected)
{
    addThree();
    Script s;
    s.window("Browse the Widget File").choose("?List", 2).press("&Change").read("after").press("&Close");
    s.window("Changing a Widget Record").read("form").type("WID:Name", "Bravissimo").press("&OK");
    run(s, BrowseWidgets);
    EXPECT_TRUE(has(reading("form"), "entry WID:Name prompt \"&Name:\" = \"Bravo\"")) << reading("form");
    EXPECT_TRUE(has(reading("after"), "2* 2 | Bravissimo | 20.00")) << reading("after");
    EXPECT_EQ(stored()[1], "2 20 Bravissimo 20");
}

TEST_F(BrowseForm, DeleteAsksFirstAndDeletesOnlyOnYes)
{
    const struct {
        const char* answer;
        std::vector<std::string> left;
        const char* shown;
    } cases[] = {
        {"&Yes", {"1 10 alpha 1.5", "3 30 beta 300"}, "2* 3 | beta"},
        {"&No", {"1 10 alpha 1.5", "2 20 Bravo 20", "3 30 beta 300"}, "2* 2 | Bravo"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.answer);
        TearDown();
        SetUp();
        addThree();
        Script s;
        s.window("Browse the Widget File")
            .choose("?List", 2)
            .press("&Delete")
            .answer(c.answer, "delete the highlighted record")
            .read("after")
            .press("&Close");
        run(s, BrowseWidgets);
        EXPECT_EQ(stored(), c.left);
        EXPECT_TRUE(has(reading("after"), c.shown)) << reading("after");
    }
}

TEST_F(BrowseForm, ViewShowsTheRecordReadOnlyAndWritesNothing)
{
    addThree();
    Script s;
    s.window("Browse the Widget File").choose("?List", 1).press("&View").press("&Close");
    s.window("View Record").read("form").press("&OK");
    run(s, BrowseWidgets);
    EXPECT_TRUE(has(reading("form"), "entry WID:Name prompt \"&Name:\" [readonly] = \"alpha\"")) << reading("form");
    EXPECT_TRUE(has(reading("form"), "entry WID:Amount prompt \"&Amount:\" [readonly]")) << reading("form");
    EXPECT_EQ(stored().front(), "1 10 alpha 1.5");
}

TEST_F(BrowseForm, ABrowseOpenedToViewCallsNoForm)
{
    addThree();
    Script s; // a form coming up would find no script and fail
    s.window("Browse the Widget File").choose("?List", 1).press("&Insert").press("&Change").press("&Delete").press("&Close");
    EXPECT_EQ(run(s, BrowseWidgets, Request::View), Response::Completed);
    EXPECT_EQ(stored().size(), 3u);
}

TEST_F(BrowseForm, SelectModeLeavesTheChosenRecordInTheBuffer)
{
    addThree();
    Script s;
    s.window("Browse the Widget File").read("list").choose("?List", 3).press("&Select");
    EXPECT_EQ(run(s, BrowseWidgets, Request::Select), Response::Completed);
    EXPECT_TRUE(has(reading("list"), "button \"&Select\"")) << reading("list");
    EXPECT_EQ(WID.rec.Name, "beta");

    Script twice;
    twice.window("Browse the Widget File").doubleClick("?List", 2);
    EXPECT_EQ(run(twice, BrowseWidgets, Request::Select), Response::Completed);
    EXPECT_EQ(WID.rec.Name, "Bravo");

    Script closed;
    closed.window("Browse the Widget File").press("&Close");
    EXPECT_EQ(run(closed, BrowseWidgets, Request::Select), Response::Cancelled);
}

TEST_F(BrowseForm, TheSelectButtonShowsOnlyToSelect)
{
    Script s;
    s.window("Browse the Widget File").read("list").press("&Close");
    EXPECT_EQ(run(s, BrowseWidgets), Response::Completed);
    EXPECT_FALSE(has(reading("list"), "&Select")) << reading("list");
}

TEST_F(BrowseForm, ATabChoosesTheOrderAndTheSelectionStaysOnItsRecord)
{
    addThree();
    Script s;
    s.window("Browse the Widget File").choose("?List", 2).tab("WID:KeyName").read("by name").press("&Close");
    run(s, BrowseWidgets);
    EXPECT_TRUE(has(reading("by name"), "  1 1 | alpha | 1.50\n  2 3 | beta | 300.00\n  3* 2 | Bravo | 20.00"))
        << reading("by name");
}

TEST_F(BrowseForm, AStepLocatorFindsTheFirstRowBeginningWithTheKeyInEitherCase)
{
    addThree();
    Script s;
    s.window("Browse the Widget File")
        .tab("WID:KeyName")
        .choose("?List", 1)
        .key("B")
        .read("b")
        .key("X") // nothing begins with it: the highlight stays
        .read("x")
        .tab("WID:KeyID")
        .key("3")
        .read("3")
        .press("&Close");
    run(s, BrowseWidgets);
    EXPECT_TRUE(has(reading("b"), "2* 3 | beta")) << reading("b");
    EXPECT_TRUE(has(reading("x"), "2* 3 | beta")) << reading("x");
    EXPECT_TRUE(has(reading("3"), "3* 3 | beta")) << reading("3");
}

TEST_F(BrowseForm, ARefusedValidationKeepsTheFormOpenOnTheControl)
{
    Script s;
    s.window("Browse the Widget File").press("&Insert").press("&Close");
    s.window("Adding a Widget Record")
        .type("WID:Name", "Delta")
        .type("WID:Amount", "-5")
        .answer("OK", "cannot be negative")
        .read("refused")
        .type("WID:Amount", "5")
        .press("&OK");
    run(s, BrowseWidgets);
    EXPECT_TRUE(has(reading("refused"), "focus entry WID:Amount")) << reading("refused");
    EXPECT_EQ(stored(), std::vector<std::string>{"1 0 Delta 5"});
}

TEST_F(BrowseForm, OkAcceptsEveryControlSoAStoredBadValueIsRefusedAndNothingWritten)
{
    ASSERT_EQ(addWidget(10, "alpha", "-3"), 0);
    Script s;
    s.window("Browse the Widget File").press("&Change").press("&Close");
    s.window("Changing a Widget Record")
        .type("WID:Name", "omega")
        .press("&OK")
        .answer("OK", "cannot be negative")
        .read("refused")
        .press("&Cancel")
        .answer("&Yes", "Are you sure you want to cancel?");
    run(s, BrowseWidgets);
    EXPECT_TRUE(has(reading("refused"), "focus entry WID:Amount")) << reading("refused");
    EXPECT_EQ(stored(), std::vector<std::string>{"1 10 alpha -3"});
}

TEST_F(BrowseForm, CancellingAnInsertGivesItsNumberBack)
{
    Script s;
    s.window("Browse the Widget File").press("&Insert").press("&Insert").press("&Close");
    s.window("Adding a Widget Record").type("WID:Name", "Epsilon").press("&Cancel").answer("&Yes", "cancel");
    s.window("Adding a Widget Record").read("again").press("&Cancel"); // nothing typed: no question
    run(s, BrowseWidgets);
    EXPECT_TRUE(has(reading("again"), "string WID:ID = \"     1\"")) << reading("again");
    EXPECT_TRUE(stored().empty());
}

TEST_F(BrowseForm, DecliningTheCancelQuestionKeepsTheForm)
{
    Script s;
    s.window("Browse the Widget File").press("&Insert").press("&Close");
    s.window("Adding a Widget Record")
        .type("WID:Name", "Zeta")
        .press("&Cancel")
        .answer("&No", "cancel")
        .close()
        .answer("&No", "cancel")
        .press("&OK");
    run(s, BrowseWidgets);
    EXPECT_EQ(stored(), std::vector<std::string>{"1 0 Zeta 0"});
}

// Stands for another station: removes the record the form is changing once the user is in it.
struct OtherStation : WindowService {
    int takeEvent(WindowManager& m) override
    {
        if (m.procedure() == "UpdateWidget" && m.event() == event::Accepted && !done) {
            TestFile<Widget> other(widgetDesc());
            other.open();
            other.rec.ID = WID.rec.ID;
            if (other.fetch({0}) == 0)
                other.remove();
            other.close();
            done = true;
        }
        return level::Benign;
    }
    bool done = false;
};

struct Recorder : FileErrorHandler {
    std::vector<std::string> seen;
    int fileError(int code, std::string_view operation, std::string_view file) override
    {
        seen.push_back(fileErrorMessage(code, operation, file));
        return 1;
    }
    int restricted(std::string_view, std::string_view, bool) override { return 1; }
};

TEST_F(BrowseForm, AWriteThatFailsIsReportedAndKeepsTheFormOpen)
{
    addThree();
    OtherStation other;
    Recorder errors;
    windowKits().services.push_back(&other);
    widgetFiles().setErrors(&errors);
    Script s;
    s.window("Browse the Widget File").press("&Change").read("after").press("&Close");
    s.window("Changing a Widget Record")
        .type("WID:Name", "lost?")
        .press("&OK")
        .read("still open")
        .press("&Cancel")
        .answer("&Yes", "cancel");
    run(s, BrowseWidgets);
    windowKits().services.clear();
    widgetFiles().setErrors(nullptr);
    ASSERT_EQ(errors.seen.size(), 1u);
    EXPECT_TRUE(has(errors.seen[0], "Widget")) << errors.seen[0];
    EXPECT_TRUE(has(reading("still open"), "entry WID:Name prompt \"&Name:\" = \"lost?\"")) << reading("still open");
    EXPECT_FALSE(has(reading("after"), "alpha")) << reading("after"); // the list shows what is stored now
    EXPECT_EQ(stored(), (std::vector<std::string>{"2 20 Bravo 20", "3 30 beta 300"}));
}

TEST_F(BrowseForm, TheDittoKeyRecallsTheValueOfTheRecordSavedLast)
{
    Script s;
    s.window("Browse the Widget File").press("&Insert").press("&Insert").press("&Close");
    s.window("Adding a Widget Record").type("WID:Number", "7").type("WID:Name", "Eta").press("&OK");
    s.window("Adding a Widget Record")
        .key("Ctrl+'") // on the number, the first entry
        .type("WID:Number", "8")
        .key("Ctrl+'") // the focus has moved on to the name
        .read("dittoed")
        .press("&OK");
    run(s, BrowseWidgets);
    EXPECT_TRUE(has(reading("dittoed"), "entry WID:Name prompt \"&Name:\" = \"Eta\"")) << reading("dittoed");
    EXPECT_EQ(stored(), (std::vector<std::string>{"1 7 Eta 0", "2 8 Eta 0"}));
}

} // namespace
