// Pop-up menus from the runtime's menu text, answered through a script.
#include <gtest/gtest.h>

#include "platform/framework/services/popup_class.h"
#include "platform/framework/window/window_manager.h"
#include "platform/runtime/window/headless.h"
#include "platform/runtime/window/threads.h"

using namespace crv;

namespace {

TEST(PopupClass, ParsesItemsSeparatorsGreyedItemsAndIcons)
{
    PopupClass menu;
    menu.addMenu("&Copy|Cu&t|&Paste|-|~&Send To|[(~preview.ico)]Pre&view|&Fish && Chips");
    ASSERT_EQ(menu.items().size(), 7u);
    EXPECT_EQ(menu.items()[1].name, "Cut");
    EXPECT_TRUE(menu.items()[3].menu.separator);
    EXPECT_FALSE(menu.items()[4].menu.enabled);
    EXPECT_EQ(menu.items()[4].name, "Send To");
    EXPECT_EQ(menu.items()[5].menu.icon, "~preview.ico");
    EXPECT_EQ(menu.items()[5].name, "Preview");
    EXPECT_EQ(menu.items()[6].name, "Fish & Chips");
    // Numbers skip separators, as the runtime counts them.
    EXPECT_EQ(menu.number("paste"), 3);
    EXPECT_EQ(menu.number("Send To"), 4);
    EXPECT_EQ(menu.number("nothing"), 0);
    EXPECT_EQ(menu.menuText(), "&Copy|Cu&t|&Paste|-|~&Send To|[(~preview.ico)]Pre&view|&Fish && Chips");

    menu.setItemEnabled("send to", true);
    menu.setItemEnabled("Copy", false);
    EXPECT_EQ(menu.menuText().substr(0, 25), "~&Copy|Cu&t|&Paste|-|&Sen");
}

// A right click on the notes entry offers Copy/Cut/Paste, Paste greyed while the clipboard is empty.
std::vector<std::string> chosen;

void Notes()
{
    struct W : WindowManager {
        int notes = 0;
        std::string text = "hello";
        W() : WindowManager("Notes", "Notes")
        {
            notes = entry("&Notes:", {ref(text), "Notes"}, "@s40");
            window().ctl(notes).alert(key::MouseRight);
        }
        int takeFieldEvent() override
        {
            if (event() == event::AlertKey && keyCode() == key::MouseRight) {
                PopupClass menu;
                menu.addMenu("&Copy|Cu&t|-|~&Paste");
                chosen.push_back(menu.ask());
            }
            return WindowManager::takeFieldEvent();
        }
    } w;
    w.run();
}

TEST(PopupClass, AskReturnsTheChosenItemsNameOrNothingWhenDismissed)
{
    chosen.clear();
    Script s;
    s.window("Notes").key("Right Click").popup("Cu&t").key("Right Click").cancelPopup().key("Right Click").popup("Paste");
    HeadlessDisplay hd(s);
    EXPECT_THROW(runMain(Notes), ScriptError); // a greyed item cannot be chosen
    EXPECT_EQ(chosen, (std::vector<std::string>{"Cut", ""}));
    ASSERT_GE(hd.transcript().size(), 1u);
    EXPECT_EQ(hd.transcript()[0], "popup \"&Copy|Cu&t|-|~&Paste\" -> Cu&t");
}

} // namespace
