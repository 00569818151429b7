// The user's font settings reach every text control of every window.
#include <gtest/gtest.h>

#include "platform/crvdata/globals/globals.h"
#include "platform/framework/window/window_manager.h"
#include "platform/kits/font/any_font.h"
#include "platform/runtime/window/headless.h"
#include "platform/runtime/window/threads.h"

using namespace crv;

namespace {

struct Fonts {
    Font prompt, entry, button, image;
};

Fonts runWindow()
{
    Fonts seen;
    Script s;
    s.window("Update").close();
    HeadlessDisplay hd(s);
    runMain([&] {
        std::string name;
        WindowManager wm("UpdateThing", "Update");
        Window& w = wm.window();
        const int entry = wm.entry("&Name:", {ref(name), "THG:Name"}, "@s20");
        const int button = w.button("&OK");
        const int image = w.image("logo.png");
        w.ctl(button).font = {"Arial", 10, -1, 700, 0};
        wm.run();
        seen = {w.ctl(entry - 1).font, w.ctl(entry).font, w.ctl(button).font, w.ctl(image).font};
    });
    return seen;
}

class AnyFontTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        installAnyFont();
        installAnyFont(); // once is enough; twice does no harm
        crvdata::AnyFont_Disable = 0;
        crvdata::AnyFont_FontName = "Tahoma";
        crvdata::AnyFont_FontSize = 9;
        crvdata::AnyFont_FontColor = 0x800000;
        crvdata::AnyFont_FontCharset = 1;
        crvdata::AnyFont_FontStyle = 400;
    }
    void TearDown() override
    {
        windowKits() = WindowKits();
        crvdata::AnyFont_FontName = "";
    }
};

TEST_F(AnyFontTest, SettingsApplyToEveryTextControlWhenTheWindowOpens)
{
    EXPECT_EQ(windowKits().services.size(), 1u);
    const Fonts f = runWindow();
    const Font user{"Tahoma", 9, 0x800000, 400, 1};
    EXPECT_EQ(f.prompt, user);
    EXPECT_EQ(f.entry, user);
    EXPECT_EQ(f.button, user); // the designed font gives way too
    EXPECT_EQ(f.image, Font{}); // no text, nothing to change
}

TEST_F(AnyFontTest, SwitchedOffOrWithoutATypefaceWindowsKeepTheirDesign)
{
    crvdata::AnyFont_Disable = 1;
    EXPECT_EQ(runWindow().button, (Font{"Arial", 10, -1, 700, 0}));
    crvdata::AnyFont_Disable = 0;
    crvdata::AnyFont_FontName = "";
    EXPECT_EQ(runWindow().entry, Font{});
    // A size of 0 keeps each control's own size.
    crvdata::AnyFont_FontName = "Tahoma";
    crvdata::AnyFont_FontSize = 0;
    EXPECT_EQ(runWindow().button.size, 10);
}

} // namespace
