// Message boxes, dialogs and pop-up menus answered by a script.
#include <gtest/gtest.h>

#include "platform/runtime/window/dialogs.h"
#include "platform/runtime/window/headless.h"
#include "platform/runtime/window/threads.h"
#include "platform/runtime/window/window.h"

using namespace crv;

TEST(WindowMessageBox, ButtonsAnswerTheirNumbers)
{
    struct Case {
        int buttons;
        const char* press;
        int answer;
    } standard[] = {
        {button::Ok, "OK", 1},
        {button::Yes | button::No, "&No", 4},
        {button::Yes | button::No | button::Cancel, "Cancel", 64},
        {button::Retry | button::Cancel, "Retry", 16},
        {button::Abort | button::Retry | button::Ignore, "Ignore", 32},
    };
    Script s;
    for (auto& c : standard) s.outside.answer(c.press);
    s.outside.answer("&View Limits").answer("Print Now");
    HeadlessDisplay hd(s);
    runMain([&] {
        for (auto& c : standard) EXPECT_EQ(message("Go on?", "Question", Icon::Question, c.buttons), c.answer) << c.press;
        // Buttons given as text answer by position.
        EXPECT_EQ(message("Print?", "Select a Printing Procedure", Icon::Printer, "&Print Now|&View Limits|&Cancel"), 2);
        EXPECT_EQ(message("Print?", "Select a Printing Procedure", Icon::Printer, "&Print Now|&View Limits|&Cancel"), 1);
    });
    hd.check();
    EXPECT_EQ(hd.transcript()[1], "message \"Question\" question \"Go on?\" [&Yes|&No] -> &No");
    EXPECT_EQ(hd.transcript()[5], "message \"Select a Printing Procedure\" printer \"Print?\" [&Print Now|&View Limits|&Cancel] -> &View Limits");
}

TEST(WindowMessageBox, EscAnswersTheCancelElseTheNoElseTheOnlyButton)
{
    struct Case {
        MessageBox box;
        int escape; // 0: Esc leaves the box up
    } cases[] = {
        {messageBox("Delete?", "Confirm Delete", Icon::Question, button::Yes | button::No, button::No), button::No},
        {messageBox("Delete?", "Confirm Delete", Icon::Question, "&Yes|&No", 1), 2},
        {messageBox("Save?", "Update", Icon::Question, button::Yes | button::No | button::Cancel, 0), button::Cancel},
        {messageBox("Save?", "Update", Icon::Question, "&Save|&Discard|&Cancel", 1), 3},
        {messageBox("Done", "Done", Icon::Information, button::Ok, 0), button::Ok},
        {messageBox("Print?", "Print", Icon::Printer, "&Print Now|&View Limits", 1), 0},
    };
    for (const Case& c : cases) EXPECT_EQ(escapeButton(c.box), c.escape) << c.box.title << " " << c.box.buttons.size();

    // A script's "Esc" gives what the key gives on screen, and a box without such an answer refuses it.
    Script s;
    s.outside.answer("Esc").answer("Esc").answer("Esc");
    HeadlessDisplay hd(s);
    std::string refused;
    runMain([&] {
        EXPECT_EQ(message("Delete?", "Confirm Delete", Icon::Question, button::Yes | button::No, button::Yes), button::No);
        EXPECT_EQ(message("Delete?", "Confirm Delete", Icon::Question, "&Yes|&No"), 2);
        try {
            message("Print?", "Print", Icon::Printer, "&Print Now|&View Limits");
        } catch (const ScriptError& e) {
            refused = e.what();
        }
    });
    EXPECT_NE(refused.find("has no button \"Esc\""), std::string::npos) << refused;
    EXPECT_EQ(hd.transcript()[0], "message \"Confirm Delete\" question \"Delete?\" [&Yes|&No] -> &No");
}

TEST(WindowMessageBox, BarsBreakLinesAndDoubleBarsLeaveAnEmptyOne)
{
    MessageBox b = messageBox("Report Cancellation Requested!||Preview Report generated so far?", "Question",
                              Icon::Question, "&Yes|&No|&Ignore", 2);
    EXPECT_EQ(b.lines, (std::vector<std::string>{"Report Cancellation Requested!", "", "Preview Report generated so far?"}));
    EXPECT_EQ(b.defaultButton, 2);
    MessageBox std = messageBox("x", "", Icon::None, button::Yes | button::No, button::No);
    EXPECT_EQ(std.defaultButton, 4);
    ASSERT_EQ(std.buttons.size(), 2u);
    EXPECT_EQ(std.buttons[1].text, "&No");
}

TEST(WindowMessageBox, AnswerFromTheOwnerWindowsScriptAndNobodyAnsweringFails)
{
    Script s;
    s.window("Ask").press("Delete").answer("Yes", "really delete").press("Delete");
    HeadlessDisplay hd(s);
    std::vector<int> answers;
    try {
        runMain([&] {
            Window w("Ask", "Ask");
            int del = w.button("&Delete");
            w.open();
            while (w.accept())
                if (w.event() == event::Accepted && w.field() == del)
                    answers.push_back(message("Do you really delete it?", "Confirm", Icon::Question, "&Yes|&No"));
        });
        FAIL() << "the unanswered box did not fail";
    } catch (const ScriptError& e) {
        EXPECT_NE(std::string(e.what()).find("message \"Confirm\" \"Do you really delete it?\" came up over window \"Ask\", whose script has no more steps"),
                  std::string::npos) << e.what();
    }
    EXPECT_EQ(answers, std::vector<int>{1});
}

TEST(WindowDialogs, EachDialogIsAnsweredByTheScript)
{
    Script s;
    s.outside.file("/tmp/out.pdf")
        .cancelFile()
        .date("2026-02-03")
        .cancelDate()
        .colour(255)
        .font("Arial", 10, 700, 0)
        .calculator("12.50")
        .popup("&Paste")
        .cancelPopup();
    HeadlessDisplay hd(s);
    runMain([&] {
        std::string path;
        EXPECT_TRUE(fileDialog("Save the Report", path, "PDF Files|*.pdf|All Files|*.*", FileMode::Save));
        EXPECT_EQ(path, "/tmp/out.pdf");
        EXPECT_FALSE(fileDialog("Open", path, "", FileMode::Open));
        EXPECT_EQ(path, "/tmp/out.pdf");
        EXPECT_EQ(calendar(Date()).days, date(2, 3, 2026).days);
        EXPECT_EQ(calendar(date(1, 1, 2026)).days, 0);
        int32_t c = 0;
        EXPECT_TRUE(colourDialog("Colour", c));
        EXPECT_EQ(c, 255);
        Font f;
        EXPECT_TRUE(fontDialog("Font", f));
        EXPECT_EQ(f.name, "Arial");
        EXPECT_EQ(f.style, 700);
        Number n;
        EXPECT_TRUE(calculator("Calculator", n));
        EXPECT_EQ(n.toString(), "12.5");
        EXPECT_EQ(popup("~&Copy|~Cu&t|&Paste|-|&Other"), 3);
        EXPECT_EQ(popup("&Copy|Cu&t|&Paste"), 0);
        beep(sound::Exclamation);
    });
    hd.check();
    EXPECT_EQ(hd.transcript()[0], "file dialog (save) \"Save the Report\" [PDF Files|*.pdf|All Files|*.*] -> /tmp/out.pdf");
    EXPECT_EQ(hd.transcript()[7], "popup \"~&Copy|~Cu&t|&Paste|-|&Other\" -> &Paste");
    EXPECT_EQ(hd.transcript().back(), "beep exclamation");
}

TEST(WindowDialogs, DocumentsAreRecordedAndAnsweredOnlyWhereTheScriptSays)
{
    HeadlessDisplay hd(Script::fromJson(
        R"({"windows": [], "outside": [{"answer": "&OK"}, {"document": "b.pdf"}, {"document": null}]})"));
    runMain([&] {
        EXPECT_EQ(openDocument("/tmp/a.txt"), document::Opened); // the next step answers a message
        message("Done");
        EXPECT_THROW(openDocument("/tmp/c.pdf"), ScriptError);   // not the document it expects
        EXPECT_EQ(openDocument("/tmp/d.pdf"), document::NoProgram);
        EXPECT_EQ(openDocument("/tmp/e.pdf"), document::Opened);
    });
    hd.check();
    EXPECT_EQ(hd.documents(), (std::vector<std::string>{"/tmp/a.txt", "/tmp/c.pdf", "/tmp/d.pdf", "/tmp/e.pdf"}));
    // A display without a desktop refuses.
    struct Bare : Display {
        bool feed(Window&) override { return false; }
        int message(const MessageBox&, Window*) override { return 0; }
        std::optional<std::string> file(const FileRequest&, Window*) override { return {}; }
        std::optional<Date> calendar(const std::string&, Date, Window*) override { return {}; }
        std::optional<int32_t> colour(const std::string&, int32_t, Window*) override { return {}; }
        std::optional<Font> font(const std::string&, const Font&, Window*) override { return {}; }
        std::optional<Number> calculator(const std::string&, Number, Window*) override { return {}; }
        int popup(const std::vector<MenuItem>&, Window*) override { return 0; }
    } bare;
    EXPECT_EQ(bare.openDocument("/tmp/a.pdf", nullptr), document::NoProgram);
}

TEST(WindowDialogs, MenuTextGivesItemsIconsSeparatorsAndGreyedItems)
{
    auto m = parseMenu("[(~preview.ico)]&Preview the Report to Screen|-|~Cu&t|Cancel");
    ASSERT_EQ(m.size(), 4u);
    EXPECT_EQ(m[0].text, "&Preview the Report to Screen");
    EXPECT_EQ(m[0].icon, "~preview.ico");
    EXPECT_TRUE(m[1].separator);
    EXPECT_FALSE(m[2].enabled);
    EXPECT_EQ(m[2].text, "Cu&t");
    EXPECT_EQ(m[3].text, "Cancel");
}

TEST(WindowDialogs, GreyedPopupItemCannotBeChosen)
{
    Script s;
    s.outside.popup("Copy");
    HeadlessDisplay hd(s);
    EXPECT_THROW(runMain([] { popup("~&Copy|&Paste"); }), ScriptError);
}
