// Runtime threads taking turns, and events posted from one thread's window to another's.
#include <gtest/gtest.h>

#include "platform/runtime/window/headless.h"
#include "platform/runtime/window/threads.h"
#include "platform/runtime/window/window.h"

using namespace crv;

namespace {

void childWindow(std::vector<std::string>& log, int& seen)
{
    seen = thread();
    Window c("ChildWindow", "Child");
    c.open();
    while (c.accept()) log.push_back("child " + eventName(c.event()));
    log.push_back("child closed");
}

} // namespace

TEST(WindowThreads, WindowOnSecondThreadClosesOnPostedClose)
{
    Script s;
    s.window("Main").press("Start").press("Close Child").press("Quit");
    s.window("Child");
    HeadlessDisplay hd(s);
    std::vector<std::string> log;
    int mainThread = 0, childThread = 0, childSeen = 0;
    runMain([&] {
        mainThread = thread();
        Window w("MainWindow", "Main");
        int startIt = w.button("&Start"), closeChild = w.button("Close &Child"), quit = w.button("&Quit");
        w.open();
        while (w.accept()) {
            if (w.event() != event::Accepted) continue;
            if (w.field() == startIt) childThread = start([&] { childWindow(log, childSeen); }, 25000);
            if (w.field() == closeChild) {
                log.push_back("post");
                post(event::CloseWindow, 0, childThread);
            }
            if (w.field() == quit) w.close();
        }
    });
    hd.check();
    EXPECT_EQ(mainThread, 1);
    EXPECT_EQ(childThread, 2);
    EXPECT_EQ(childSeen, 2);
    EXPECT_EQ(log, (std::vector<std::string>{"child OpenWindow", "post", "child CloseWindow", "child closed"}));
}

TEST(WindowThreads, MainProcedureReturningWaitsForTheOthersAndTheirFailureComesBack)
{
    Script s;
    s.window("Child"); // no steps: it waits for a close nobody posts
    HeadlessDisplay hd(s);
    std::vector<std::string> log;
    int seen = 0;
    try {
        runMain([&] { start([&] { childWindow(log, seen); }); });
        FAIL() << "the waiting child did not fail";
    } catch (const ScriptError& e) {
        EXPECT_NE(std::string(e.what()).find("window \"Child\" waits for input"), std::string::npos) << e.what();
    }
    EXPECT_EQ(log, (std::vector<std::string>{"child OpenWindow"}));
}

TEST(WindowThreads, OnlyOneThreadRunsModuleCodeAtATime)
{
    Script s;
    s.window("Main").press("Start").timers(3).press("Quit");
    s.window("Child").timers(3).close();
    HeadlessDisplay hd(s);
    int inside = 0, most = 0, seen = 0;
    std::vector<std::string> log;
    auto busy = [&] {
        ++inside;
        most = std::max(most, inside);
        static volatile unsigned sink = 0;
        for (unsigned i = 0; i < 20000; ++i) sink = sink + i;
        --inside;
    };
    runMain([&] {
        Window w("MainWindow", "Main");
        int startIt = w.button("&Start"), quit = w.button("&Quit");
        w.open();
        while (w.accept()) {
            busy();
            if (w.event() == event::Accepted && w.field() == startIt)
                start([&] {
                    seen = thread();
                    Window c("ChildWindow", "Child");
                    c.open();
                    while (c.accept()) busy();
                });
            if (w.event() == event::Accepted && w.field() == quit) w.close();
        }
    });
    hd.check();
    EXPECT_EQ(seen, 2);
    EXPECT_EQ(most, 1);
}
