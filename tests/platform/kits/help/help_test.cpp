// The help topic of every window: F1 and the Help button ask for it, the viewer is told.
#include <gtest/gtest.h>

#include "platform/crvdata/globals/globals.h"
#include "platform/framework/window/window_manager.h"
#include "platform/kits/help/help.h"
#include "platform/runtime/window/headless.h"
#include "platform/runtime/window/threads.h"

using namespace crv;

namespace {

TEST(Help, F1AndTheHelpButtonShowTheWindowsTopicAndPage)
{
    std::vector<HelpRequest> viewed;
    installHelp([&](const HelpRequest& r) { viewed.push_back(r); });
    clearHelpRequests();
    crvdata::HELPNAME = "corvana.chm";
    Script s;
    s.window("Company Overview").key("F1").press("&Help").close();
    s.window("Browse Notes").key("F1").close();
    HeadlessDisplay hd(s);
    runMain([] {
        {
            WindowManager wm("Overview", "Company Overview");
            wm.helpPage = "html/OV_Company_Overview.htm";
            wm.helpButton = wm.window().button("&Help");
            wm.run();
        }
        WindowManager notes("BrowseNotes", "Browse Notes"); // names no page
        notes.window().button("&Close");
        notes.run();
    });
    hd.check();
    const HelpRequest overview{"Overview", "Overview", "html/OV_Company_Overview.htm", "corvana.chm"};
    const HelpRequest browse{"BrowseNotes", "BrowseNotes", "", "corvana.chm"};
    EXPECT_EQ(viewed, (std::vector<HelpRequest>{overview, overview, browse}));
    EXPECT_EQ(helpRequests(), viewed);
    windowKits() = WindowKits();
    crvdata::HELPNAME = "";
}

} // namespace
