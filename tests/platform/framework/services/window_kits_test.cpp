// The keys every window offers: F7 spell check of the focused control, the calculator key on a
// numeric field, remembered entries.
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/framework/services/auto_entry_class.h"
#include "platform/framework/services/gcalc_class.h"
#include "platform/framework/services/spell_check.h"
#include "platform/framework/window/window_manager.h"
#include "platform/kits/autoentry/auto_entry.h"
#include "platform/kits/spell/spell_checker.h"
#include "platform/runtime/window/headless.h"
#include "platform/runtime/window/threads.h"

using namespace crv;
namespace fs = std::filesystem;

namespace {

struct Memo {
    Str<40> Text;
    Decimal<11, 2> Amount;
} memo;

void UpdateMemo()
{
    WindowManager w("UpdateMemo", "Update the Memo");
    w.entry("&Memo:", {ref(memo.Text), "MEM:Text"}, "@s40");
    w.entry("&Amount:", {ref(memo.Amount), "MEM:Amount"}, "@n11.2");
    w.window().button("&OK");
    w.run();
}

class WindowKitsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        dir = fs::temp_directory_path() / ("window_kits_" + std::to_string(::getpid()));
        fs::create_directories(dir);
        ASSERT_TRUE(installSpellCheck(checker, {dir / "sol.ini"})) << checker.error();
        installCalculatorKey(key::Ctrl + 'K');
        memo = {};
    }
    void TearDown() override
    {
        windowKits() = WindowKits();
        fs::remove_all(dir);
    }
    fs::path dir;
    SpellChecker checker;
};

TEST_F(WindowKitsTest, F7ReplacesAMisspeltWordOfTheFocusedEntry)
{
    Script s;
    s.window("Update the Memo")
        .type("MEM:Text", "Teh cat sat")
        .key("Shift+Tab") // back on the memo
        .key("F7")
        .read("after")
        .close();
    s.window("Spelling").read("dialog").choose("?Suggestions", "The").press("&Replace");
    HeadlessDisplay hd(s);
    runMain(UpdateMemo);
    EXPECT_NE(hd.reading("dialog").find("\"Teh\""), std::string::npos) << hd.reading("dialog");
    EXPECT_EQ(memo.Text.str(), "The cat sat");
    EXPECT_NE(hd.reading("after").find("= \"The cat sat\""), std::string::npos) << hd.reading("after");
}

TEST_F(WindowKitsTest, F7CancelLeavesTheTextAndIgnoredWordsAreNotAskedAgain)
{
    Script s;
    s.window("Update the Memo").type("MEM:Text", "Teh Teh qzxv").key("Shift+Tab").key("F7").key("F7").close();
    s.window("Spelling").press("&Ignore"); // the first "Teh"; the second is not asked
    s.window("Spelling").press("&Cancel"); // "qzxv": nothing is written back
    s.window("Spelling").press("&Add");    // the second F7 asks only about "qzxv"
    HeadlessDisplay hd(s);
    runMain(UpdateMemo);
    hd.check();
    EXPECT_EQ(memo.Text.str(), "Teh Teh qzxv");
    EXPECT_TRUE(checker.isCorrect("qzxv"));
}

TEST_F(WindowKitsTest, CalculatorKeyPutsTheResultIntoANumericField)
{
    Script s;
    s.window("Update the Memo").type("MEM:Amount", "12.50").key("Shift+Tab").key("Ctrl+K").calculator("40.25").key("Shift+Tab").key("Ctrl+K").close();
    HeadlessDisplay hd(s);
    runMain(UpdateMemo);
    EXPECT_EQ(memo.Amount.number(), Number::parse("40.25").value());
    // On the text field the key does nothing: no calculator came up.
    EXPECT_EQ(hd.transcript(), (std::vector<std::string>{"calculator \"Calculator\" -> 40.25"}));
}

TEST(AutoEntryClass, RemembersAcceptedTextAndOffersItOnDown)
{
    const fs::path file = fs::temp_directory_path() / ("EasyAutoEntry_" + std::to_string(::getpid()) + ".cvd");
    AutoEntry store;
    ASSERT_TRUE(store.open(file)) << store.error();
    setAutoEntryStore(&store);
    auto proc = [] {
        WindowManager w("UpdateMemo", "Update the Memo");
        AutoEntryClass typeAhead;
        const int text = w.entry("&Memo:", {ref(memo.Text), "MEM:Text"}, "@s40");
        typeAhead.addEntry(w, text);
        w.window().button("&OK");
        w.addService(typeAhead);
        w.run();
    };
    {
        Script s;
        s.window("Update the Memo").type("MEM:Text", "Concrete pour").type("MEM:Text", "Concrete forms").type("MEM:Text", "Rebar").close();
        HeadlessDisplay hd(s);
        runMain(proc);
    }
    EXPECT_EQ(store.suggestions("UpdateMemo", "MEM:Text", "conc"), (std::vector<std::string>{"Concrete forms", "Concrete pour"}));
    Script s;
    s.window("Update the Memo").type("MEM:Text", "Conc").key("Shift+Tab").key("Down").popup("Concrete pour").close();
    HeadlessDisplay hd(s);
    runMain(proc);
    EXPECT_EQ(memo.Text.str(), "Concrete pour");
    EXPECT_EQ(hd.transcript().at(0), "popup \"Concrete forms|Concrete pour\" -> Concrete pour");
    setAutoEntryStore(nullptr);
    store.close();
    fs::remove(file);
}

} // namespace
